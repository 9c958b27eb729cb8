#pragma once

namespace KorvModel {

// The host's user database: persons, departments, cards, face data, door bindings.
class ACSUserDataManager
{
public:
    virtual ~ACSUserDataManager();
};

} // namespace KorvModel
