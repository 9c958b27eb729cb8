/*
 * Includes the door, device and reader types in full but only forward-declares tree controls,
 * models and Qt classes, so code that creates or calls those needs their own headers too.
 */
#pragma once

// What the device-tree block of ACSMainControl.h names.

#include "ACSMainControl/DoorChannelCache.h"
#include "ACSMainControl/doorboard/DoorBoardTypes.h"
#include "KorvLogic/DeviceTypes.h"
#include "KorvModel/ACSUserDataManager.h"

#include <QModelIndex>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class QAbstractButton;
class QLabel;
class QStandardItem;

namespace KorvComponent {
class GroupTreeCtrl;
class RegionTreeCtrl;
} // namespace KorvComponent

namespace KorvModel {
class ACSGroupTreeModel;
class ACSRegionTreeModel;
} // namespace KorvModel
