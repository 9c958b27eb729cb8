# Event pop-up: the verification queue, the pop-up with its card and video, load tests.
pelmora_add_test(tst_verifyqueue SOURCES tst_verifyqueue.cpp LIBS pelmora_module)
