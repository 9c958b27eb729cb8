#pragma once

#include "ACSMainControl/EventRecords.h"

#include <QColor>
#include <QString>
#include <QVector>

class QFontMetrics;
class QLabel;

// Data the first item of an event-list row carries.
enum EventItemRole_e
{
    EVENT_ROLE_PERSON = 33,
    EVENT_ROLE_DEVICE_ID = 35,
    EVENT_ROLE_CARD = 36,
    EVENT_ROLE_SEQ = 37,
    EVENT_ROLE_PERSON_CODE = 38,
    EVENT_ROLE_PICTURE = 39,
};

namespace EventListRules {

constexpr int MAX_LINES = 100;
// The picture action of a row.
constexpr int PICTURE_ROLE = 437;

// Which levels the four filter boxes let through.
struct LevelFilter_t
{
    bool bAll = false;
    bool bAlarm = false;
    bool bAbnormal = false;
    bool bNormal = false;
};

// Only levels 0, 1 and 2 are ever shown.
bool IsShown(int iLevel, const LevelFilter_t& stuFilter);
QColor LevelColour(int iLevel, int iEventType, bool bWhiteSkin);
// The contrast ratio of two colours (1 to 21), by their relative luminance.
double ContrastRatio(const QColor& colorA, const QColor& colorB);
// A selected row: the dark skin keeps its level colour on a dark highlight. No highlight keeps
// every level colour of the light skin readable (red and dark grey need opposite ones), so
// there the highlight is light and the level colour darkened, same hue, to 4.5:1 at least.
QColor SelectedRowHighlight(bool bWhiteSkin);
QColor SelectedRowText(const QColor& colorLevel, bool bWhiteSkin);
constexpr double MIN_SELECTED_CONTRAST = 4.5;
// The per-device lines of the mode commands go to storage only.
bool IsStorageOnly(const EventListInfo_t& stuLine);

// The newest stored line (oldest first in vecLines) whose text holds the ignore-remote-
// verification text and whose source, trimmed, is strDoorName; -1 when none.
int FindRemoteVerification(const QVector<EventListInfo_t>& vecLines, const QString& strDoorName);
// The failure line of an ignored remote verification, made from its request line.
EventListInfo_t RemoteVerifyFailedLine(const EventListInfo_t& stuRequest);

// The face picture of a person by its picture text: the first "|" part inside the person
// picture folder, or the default face picture. A name that could leave the folder ("..",
// separators, a drive or resource prefix, an absolute path) gives the default.
QString FacePicturePath(const QString& strPicture, const QString& strUserDataDir);
extern const char* const DEFAULT_FACE_PICTURE;
extern const char* const DEFAULT_EVENT_PICTURE;

// A tool tip that shows the text as it is, even when it looks like markup.
QString PlainToolTip(const QString& strText);
// Shows strText in the label cut at the end with "…" where it is wider than iWidth measured
// with metrics; the tool tip keeps the whole text.
void SetElidedText(QLabel* pLabel, const QString& strText, const QFontMetrics& metrics, int iWidth);

} // namespace EventListRules
