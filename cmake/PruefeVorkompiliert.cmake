# cmake -DPCH=<file.pch|file.gch> [-DMERKEN=ON] -P PruefeVorkompiliert.cmake
# Removes the precompiled header when a header it was made from differs from when it was made, or
# is gone; with MERKEN (after the build) notes how its headers are then, in PCH.stempel.
# make compares modification times only, and a system update writes a header with the package's
# time stamp, older than the precompiled header: make would keep it, and clang refuses it (or, when
# only the content changed, uses it stale), GCC uses it stale. A header may also come back as an
# older file (a snapshot rolled back, a build folder shared between two systems): so each header's
# size, modification and change time and inode are compared with the note. Without a note of this
# precompiled header, the change time (ctime), which every write sets and which cannot be set back,
# is compared with the precompiled header's modification time.
cmake_policy(VERSION 3.25)
if(NOT EXISTS "${PCH}" OR NOT EXISTS "${PCH}.d")
  file(REMOVE "${PCH}.stempel")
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
    file(REMOVE "${PCH}" "${PCH}.stempel")
    return()
  endif()
  list(APPEND _koepfe "${_kopf}")
endforeach()
if(NOT _koepfe)
  return()
endif()

# The note: the precompiled header's own size, times and inode, then each header's.
execute_process(COMMAND stat -L -c "%s %Y %Z %i %n" -- "${PCH}" ${_koepfe}
                OUTPUT_VARIABLE _jetzt RESULT_VARIABLE _ergebnis)
if(NOT _ergebnis EQUAL 0)
  message(STATUS "Precompiled header made anew, its headers cannot be read: ${PCH}")
  file(REMOVE "${PCH}" "${PCH}.stempel")
  return()
endif()
string(REGEX MATCH "^[^\n]*\n" _pch_jetzt "${_jetzt}")
if(EXISTS "${PCH}.stempel")
  file(READ "${PCH}.stempel" _vermerk)
  string(REGEX MATCH "^[^\n]*\n" _pch_vermerk "${_vermerk}")
  if(_pch_vermerk STREQUAL _pch_jetzt)
    if(NOT _vermerk STREQUAL _jetzt)
      # The first header whose line differs, for the message.
      string(REPLACE "\n" ";" _zeilen_jetzt "${_jetzt}")
      string(REPLACE "\n" ";" _zeilen_vermerk "${_vermerk}")
      set(_anders "")
      foreach(_zeile IN LISTS _zeilen_jetzt)
        if(NOT _zeile IN_LIST _zeilen_vermerk)
          string(REGEX REPLACE "^[^ ]+ [^ ]+ [^ ]+ [^ ]+ " "" _anders "${_zeile}")
          break()
        endif()
      endforeach()
      message(STATUS "Precompiled header made anew, ${_anders} differs from when it was made: ${PCH}")
      file(REMOVE "${PCH}" "${PCH}.stempel")
    endif()
    return()
  endif()
endif()

execute_process(COMMAND find ${_koepfe} -maxdepth 0 -cnewer "${PCH}" -print -quit
                OUTPUT_VARIABLE _geaendert OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _ergebnis)
if(NOT _ergebnis EQUAL 0 OR NOT _geaendert STREQUAL "")
  message(STATUS "Precompiled header made anew, ${_geaendert} has changed: ${PCH}")
  file(REMOVE "${PCH}" "${PCH}.stempel")
elseif(MERKEN)
  file(WRITE "${PCH}.stempel" "${_jetzt}")
endif()
