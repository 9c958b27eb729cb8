# libFuzzer runs over the payload decoder, the source-id parser and the face-data message
# decoder, bounded in time. Built with clang beside the main build (whatever compiler that uses),
# only when clang can build fuzzers.
option(PELMORA_FUZZ "Build and run the libFuzzer targets (needs clang)" OFF)
set(PELMORA_FUZZ_SECONDS 20 CACHE STRING "Time each fuzz run may take")
# The fuzzer brings clang's sanitizer runtime, which cannot share a process with the one of a
# sanitized (GCC) build of the platform library: it runs in the plain build only.
if(PELMORA_FUZZ AND PELMORA_SANITIZE)
    message(STATUS "PELMORA_FUZZ: left out of the sanitized build; the fuzzer runs its own")
elseif(PELMORA_FUZZ)
    find_program(PELMORA_FUZZ_CXX NAMES clang++ clang++-14)
    set(_fuzz_ok FALSE)
    if(PELMORA_FUZZ_CXX)
        set(_probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe.cpp)
        file(WRITE ${_probe} "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
        execute_process(COMMAND ${PELMORA_FUZZ_CXX} -fsanitize=fuzzer,address ${_probe}
                                -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe
                        RESULT_VARIABLE _probe_result OUTPUT_QUIET ERROR_QUIET)
        if(_probe_result EQUAL 0)
            set(_fuzz_ok TRUE)
        endif()
    endif()
    if(NOT _fuzz_ok)
        message(STATUS "PELMORA_FUZZ: no clang that builds libFuzzer targets; fuzzing left out")
    else()
        set(_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
        set(_ui ${PROJECT_SOURCE_DIR}/UI)
        set(_fuzz_bin ${CMAKE_CURRENT_BINARY_DIR}/fuzz/fuzz_payload)
        file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
        get_target_property(_qt_includes Qt5::Core INTERFACE_INCLUDE_DIRECTORIES)
        set(_include_flags -I${_ui} -I${PROJECT_SOURCE_DIR}/platform)
        foreach(_dir ${_qt_includes})
            list(APPEND _include_flags -isystem ${_dir})
        endforeach()
        add_custom_command(
            OUTPUT ${_fuzz_bin}
            COMMAND ${PELMORA_FUZZ_CXX} -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined
                    -fno-sanitize-recover=undefined ${_include_flags}
                    ${_fuzz_dir}/fuzz_payload.cpp ${_ui}/ACSMainControl/AcsEventPayload.cpp
                    $<TARGET_LINKER_FILE:hostplatform> $<TARGET_LINKER_FILE:Qt5::Core>
                    -Wl,-rpath,$<TARGET_FILE_DIR:hostplatform> -o ${_fuzz_bin}
            DEPENDS ${_fuzz_dir}/fuzz_payload.cpp ${_ui}/ACSMainControl/AcsEventPayload.cpp
                    ${_ui}/ACSMainControl/AcsEventPayload.h hostplatform
            COMMENT "Building the payload fuzzer with clang"
            VERBATIM)
        add_custom_target(fuzz_payload_build ALL DEPENDS ${_fuzz_bin})
        # New inputs go to a scratch copy; the committed seeds stay as they are.
        add_test(NAME fuzz_payload
                 COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                         ${_fuzz_bin} -max_total_time=${PELMORA_FUZZ_SECONDS} -max_len=512
                         -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz-
                         ${CMAKE_CURRENT_BINARY_DIR}/fuzz_corpus ${_fuzz_dir}/corpus)
        file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_corpus)
        set_tests_properties(fuzz_payload PROPERTIES TIMEOUT 300)
        # collected faces: the face-data message decoder
        set(_face_bin ${CMAKE_CURRENT_BINARY_DIR}/fuzz/fuzz_facedata)
        add_custom_command(
            OUTPUT ${_face_bin}
            COMMAND ${PELMORA_FUZZ_CXX} -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined
                    -fno-sanitize-recover=undefined ${_include_flags}
                    ${_fuzz_dir}/fuzz_facedata.cpp ${_ui}/ACSMainControl/FaceDataMessage.cpp
                    $<TARGET_LINKER_FILE:Qt5::Core> -o ${_face_bin}
            DEPENDS ${_fuzz_dir}/fuzz_facedata.cpp ${_ui}/ACSMainControl/FaceDataMessage.cpp
                    ${_ui}/ACSMainControl/FaceDataMessage.h
                    ${PROJECT_SOURCE_DIR}/platform/MirrSdk/FaceDataMsg.h
            COMMENT "Building the face-data message fuzzer with clang"
            VERBATIM)
        add_custom_target(fuzz_facedata_build ALL DEPENDS ${_face_bin})
        file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fuzz_corpus_facedata)
        add_test(NAME fuzz_facedata
                 COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                         ${_face_bin} -max_total_time=${PELMORA_FUZZ_SECONDS} -max_len=512
                         -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz-facedata-
                         ${CMAKE_CURRENT_BINARY_DIR}/fuzz_corpus_facedata
                         ${_fuzz_dir}/corpus_facedata)
        set_tests_properties(fuzz_facedata PROPERTIES TIMEOUT 300)
    endif()
endif()
