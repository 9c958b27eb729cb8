pelmora_add_test(tst_videogrid SOURCES tst_videogrid.cpp LIBS hostplatform Qt5::Widgets)
