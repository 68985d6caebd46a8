# The program started with a Wayland session's environment or with no display.
pinaro_add_test(tst_sessionplatform SOURCES tst_sessionplatform.cpp GUI TIMEOUT 120)
target_compile_definitions(tst_sessionplatform PRIVATE PINARO_BINARY="$<TARGET_FILE:pinaro>")
add_dependencies(tst_sessionplatform pinaro)
