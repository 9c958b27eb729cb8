# Collected face data: the SDK's face-data message and the simulated sub-module 101.
pelmora_add_test(tst_facedata SOURCES tst_facedata.cpp LIBS pelmora_ui pelmora_sim)
