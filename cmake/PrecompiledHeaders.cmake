# Parsing Qt's widget headers (and GoogleTest's, in a test) is about half of
# what compiling one of our widget files costs under the sanitizers, so the
# targets with many such files parse them once. Only targets with many files
# gain: a precompiled header costs as much as a few files.
option(PELMORA_PRECOMPILE_HEADERS "Precompile Qt's (and GoogleTest's) headers in the larger targets" ON)

set(pelmora_qt_widget_headers
  <QApplication> <QKeyEvent> <QLineEdit> <QMouseEvent> <QPainter> <QString> <QStringList> <QWidget>
  <functional> <memory> <string> <vector>)

# pelmora_precompile_headers(<target> [TESTS]): TESTS adds QTest and GoogleTest.
function(pelmora_precompile_headers target)
  if(NOT PELMORA_PRECOMPILE_HEADERS)
    return()
  endif()
  set(headers ${pelmora_qt_widget_headers})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers <QTest> <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
