# The console page: form, life cycle and set-up.
pelmora_add_test(tst_console SOURCES tst_console.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
