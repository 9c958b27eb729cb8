# Access-event intake: events from a host thread until lines and queued records, and memory.
pelmora_add_bench(bench_events SOURCES bench_events.cpp EventBench.h
                  LIBS pelmora_module pelmora_sim Qt5::Widgets)
# How late a GUI timer fires while events stream in at a steady rate, the page shown.
pelmora_add_bench(bench_eventtimer SOURCES bench_eventtimer.cpp EventBench.h
                  LIBS pelmora_module pelmora_sim Qt5::Widgets)
