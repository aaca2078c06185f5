# The editor in a real X server: a corner dragged with the mouse reaches the
# model handed to the launcher.
zept_window_test(e2e.zept_drag_window
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zept_drag_window.sh $<TARGET_FILE:zept> $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
