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

# The desktop entry and the AppStream metadata carry the reverse-DNS id; the metadata names
# the home page and its screenshot only when the build names a home page.
set(PINARO_APP_ID kr.pinaro.pinaro)
set(PINARO_METAINFO_URLS "")
if(PINARO_HOMEPAGE)
  string(REGEX REPLACE "/$" "" home "${PINARO_HOMEPAGE}")
  string(CONCAT PINARO_METAINFO_URLS
    "  <url type=\"homepage\">${PINARO_HOMEPAGE}</url>\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>Memos on the desktop, with the tray menu open</caption>\n"
    "      <image>${home}/screenshot.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
set(PINARO_METAINFO ${CMAKE_BINARY_DIR}/packaging/${PINARO_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${PINARO_APP_ID}.metainfo.xml.in ${PINARO_METAINFO} @ONLY)

# Who the package names as its maintainer: the makers' address when the build names one, else
# Debian's usual DEBFULLNAME/DEBEMAIL, else an address that says it is a local build.
if(PINARO_CONTACT_MAIL)
  set(PINARO_PACKAGE_MAINTAINER "${PINARO_AUTHOR} <${PINARO_CONTACT_MAIL}>")
elseif(DEFINED ENV{DEBEMAIL})
  set(maintainer_name "$ENV{DEBFULLNAME}")
  if(NOT maintainer_name)
    set(maintainer_name "Pinaro")
  endif()
  set(PINARO_PACKAGE_MAINTAINER "${maintainer_name} <$ENV{DEBEMAIL}>")
else()
  set(PINARO_PACKAGE_MAINTAINER "Pinaro local build <pinaro@local-build.invalid>")
endif()

# Documentation as Debian wants it: the copyright file, the changelog and the man pages
# (English and Korean), the last two compressed without time stamps.
set(PINARO_VERSION ${PROJECT_VERSION})
set(PINARO_DOC_BUILD ${CMAKE_BINARY_DIR}/packaging/doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${PINARO_DOC_BUILD}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/pinaro.1 ${PINARO_DOC_BUILD}/man/pinaro.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/ko/pinaro.1 ${PINARO_DOC_BUILD}/man/ko/pinaro.1 @ONLY)
set(PINARO_DOC_GZ ${PINARO_DOC_BUILD}/changelog.gz ${PINARO_DOC_BUILD}/man/pinaro.1.gz
                  ${PINARO_DOC_BUILD}/man/ko/pinaro.1.gz)
foreach(gz IN LISTS PINARO_DOC_GZ)
  string(REGEX REPLACE "\\.gz$" "" plain "${gz}")
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9nfk ${plain}
    DEPENDS ${plain}
    COMMENT "Compressing ${plain}")
endforeach()
add_custom_target(pinaro_docs ALL DEPENDS ${PINARO_DOC_GZ})

install(TARGETS pinaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${PINARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PINARO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PINARO_DOC_BUILD}/man/pinaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PINARO_DOC_BUILD}/man/ko/pinaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ko/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PINARO_DOC_BUILD}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pinaro)
install(FILES ${PINARO_ICON_DIR}/scalable/apps/pinaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS PINARO_ICON_SIZES)
  install(FILES ${PINARO_ICON_DIR}/${size}x${size}/apps/pinaro.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The documentation folder is named after the package, not the project name that
# CMAKE_INSTALL_DOCDIR would use.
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
set(CPACK_PACKAGE_CONTACT "${PINARO_PACKAGE_MAINTAINER}")
if(PINARO_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PINARO_HOMEPAGE}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sticky notes on the desktop, with alarms (Korean)")
# Lines of the long description stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Pinaro puts sticky notes on your desktop. Each memo is a small
borderless rich-text window that can stay above or below other windows, be
translucent, snap to screen edges, hide itself or ring an alarm with a sound.
Pinaro lives in the tray and saves everything as you type. The interface is in
Korean.")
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
