# Access-event intake: events from a host thread until lines and queued records, and memory.
pelmora_add_bench(bench_events SOURCES bench_events.cpp
                  LIBS pelmora_module pelmora_sim Qt5::Widgets)
