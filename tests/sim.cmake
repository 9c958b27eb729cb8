pelmora_add_test(tst_sim SOURCES tst_sim.cpp SiteFixture.h LIBS pelmora_sim LABELS threads)

target_compile_definitions(tst_sim PRIVATE PELMORA_DEMO_PATH="$<TARGET_FILE:pelmora_demo>")
add_dependencies(tst_sim pelmora_demo)
