# Tree menus and group management: the top group's menu, the unique-name check, a new group.
pelmora_add_bench(bench_treemenus SOURCES bench_treemenus.cpp
                  LIBS pelmora_module pelmora_sim Qt5::Widgets)
