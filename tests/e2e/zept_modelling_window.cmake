# The editor in a real X server: Extrude Selection from the Mod page, its
# undo and redo.
zept_window_test(e2e.zept_modelling_window
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zept_modelling_window.sh $<TARGET_FILE:zept> $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
