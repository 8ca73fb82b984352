# The headers nearly every file of a floor includes, precompiled once per library (KELVOR_PCH).
# Each floor gets only the headers it may include itself: kelvor_base no Qt SQL, kelvor_core no
# Qt Widgets (the test "ebenen" checks the includes written in the files, not these).
set(KELVOR_PCH_BASE <algorithm> <array> <functional> <memory> <vector>
    <QByteArray> <QDir> <QFile> <QHash> <QList> <QObject> <QString> <QStringList> <QVariant>)
set(KELVOR_PCH_CORE ${KELVOR_PCH_BASE} <QSqlDatabase> <QSqlError> <QSqlQuery>)
set(KELVOR_PCH_UI ${KELVOR_PCH_CORE} <QApplication> <QDialog> <QLabel> <QLineEdit> <QPushButton>
    <QRadioButton> <QToolButton> <QWidget>)
set(KELVOR_PCH_TESTS ${KELVOR_PCH_UI} <gtest/gtest.h> <QTemporaryDir> <QTest>)

# kelvor_vorkompiliert(target BASE|CORE|UI|TESTS)
function(kelvor_vorkompiliert ziel ebene)
  if(KELVOR_PCH)
    target_precompile_headers(${ziel} PRIVATE ${KELVOR_PCH_${ebene}})
  endif()
endfunction()

# kelvor_vorkompiliert_von(target other): the other target's precompiled header; both must be
# compiled with the same options.
function(kelvor_vorkompiliert_von ziel quelle)
  if(KELVOR_PCH)
    target_precompile_headers(${ziel} REUSE_FROM ${quelle})
  endif()
endfunction()
