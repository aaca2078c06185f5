# The real renderer and launcher programs in temporary program folders.
add_test(NAME e2e.relay_programs
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/relay_programs.sh $<TARGET_FILE:zeptfx> $<TARGET_FILE:zeptview>)
set_tests_properties(e2e.relay_programs PROPERTIES TIMEOUT 60)
zept_window_test(e2e.zeptfx_window
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zeptfx_window.sh $<TARGET_FILE:zeptfx> $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
