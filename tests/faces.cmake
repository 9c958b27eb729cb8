# Collected face data: the SDK's face-data message and the simulated sub-module 101.
pelmora_add_test(tst_facedata SOURCES tst_facedata.cpp LIBS pelmora_ui pelmora_sim)
# The face collection on the page, the face dialog and the extraction of faces.
pelmora_add_test(tst_faceflow SOURCES tst_faceflow.cpp CollectTableTest.h ConsoleFixture.h SiteFixture.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
