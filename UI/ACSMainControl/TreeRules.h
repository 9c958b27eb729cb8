#pragma once

#include "KorvModel/ACSUserDataManager.h"

#include <QString>

// Widget-free rules of the console's device trees.
namespace TreeRules {

// What a left click on a tree node does to the board.
enum class ClickAction
{
    None,
    ShowGroupDevices,   // the group's access devices, device mode
    ShowDevice,         // the node's access device
    ClearBoard,         // empty board, no shown device
    ClearBoardKeepNode, // empty board, the node's id kept as shown device
    LocateDoor,         // locate the door of the channel node
    ShowSubControlDoors,
    ShowRegionMembers,
};

// iDeviceType is read on device and channel nodes, iNumber on sub-controller nodes.
ClickAction GroupTreeLeftClick(int iNodeType, int iDeviceType, int iNumber);
ClickAction RegionTreeLeftClick(int iNodeType);

// What GetDoorReaders learnt about a door before naming its readers.
struct DoorReaderFacts_t
{
    bool bBound = false;        // the user database has a binding for the door
    bool bInExpandList = false; // the device's doors hang on sub-controllers
    bool bDoorExists = true;    // sub-controller devices only
    bool bBidirection = false;  // of the sub-controller or of the device
    int iFirstSubReader = -1;   // first reader of the door's sub-controller, -1 for none
    int iNo = 0;                // door number
};

// Settles the reader names of info from the facts; false when the door does not exist. A
// reader name is strReaderWord followed directly by its number.
bool SettleDoorReaders(const DoorReaderFacts_t& stuFacts, const QString& strReaderWord,
                       KorvModel::_AcsReaderInfo& info);

} // namespace TreeRules
