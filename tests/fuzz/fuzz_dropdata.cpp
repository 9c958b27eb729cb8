// libFuzzer target: drag data any program can drop on the video grid, and camera texts as the
// user database hands them back.
#include "ACSMainControl/VideoRules.h"
#include "KorvModel/GroupTreeModel.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QByteArray baData(reinterpret_cast<const char*>(pData), static_cast<int>(nSize));
    int64_t iNodeID = -7;
    int iNodeType = -7;
    const bool bDecoded = VideoRules::DecodeDropData(baData, iNodeID, iNodeType);
    using Mime = KorvModel::GroupTreeModel;
    if (bDecoded) {
        // Only a whole record of the trees' own format is taken, and taken as it is.
        if (nSize < sizeof(Mime::tagMimeData))
            __builtin_trap();
        Mime::tagMimeData stuData;
        stuData.iNodeID = iNodeID;
        stuData.iNodeType = iNodeType;
        int64_t iAgainID = 0;
        int iAgainType = 0;
        if (!VideoRules::DecodeDropData(Mime::MakeMimeData(stuData), iAgainID, iAgainType) ||
            iAgainID != iNodeID || iAgainType != iNodeType)
            __builtin_trap();
    } else if (iNodeID != -7 || iNodeType != -7) {
        // Refused data leaves the caller's values alone.
        __builtin_trap();
    }

    int64_t iDevice = 0;
    const QString strCamera = QString::fromUtf8(baData);
    const VideoRules::BoundCamera_e eCamera = VideoRules::ParseBoundCamera(strCamera, iDevice);
    if (eCamera == VideoRules::BoundCamera_e::NONE && !strCamera.isEmpty())
        __builtin_trap();
    if (eCamera == VideoRules::BoundCamera_e::VALID && strCamera.count(QLatin1Char('$')) != 3)
        __builtin_trap();
    return 0;
}
