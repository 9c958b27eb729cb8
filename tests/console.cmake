# Console page: device trees and their host models.
pelmora_add_test(tst_treemodels SOURCES tst_treemodels.cpp tree_site_util.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
pelmora_add_test(tst_consoletrees SOURCES tst_consoletrees.cpp tree_site_util.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
