#include "ACSMainControl/VideoRules.h"

#include "KorvModel/GroupTreeModel.h"

#include <QStringList>

namespace VideoRules {

int StreamForOpen(int iWndCount, int iWnd, int iAssistThreshold)
{
    if (iWndCount < iAssistThreshold)
        return 1;
    if (iWnd == 0 && (iWndCount == 6 || iWndCount == 8))
        return 1;
    return 2;
}

bool IsMainStream(const ReopenStream_t& stuIn)
{
    const int n = stuIn.iWndCount;
    if (stuIn.iWnd < 0 || stuIn.iWnd >= 64)
        return true;
    const int w = stuIn.iWnd < n ? stuIn.iWnd : stuIn.iWnd - n * stuIn.iPage;
    if (w < 0 || w >= n)
        return true;
    if (n < stuIn.iAssistThreshold || stuIn.iAssistOnReopen != 1)
        return true;
    if (w == 0 && (n == 6 || n == 8))
        return true;
    return !stuIn.bMultiWindow && stuIn.iSelectedMainStream == 1 && w == stuIn.iSelectedWnd;
}

BoundCamera_e ParseBoundCamera(const QString& strCamera, int64_t& iDeviceID)
{
    if (strCamera.isEmpty())
        return BoundCamera_e::NONE;
    const QStringList listParts = strCamera.split(QLatin1Char('$'));
    if (listParts.size() != 4)
        return BoundCamera_e::MALFORMED;
    iDeviceID = listParts.first().toLongLong();
    return BoundCamera_e::VALID;
}

bool DecodeDropData(const QByteArray& baData, int64_t& iNodeID, int& iNodeType)
{
    QByteArray baCopy = baData;
    KorvModel::GroupTreeModel::tagMimeData stuData;
    if (!KorvModel::GroupTreeModel::ParserMimeData(baCopy, stuData))
        return false;
    iNodeID = stuData.iNodeID;
    iNodeType = stuData.iNodeType;
    return true;
}

} // namespace VideoRules
