# Remote verification: requests from a host thread until entries, and a backlog lapsing at once.
pelmora_add_bench(bench_verify SOURCES bench_verify.cpp EventBench.h
                  LIBS pelmora_module pelmora_sim Qt5::Widgets)
