# Teardown under load: boards built, commanded and deleted while host threads deliver.
pelmora_add_test(tst_stress SOURCES tst_stress.cpp LIBS pelmora_module pelmora_sim LABELS threads)
if(PELMORA_SANITIZE)
    # Unwinding the slow way at every allocation makes this run tens of times longer; the fast
    # unwinder still finds the frame the leak suppression names. The later setting wins.
    set_property(TEST tst_stress APPEND PROPERTY ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:fast_unwind_on_malloc=1")
endif()
