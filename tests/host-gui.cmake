pelmora_add_test(tst_lumgui SOURCES tst_lumgui.cpp LIBS hostplatform Qt5::Widgets)
