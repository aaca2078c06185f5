# Installing into temporary prefixes, the per-user program folder, the .deb.
if(ZEPT_SANITIZE)
  set(package_step no-package)
else()
  set(package_step package)
endif()
add_test(NAME e2e.install COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install.sh ${CMAKE_BINARY_DIR} ${ZEPT_VERSION} ${package_step})
set_tests_properties(e2e.install PROPERTIES TIMEOUT 180)
