# The layers of app/ and the direction of their use. Included by app/CMakeLists.txt (checks at
# configure time) and run as a script by the test "test_straturi"
# (cmake -DOSTREL_APP=<app folder> -P straturi.cmake), so an include added later fails the
# test run even before the build is configured again.
#
# What the include check refuses (ostrel_verifica_includeri):
# - an include of a header of a layer above the file's own, or of a header of its own folder
#   named without the folder;
# - a circle of includes between folders of one layer (ecrane/camera → ecrane/live →
#   ecrane/camera, or longer); the root files of a layer (app/nucleu/*.h) count as one folder.
#   A screen that must open a screen of another subsystem reaches it through the screens' table
#   (ecraneAltele()) or through a maker that app/intrare/intrare.cpp sets at start-up;
# - an include, from a layer above the screens (desktop, intrare), of a header of app/ecrane/
#   that the module.cmake of its folder does not declare with ostrel_ecrane_publice(): the
#   desktop opens screens, and shares every other piece with them through app/media/ or
#   app/ui/;
# - an include of nucleu/api.h from outside app/nucleu/ and app/flux/: a widget never builds a
#   request or reads a reply, its subsystem's folder of the core does (OSTREL_API_PERMIS lists
#   the one file above them that may: the start-up's wiring).

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# What each layer may use besides itself.
set(OSTREL_STRATURI nucleu flux ui media ecrane desktop intrare)
set(OSTREL_SUB_nucleu "")
set(OSTREL_SUB_flux nucleu)
set(OSTREL_SUB_ui nucleu)
set(OSTREL_SUB_media ui flux nucleu)
set(OSTREL_SUB_ecrane media ui flux nucleu)
set(OSTREL_SUB_desktop ecrane media ui flux nucleu)
set(OSTREL_SUB_intrare desktop ecrane media ui flux nucleu)

# The files outside app/nucleu/ and app/flux/ that include nucleu/api.h: the start-up alone, which
# wires the client's error reports (Api::legaRapoartele). A widget never builds a request or reads
# a reply: its subsystem's folder of the core does, and a widget that shows a failure includes
# nucleu/eroare_api.h. No file joins this list.
set(OSTREL_API_PERMIS
  intrare/intrare.cpp)

# ostrel_ecrane_publice(<headers of the calling folder>): in an app/ecrane/<subsystem>/
# module.cmake, the screens (and the records of their arguments) that the desktop and the
# start-up may include. The check reads these declarations from the files themselves, so the
# script mode sees what the build sees; here the command only has to exist.
function(ostrel_ecrane_publice)
endfunction()

# A module may link only modules of its own layer or of the layers below.
function(ostrel_verifica_legaturi module)
  set(_erori "")
  foreach(m ${module})
    get_target_property(_strat ${m} OSTREL_STRAT)
    get_property(_legat GLOBAL PROPERTY OSTREL_LEGAT_${m})
    foreach(l ${_legat})
      if(NOT l IN_LIST module)
        continue()
      endif()
      get_target_property(_sl ${l} OSTREL_STRAT)
      if(NOT _sl STREQUAL _strat AND NOT _sl IN_LIST OSTREL_SUB_${_strat})
        string(APPEND _erori "\n  ${m} (${_strat}) links ${l} (${_sl})")
      endif()
    endforeach()
  endforeach()
  if(_erori)
    message(FATAL_ERROR "A module links a layer above its own:${_erori}")
  endif()
endfunction()

# The folder of a path under app/: its layer for a file at the layer's root
# ("nucleu/api.h" → "nucleu"), else the layer and the subsystem ("ecrane/live/x.h" →
# "ecrane/live").
function(_ostrel_dosar cale iesire)
  string(REGEX MATCH "^[^/]+/[^/]+/" _d "${cale}")
  if(_d)
    string(REGEX REPLACE "/$" "" _d "${_d}")
  else()
    string(REGEX REPLACE "/.*" "" _d "${cale}")
  endif()
  set(${iesire} "${_d}" PARENT_SCOPE)
endfunction()

