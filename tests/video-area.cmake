# The page's video area, window menu and split layouts over a simulated site.
pelmora_add_test(tst_videoarea SOURCES tst_videoarea.cpp tree_site_util.h
                 LIBS pelmora_module pelmora_sim LABELS threads)

# Bounded libFuzzer run over the grid's drop data, beside the payload fuzzer (fuzz/fuzz.cmake
# decides whether clang can build fuzzers).
if(PELMORA_FUZZ AND NOT PELMORA_SANITIZE AND _fuzz_ok)
    set(_drop_bin ${CMAKE_CURRENT_BINARY_DIR}/fuzz/fuzz_dropdata)
    get_target_property(_drop_qt_core Qt5::Core INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(_drop_qt_gui Qt5::Gui INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(_drop_qt_widgets Qt5::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    set(_drop_qt_dirs ${_drop_qt_core} ${_drop_qt_gui} ${_drop_qt_widgets})
    list(REMOVE_DUPLICATES _drop_qt_dirs)
    set(_drop_includes -I${PROJECT_SOURCE_DIR}/UI -I${PROJECT_SOURCE_DIR}/platform)
    foreach(_dir ${_drop_qt_dirs})
        list(APPEND _drop_includes -isystem ${_dir})
    endforeach()
    add_custom_command(
        OUTPUT ${_drop_bin}
        COMMAND ${PELMORA_FUZZ_CXX} -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined
                -fno-sanitize-recover=undefined ${_drop_includes}
                ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_dropdata.cpp
                ${PROJECT_SOURCE_DIR}/UI/ACSMainControl/VideoRules.cpp
                $<TARGET_LINKER_FILE:hostplatform> $<TARGET_LINKER_FILE:Qt5::Widgets>
                $<TARGET_LINKER_FILE:Qt5::Gui> $<TARGET_LINKER_FILE:Qt5::Core>
                -Wl,-rpath,$<TARGET_FILE_DIR:hostplatform> -o ${_drop_bin}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_dropdata.cpp
                ${PROJECT_SOURCE_DIR}/UI/ACSMainControl/VideoRules.cpp
                ${PROJECT_SOURCE_DIR}/UI/ACSMainControl/VideoRules.h hostplatform
        COMMENT "Building the drop-data fuzzer with clang"
        VERBATIM)
    add_custom_target(fuzz_dropdata_build ALL DEPENDS ${_drop_bin})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_drop_corpus)
    add_test(NAME fuzz_dropdata
             COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                     ${_drop_bin} -max_total_time=${PELMORA_FUZZ_SECONDS} -max_len=4096
                     -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz-drop-
                     ${CMAKE_CURRENT_BINARY_DIR}/fuzz_drop_corpus
                     ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus_drop)
    set_tests_properties(fuzz_dropdata PROPERTIES TIMEOUT 300)
endif()
