# Sources of the console page and the areas beneath it, built into the module library.
set(PELMORA_UI_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PELMORA_UI_SOURCES
    ${PELMORA_UI_DIR}/ACSMainControl.h
    ${PELMORA_UI_DIR}/ACSMainControl.cpp
)
set(PELMORA_UI_INCLUDE_DIRS ${PELMORA_UI_DIR})
include(${PELMORA_UI_DIR}/doorboard/sources.cmake OPTIONAL)
