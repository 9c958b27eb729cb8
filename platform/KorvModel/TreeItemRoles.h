#pragma once

#include <Qt>

// Item data roles of the device tree nodes.
enum TreeItemRole_e
{
    TREE_ROLE_ID = 1057,          // qlonglong: group, region, device, channel or e-map id
    TREE_ROLE_NODE_TYPE = 1058,   // int: TreeNodeType_e or RegionTreeNodeType_e
    TREE_ROLE_DEVICE_TYPE = 1059, // int: device type of the node's device
    TREE_ROLE_NUMBER = 1061,      // int: sub-controller number
    TREE_ROLE_UNIT_TYPE = 1070,   // int: unit type of a channel node
    TREE_ROLE_DEVICE_ID = 1071,   // qlonglong: device id of a channel node
};

// Node kinds of the group tree.
enum TreeNodeType_e
{
    TREE_NODE_GROUP = 1,
    TREE_NODE_DEVICE = 2,
    TREE_NODE_CHANNEL = 3,
    TREE_NODE_EMAP = 4,
    TREE_NODE_SUBCONTROL = 5,
};

// Node kinds of the region tree; the numbers name other kinds than in the group tree.
enum RegionTreeNodeType_e
{
    REGION_NODE_REGION = 1,
    REGION_NODE_CHANNEL = 2,
    REGION_NODE_EMAP = 3,
};
