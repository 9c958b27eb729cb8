#pragma once

#include <QString>
#include <cstdint>

// The host's record of a user; the module reads only the right bits.
struct KorvUserInfo_t
{
    QString strUserName;
    uint32_t nRights = 0; // bit 3: access-control management, bit 30: event configuration
};

// The host's user rights. Safe to call from any thread.
class UserRoleCommon
{
public:
    // The user logged in; empty when nobody is.
    static QString LogInUser();
    // False, and stuInfo untouched, for a user the host does not know.
    static bool GetUserInfo(const QString& strUserName, KorvUserInfo_t& stuInfo);

    // How the host's log-in and user management fill it.
    static void SetLogInUser(const QString& strUserName);
    static void SetUser(const QString& strUserName, uint32_t nRights);
    static void RemoveUser(const QString& strUserName);
};
