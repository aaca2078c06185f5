# The three programs relaying in real windows, installed into a temporary
# prefix and started through the `zept` command.
zept_window_test(e2e.relay_windows
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/relay_windows.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
