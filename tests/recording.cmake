# Local recording, snapshots and the record folder; the stream reports from its own thread.
pelmora_add_test(tst_recording SOURCES tst_recording.cpp ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
