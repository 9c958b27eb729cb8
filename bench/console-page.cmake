# The console page: construction and initialisation over a generated site.
pelmora_add_bench(bench_console SOURCES bench_console.cpp
                  LIBS pelmora_module pelmora_sim Qt5::Widgets)
