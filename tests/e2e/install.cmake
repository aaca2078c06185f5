# Installing into temporary prefixes, the per-user program folder, the .deb.
add_test(NAME e2e.install COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.install PROPERTIES TIMEOUT 180)
