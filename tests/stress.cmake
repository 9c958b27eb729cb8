# Teardown under load: boards built, commanded and deleted while host threads deliver.
pelmora_add_test(tst_stress SOURCES tst_stress.cpp LIBS pelmora_module pelmora_sim)
