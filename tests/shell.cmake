pelmora_add_test(tst_plugin SOURCES tst_plugin.cpp LIBS pelmora_sim hostplatform Qt5::Widgets
                 LABELS threads)
target_compile_definitions(tst_plugin PRIVATE
    PELMORA_PLUGIN_PATH="$<TARGET_FILE:Pelmora>")
add_dependencies(tst_plugin Pelmora)

pelmora_add_test(tst_shell SOURCES tst_shell.cpp LIBS pelmora_module pelmora_sim LABELS threads)
target_compile_definitions(tst_shell PRIVATE PELMORA_QM_DIR="${PELMORA_QM_DIR}")
add_dependencies(tst_shell pelmora_translations)
