#pragma once

#include <QString>
#include <cstdint>

// The host's record of a logged-in user; the module reads the right bits only.
struct KorvUserInfo_t
{
    QString strUserName;
    uint32_t nRights = 0; // bit 3: access-control management page, bit 30: event configuration
};

// The host's user rights. Safe on any thread.
class UserRoleCommon
{
public:
    // The name of the logged-in user; empty when nobody is logged in.
    static QString LogInUser();
    // 0 and the record filled when the user is known; -1 otherwise.
    static int GetUserInfo(const QString& strUserName, KorvUserInfo_t& stuInfo);

    // Host side: who is logged in and with which rights; an empty name logs out.
    static void SetLogInUser(const QString& strUserName, uint32_t nRights);
};
