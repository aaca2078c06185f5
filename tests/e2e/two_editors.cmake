# Two editors in one user's program folder, each with its own preview, in
# real windows.
add_test(NAME e2e.two_editors
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/two_editors.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:zept_window_probe>)
set_tests_properties(e2e.two_editors PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                     PROCESSORS ${ZEPT_WINDOW_TEST_CORES})
