# The Windows tests: each is a program run under wine (the toolchain's CTest emulator) in one
# private prefix made for the test run (fixture prefix_wine: made before the first of them,
# stopped and removed after the last). They are defined here, at the project's top level, so
# that the Linux build's CTest can include this project's test file as it is.
set(OSTREL_PREFIX_WINE ${CMAKE_BINARY_DIR}/prefix_wine)
set(_wine ${CMAKE_CURRENT_SOURCE_DIR}/teste/wine_privat.sh)
set(_mediu "WINEPREFIX=${OSTREL_PREFIX_WINE}")

add_test(NAME wine_prefix_pregateste COMMAND ${_wine} pregateste)
set_tests_properties(wine_prefix_pregateste PROPERTIES FIXTURES_SETUP prefix_wine TIMEOUT 300 ENVIRONMENT "${_mediu}")
add_test(NAME wine_prefix_opreste COMMAND ${_wine} opreste)
set_tests_properties(wine_prefix_opreste PROPERTIES FIXTURES_CLEANUP prefix_wine TIMEOUT 60 ENVIRONMENT "${_mediu}")

# ostrel_test_windows(name [GUI] [LEGAT libraries...] [DEPINDE targets...]): teste/<name>.cpp.
# GUI programs (the probes that the tests start) get no test of their own.
function(ostrel_test_windows nume)
  cmake_parse_arguments(T "GUI" "" "LEGAT;DEPINDE" ${ARGN})
  if(T_GUI)
    add_executable(${nume} WIN32 teste/${nume}.cpp)
    target_link_options(${nume} PRIVATE -municode)
  else()
    add_executable(${nume} teste/${nume}.cpp teste/verifica.h)
  endif()
  target_link_libraries(${nume} PRIVATE ostrel_gazda_windows ${T_LEGAT})
  if(T_DEPINDE)
    add_dependencies(${nume} ${T_DEPINDE})
  endif()
  if(NOT T_GUI)
    add_test(NAME wine_${nume} COMMAND ${nume})
    set_tests_properties(wine_${nume} PROPERTIES FIXTURES_REQUIRED prefix_wine TIMEOUT 180 ENVIRONMENT "${_mediu}")
  endif()
endfunction()

ostrel_test_windows(test_utf8)
ostrel_test_windows(sonda_pornire GUI)
ostrel_test_windows(test_pornire DEPINDE sonda_pornire)
ostrel_test_windows(test_versiune LEGAT ostrel_resurse)
ostrel_test_windows(test_resurse DEPINDE ostrel_camere)
target_compile_definitions(test_resurse PRIVATE OSTREL_COMPANIE="${OSTREL_COMPANIE}" OSTREL_DREPTURI="${OSTREL_DREPTURI}")

# The host program with a stand-in for the application library, and a library planted where the
# host must never load one from.
add_library(biblioteca_test SHARED teste/biblioteca_test.cpp motor.h)
target_include_directories(biblioteca_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(biblioteca_test PRIVATE user32 gdi32)
add_library(biblioteca_plantata SHARED teste/biblioteca_plantata.cpp)
set_target_properties(biblioteca_test biblioteca_plantata PROPERTIES PREFIX "")

ostrel_test_windows(test_fereastra)
ostrel_test_windows(test_gazda DEPINDE ostrel_camere biblioteca_test biblioteca_plantata)
# The DPI comes from the user's registry in the one prefix, read by each program at its start:
# the window tests do not run while the host's test changes it.
set_tests_properties(wine_test_fereastra wine_test_gazda PROPERTIES RESOURCE_LOCK wine_dpi)
