#pragma once

#include <QObject>
#include <map>
#include <string>

// What one window of the video grid shows; stream type 1 main, 2 assist, -1 chosen on opening,
// -2 an e-map.
struct RealChnlInfo
{
    std::string strChannelID;
    int iStreamType = -1;
};

// The host's book of opened videos, by global window index (page x windows + window).
class VideoOpenManager : public QObject
{
    Q_OBJECT

public:
    explicit VideoOpenManager(QObject* parent = nullptr) : QObject(parent) {}

    // 0, or -1 for a negative index.
    int AddOpenVideoInfo(int iIndex, std::string strChannelID, int iStreamType)
    {
        if (iIndex < 0)
            return -1;
        m_mapInfo[iIndex] = RealChnlInfo{std::move(strChannelID), iStreamType};
        return 0;
    }
    // 0 and the entry; -1 and an empty entry when the index holds nothing.
    int GetOpenVideoInfo(int iIndex, RealChnlInfo& stuInfo) const
    {
        const auto it = m_mapInfo.find(iIndex);
        if (it == m_mapInfo.end()) {
            stuInfo = RealChnlInfo();
            return -1;
        }
        stuInfo = it->second;
        return 0;
    }
    void RemoveOpenVideoInfo(int iIndex) { m_mapInfo.erase(iIndex); }
    void ClearAllOpenVideoInfo() { m_mapInfo.clear(); }
    // Windows the pages must cover: one past the highest index in the book.
    int GetToOpenWndCount() const { return m_mapInfo.empty() ? 0 : m_mapInfo.rbegin()->first + 1; }
    int Count() const { return static_cast<int>(m_mapInfo.size()); }

private:
    std::map<int, RealChnlInfo> m_mapInfo;
};