# The headers that app/ecrane/<subsystem>/module.cmake declares with ostrel_ecrane_publice(),
# as "ecrane/<subsystem>/<header>", read from the files (comments left out).
function(_ostrel_ecrane_publice app iesire)
  file(GLOB _fragmente ${app}/ecrane/*/module.cmake)
  set(_publice "")
  foreach(f ${_fragmente})
    get_filename_component(_dosar ${f} DIRECTORY)
    get_filename_component(_sub ${_dosar} NAME)
    file(STRINGS ${f} _linii)
    set(_text "")
    foreach(l IN LISTS _linii)
      string(REGEX REPLACE "#.*" "" l "${l}")
      string(APPEND _text " ${l}")
    endforeach()
    string(REGEX MATCHALL "ostrel_ecrane_publice[ \t]*\\([^)]*\\)" _declarari "${_text}")
    foreach(d ${_declarari})
      string(REGEX REPLACE "^ostrel_ecrane_publice[ \t]*\\(([^)]*)\\)$" "\\1" d "${d}")
      separate_arguments(_antete UNIX_COMMAND "${d}")
      foreach(h ${_antete})
        list(APPEND _publice "ecrane/${_sub}/${h}")
      endforeach()
    endforeach()
  endforeach()
  set(${iesire} "${_publice}" PARENT_SCOPE)
endfunction()

# A source may include only headers of its own layer or of the layers below, named by folder;
# the folders of one layer include each other in no circle; the layers above the screens
# include only the screens' declared headers; only the core and the stream plumbing include
# the backend client.
function(ostrel_verifica_includeri app)
  file(GLOB_RECURSE _surse ${app}/*.h ${app}/*.cpp)
  list(SORT _surse)
  _ostrel_ecrane_publice(${app} _publice)
  set(_erori "")
  set(_ecrane "")
  set(_api "")
  # The include graph between folders of one layer: for each folder (its name with "." for
  # "/"), the folders it includes (_spre_<f>), and the first include of each pair (_ex_<f>__<g>).
  set(_dosare "")
  foreach(f ${_surse})
    file(RELATIVE_PATH _rel ${app} ${f})
    string(REGEX REPLACE "/.*" "" _strat "${_rel}")
    if(NOT _strat IN_LIST OSTREL_STRATURI)
      continue()
    endif()
    _ostrel_dosar("${_rel}" _de)
    string(REPLACE "/" "." _kde "${_de}")
    file(STRINGS ${f} _includeri REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(i ${_includeri})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _cale "${i}")
      if(NOT _cale MATCHES "/")
        get_filename_component(_dosar ${f} DIRECTORY)
        if(EXISTS ${_dosar}/${_cale} AND NOT _cale MATCHES "\\.moc$")
          string(APPEND _erori "\n  ${_rel} includes \"${_cale}\" without its folder")
        endif()
        continue()
      endif()
      string(REGEX REPLACE "/.*" "" _si "${_cale}")
      if(NOT _si IN_LIST OSTREL_STRATURI)
        continue()
      endif()
      if(NOT _si STREQUAL _strat AND NOT _si IN_LIST OSTREL_SUB_${_strat})
        string(APPEND _erori "\n  ${_rel} (${_strat}) includes ${_cale} (${_si})")
      endif()
      if(_si STREQUAL "ecrane" AND "ecrane" IN_LIST OSTREL_SUB_${_strat} AND NOT _cale IN_LIST _publice)
        _ostrel_dosar("${_cale}" _dc)
        string(APPEND _ecrane "\n  ${_rel} includes ${_cale}, which app/${_dc}/module.cmake does not declare a screen")
      endif()
      if(_cale STREQUAL "nucleu/api.h" AND NOT _strat MATCHES "^(nucleu|flux)$" AND NOT _rel IN_LIST OSTREL_API_PERMIS)
        string(APPEND _api "\n  ${_rel}")
      endif()
      if(_si STREQUAL _strat)
        _ostrel_dosar("${_cale}" _spre)
        if(NOT _spre STREQUAL _de)
          string(REPLACE "/" "." _kspre "${_spre}")
          if(NOT DEFINED _ex_${_kde}__${_kspre})
            set(_ex_${_kde}__${_kspre} "${_rel} includes ${_cale}")
            list(APPEND _spre_${_kde} ${_kspre})
            list(APPEND _dosare ${_kde})
          endif()
        endif()
      endif()
    endforeach()
  endforeach()

  # For each include between two folders A → B, the shortest way back from B to A, if any,
  # closes a circle; each circle is told once, by its sorted folders.
  list(REMOVE_DUPLICATES _dosare)
  # Two folders that include each other are told first, longer circles after them.
  set(_perechi "")
  set(_cercuri "")
  set(_spuse "")
  foreach(a ${_dosare})
    foreach(b ${_spre_${a}})
      # Breadth-first from b, remembering where each folder was reached from.
      set(_coada ${b})
      set(_vazute ${b})
      set(_gasit FALSE)
      while(_coada AND NOT _gasit)
        list(POP_FRONT _coada x)
        foreach(y ${_spre_${x}})
          if(NOT y IN_LIST _vazute)
            list(APPEND _vazute ${y})
            set(_din_${y} ${x})
            list(APPEND _coada ${y})
            if(y STREQUAL a)
              set(_gasit TRUE)
              break()
            endif()
          endif()
        endforeach()
      endwhile()
      if(NOT _gasit)
        foreach(v ${_vazute})
          unset(_din_${v})
        endforeach()
        continue()
      endif()
      # The circle a → b → … → a.
      set(_drum ${a})
      set(x ${a})
      while(NOT x STREQUAL b)
        set(x ${_din_${x}})
        list(PREPEND _drum ${x})
      endwhile()
      list(PREPEND _drum ${a})
      foreach(v ${_vazute})
        unset(_din_${v})
      endforeach()
      set(_cheie ${_drum})
      list(REMOVE_AT _cheie 0)
      list(SORT _cheie)
      list(JOIN _cheie "," _cheie)
      if(_cheie IN_LIST _spuse)
        continue()
      endif()
      list(APPEND _spuse ${_cheie})
      list(LENGTH _drum n)
      math(EXPR n "${n} - 2")
      set(_pasi "")
      foreach(k RANGE ${n})
        math(EXPR k1 "${k} + 1")
        list(GET _drum ${k} p)
        list(GET _drum ${k1} q)
        string(REPLACE "." "/" pd "${p}")
        string(REPLACE "." "/" qd "${q}")
        string(APPEND _pasi "\n    ${pd} → ${qd}: ${_ex_${p}__${q}}")
      endforeach()
      list(LENGTH _drum lung)
      if(lung EQUAL 3)
        string(REPLACE "." "/" ad "${a}")
        string(REPLACE "." "/" bd "${b}")
        string(APPEND _perechi "\n  ${ad} and ${bd} include each other:${_pasi}")
      else()
        string(APPEND _cercuri "\n  a circle of folders:${_pasi}")
      endif()
    endforeach()
  endforeach()

  set(_mesaj "")
  if(_erori)
    string(APPEND _mesaj "A file includes a header of a layer above its own:${_erori}\n")
  endif()
  if(_perechi OR _cercuri)
    string(APPEND _mesaj "Folders of one layer include each other in a circle:${_perechi}${_cercuri}\n"
           "  (a folder reaches one that includes it through a maker set in app/intrare/intrare.cpp; "
           "a screen opens another subsystem's screen through ecraneAltele() or such a maker)\n")
  endif()
  if(_ecrane)
    string(APPEND _mesaj "A file above the screens includes a header of app/ecrane/ that is not a screen "
           "(a shared piece belongs in app/media/ or app/ui/; a screen is declared with ostrel_ecrane_publice()):${_ecrane}\n")
  endif()
  if(_api)
    string(APPEND _mesaj "A file outside app/nucleu/ and app/flux/ includes nucleu/api.h (a widget never calls "
           "the backend: its subsystem's folder of app/nucleu/ does):${_api}\n")
  endif()
  if(_mesaj)
    message(FATAL_ERROR "${_mesaj}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  ostrel_verifica_includeri(${OSTREL_APP})
  message(STATUS "layers: every include goes downwards, no folders include each other in a circle, "
                 "the layers above the screens include only screens, only the core calls the backend")
endif()
