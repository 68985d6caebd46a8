# Precompiled headers: the Qt and standard headers nearly every unit includes are parsed once
# per library instead of once per source file. The test executables that use widgets share one
# set, built by pinaro_test_pch. gcc takes a shared set only where every macro it was built
# with is defined alike, so that set leaves QtTest out (its header tests the per-folder
# QT_TESTCASE_BUILDDIR) and is built with the defines of Qt's widgets alone.
set(PINARO_PCH_CORE
  <algorithm> <array> <cmath> <functional> <memory> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPointer>
  <QString> <QStringList> <QTimer> <QUrl> <QVariant>)
set(PINARO_PCH_GUI
  <QColor> <QFont> <QGuiApplication> <QImage> <QMouseEvent> <QPainter> <QPixmap> <QScreen>
  <QTextBlock> <QTextCursor> <QTextDocument> <QTextTable>)
set(PINARO_PCH_WIDGETS
  <QAction> <QApplication> <QComboBox> <QDialog> <QFormLayout> <QHBoxLayout> <QLabel>
  <QLineEdit> <QMenu> <QPushButton> <QScrollBar> <QSpinBox> <QTextEdit> <QVBoxLayout> <QWidget>)
set(PINARO_PCH_TEST <QProcess> <QTemporaryDir>)

option(PINARO_PCH "Use precompiled headers" ON)

# pinaro_precompile(<target> CORE|GUI|WIDGETS): the sets up to the level the library links.
function(pinaro_precompile target level)
  if(NOT PINARO_PCH)
    return()
  endif()
  set(headers ${PINARO_PCH_CORE})
  if(level STREQUAL "GUI" OR level STREQUAL "WIDGETS")
    list(APPEND headers ${PINARO_PCH_GUI})
  endif()
  if(level STREQUAL "WIDGETS")
    list(APPEND headers ${PINARO_PCH_WIDGETS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

if(PINARO_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/pinaro_test_pch.cpp "// the test executables' shared headers\n")
  add_library(pinaro_test_pch STATIC ${CMAKE_BINARY_DIR}/pinaro_test_pch.cpp)
  target_link_libraries(pinaro_test_pch PRIVATE Qt6::Widgets)
  target_precompile_headers(pinaro_test_pch PRIVATE
    ${PINARO_PCH_CORE} ${PINARO_PCH_GUI} ${PINARO_PCH_WIDGETS} ${PINARO_PCH_TEST})
endif()

# Whether <target> compiles with Qt's widgets and with no flags of a pkg-config library (whose
# -pthread defines _REENTRANT, which the shared set was not built with). Only usage
# requirements count: a library another links privately ($<LINK_ONLY:…>) passes on no flags.
function(pinaro_fits_test_pch target out)
  set(widgets FALSE)
  set(foreign FALSE)
  set(seen "")
  get_target_property(todo ${target} LINK_LIBRARIES)
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen OR current MATCHES "^\\$<" OR current MATCHES "NOTFOUND$")
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL "Qt6::Widgets")
      set(widgets TRUE)
    elseif(current MATCHES "^PkgConfig::")
      set(foreign TRUE)
    elseif(TARGET ${current})
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND todo ${interface})
      endif()
    endif()
  endwhile()
  if(widgets AND NOT foreign)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# pinaro_precompile_test(<target>): a test executable (or its helpers) takes the shared set
# once its libraries are linked; one the set does not fit keeps plain compiles.
function(pinaro_precompile_test target)
  if(NOT PINARO_PCH)
    return()
  endif()
  pinaro_fits_test_pch(${target} fits)
  if(fits)
    target_precompile_headers(${target} REUSE_FROM pinaro_test_pch)
  endif()
endfunction()
