# Collected cards: export files read back by openpyxl and pdftotext, the card dialog, the intake.
pelmora_add_test(tst_cardexport SOURCES tst_cardexport.cpp CardReadBack.h
                 LIBS pelmora_module Qt5::Widgets)
pelmora_add_test(tst_drawcardinfo SOURCES tst_drawcardinfo.cpp CardReadBack.h ConsoleFixture.h
                 SiteFixture.h LIBS pelmora_module pelmora_sim)
pelmora_add_test(tst_cardextract SOURCES tst_cardextract.cpp LIBS pelmora_module pelmora_sim Qt5::Sql)
