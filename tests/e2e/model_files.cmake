# A new user's first session in a real window: make a model, Save As, quit,
# start again, load it, change it, revert, and find the file byte-exact.
zept_window_test(e2e.model_files
                 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/model_files.sh $<TARGET_FILE_DIR:zept> $<TARGET_FILE:zept_window_probe>
                 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
