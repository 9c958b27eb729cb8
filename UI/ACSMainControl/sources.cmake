# Sources of the console page and the areas beneath it.
set(PELMORA_UI_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PELMORA_UI_SOURCES
    ${PELMORA_UI_DIR}/ACSMainControl.h
    ${PELMORA_UI_DIR}/ACSMainControl.cpp
    ${PELMORA_UI_DIR}/ButtonPictures.h
    ${PELMORA_UI_DIR}/ButtonPictures.cpp
    ${PELMORA_UI_DIR}/ACSMainControl.ui
    ${PELMORA_UI_DIR}/ACSMainControlSetup.cpp
    ${PELMORA_UI_DIR}/ACSMainControlDoorState.cpp
    ${PELMORA_UI_DIR}/EventRecords.h
    ${PELMORA_UI_DIR}/EventRecords.cpp
    ${PELMORA_UI_DIR}/DoorStateRules.h
    ${PELMORA_UI_DIR}/DoorStateRules.cpp
    ${PELMORA_UI_DIR}/ACSMainControlTrees.cpp
    ${PELMORA_UI_DIR}/ACSMainControlDoorCommands.cpp
    ${PELMORA_UI_DIR}/ACSMainControlEventIntake.cpp
    ${PELMORA_UI_DIR}/AcsEventPayload.h
    ${PELMORA_UI_DIR}/AcsEventPayload.cpp
    ${PELMORA_UI_DIR}/ACSMainControlEventList.cpp
    ${PELMORA_UI_DIR}/ACSMainControlHandOver.cpp
    ${PELMORA_UI_DIR}/ChunkQueue.h
    ${PELMORA_UI_DIR}/ACSMainControlPanel.cpp
    ${PELMORA_UI_DIR}/ACSMainControlNotifications.cpp
    ${PELMORA_UI_DIR}/EventListRules.h
    ${PELMORA_UI_DIR}/EventListRules.cpp
    ${PELMORA_UI_DIR}/EventListItemDelegate.h
    ${PELMORA_UI_DIR}/EventListItemDelegate.cpp
    ${PELMORA_UI_DIR}/UnmonitoredDevices.h
    ${PELMORA_UI_DIR}/UnmonitoredDevices.cpp
    ${PELMORA_UI_DIR}/ACSMainControlTreeTypes.h
    ${PELMORA_UI_DIR}/DoorChannelCache.h
    ${PELMORA_UI_DIR}/DoorChannelCache.cpp
    ${PELMORA_UI_DIR}/TreeRules.h
    ${PELMORA_UI_DIR}/TreeRules.cpp
    ${PELMORA_UI_DIR}/TreeNameDelegate.h
    ${PELMORA_UI_DIR}/TreeNameDelegate.cpp

    # Video area, window menu, splits, recording

    # Tree menus, group and region management, device details
    ${PELMORA_UI_DIR}/TreeMenuRules.h
    ${PELMORA_UI_DIR}/TreeMenuRules.cpp
    ${PELMORA_UI_DIR}/ACSMainControlTreeMenus.cpp
    ${PELMORA_UI_DIR}/ACSMainControlGroups.cpp
    ${PELMORA_UI_DIR}/DeviceDetailedInfo.h
    ${PELMORA_UI_DIR}/DeviceDetailedInfo.cpp
    ${PELMORA_UI_DIR}/DeviceDetailedInfo.ui
    ${PELMORA_UI_DIR}/FolderNames.h
    ${PELMORA_UI_DIR}/FolderNames.cpp

    # Collected card and face data (collect/)

    # Event pop-up (eventpopup/)

)
include(${PELMORA_UI_DIR}/doorboard/sources.cmake)
