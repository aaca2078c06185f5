# The installation as a desktop sees it: mime type, desktop entry, thumbnails.
add_test(NAME e2e.desktop COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop.sh ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.desktop PROPERTIES TIMEOUT 120)
