# Event pop-up: the verification queue, the pop-up with its card and video, load tests.
pelmora_add_test(tst_verifyqueue SOURCES tst_verifyqueue.cpp LIBS pelmora_module)
pelmora_add_test(tst_eventpopup SOURCES tst_eventpopup.cpp PopupFixture.h ConsoleFixture.h
                 SiteFixture.h LIBS pelmora_module pelmora_sim LABELS threads)
set_property(TEST tst_eventpopup APPEND PROPERTY ENVIRONMENT "TZ=Europe/Berlin")

# Load tests: one program, one test per case.
add_executable(tst_verifyload tst_verifyload.cpp PopupFixture.h ConsoleFixture.h SiteFixture.h)
target_link_libraries(tst_verifyload PRIVATE Qt5::Test pelmora_module pelmora_sim)
target_include_directories(tst_verifyload PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
foreach(load_case burst steady)
    add_test(NAME verify_${load_case} COMMAND tst_verifyload ${load_case}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(verify_${load_case} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        TIMEOUT 300 LABELS threads)
    if(PELMORA_SANITIZE)
        set_property(TEST verify_${load_case} APPEND PROPERTY ENVIRONMENT
            "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:fast_unwind_on_malloc=0")
    endif()
    if(PELMORA_TSAN)
        set_property(TEST verify_${load_case} APPEND PROPERTY ENVIRONMENT
            "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:exitcode=66:history_size=7")
    endif()
endforeach()
