# cmake -DPCH=<file.pch> -P PruefeVorkompiliert.cmake
# Removes the precompiled header when a header it was made from has changed since, or is gone.
# make compares modification times only, and a system update writes a header with the package's
# time stamp, older than the precompiled header: make would keep it, and clang refuses it (or, when
# only the content changed, uses it stale). The change time (ctime) is set by every write and
# cannot be set back; find compares it with the precompiled header's modification time.
if(NOT EXISTS "${PCH}" OR NOT EXISTS "${PCH}.d")
  return()
endif()
file(READ "${PCH}.d" _abhaengig)
# Makefile syntax: "target: dep dep \", a blank in a name escaped with a backslash, a "$" doubled.
string(REGEX REPLACE "^[^\n]*: " "" _abhaengig "${_abhaengig}")
string(REPLACE "\\\n" " " _abhaengig "${_abhaengig}")
string(REPLACE "\\ " "<leer>" _abhaengig "${_abhaengig}")
string(REPLACE "$$" "$" _abhaengig "${_abhaengig}")
string(REGEX REPLACE "[ \t\n]+" ";" _abhaengig "${_abhaengig}")
set(_koepfe "")
foreach(_kopf ${_abhaengig})
  string(REPLACE "<leer>" " " _kopf "${_kopf}")
  if(_kopf STREQUAL "")
    continue()
  endif()
  if(NOT EXISTS "${_kopf}")
    message(STATUS "Precompiled header made anew, ${_kopf} is gone: ${PCH}")
    file(REMOVE "${PCH}")
    return()
  endif()
  list(APPEND _koepfe "${_kopf}")
endforeach()
if(NOT _koepfe)
  return()
endif()
execute_process(COMMAND find ${_koepfe} -maxdepth 0 -cnewer "${PCH}" -print -quit
                OUTPUT_VARIABLE _geaendert OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _ergebnis)
if(NOT _ergebnis EQUAL 0 OR NOT _geaendert STREQUAL "")
  message(STATUS "Precompiled header made anew, ${_geaendert} has changed: ${PCH}")
  file(REMOVE "${PCH}")
endif()
