# The automatic moc runs of every target go through precompilate/moc_rapid.sh.in, which leaves
# out the compiler's own include folders (why: in that script).
get_target_property(_ostrel_moc Qt6::moc IMPORTED_LOCATION)
set(OSTREL_MOC ${_ostrel_moc})
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc_rapid.sh.in ${CMAKE_BINARY_DIR}/moc_rapid.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Sets the script as the moc of every target under `dosar` (and its subfolders) that runs moc.
function(ostrel_moc_rapid_dosar dosar)
  set(dosare ${dosar})
  while(dosare)
    list(POP_FRONT dosare d)
    get_property(sub DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dosare ${sub})
    get_property(tinte DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${tinte})
      get_target_property(automoc ${t} AUTOMOC)
      if(automoc)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc_rapid.sh)
      endif()
    endforeach()
  endwhile()
endfunction()
