pelmora_add_test(tst_sim SOURCES tst_sim.cpp SiteFixture.h LIBS pelmora_sim)

