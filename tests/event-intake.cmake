# Console page: access events from the alarm-event thread to tiles, door modes and lines.
pelmora_add_test(tst_eventintake SOURCES tst_eventintake.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim)
