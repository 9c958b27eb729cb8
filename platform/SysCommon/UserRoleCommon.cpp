#include "SysCommon/UserRoleCommon.h"

#include <mutex>

namespace {

std::mutex g_mutexUser;
KorvUserInfo_t g_stuLoggedIn;

} // namespace

QString UserRoleCommon::LogInUser()
{
    std::lock_guard<std::mutex> lock(g_mutexUser);
    return g_stuLoggedIn.strUserName;
}

int UserRoleCommon::GetUserInfo(const QString& strUserName, KorvUserInfo_t& stuInfo)
{
    std::lock_guard<std::mutex> lock(g_mutexUser);
    if (strUserName.isEmpty() || strUserName != g_stuLoggedIn.strUserName)
        return -1;
    stuInfo = g_stuLoggedIn;
    return 0;
}

void UserRoleCommon::SetLogInUser(const QString& strUserName, uint32_t nRights)
{
    std::lock_guard<std::mutex> lock(g_mutexUser);
    g_stuLoggedIn.strUserName = strUserName;
    g_stuLoggedIn.nRights = strUserName.isEmpty() ? 0 : nRights;
}
