# Event records and code tables; door and device state of the console page.
pelmora_add_test(tst_eventrecords SOURCES tst_eventrecords.cpp LIBS pelmora_module pelmora_sim
                 LABELS threads)
pelmora_add_test(tst_doorstate SOURCES tst_doorstate.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
