/*
 * Holds the rules that turn door states and door names into what a tile shows. A door state
 * becomes a tile state, which together with the online and was-open flags picks a picture and then
 * its file name. Names take two paths: ShortenDoorName makes the short text for the tile, while
 * DoorNameToolTip cleans, limits and escapes the full name for rich text. Both step through the
 * string by whole characters, so surrogate pairs stay together.
 */
#include "DoorBoardTypes.h"

namespace {

// Length in UTF-16 units of the character at i: 2 for a surrogate pair.
int CharLength(const QString& str, int i)
{
    return (str.at(i).isHighSurrogate() && i + 1 < str.size() && str.at(i + 1).isLowSurrogate())
               ? 2
               : 1;
}

bool IsDirectionControl(ushort u)
{
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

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

TilePicture_e TilePictureFor(int iState, bool bOnline, bool bWasOpen)
{
    // Being offline outweighs the state: even an alarm shows the offline picture.
    if (!bOnline)
        return PICTURE_OFFLINE;
    switch (iState) {
    case TILE_OPEN:
        return PICTURE_OPEN;
    case TILE_MONITOR_OPEN:
        return PICTURE_MONITOR_OPEN;
    case TILE_ONLINE:
    case TILE_ONLINE_IDLE:
        return PICTURE_ONLINE;
    case TILE_MONITOR:
        return PICTURE_MONITOR;
    case TILE_MONITOR_OFFLINE:
        return PICTURE_MONITOR_OFFLINE;
    case TILE_OFFLINE:
        return PICTURE_OFFLINE;
    case TILE_ALARM:
        return bWasOpen ? PICTURE_OPEN_ALARM : PICTURE_ALARM;
    default:
        // TILE_HIDDEN and unknown values end here.
        return PICTURE_NONE;
    }
}

QString TilePictureFile(TilePicture_e ePicture)
{
    // Indexed by TilePicture_e, so a new picture needs its file name at the same position as its
    // enumerator.
    static const char* const s_aFiles[PICTURE_COUNT] = {
        "door_open.png",    "door_monitor_open.png",    "door_online.png",
        "door_monitor.png", "door_monitor_offline.png", "door_offline.png",
        "door_alarm.png",   "dooropen-alarm.png"};
    if (ePicture < 0 || ePicture >= PICTURE_COUNT)
        return QString();
    return QLatin1String(s_aFiles[ePicture]);
}

QString TilePictureName(int iState, bool bOnline, bool bWasOpen)
{
    return TilePictureFile(TilePictureFor(iState, bOnline, bWasOpen));
}

bool IsLightSkin(const QString& strSkinVersion)
{
    return strSkinVersion.contains(QLatin1String("White"), Qt::CaseInsensitive);
}

QString ShortenDoorName(const QString& strName, bool* pbElided)
{
    const int iMaxBytes = 18;
    const int iMaxChars = 18;
    // Bytes decide whether to shorten, characters where to cut: 20 ASCII letters exceed 18 bytes
    // and become the first 18 and the dots.
    const bool bElide = strName.toLocal8Bit().size() > iMaxBytes;
    if (pbElided)
        *pbElided = bElide;
    if (!bElide)
        return strName;
    // Count characters, not UTF-16 units, so a surrogate pair stays whole.
    int iCut = 0;
    for (int iChars = 0; iCut < strName.size() && iChars < iMaxChars; ++iChars)
        iCut += CharLength(strName, iCut);
    return strName.left(iCut) + QStringLiteral("...");
}

QString CleanDoorName(const QString& strName)
{
    QString strClean;
    strClean.reserve(strName.size());
    for (int i = 0; i < strName.size(); ++i) {
        const QChar ch = strName.at(i);
        const ushort u = ch.unicode();
        // Pairs are tested first; the next branch would otherwise replace each half of a valid
        // one.
        if (CharLength(strName, i) == 2) {
            strClean += ch;
            strClean += strName.at(++i);
        } else if (ch.isSurrogate()) {
            strClean += QChar(QChar::ReplacementCharacter);
        } else if (u == '\r' && i + 1 < strName.size() && strName.at(i + 1) == QLatin1Char('\n')) {
            strClean += QLatin1Char(' ');
            ++i;
        } else if (u == '\n' || u == '\r' || u == '\t' || u == 0x0B || u == 0x0C || u == 0x85 ||
                   u == 0x2028 || u == 0x2029) {
            // Tabs and line feeds are control characters as well, so this branch must come before
            // the one that drops those, or words would run together.
            strClean += QLatin1Char(' ');
        } else if (ch.category() == QChar::Other_Control || IsDirectionControl(u)) {
            continue;
        } else {
            strClean += ch;
        }
    }
    return strClean;
}

QString DoorNameToolTip(const QString& strName)
{
    const int iMaxChars = 256;
    const int iMaxRun = 30;
    const QString strClean = CleanDoorName(strName);
    QString strText;
    int iRun = 0;
    int iChars = 0;
    for (int i = 0; i < strClean.size(); ++iChars) {
        // Tested before a character is added, so a name of exactly 256 characters ends the loop
        // without dots.
        if (iChars == iMaxChars) {
            strText += QStringLiteral("...");
            break;
        }
        const int iLength = CharLength(strClean, i);
        if (strClean.at(i).isSpace()) {
            iRun = 0;
        } else if (++iRun > iMaxRun) {
            // The character that exceeds the run starts the next one: 61 letters get breaks before
            // the 31st and the 61st.
            strText += QChar(0x200B);
            iRun = 1;
        }
        strText += strClean.midRef(i, iLength);
        i += iLength;
    }
    // Escaping comes last, so neither the cut nor an inserted break can split an HTML entity.
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(strText.toHtmlEscaped());
}
