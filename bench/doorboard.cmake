pelmora_add_bench(bench_board SOURCES bench_board.cpp LIBS pelmora_module pelmora_sim Qt5::Widgets)
