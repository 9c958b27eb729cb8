#pragma once

#include "ACSMainControl/doorboard/DoorBoardTypes.h"

// What the console knows of a door when it chooses the state to show.
enum DoorFact_e
{
    DOOR_FACT_OPEN,
    DOOR_FACT_CLOSED, // closed, device online
    DOOR_FACT_OFFLINE,
    DOOR_FACT_DISABLED,
};

// The tile state of a door; stopped devices get the stopped variants.
DoorType_e ChooseDoorState(DoorFact_e eFact, bool bStopped);
