# The demo host as a newcomer meets it: options, refusals, skins, paths and snapshots; the
# snapshot rows run the built demo host.
pelmora_add_test(tst_demo SOURCES tst_demo.cpp ConsoleFixture.h SiteFixture.h
                 ${PROJECT_SOURCE_DIR}/app/DemoOptions.cpp ${PROJECT_SOURCE_DIR}/app/DemoVideo.cpp
                 LIBS pelmora_module pelmora_sim)
target_compile_definitions(tst_demo PRIVATE PELMORA_DEMO_PATH="$<TARGET_FILE:pelmora_demo>")
add_dependencies(tst_demo pelmora_demo)
set_tests_properties(tst_demo PROPERTIES TIMEOUT 900)
# scripts/demo over a stand-in build: it keeps the caller's folder and says when it runs
# without a display.
add_test(NAME demo_script COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/demo-script-test)
# The demo site's persons and their gender, from the site file to the user database.
pelmora_add_test(tst_demosite SOURCES tst_demosite.cpp SiteFixture.h LIBS pelmora_sim)
