#pragma once

namespace KorvModel {

// The host's user database: persons, departments, cards, face data, door bindings.
class ACSUserDataManager
{
public:
    virtual ~ACSUserDataManager();
    // Loads the bindings of doors to readers and persons from the database.
    virtual void InitDoorBindInfo() = 0;
};

} // namespace KorvModel
