# The window backend in a real X server (Xvfb), driven with xdotool.
add_executable(zept_window_probe ${CMAKE_CURRENT_LIST_DIR}/window_probe.cpp)
target_link_libraries(zept_window_probe PRIVATE zept_platform_sdl)
zept_window_test(e2e.sdl_window
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sdl_window.sh $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
