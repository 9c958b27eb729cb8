# Door commands: "All Close" over a generated site until every result is a line and a state.
pelmora_add_bench(bench_doors SOURCES bench_doors.cpp
                  LIBS pelmora_module pelmora_sim Qt5::Widgets)
