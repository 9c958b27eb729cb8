# The simulated user database over SQLite: persons, cards, departments, face data.
pelmora_add_test(tst_userdata SOURCES tst_userdata.cpp LIBS pelmora_sim Qt5::Sql
                 LABELS threads)
