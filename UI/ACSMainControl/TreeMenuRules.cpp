#include "ACSMainControl/TreeMenuRules.h"

#include "KorvLogic/DeviceTypes.h"

#include <QCoreApplication>
#include <QObject>

namespace TreeMenuRules {

Menu_t TitleMenu(bool bGroupTree, bool bRegionTreeShown)
{
    Menu_t menu;
    menu.append({MENU_SWITCH_TREE,
                 bRegionTreeShown
                     ? QCoreApplication::translate("ACSMainControl", "Device Tree(By Device)")
                     : QCoreApplication::translate("ACSMainControl", "Region Tree(By Channel)"),
                 true});
    if (bGroupTree)
        menu.append({MENU_NEW_GROUP, QObject::tr("New Group"), true});
    else
        menu.append({MENU_NEW_REGION, QObject::tr("New Region"), true});
    menu.append({MENU_SORT_BY_TYPE, QObject::tr("Sort By Type"), true});
    menu.append({MENU_SORT_BY_NAME, QObject::tr("Sort By Name"), true});
    return menu;
}

bool FolderDeletable(int64_t iID, int iMemberResult, size_t nMembers, size_t nVisibleItems)
{
    return iID != 1 && iMemberResult == 0 && nMembers == 0 && nVisibleItems <= 1;
}

Menu_t FolderMenu(bool bGroupTree, bool bDeleteEnabled)
{
    if (bGroupTree)
        return {
            {MENU_NEW_GROUP, QObject::tr("New Group"), true},
            {MENU_GROUP_RENAME, QObject::tr("Rename"), true},
            {MENU_GROUP_DELETE, QObject::tr("Delete"), bDeleteEnabled},
            {MENU_GROUP_ALL_OPEN, QCoreApplication::translate("ACSMainControl", "All Open"), true},
            {MENU_GROUP_ALL_CLOSE, QCoreApplication::translate("ACSMainControl", "All Close"),
             true}};
    return {
        {MENU_NEW_REGION, QObject::tr("New Region"), true},
        {MENU_REGION_RENAME, QObject::tr("Rename"), true},
        {MENU_REGION_DELETE, QObject::tr("Delete"), bDeleteEnabled},
        {MENU_REGION_ALL_OPEN, QCoreApplication::translate("ACSMainControl", "All Open"), true},
        {MENU_REGION_ALL_CLOSE, QCoreApplication::translate("ACSMainControl", "All Close"), true}};
}

Menu_t DeviceMenu(int iDeviceType, bool bMonitorStopped)
{
    if (iDeviceType != DEVICE_TYPE_ACS)
        return {};
    return {
        {MENU_MONITOR,
         bMonitorStopped ? QObject::tr("Start Real Time Monitor")
                         : QObject::tr("Stop Real Time Monitor"),
         true},
        {MENU_SHOW_ALL_DOOR, QCoreApplication::translate("ACSMainControl", "Show All Door"), true},
        {MENU_REBOOT, QCoreApplication::translate("ACSMainControl", "Reboot device"), true},
        {MENU_DETAILED_INFO, QCoreApplication::translate("ACSMainControl", "Detailed Info"), true}};
}

Menu_t ChannelMenu(int iDeviceType, bool bDoorChannel)
{
    if (iDeviceType != DEVICE_TYPE_ACS)
        return {};
    return {{MENU_OPEN_DOOR, QCoreApplication::translate("ACSMainControl", "Remote Open Door"),
             bDoorChannel},
            {MENU_CLOSE_DOOR, QCoreApplication::translate("ACSMainControl", "Remote Close Door"),
             bDoorChannel},
            {MENU_RENAME_CHANNEL,
             QCoreApplication::translate("ACSMainControl", "Change Channel Name"), true}};
}

Menu_t SubControlMenu(int iDeviceType)
{
    if (iDeviceType != DEVICE_TYPE_ACS)
        return {};
    return {{MENU_RENAME_SUBCONTROL,
             QCoreApplication::translate("ACSMainControl", "Change sub control name"), true}};
}

Menu_t EmapMenu()
{
    return {{MENU_EMAP_EDIT, QObject::tr("Edit"), true},
            {MENU_EMAP_DELETE, QObject::tr("Delete"), true},
            {MENU_EMAP_RENAME, QObject::tr("Rename"), true}};
}

} // namespace TreeMenuRules
