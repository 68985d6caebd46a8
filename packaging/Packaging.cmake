# Installation (GNUInstallDirs) and the Debian package (cpack -G DEB), included from the
# top-level CMakeLists.txt. scripts/package-test.sh builds, installs and starts the package.
include(GNUInstallDirs)

# The icon theme files come from the code that draws the tray and window icon.
add_executable(pinaro_icons ${CMAKE_CURRENT_LIST_DIR}/pinaro_icons.cpp
                            ${PROJECT_SOURCE_DIR}/src/app/TNQImageList.cpp
                            ${PROJECT_SOURCE_DIR}/src/memo/widgets/TNQPaintedIconEngine.cpp)
target_include_directories(pinaro_icons PRIVATE ${PROJECT_SOURCE_DIR}/src/app
                                               ${PROJECT_SOURCE_DIR}/src/memo/widgets)
target_link_libraries(pinaro_icons PRIVATE Qt6::Gui)
set(PINARO_ICON_DIR ${CMAKE_BINARY_DIR}/packaging/icons)
set(PINARO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(PINARO_ICON_FILES ${PINARO_ICON_DIR}/scalable/apps/pinaro.svg)
foreach(size IN LISTS PINARO_ICON_SIZES)
  list(APPEND PINARO_ICON_FILES ${PINARO_ICON_DIR}/${size}x${size}/apps/pinaro.png)
endforeach()
add_custom_command(OUTPUT ${PINARO_ICON_FILES}
  COMMAND pinaro_icons ${PINARO_ICON_DIR}
  DEPENDS pinaro_icons
  COMMENT "Drawing the icon theme files")
add_custom_target(pinaro_icon_theme ALL DEPENDS ${PINARO_ICON_FILES})

install(TARGETS pinaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/pinaro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/pinaro.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PINARO_ICON_DIR}/scalable/apps/pinaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS PINARO_ICON_SIZES)
  install(FILES ${PINARO_ICON_DIR}/${size}x${size}/apps/pinaro.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The About box reads the README from ../share/doc/pinaro beside the program: the folder
# name is fixed, not the project name that CMAKE_INSTALL_DOCDIR would use.
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pinaro)
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pinaro/docs OPTIONAL)

# `cmake --install` and cpack take what is built instead of building every test and bench
# first; scripts/package-test.sh builds the two targets the package needs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_PACKAGE_NAME pinaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}) # all four parts, as the version block has them
set(CPACK_PACKAGE_VENDOR "Pinaro")
set(CPACK_PACKAGE_CONTACT "Pinaro maintainers <${PINARO_ABOUT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sticky notes on the desktop, with alarms (Korean)")
set(CPACK_PACKAGE_DESCRIPTION "Pinaro puts sticky notes on your desktop. Each memo is a \
small borderless rich-text window that can stay above or below other windows, be \
translucent, snap to screen edges, hide itself or ring an alarm with a sound. Pinaro \
lives in the tray and saves everything as you type. The interface is in Korean.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Libraries the program links come from dpkg-shlibdeps; what it loads at run time is named
# here: Qt's X11 platform plugin, the GStreamer elements that decode and play the alarm
# formats (wav, ogg: base; mp3, the audio output: good; wma: libav) and a Hangul font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-nanum | fonts-noto-cjk")
# The memo's lists reach into Qt's private text classes, whose layout only holds for the Qt
# release the program was built with: dpkg-shlibdeps sees the private symbols and adds
# "qt6-base-abi (= <that release>)" by itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-libav, gstreamer1.0-plugins-ugly, qt6-translations-l10n, gstreamer1.0-pulseaudio | gstreamer1.0-pipewire | gstreamer1.0-alsa")
include(CPack)
