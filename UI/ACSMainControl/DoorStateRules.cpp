/*
 * Maps what is known of a door to its tile state; DOOR_FACT_DISABLED and values outside the enum
 * give DOOR_DISABLED, stopped or not.
 */
#include "ACSMainControl/DoorStateRules.h"

DoorType_e ChooseDoorState(DoorFact_e eFact, bool bStopped)
{
    switch (eFact) {
    case DOOR_FACT_OPEN:
        return bStopped ? DOOR_OPEN_STOPPED : DOOR_OPEN;
    case DOOR_FACT_CLOSED:
        return bStopped ? DOOR_CLOSE_STOPPED : DOOR_CLOSE;
    case DOOR_FACT_OFFLINE:
        return bStopped ? DOOR_OFFLINE_STOPPED : DOOR_OFFLINE;
    case DOOR_FACT_DISABLED:
        break;
    }
    return DOOR_DISABLED;
}
