# The page's video area, window menu and split layouts over a simulated site.
pelmora_add_test(tst_videoarea SOURCES tst_videoarea.cpp tree_site_util.h LIBS pelmora_module pelmora_sim)
