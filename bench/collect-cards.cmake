# Collected cards: the export files against raw libxlsxwriter and a plain QPdfWriter loop.
pelmora_add_bench(bench_cards SOURCES bench_cards.cpp
                  LIBS pelmora_module pelmora_sim Qt5::Widgets Qt5::Sql ${PELMORA_XLSXWRITER_LIBRARY})
