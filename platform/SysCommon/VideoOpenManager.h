#pragma once

#include <QMap>
#include <QObject>
#include <string>

// What one window of the video grid shows; stream type 1 main, 2 assist, -1 chosen on opening,
// -2 an e-map.
struct RealChnlInfo
{
    std::string strChannelID;
    int iStreamType = -1;
};

// The host's book of opened videos, by global window index.
class VideoOpenManager : public QObject
{
    Q_OBJECT

public:
    explicit VideoOpenManager(QObject* parent = nullptr) : QObject(parent) {}

    void SetOpenVideoInfo(int iIndex, const RealChnlInfo& stuInfo) { m_mapInfo[iIndex] = stuInfo; }
    bool GetOpenVideoInfo(int iIndex, RealChnlInfo& stuInfo) const
    {
        const auto it = m_mapInfo.constFind(iIndex);
        if (it == m_mapInfo.constEnd())
            return false;
        stuInfo = *it;
        return true;
    }
    void RemoveOpenVideoInfo(int iIndex) { m_mapInfo.remove(iIndex); }
    void ClearAllOpenVideoInfo() { m_mapInfo.clear(); }
    int Count() const { return m_mapInfo.size(); }

private:
    QMap<int, RealChnlInfo> m_mapInfo;
};
