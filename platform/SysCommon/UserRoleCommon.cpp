/*
 * Keeps the logged-in user's name and a table of rights by user name in one process-wide record.
 * Setters and getters share its single mutex and pass values by copy, so no caller refers into the
 * table once the lock is released.
 */
#include "SysCommon/UserRoleCommon.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Users_t
{
    QMutex mutex;
    QString strLogIn;
    QHash<QString, uint32_t> mapRights;
};

Users_t& Users()
{
    static Users_t s_users;
    return s_users;
}

} // namespace

QString UserRoleCommon::LogInUser()
{
    QMutexLocker lock(&Users().mutex);
    return Users().strLogIn;
}

bool UserRoleCommon::GetUserInfo(const QString& strUserName, KorvUserInfo_t& stuInfo)
{
    QMutexLocker lock(&Users().mutex);
    const auto it = Users().mapRights.constFind(strUserName);
    // An empty name is refused even if SetUser stored rights under it, so the result of LogInUser
    // with nobody logged in gets no rights.
    if (strUserName.isEmpty() || it == Users().mapRights.constEnd())
        return false;
    stuInfo.strUserName = strUserName;
    stuInfo.nRights = it.value();
    return true;
}

void UserRoleCommon::SetLogInUser(const QString& strUserName)
{
    QMutexLocker lock(&Users().mutex);
    Users().strLogIn = strUserName;
}

void UserRoleCommon::SetUser(const QString& strUserName, uint32_t nRights)
{
    QMutexLocker lock(&Users().mutex);
    Users().mapRights.insert(strUserName, nRights);
}

void UserRoleCommon::RemoveUser(const QString& strUserName)
{
    QMutexLocker lock(&Users().mutex);
    Users().mapRights.remove(strUserName);
}
