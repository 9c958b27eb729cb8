# Console page: tree context menus, group and region management, device details.
pelmora_add_test(tst_treemenus SOURCES tst_treemenus.cpp tree_menu_util.h tree_site_util.h
                 LIBS pelmora_module pelmora_sim LABELS threads)
# Load tests: "All Close" over a generated site, the deletion of a deep tree of e-maps.
add_executable(tst_treemenus_load tst_treemenus_load.cpp tree_menu_util.h tree_site_util.h)
target_link_libraries(tst_treemenus_load PRIVATE Qt5::Test pelmora_module pelmora_sim)
target_include_directories(tst_treemenus_load PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
foreach(load IN ITEMS "menu_all_close_load;menuAllCloseLoad" "emap_delete_load;emapDeleteLoad")
    list(GET load 0 name)
    list(GET load 1 function)
    add_test(NAME ${name} COMMAND tst_treemenus_load ${function}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # Results and folder messages come from the simulated services' threads.
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        TIMEOUT 300 LABELS threads)
    if(PELMORA_SANITIZE)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:fast_unwind_on_malloc=1")
    endif()
    if(PELMORA_TSAN)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
            "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:exitcode=66:history_size=7")
    endif()
endforeach()
