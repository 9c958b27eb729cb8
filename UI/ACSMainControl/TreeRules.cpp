/*
 * Maps left clicks on the group and region trees to board actions, and settles the names of a
 * door's readers. No state is kept between calls; only SettleDoorReaders writes, into the caller's
 * info.
 */
#include "ACSMainControl/TreeRules.h"

#include "KorvLogic/DeviceTypes.h"
#include "KorvModel/TreeItemRoles.h"

namespace TreeRules {

ClickAction GroupTreeLeftClick(int iNodeType, int iDeviceType, int iNumber)
{
    switch (iNodeType) {
    case TREE_NODE_GROUP:
        return ClickAction::ShowGroupDevices;
    case TREE_NODE_DEVICE:
        // These types are tested first, so they never reach the ACS comparison below.
        if ((iDeviceType >= 0 && iDeviceType <= 3) || iDeviceType == 14)
            return ClickAction::ClearBoard;
        return iDeviceType == DEVICE_TYPE_ACS ? ClickAction::ShowDevice
                                              : ClickAction::ClearBoardKeepNode;
    case TREE_NODE_CHANNEL:
        return iDeviceType == DEVICE_TYPE_ACS ? ClickAction::LocateDoor : ClickAction::None;
    case TREE_NODE_SUBCONTROL:
        // Number 0 is valid; a negative one makes the click do nothing.
        return iNumber >= 0 ? ClickAction::ShowSubControlDoors : ClickAction::None;
    default:
        return ClickAction::None;
    }
}

ClickAction RegionTreeLeftClick(int iNodeType)
{
    switch (iNodeType) {
    case REGION_NODE_REGION:
        return ClickAction::ShowRegionMembers;
    case REGION_NODE_CHANNEL:
        return ClickAction::LocateDoor;
    default:
        return ClickAction::None;
    }
}

bool SettleDoorReaders(const DoorReaderFacts_t& stuFacts, const QString& strReaderWord,
                       KorvModel::_AcsReaderInfo& info)
{
    const auto name = [&](int iReader) {
        return QStringLiteral("%1%2").arg(strReaderWord).arg(iReader);
    };
    int iBase = 0;
    const bool bTwo = stuFacts.bBidirection;
    if (stuFacts.bInExpandList) {
        // Leaves before info is touched, so the caller's names survive a false result.
        if (!stuFacts.bDoorExists)
            return false;
        iBase = stuFacts.iFirstSubReader >= 0 ? stuFacts.iFirstSubReader : 0;
    } else if (stuFacts.bBound || bTwo) {
        // Each door takes two consecutive numbers: door 0 gets 1 and 2, door 3 gets 7 and 8.
        iBase = 2 * stuFacts.iNo + 1;
    } else {
        iBase = stuFacts.iNo + 1;
    }
    // A bound door keeps its enter reader, even an empty one; only a missing exit name is filled
    // in.
    if (stuFacts.bBound) {
        if (!bTwo)
            info.strExitReader.clear();
        else if (info.strExitReader.isEmpty())
            info.strExitReader = name(iBase + 1);
        return true;
    }
    // Without a binding, existing names are overwritten.
    info.strEnterReader = name(iBase);
    if (bTwo)
        info.strExitReader = name(iBase + 1);
    else
        info.strExitReader.clear();
    return true;
}

} // namespace TreeRules
