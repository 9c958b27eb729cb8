#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Widget-free rules of the video area.
namespace VideoRules {

// The stream a freshly opened video plays in window iWnd of an n-window layout: assist (2) from
// the assist threshold on, except window 0 of the 6- and 8-window layouts; else main (1).
int StreamForOpen(int iWndCount, int iWnd, int iAssistThreshold);

// What IsMainStreamWnd weighs, gathered so the rule can be tested alone.
struct ReopenStream_t
{
    int iWnd = 0;
    int iWndCount = 1;
    int iPage = 0;
    int iAssistThreshold = 9;
    int iAssistOnReopen = 0;
    int iSelectedMainStream = 1;
    bool bMultiWindow = true;
    int iSelectedWnd = -1;
};
bool IsMainStream(const ReopenStream_t& stuIn);

// A bound camera id: its device when it has exactly four "$" parts and a decimal device id.
enum class BoundCamera_e
{
    NONE,      // no binding: open the door id itself
    VALID,     // four parts
    MALFORMED, // any other count: the operation ends
};
BoundCamera_e ParseBoundCamera(const QString& strCamera, int64_t& iDeviceID);

// The node id and type of drag data; false for data that is no tree node (any program can drop).
bool DecodeDropData(const QByteArray& baData, int64_t& iNodeID, int& iNodeType);

} // namespace VideoRules
