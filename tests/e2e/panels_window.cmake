# The editor's side panel worked in a real window under Xvfb.
zept_window_test(e2e.panels_window
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/panels_window.sh $<TARGET_FILE:zept> $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
