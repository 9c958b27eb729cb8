# Console page: the live event list and the person and device panel.
pelmora_add_test(tst_eventlist SOURCES tst_eventlist.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
pelmora_add_test(tst_panel SOURCES tst_panel.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
