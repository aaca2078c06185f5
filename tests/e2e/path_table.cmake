# Every command that writes, against every kind of name it can be given.
add_test(NAME e2e.path_table COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/path_table.sh $<TARGET_FILE_DIR:zept>)
set_tests_properties(e2e.path_table PROPERTIES TIMEOUT 300)
