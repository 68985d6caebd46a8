# The installed program (tst_installed.cpp): installs this build into a temporary prefix.
pinaro_add_test(tst_installed SOURCES tst_installed.cpp LIBS pinaro_app PkgConfig::XCB GUI TIMEOUT 180)
target_compile_definitions(tst_installed PRIVATE PINARO_CMAKE="${CMAKE_COMMAND}"
  PINARO_BUILD_DIR="${CMAKE_BINARY_DIR}" PINARO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(tst_installed pinaro pinaro_icon_theme)
