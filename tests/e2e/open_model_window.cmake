# `zept FILE` through the installed command, in a real X server.
add_executable(zept_model_maker ${CMAKE_CURRENT_LIST_DIR}/model_maker.cpp)
target_include_directories(zept_model_maker PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(zept_model_maker PRIVATE zept_editor zept_platform_headless)
add_test(NAME e2e.open_model_window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/open_model_window.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:zept_window_probe>
                 $<TARGET_FILE:zept_model_maker> ${CMAKE_SOURCE_DIR}/tests/golden/start_up_with_model.png)
set_tests_properties(e2e.open_model_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                     PROCESSORS ${ZEPT_WINDOW_TEST_CORES})
