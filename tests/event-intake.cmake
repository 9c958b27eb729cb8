# Console page: access events from the alarm-event thread to tiles, door modes and lines.
pelmora_add_test(tst_eventintake SOURCES tst_eventintake.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
# Event times in a zone with daylight-saving changes.
pelmora_add_test(tst_eventtime SOURCES tst_eventtime.cpp LIBS pelmora_module)
set_property(TEST tst_eventtime APPEND PROPERTY ENVIRONMENT "TZ=Europe/Berlin")
