# Console page: tree context menus, group and region management, device details.
pelmora_add_test(tst_treemenus SOURCES tst_treemenus.cpp tree_menu_util.h tree_site_util.h
                 LIBS pelmora_module pelmora_sim)
