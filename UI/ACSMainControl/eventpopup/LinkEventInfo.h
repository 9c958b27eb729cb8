#pragma once

#include "SysCommon/AlarmEventManager.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <cstdint>

// One remote-verification request as the pop-up shows it. Crosses to the console by value.
struct LinkEventInfo_t
{
    QString strRecordKey; // the request's source identifier
    int64_t iUniqueID = 0;
    int32_t iEventType = 0;
    int32_t iNo = 0;
    QString strDoorName;
    QString strEventTime; // the device's time, "yyyy-MM-dd hh:mm:ss"
    QDateTime dtArrival;
    QString strCardNo;
    QString strJobNum;
    QString strName;
    QString strGender;
    QString strDepartment;
    QString strTel;
    QString strIDNo;
    QString strPicture;
    QString strEventText;
    bool bRemote = false;
    // The request as the host sent it: the console's failure line copies that request's line.
    AlarmEvent_t stuRequest;
};
Q_DECLARE_METATYPE(LinkEventInfo_t)

// Registers the request types under the names the pop-up's signals use.
void RegisterLinkEventTypes();
