# The installation as a desktop sees it: mime type, desktop entry, thumbnails.
add_test(NAME e2e.desktop COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop.sh ${CMAKE_BINARY_DIR}
         $<TARGET_FILE:zept_window_probe> $<TARGET_FILE:zept_model_maker>)
set_tests_properties(e2e.desktop PROPERTIES TIMEOUT 120)
