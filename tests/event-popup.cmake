# Event pop-up: the verification queue, the pop-up with its card and video, load tests.
pelmora_add_test(tst_verifyqueue SOURCES tst_verifyqueue.cpp LIBS pelmora_module)
pelmora_add_test(tst_eventpopup SOURCES tst_eventpopup.cpp PopupFixture.h ConsoleFixture.h
                 SiteFixture.h LIBS pelmora_module pelmora_sim)
set_property(TEST tst_eventpopup APPEND PROPERTY ENVIRONMENT "TZ=Europe/Berlin")
