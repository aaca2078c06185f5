# The import child does not outlive zept.
add_test(NAME e2e.import_child COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/import_child.sh $<TARGET_FILE:zept>)
set_tests_properties(e2e.import_child PROPERTIES TIMEOUT 60)
