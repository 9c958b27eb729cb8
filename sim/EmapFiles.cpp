#include "sim/EmapFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>

namespace Sim {

namespace {

void PutLE(QByteArray& bytes, int iOffset, uint32_t uValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        bytes[iOffset + i] = static_cast<char>((uValue >> (8 * i)) & 0xFF);
}

// A 2 x 2 picture, 24 bits per pixel, each map's colour its own.
QByteArray Picture(int64_t iID, int iWhich)
{
    const int nRowBytes = 8; // 2 pixels of 3 bytes, padded to 4
    QByteArray bytes(54 + 2 * nRowBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLE(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    PutLE(bytes, 10, 54, 4);
    PutLE(bytes, 14, 40, 4);
    PutLE(bytes, 18, 2, 4);
    PutLE(bytes, 22, 2, 4);
    PutLE(bytes, 26, 1, 2);
    PutLE(bytes, 28, 24, 2);
    PutLE(bytes, 34, static_cast<uint32_t>(2 * nRowBytes), 4);
    for (int iRow = 0; iRow < 2; ++iRow) {
        for (int iPixel = 0; iPixel < 2; ++iPixel) {
            const int iAt = 54 + iRow * nRowBytes + iPixel * 3;
            bytes[iAt] = static_cast<char>(iID & 0xFF);
            bytes[iAt + 1] = static_cast<char>((iID >> 8) & 0xFF);
            bytes[iAt + 2] = static_cast<char>(iWhich * 100);
        }
    }
    return bytes;
}

} // namespace

int64_t AddEmapTree(SimSiteData_t& stuSite, int64_t iGroupID, int nMaps, int iFanOut)
{
    const auto itGroup = std::find_if(
        stuSite.vecGroups.begin(), stuSite.vecGroups.end(),
        [iGroupID](const SimFolder_t& stuFolder) { return stuFolder.iID == iGroupID; });
    if (nMaps <= 0 || itGroup == stuSite.vecGroups.end())
        return 0;
    int64_t iFirst = 1;
    for (const SimEmap_t& stuEmap : stuSite.vecEmaps)
        iFirst = std::max(iFirst, stuEmap.iID + 1);
    const int nFan = std::max(1, iFanOut);
    for (int k = 0; k < nMaps; ++k) {
        SimEmap_t stuEmap;
        stuEmap.iID = iFirst + k;
        stuEmap.strName = "Plan " + std::to_string(stuEmap.iID);
        for (int c = 1; c <= nFan; ++c) {
            const int64_t iChild = static_cast<int64_t>(nFan) * k + c;
            if (iChild < nMaps)
                stuEmap.vecChildIDs.push_back(iFirst + iChild);
        }
        stuSite.vecEmaps.push_back(std::move(stuEmap));
    }
    itGroup->vecEmapIDs.push_back(iFirst);
    return iFirst;
}

bool WriteEmapPictures(SimSiteData_t& stuSite, const std::string& strFolder)
{
    const QDir dir(QString::fromStdString(strFolder));
    for (SimEmap_t& stuEmap : stuSite.vecEmaps) {
        for (int iWhich = 1; iWhich <= 2; ++iWhich) {
            const QString strPath =
                dir.filePath(QStringLiteral("map%1-%2.bmp").arg(stuEmap.iID).arg(iWhich));
            QFile file(strPath);
            if (!file.open(QIODevice::WriteOnly) || file.write(Picture(stuEmap.iID, iWhich)) < 0)
                return false;
            (iWhich == 1 ? stuEmap.strFilePath1 : stuEmap.strFilePath2) = strPath.toStdString();
        }
    }
    return true;
}

} // namespace Sim
