# Precompiled headers: the standard library, Qt and QCoro headers that nearly every file parses,
# parsed once per kind of target instead of once per file (most of a file's compile time was
# these headers). Each kind is built once, from the empty gol.cpp of a target of its own with
# the least that its users all have (the compiler refuses a precompiled header made with a
# macro that the user lacks, or with other options, and then parses the headers again: the
# build stays right, only slower; -Winvalid-pch says so). A target takes the richest kind that
# what it links allows:
#
#   widgets  QtWidgets and QCoro (precompilate/widgets.h)
#   coro     QtCore and QCoro (coro.h)
#   qt       QtCore alone (qt.h)
#
# and a test the same kinds with QtTest's parts added (test.h, test_widgets.h), compiled with
# the tests' own options. A file still includes everything it uses, and compiles the same
# without them: a target of a layer that must not see a library (the core, without widgets)
# never gets that library's kind.
set(OSTREL_PRECOMPILATE ${CMAKE_CURRENT_LIST_DIR})
add_compile_options(-Winvalid-pch)

# Test code is compiled without optimisation: it only drives the code under test (which keeps
# the build's own optimisation, for the benchmarks too), and half of a test's compile time was
# the optimiser. Line tables stay in the sanitizer builds, for their stack traces; the normal
# build's tests go without (a third of their compile time, and a failing check names its file
# and line by itself). QtTest's macros that name
# each test's own folders (for QFINDTESTDATA, which no test uses: they find their files from
# OSTREL_TESTE_DIR) are dropped, since they differ between folders and so would keep one
# precompiled header from serving every test.
set(OSTREL_OPTIUNI_TESTE -O0 -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
if(NOT OSTREL_SANITIZER)
  list(APPEND OSTREL_OPTIUNI_TESTE -g0)
endif()

# ostrel_precompilate_tip(kind_name HEADERS <headers> LEGAT <libraries whose headers it needs>
#                         INCLUDERI <include folders only> OPTIUNI <compile options>)
function(ostrel_precompilate_tip nume)
  cmake_parse_arguments(P "" "" "ANTETE;LEGAT;INCLUDERI;OPTIUNI" ${ARGN})
  add_library(ostrel_pch_${nume} OBJECT ${OSTREL_PRECOMPILATE}/gol.cpp)
  set_target_properties(ostrel_pch_${nume} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(ostrel_pch_${nume} PRIVATE ${P_LEGAT})
  target_include_directories(ostrel_pch_${nume} PRIVATE ${P_INCLUDERI})
  target_compile_options(ostrel_pch_${nume} PRIVATE ${P_OPTIUNI})
  list(TRANSFORM P_ANTETE PREPEND ${OSTREL_PRECOMPILATE}/)
  target_precompile_headers(ostrel_pch_${nume} PRIVATE ${P_ANTETE})
endfunction()

set(_test_inc $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
ostrel_precompilate_tip(qt ANTETE qt.h LEGAT Qt6::Core)
ostrel_precompilate_tip(coro ANTETE coro.h LEGAT Qt6::Core QCoro6::Core)
ostrel_precompilate_tip(widgets ANTETE widgets.h LEGAT Qt6::Widgets QCoro6::Core)
ostrel_precompilate_tip(test_qt ANTETE qt.h test.h LEGAT Qt6::Core INCLUDERI ${_test_inc}
  OPTIUNI ${OSTREL_OPTIUNI_TESTE})
ostrel_precompilate_tip(test_coro ANTETE coro.h test.h LEGAT Qt6::Core QCoro6::Core INCLUDERI ${_test_inc}
  OPTIUNI ${OSTREL_OPTIUNI_TESTE})
ostrel_precompilate_tip(test_widgets ANTETE widgets.h test_widgets.h LEGAT Qt6::Widgets QCoro6::Core
  INCLUDERI ${_test_inc} OPTIUNI ${OSTREL_OPTIUNI_TESTE})

# Sets `out` to what target `tinta` links, directly or through the libraries it links, of
# QtWidgets ("widgets"), QCoro ("coro") and QtCore ("qt"), and "pthread" if one of them
# compiles its users with -pthread.
function(_ostrel_qt_legat tinta out)
  set(vazute ${tinta})
  set(coada ${tinta})
  set(gasit)
  while(coada)
    list(POP_FRONT coada t)
    if(t STREQUAL "Qt6::Widgets")
      list(APPEND gasit widgets)
    elseif(t STREQUAL "QCoro6::Core")
      list(APPEND gasit coro)
    elseif(t STREQUAL "Qt6::Core")
      list(APPEND gasit qt)
    endif()
    # -pthread (pkg-config's flags of some system libraries) defines a macro that the kinds are
    # made without: such a target cannot use them.
    get_target_property(optiuni ${t} INTERFACE_COMPILE_OPTIONS)
    if(optiuni AND "-pthread" IN_LIST optiuni)
      list(APPEND gasit pthread)
    endif()
    get_target_property(tip ${t} TYPE)
    set(legaturi)
    if(NOT tip STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${t} LINK_LIBRARIES)
      if(l)
        list(APPEND legaturi ${l})
      endif()
    endif()
    get_target_property(l ${t} INTERFACE_LINK_LIBRARIES)
    if(l)
      list(APPEND legaturi ${l})
    endif()
    foreach(x ${legaturi})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" x "${x}")
      string(REGEX REPLACE "::@.*$" "" x "${x}")
      if(x MATCHES "^\\$<" OR NOT TARGET ${x})
        continue()
      endif()
      get_target_property(alias ${x} ALIASED_TARGET)
      if(alias)
        set(x ${alias})
      endif()
      if(NOT x IN_LIST vazute)
        list(APPEND vazute ${x})
        list(APPEND coada ${x})
      endif()
    endforeach()
  endwhile()
  set(${out} ${gasit} PARENT_SCOPE)
endfunction()

# ostrel_precompilate(target [TEST]): the target's C++ files get the richest kind of precompiled
# header that what it links allows (a test's kind with TEST); a target that links no Qt, none.
function(ostrel_precompilate tinta)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  _ostrel_qt_legat(${tinta} legat)
  set(tip)
  if("pthread" IN_LIST legat)
    return()
  elseif("widgets" IN_LIST legat AND "coro" IN_LIST legat)
    set(tip widgets)
  elseif("coro" IN_LIST legat)
    set(tip coro)
  elseif("qt" IN_LIST legat)
    set(tip qt)
  else()
    return()
  endif()
  if(P_TEST)
    set(tip test_${tip})
  endif()
  # Every source includes its own moc output (a test its "<name>.moc", a unit its
  # "moc_<name>.cpp"), so the file that gathers the others is all but empty: loading a
  # precompiled header (some 190 MB) would cost it 1.3 s of processor time for nothing, in each
  # of the 400-odd targets. (A header-only class's moc output still goes there, and compiles
  # the same without it.)
  get_target_property(dosar ${tinta} BINARY_DIR)
  set_source_files_properties(${dosar}/${tinta}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${tinta} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_precompile_headers(${tinta} REUSE_FROM ostrel_pch_${tip})
endfunction()

# ostrel_precompilate_dosar(folder [TEST]): ostrel_precompilate for every library and program
# made in a source folder and the folders below it that has none yet; with TEST, the tests'
# options too.
function(ostrel_precompilate_dosar dosar)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  set(dosare ${dosar})
  while(dosare)
    list(POP_FRONT dosare d)
    get_property(sub DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dosare ${sub})
    get_property(tinte DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${tinte})
      get_target_property(tip ${t} TYPE)
      get_target_property(pch ${t} PRECOMPILE_HEADERS_REUSE_FROM)
      get_target_property(proprii ${t} PRECOMPILE_HEADERS)
      if(NOT tip MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
         OR pch OR proprii OR t MATCHES "^ostrel_pch_")
        continue()
      endif()
      if(P_TEST)
        target_compile_options(${t} PRIVATE ${OSTREL_OPTIUNI_TESTE})
        ostrel_precompilate(${t} TEST)
      else()
        ostrel_precompilate(${t})
      endif()
    endforeach()
  endwhile()
endfunction()
