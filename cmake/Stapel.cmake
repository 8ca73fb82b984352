# The batched (unity) build, with batches of our own: CMake's batches include their files by
# absolute path, so a batch reads differently in every checkout and the compiler cache, which
# hashes it, serves no other clone. Ours include them by a path relative to the batch, which lies
# in the build folder inside the checkout: the same text in every clone.
#
# Files CMake would compile alone stay alone: SKIP_UNITY_BUILD_INCLUSION, and files with options
# of their own. A batch takes the target's UNITY_BUILD_BATCH_SIZE files in the target's order.

# _kelvor_stapeln(target alone): the target's files in batches, compiled in their place; the files
# in the list alone stay alone.
function(_kelvor_stapeln ziel allein)
  get_target_property(_quellen ${ziel} SOURCES)
  get_target_property(_quellordner ${ziel} SOURCE_DIR)
  get_target_property(_binaerordner ${ziel} BINARY_DIR)
  get_target_property(_groesse ${ziel} UNITY_BUILD_BATCH_SIZE)
  if(NOT _quellen OR NOT _groesse)
    return()
  endif()
  set(_stapelordner ${_binaerordner}/Stapel/${ziel})
  # The compiler follows a link in the build folder's path before it goes up a "..": the path from
  # a batch to its files leads between their real places.
  file(REAL_PATH ${_binaerordner} _echter_stapelordner)
  string(APPEND _echter_stapelordner /Stapel/${ziel})
  set(_gestapelt "")
  set(_stapel "")
  set(_inhalt "")
  set(_anzahl 0)
  foreach(_quelle IN LISTS _quellen)
    if(NOT _quelle MATCHES "\\.cpp$" OR _quelle MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH _quelle BASE_DIRECTORY ${_quellordner} NORMALIZE OUTPUT_VARIABLE _pfad)
    # A file two targets share was marked for the first one's batches already.
    get_property(_schon_gestapelt GLOBAL PROPERTY _KELVOR_GESTAPELT)
    set(_allein FALSE)
    if(_pfad IN_LIST allein)
      set(_allein TRUE)
    endif()
    set(_eigenschaften SKIP_UNITY_BUILD_INCLUSION GENERATED COMPILE_OPTIONS COMPILE_DEFINITIONS
                       COMPILE_FLAGS INCLUDE_DIRECTORIES)
    if(NOT _pfad IN_LIST _schon_gestapelt)
      list(APPEND _eigenschaften HEADER_FILE_ONLY)
    endif()
    foreach(_eigenschaft IN LISTS _eigenschaften)
      get_source_file_property(_wert ${_pfad} TARGET_DIRECTORY ${ziel} ${_eigenschaft})
      if(_wert)
        set(_allein TRUE)
      endif()
    endforeach()
    if(_allein)
      continue()
    endif()
    file(REAL_PATH ${_pfad} _echter_pfad)
    file(RELATIVE_PATH _relativ ${_echter_stapelordner} ${_echter_pfad})
    string(APPEND _inhalt "#include \"${_relativ}\"\n")
    list(APPEND _gestapelt ${_pfad})
    math(EXPR _anzahl "${_anzahl} + 1")
    math(EXPR _rest "${_anzahl} % ${_groesse}")
    if(_rest EQUAL 0)
      list(LENGTH _stapel _nummer)
      file(GENERATE OUTPUT ${_stapelordner}/stapel_${_nummer}.cpp CONTENT "${_inhalt}")
      list(APPEND _stapel ${_stapelordner}/stapel_${_nummer}.cpp)
      set(_inhalt "")
    endif()
  endforeach()
  if(_inhalt)
    list(LENGTH _stapel _nummer)
    file(GENERATE OUTPUT ${_stapelordner}/stapel_${_nummer}.cpp CONTENT "${_inhalt}")
    list(APPEND _stapel ${_stapelordner}/stapel_${_nummer}.cpp)
  endif()
  set_target_properties(${ziel} PROPERTIES UNITY_BUILD OFF)
  if(_stapel)
    # Listed still, for the automatic moc, but compiled only through their batch.
    set_source_files_properties(${_gestapelt} TARGET_DIRECTORY ${ziel} PROPERTIES HEADER_FILE_ONLY ON)
    set_property(GLOBAL APPEND PROPERTY _KELVOR_GESTAPELT ${_gestapelt})
    target_sources(${ziel} PRIVATE ${_stapel})
  endif()
endfunction()

# _kelvor_alle_stapeln(folder): every target of the folder and the folders below it.
function(_kelvor_alle_stapeln ordner)
  get_property(_ziele DIRECTORY ${ordner} PROPERTY BUILDSYSTEM_TARGETS)
  # A file marked for a batch is marked for every target of the folder: the files of a target not
  # batched stay alone in the others as well.
  set(_stapelziele "")
  set(_allein "")
  foreach(_ziel IN LISTS _ziele)
    get_target_property(_art ${_ziel} TYPE)
    get_target_property(_gebuendelt ${_ziel} UNITY_BUILD)
    get_target_property(_groesse ${_ziel} UNITY_BUILD_BATCH_SIZE)
    if(_gebuendelt AND _groesse
       AND _art MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND _stapelziele ${_ziel})
      continue()
    endif()
    get_target_property(_quellen ${_ziel} SOURCES)
    get_target_property(_quellordner ${_ziel} SOURCE_DIR)
    foreach(_quelle IN LISTS _quellen)
      if(_quelle MATCHES "\\.cpp$" AND NOT _quelle MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH _quelle BASE_DIRECTORY ${_quellordner} NORMALIZE
                   OUTPUT_VARIABLE _pfad)
        list(APPEND _allein ${_pfad})
      endif()
    endforeach()
  endforeach()
  foreach(_ziel IN LISTS _stapelziele)
    _kelvor_stapeln(${_ziel} "${_allein}")
  endforeach()
  get_property(_unterordner DIRECTORY ${ordner} PROPERTY SUBDIRECTORIES)
  foreach(_unter IN LISTS _unterordner)
    _kelvor_alle_stapeln(${_unter})
  endforeach()
endfunction()

# Once the whole tree is read: every target's files and options are known then.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _kelvor_alle_stapeln ${CMAKE_SOURCE_DIR})
