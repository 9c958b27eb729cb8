#pragma once

#include <QMetaType>
#include <QRectF>
#include <QString>
#include <cstdint>

// The door state the console hands to the board with the door's address. "Stopped" variants are
// sent for devices whose real-time monitoring the operator has stopped.
enum DoorType_e : int
{
    DOOR_OPEN_STOPPED = 1,
    DOOR_OPEN = 2,
    DOOR_CLOSE = 4,
    DOOR_CLOSE_STOPPED = 5,
    DOOR_OFFLINE_STOPPED = 6,
    DOOR_OFFLINE = 7,
    DOOR_LOCATE = 11,
    DOOR_DISABLED = 12,
    DOOR_ALARM = 13,
};
Q_DECLARE_METATYPE(DoorType_e)

// The state of one tile; it chooses the tile's picture.
enum DoorTileState_e : int
{
    TILE_OPEN = 0,
    TILE_MONITOR_OPEN = 1,
    TILE_ONLINE = 2,
    TILE_MONITOR = 3,
    TILE_ONLINE_IDLE = 4,
    TILE_MONITOR_OFFLINE = 5,
    TILE_OFFLINE = 6,
    TILE_HIDDEN = 7,
    TILE_ALARM = 8,
};

// One door of an access device as the board remembers it.
struct DoorInfo_t
{
    QString strName;
    int64_t iChannelID = 0;
    int32_t iNo = 0;
    int32_t iState = TILE_MONITOR;
};

// Kept by the board as given; the grid follows the view, not this rectangle.
struct GraphicsGeometry_t
{
    QRectF rcRect;
    bool bFlag = true;
};

// Registers "int64_t" and "DoorType_e" for queued connections made by signature text; a name
// another library registered already is left as it is.
void RegisterDoorBoardTypes();

// The tile state a door state gives; -1 for DOOR_LOCATE, which changes no state.
int TileStateForDoorType(int eType);

// The state pictures under "./Skin/theme1/ACS/", in the order of their file names below.
enum TilePicture_e : int
{
    PICTURE_NONE = -1,
    PICTURE_OPEN = 0,
    PICTURE_MONITOR_OPEN,
    PICTURE_ONLINE,
    PICTURE_MONITOR,
    PICTURE_MONITOR_OFFLINE,
    PICTURE_OFFLINE,
    PICTURE_ALARM,
    PICTURE_OPEN_ALARM,
    PICTURE_COUNT
};

// The picture an online or offline tile shows in that state.
TilePicture_e TilePictureFor(int iState, bool bOnline, bool bWasOpen);
// Its file name under "./Skin/theme1/ACS/"; empty for PICTURE_NONE.
QString TilePictureFile(TilePicture_e ePicture);
// File name under "./Skin/theme1/ACS/" of the picture an online or offline tile shows; empty
// when the state has none.
QString TilePictureName(int iState, bool bOnline, bool bWasOpen);

// The light colour set is used for skins whose name contains "White", in any case.
bool IsLightSkin(const QString& strSkinVersion);

// The text a tile shows for a door name: the first 18 characters and "..." when the name takes
// more than 18 bytes in the local 8-bit encoding. A character outside the BMP is never split.
QString ShortenDoorName(const QString& strName, bool* pbElided = nullptr);

// A door name from a device made fit for one paragraph of plain text: line breaks, tabs and
// other separators become spaces (a CR LF pair one space), control characters and the
// embedding, override and isolate controls are dropped, so that the name can neither start new
// lines nor turn the direction of text after it; an unpaired surrogate becomes U+FFFD.
QString CleanDoorName(const QString& strName);

// The full-name tool tip: the cleaned name, cut after 256 characters, HTML-escaped, in a
// paragraph that keeps its spaces and wraps; a run of more than 30 characters without a space
// gets break opportunities (U+200B), so that no name makes the tip wider than the screen.
QString DoorNameToolTip(const QString& strName);
