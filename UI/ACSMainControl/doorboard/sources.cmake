# The door tile board: tiles, board, view, scene and the console's tile widget.
set(PELMORA_DOORBOARD_DIR ${CMAKE_CURRENT_LIST_DIR})
list(APPEND PELMORA_UI_SOURCES
    ${PELMORA_DOORBOARD_DIR}/DoorBoardTypes.h
    ${PELMORA_DOORBOARD_DIR}/DoorBoardTypes.cpp
    ${PELMORA_DOORBOARD_DIR}/BoardLayout.h
    ${PELMORA_DOORBOARD_DIR}/BoardLayout.cpp
    ${PELMORA_DOORBOARD_DIR}/DoorRecords.h
    ${PELMORA_DOORBOARD_DIR}/DoorRecords.cpp
    ${PELMORA_DOORBOARD_DIR}/EntranceGuard.h
    ${PELMORA_DOORBOARD_DIR}/EntranceGuard.cpp
    ${PELMORA_DOORBOARD_DIR}/EntranceGuardGraphics.h
    ${PELMORA_DOORBOARD_DIR}/EntranceGuardGraphics.cpp
    ${PELMORA_DOORBOARD_DIR}/ACSGraphicsScene.h
    ${PELMORA_DOORBOARD_DIR}/ACSGraphicsScene.cpp
    ${PELMORA_DOORBOARD_DIR}/ACSGraphicsView.h
    ${PELMORA_DOORBOARD_DIR}/ACSGraphicsView.cpp
    ${PELMORA_DOORBOARD_DIR}/EntranceGuardWidget.h
    ${PELMORA_DOORBOARD_DIR}/EntranceGuardWidget.cpp
)
list(APPEND PELMORA_UI_INCLUDE_DIRS ${PELMORA_DOORBOARD_DIR})
