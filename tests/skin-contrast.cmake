# Every window the page opens, in both skins: the contrast of each text on the rendered pixels.
# The simulated site answers the page from its own threads.
pelmora_add_test(tst_skincontrast SOURCES tst_skincontrast.cpp PopupFixture.h ConsoleFixture.h
                 SiteFixture.h tree_menu_util.h tree_site_util.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
