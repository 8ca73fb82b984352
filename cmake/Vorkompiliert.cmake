# The headers nearly every file of a floor includes, precompiled once per library (KELVOR_PCH).
# Each floor gets only the headers it may include itself: kelvor_base no Qt SQL, kelvor_core no
# Qt Widgets (the test "ebenen" checks the includes written in the files, not these).
set(KELVOR_PCH_BASE <algorithm> <array> <functional> <memory> <vector>
    <QByteArray> <QDir> <QFile> <QHash> <QList> <QObject> <QString> <QStringList> <QVariant>)
set(KELVOR_PCH_CORE ${KELVOR_PCH_BASE} <QSqlDatabase> <QSqlError> <QSqlQuery>)
set(KELVOR_PCH_UI ${KELVOR_PCH_CORE} <QApplication> <QDialog> <QLabel> <QLineEdit> <QPushButton>
    <QRadioButton> <QToolButton> <QWidget>)
set(KELVOR_PCH_TESTS ${KELVOR_PCH_UI} <gtest/gtest.h> <QTemporaryDir> <QTest>)

set(_kelvor_vorkompiliert_ordner ${CMAKE_CURRENT_LIST_DIR})

# kelvor_vorkompiliert(target BASE|CORE|UI|TESTS)
# Before the target is built, its precompiled header is removed when a header it includes differs
# from when it was made (cmake/PruefeVorkompiliert.cmake), so that the build makes it anew; after
# the build, how its headers are then is noted. GCC makes a .gch, clang a .pch.
# GCC loads a precompiled header for every file anew, and the tests' (TESTS) is large: it takes GCC
# longer than parsing the headers would, so a GCC build compiles the tests without.
function(kelvor_vorkompiliert ziel ebene)
  if(KELVOR_PCH AND NOT (ebene STREQUAL "TESTS" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"))
    target_precompile_headers(${ziel} PRIVATE ${KELVOR_PCH_${ebene}})
    get_target_property(_binaer ${ziel} BINARY_DIR)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set(_pch ${_binaer}/CMakeFiles/${ziel}.dir/cmake_pch.hxx.gch)
    else()
      set(_pch ${_binaer}/CMakeFiles/${ziel}.dir/cmake_pch.hxx.pch)
    endif()
    add_custom_target(${ziel}_vorkompiliert_pruefen
      COMMAND ${CMAKE_COMMAND} -DPCH=${_pch} -P ${_kelvor_vorkompiliert_ordner}/PruefeVorkompiliert.cmake
      VERBATIM)
    add_dependencies(${ziel} ${ziel}_vorkompiliert_pruefen)
    add_custom_command(TARGET ${ziel} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DPCH=${_pch} -DMERKEN=ON -P ${_kelvor_vorkompiliert_ordner}/PruefeVorkompiliert.cmake
      VERBATIM)
  endif()
endfunction()

# kelvor_vorkompiliert_von(target other): the other target's precompiled header, where it has
# one; both must be compiled with the same options.
function(kelvor_vorkompiliert_von ziel quelle)
  get_target_property(_vorkompiliert ${quelle} PRECOMPILE_HEADERS)
  if(_vorkompiliert)
    target_precompile_headers(${ziel} REUSE_FROM ${quelle})
  endif()
endfunction()
