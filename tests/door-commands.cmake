# Console page: door commands, their results and door states.
pelmora_add_test(tst_doorcommands SOURCES tst_doorcommands.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
