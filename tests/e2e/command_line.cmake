# zept --export, --import and --help from a shell, without a window.
add_test(NAME e2e.command_line COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/command_line.sh $<TARGET_FILE:zept>)
set_tests_properties(e2e.command_line PROPERTIES TIMEOUT 120)
