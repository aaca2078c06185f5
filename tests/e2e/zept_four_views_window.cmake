# The editor in a real X server: in four views a corner dragged in the side
# pane shows in the front pane and reaches the model handed to the launcher.
zept_window_test(e2e.zept_four_views_window
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zept_four_views_window.sh $<TARGET_FILE:zept> $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
