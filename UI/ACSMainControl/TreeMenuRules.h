#pragma once

#include <QString>
#include <QVector>
#include <cstddef>
#include <cstdint>

// Widget-free rules of the device trees' context menus: which entries a menu offers, in what
// order, under which text and code, and whether they can be chosen.
namespace TreeMenuRules {

// Action codes, one number space for every menu.
enum MenuCode_e
{
    MENU_SWITCH_TREE = 1,
    MENU_NEW_GROUP = 2,
    MENU_NEW_REGION = 3,
    MENU_SORT_BY_TYPE = 4,
    MENU_SORT_BY_NAME = 5,
    MENU_MONITOR = 6,
    MENU_DETAILED_INFO = 7,
    MENU_SHOW_ALL_DOOR = 8,
    MENU_REBOOT = 9,
    MENU_RENAME_CHANNEL = 12,
    MENU_OPEN_DOOR = 14,
    MENU_CLOSE_DOOR = 15,
    MENU_RENAME_SUBCONTROL = 16,
    MENU_EMAP_EDIT = 17,
    MENU_EMAP_DELETE = 18,
    MENU_EMAP_RENAME = 19,
    MENU_GROUP_ALL_OPEN = 20,
    MENU_GROUP_ALL_CLOSE = 21,
    MENU_GROUP_RENAME = 22,
    MENU_GROUP_DELETE = 23,
    MENU_REGION_RENAME = 24,
    MENU_REGION_DELETE = 25,
    MENU_REGION_ALL_OPEN = 26,
    MENU_REGION_ALL_CLOSE = 27,
};

struct MenuEntry_t
{
    int iCode = 0;
    QString strText;
    bool bEnabled = true;
};
using Menu_t = QVector<MenuEntry_t>;

// The menu of a click beside the nodes; bRegionTreeShown names the tree the switch leaves.
Menu_t TitleMenu(bool bGroupTree, bool bRegionTreeShown);
// A group's (bGroupTree) or a region's menu.
Menu_t FolderMenu(bool bGroupTree, bool bDeleteEnabled);
// Whether "Delete" may be chosen: not for folder 1, nor when the member read failed
// (iMemberResult not 0) or found members, nor with more than one visible item under the node.
bool FolderDeletable(int64_t iID, int iMemberResult, size_t nMembers, size_t nVisibleItems);
// Entries only for access devices (type 12).
Menu_t DeviceMenu(int iDeviceType, bool bMonitorStopped);
// Entries only for channels of access devices; the door commands only for door channels.
Menu_t ChannelMenu(int iDeviceType, bool bDoorChannel);
Menu_t SubControlMenu(int iDeviceType);
Menu_t EmapMenu();

} // namespace TreeMenuRules
