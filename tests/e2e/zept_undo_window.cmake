# The editor in a real X server: undo and redo by keys, Rotate Selection,
# and F1 over a tab.
zept_window_test(e2e.zept_undo_window
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zept_undo_window.sh $<TARGET_FILE:zept> $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
