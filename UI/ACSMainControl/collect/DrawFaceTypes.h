#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// One person's face data as a device answered it, or as read back from the face dialog's row.
struct DrawFaceRecord_t
{
    QString strNo;
    uint32_t nPersonCode = 0;
    QString strJobNum;
    QString strName;
    QString strDepartment;
    QString strFaceData; // Latin-1 text as the device sent it
    bool bHasLocalFace = false;
};

using DrawFaceRecords = QVector<DrawFaceRecord_t>;
