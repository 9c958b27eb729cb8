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
    ${PELMORA_UI_DIR}/ACSMainControlVideo.cpp
    ${PELMORA_UI_DIR}/ACSMainControlWindowMenu.cpp
    ${PELMORA_UI_DIR}/VideoRules.h
    ${PELMORA_UI_DIR}/VideoRules.cpp
    # recording
    ${PELMORA_UI_DIR}/ACSMainControlRecording.cpp
    ${PELMORA_UI_DIR}/RecordFolder.h
    ${PELMORA_UI_DIR}/RecordFolder.cpp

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
    # collected cards
    ${PELMORA_UI_DIR}/ACSMainControlCollect.cpp
    ${PELMORA_UI_DIR}/collect/DrawCardTypes.h
    ${PELMORA_UI_DIR}/collect/DrawCardTypes.cpp
    ${PELMORA_UI_DIR}/collect/CardExport.h
    ${PELMORA_UI_DIR}/collect/CardExport.cpp
    ${PELMORA_UI_DIR}/collect/CardExtraction.h
    ${PELMORA_UI_DIR}/collect/CardExtraction.cpp
    ${PELMORA_UI_DIR}/collect/DrawCardInfo.h
    ${PELMORA_UI_DIR}/collect/DrawCardInfo.cpp
    ${PELMORA_UI_DIR}/collect/DrawCardInfo.ui

    # collected faces
    ${PELMORA_UI_DIR}/FaceDataMessage.h
    ${PELMORA_UI_DIR}/FaceDataMessage.cpp
    ${PELMORA_UI_DIR}/ACSMainControlFaces.cpp
    ${PELMORA_UI_DIR}/collect/DrawFaceTypes.h
    ${PELMORA_UI_DIR}/collect/CollectTable.h
    ${PELMORA_UI_DIR}/collect/CollectTable.cpp
    ${PELMORA_UI_DIR}/collect/DefaultDepartment.h
    ${PELMORA_UI_DIR}/collect/DefaultDepartment.cpp
    ${PELMORA_UI_DIR}/collect/DrawUserFaceDataInfo.h
    ${PELMORA_UI_DIR}/collect/DrawUserFaceDataInfo.cpp
    ${PELMORA_UI_DIR}/collect/DrawUserFaceDataInfo.ui

    # Event pop-up (eventpopup/)
    ${PELMORA_UI_DIR}/eventpopup/LinkEventInfo.h
    ${PELMORA_UI_DIR}/eventpopup/VerifyQueue.h
    ${PELMORA_UI_DIR}/eventpopup/VerifyQueue.cpp
    ${PELMORA_UI_DIR}/eventpopup/EventPersonInfo.h
    ${PELMORA_UI_DIR}/eventpopup/EventPersonInfo.cpp
    ${PELMORA_UI_DIR}/eventpopup/EventPersonInfo.ui
    ${PELMORA_UI_DIR}/eventpopup/EventLinkVideo.h
    ${PELMORA_UI_DIR}/eventpopup/EventLinkVideo.cpp
    ${PELMORA_UI_DIR}/eventpopup/EventLinkVideoPlay.cpp
    ${PELMORA_UI_DIR}/eventpopup/EventLinkVideo.ui
    ${PELMORA_UI_DIR}/ACSMainControlEventPopup.cpp

)
include(${PELMORA_UI_DIR}/doorboard/sources.cmake)
