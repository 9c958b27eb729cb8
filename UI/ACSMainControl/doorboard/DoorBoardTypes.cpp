#include "DoorBoardTypes.h"

void RegisterDoorBoardTypes()
{
    if (QMetaType::type("int64_t") == QMetaType::UnknownType)
        qRegisterMetaType<int64_t>("int64_t");
    if (QMetaType::type("DoorType_e") == QMetaType::UnknownType)
        qRegisterMetaType<DoorType_e>("DoorType_e");
}

int TileStateForDoorType(int eType)
{
    switch (eType) {
    case DOOR_OPEN_STOPPED:
        return TILE_OPEN;
    case DOOR_OPEN:
        return TILE_MONITOR_OPEN;
    case DOOR_CLOSE:
        return TILE_MONITOR;
    case DOOR_CLOSE_STOPPED:
        return TILE_ONLINE;
    case DOOR_OFFLINE_STOPPED:
        return TILE_OFFLINE;
    case DOOR_OFFLINE:
        return TILE_MONITOR_OFFLINE;
    case DOOR_LOCATE:
        return -1;
    case DOOR_DISABLED:
        return TILE_HIDDEN;
    case DOOR_ALARM:
        return TILE_ALARM;
    default:
        // Codes the console never sends still show as an open door, as they always have.
        return TILE_MONITOR_OPEN;
    }
}

QString TilePictureName(int iState, bool bOnline, bool bWasOpen)
{
    if (!bOnline)
        return QStringLiteral("door_offline.png");
    switch (iState) {
    case TILE_OPEN:
        return QStringLiteral("door_open.png");
    case TILE_MONITOR_OPEN:
        return QStringLiteral("door_monitor_open.png");
    case TILE_ONLINE:
    case TILE_ONLINE_IDLE:
        return QStringLiteral("door_online.png");
    case TILE_MONITOR:
        return QStringLiteral("door_monitor.png");
    case TILE_MONITOR_OFFLINE:
        return QStringLiteral("door_monitor_offline.png");
    case TILE_OFFLINE:
        return QStringLiteral("door_offline.png");
    case TILE_ALARM:
        return bWasOpen ? QStringLiteral("dooropen-alarm.png") : QStringLiteral("door_alarm.png");
    default:
        return QString();
    }
}

bool IsLightSkin(const QString& strSkinVersion)
{
    return strSkinVersion.contains(QLatin1String("White"), Qt::CaseInsensitive);
}

QString ShortenDoorName(const QString& strName, bool* pbElided)
{
    const int iMaxBytes = 18;
    const int iMaxChars = 18;
    const bool bElide = strName.toLocal8Bit().size() > iMaxBytes;
    if (pbElided)
        *pbElided = bElide;
    if (!bElide)
        return strName;
    // Count characters, not UTF-16 units, so a surrogate pair stays whole.
    int iCut = 0;
    for (int iChars = 0; iCut < strName.size() && iChars < iMaxChars; ++iChars) {
        if (strName.at(iCut).isHighSurrogate() && iCut + 1 < strName.size() &&
            strName.at(iCut + 1).isLowSurrogate())
            iCut += 2;
        else
            iCut += 1;
    }
    return strName.left(iCut) + QStringLiteral("...");
}
