# Video pages of the console against the grid driven directly.
pelmora_add_bench(bench_video SOURCES bench_video.cpp LIBS pelmora_module pelmora_sim Qt5::Widgets)
