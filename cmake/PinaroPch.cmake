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

# Whether <target> links Qt's widgets, directly or through the libraries it links.
function(pinaro_links_widgets target out)
  set(found FALSE)
  set(seen "")
  set(todo ${target})
  while(todo AND NOT found)
    list(POP_FRONT todo current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL "Qt6::Widgets")
      set(found TRUE)
    elseif(TARGET ${current})
      get_target_property(type ${current} TYPE)
      set(libs "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(libs ${current} LINK_LIBRARIES)
      endif()
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      foreach(lib IN LISTS libs interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(lib AND NOT lib MATCHES "NOTFOUND$" AND NOT lib MATCHES "^\\$<")
          list(APPEND todo ${lib})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pinaro_precompile_test(<target>): a test executable (or its helpers) takes the shared set
# once its libraries are linked; one without widgets keeps plain compiles.
function(pinaro_precompile_test target)
  if(NOT PINARO_PCH)
    return()
  endif()
  pinaro_links_widgets(${target} widgets)
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM pinaro_test_pch)
  endif()
endfunction()
