/*
 * Reads a site description from JSON into SimSiteData_t and refuses it at the first fault, naming
 * the place in the document. ReadSiteFile loads the bytes within a size limit; ParseSiteJson
 * parses them and runs a SiteReader over the root. The reader wraps each object in a Node, which
 * checks keys, types and ranges, and remembers the ids it has met so that later sections can refer
 * to them. A fault anywhere below throws a SiteError, which ParseSiteJson turns into a message.
 * MakeSyntheticSiteJson goes the other way and produces site JSON of a chosen size.
 */
#include "sim/SiteFile.h"

#include "KorvLogic/DeviceTypes.h"

#include "sim/StrictJson.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace Sim {

namespace {

using JsonValue = JsonDocument::Value;

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int kMaxDefaultedNo = kMaxDerivedChannelNo;
// No item can have this index, so it can stand for "no parent" in a vector of indexes.
constexpr size_t kNoParent = std::numeric_limits<size_t>::max();

// Thrown by Fail and caught in ParseSiteJson. It is not a std::exception, so it needs its own
// catch clause. An empty path means the root object.
struct SiteError
{
    QString strPath;
    QString strText;
};

// Because this never returns, callers may use a looked-up iterator or value right after the check
// that calls it, without an else branch.
[[noreturn]] void Fail(const QString& strPath, const QString& strText)
{
    throw SiteError{strPath, strText};
}

QString Quoted(const char* szKey)
{
    return QStringLiteral("'%1'").arg(QLatin1String(szKey));
}

// For text taken from the site file, which can hold anything and is escaped before it goes into a
// message. The overload above is for the reader's own key names.
QString Quoted(const std::string& strText)
{
    return QStringLiteral("'%1'").arg(EscapedForMessage(strText));
}

QString RangeText(int64_t iMin, int64_t iMax)
{
    return QStringLiteral("must be between %1 and %2").arg(iMin).arg(iMax);
}

// "must be an integer" or the range, never a rounded value.
QString IntegerFault(const JsonValue& value, int64_t iMin, int64_t iMax, int64_t& iOut)
{
    if (!value.IsNumber())
        return QStringLiteral("must be an integer");
    // Works on the number as written, since a double could not hold every 64-bit integer exactly.
    // A number too large for int64 lies outside any range a caller can ask for, so it gets the
    // range message too.
    switch (ReadJsonInteger(value.NumberText(), iOut)) {
    case JSON_NOT_INTEGER:
        return QStringLiteral("must be an integer");
    case JSON_OUT_OF_RANGE:
        return RangeText(iMin, iMax);
    case JSON_INTEGER:
        break;
    }
    // An empty result means the value is good. iOut is also set when the value is merely out of
    // range, so callers test the text before using it: -5 for a range of 1 to 9999 gives "must be
    // between 1 and 9999".
    return iOut < iMin || iOut > iMax ? RangeText(iMin, iMax) : QString();
}

// One JSON object of the site file together with its path, for messages.
class Node
{
public:
    Node(const JsonValue& value, const QString& strPath) : m_strPath(strPath)
    {
        if (!value.IsObject())
            Fail(strPath, QStringLiteral("must be an object"));
        m_vecMembers = value.Members();
    }

    const QString& Path() const { return m_strPath; }

    // Runs first, so the look-ups below scan at most the allowed keys.
    void AllowKeys(std::initializer_list<const char*> listKeys) const
    {
        // Member names are compared at their full length, so a key with an embedded NUL does not
        // pass as the allowed key it begins with. Refusing unknown keys turns a misspelt optional
        // key into an error instead of a silent default.
        for (const auto& member : m_vecMembers) {
            bool bKnown = false;
            for (const char* szKey : listKeys)
                bKnown = bKnown || member.first == szKey;
            if (!bKnown)
                Fail(m_strPath, QStringLiteral("unknown key %1").arg(Quoted(member.first)));
        }
    }

    // A key that is present with the value null counts as present, so the typed getters report a
    // wrong type for it and do not fall back to the default.
    bool Has(const char* szKey) const { return Find(szKey) != nullptr; }

    int64_t Int(const char* szKey, int64_t iMin, int64_t iMax) const
    {
        if (!Has(szKey))
            Fail(m_strPath, QStringLiteral("%1 is missing").arg(Quoted(szKey)));
        return IntValue(szKey, iMin, iMax);
    }

    // The default is returned without a range check; only a value from the file is tested.
    int64_t Int(const char* szKey, int64_t iMin, int64_t iMax, int64_t iDefault) const
    {
        return Has(szKey) ? IntValue(szKey, iMin, iMax) : iDefault;
    }

    // Names are shown and compared: blank ones name nothing.
    std::string Name(const char* szKey) const
    {
        if (!Has(szKey))
            Fail(m_strPath, QStringLiteral("%1 is missing").arg(Quoted(szKey)));
        // The key is known to exist here, so the empty default is never what comes back; an empty
        // result was written in the file.
        const std::string str = String(szKey, std::string());
        if (str.empty())
            Fail(m_strPath, QStringLiteral("%1 must not be empty").arg(Quoted(szKey)));
        // Trimming serves the test only. The name is returned as written, so " Lobby " keeps its
        // spaces.
        if (QString::fromStdString(str).trimmed().isEmpty())
            Fail(m_strPath, QStringLiteral("%1 must not be only spaces").arg(Quoted(szKey)));
        return str;
    }

    // Strings reach the host's interfaces as C strings, which a NUL would cut short.
    std::string String(const char* szKey, const std::string& strDefault) const
    {
        const JsonValue* pValue = Find(szKey);
        if (!pValue)
            return strDefault;
        if (!pValue->IsString())
            Fail(m_strPath, QStringLiteral("%1 must be a string").arg(Quoted(szKey)));
        std::string str = pValue->ToString();
        if (str.find('\0') != std::string::npos)
            Fail(m_strPath, QStringLiteral("%1 must not hold a NUL character").arg(Quoted(szKey)));
        return str;
    }

    bool Bool(const char* szKey, bool bDefault) const
    {
        const JsonValue* pValue = Find(szKey);
        if (!pValue)
            return bDefault;
        if (!pValue->IsBool())
            Fail(m_strPath, QStringLiteral("%1 must be true or false").arg(Quoted(szKey)));
        return pValue->ToBool();
    }

    // Missing means empty.
    std::vector<JsonValue> Array(const char* szKey) const
    {
        const JsonValue* pValue = Find(szKey);
        if (!pValue)
            return {};
        if (!pValue->IsArray())
            Fail(m_strPath, QStringLiteral("%1 must be an array").arg(Quoted(szKey)));
        return pValue->Items();
    }

    // Stops at the first bad item and names it by its own path. Repeated values are kept, as what
    // counts as a duplicate depends on the list; callers check that themselves.
    std::vector<int64_t> IntArray(const char* szKey, int64_t iMin, int64_t iMax) const
    {
        const std::vector<JsonValue> vecItems = Array(szKey);
        std::vector<int64_t> vec;
        vec.reserve(vecItems.size());
        for (size_t i = 0; i < vecItems.size(); ++i) {
            int64_t iValue = 0;
            const QString strFault = IntegerFault(vecItems[i], iMin, iMax, iValue);
            if (!strFault.isEmpty())
                Fail(ItemPath(szKey, i), strFault);
            vec.push_back(iValue);
        }
        return vec;
    }

    // Paths grow from the root, whose own path is empty and must not leave a leading dot:
    // "devices[3]" at the top, then "devices[3].doors[0]" below it. Indexes count from 0.
    QString ItemPath(const char* szKey, size_t i) const
    {
        const QString strItem = QStringLiteral("%1[%2]").arg(QLatin1String(szKey)).arg(i);
        return m_strPath.isEmpty() ? strItem : m_strPath + QLatin1Char('.') + strItem;
    }

private:
    // The pointer leads into m_vecMembers, so it is good only while this Node lives.
    const JsonValue* Find(const char* szKey) const
    {
        for (const auto& member : m_vecMembers) {
            if (member.first == szKey)
                return &member.second;
        }
        return nullptr;
    }

    // Dereferences the look-up without a test: callers must have checked Has(szKey) first, as both
    // Int overloads do.
    int64_t IntValue(const char* szKey, int64_t iMin, int64_t iMax) const
    {
        int64_t iValue = 0;
        const QString strFault = IntegerFault(*Find(szKey), iMin, iMax, iValue);
        if (!strFault.isEmpty())
            Fail(m_strPath, QStringLiteral("%1 %2").arg(Quoted(szKey), strFault));
        return iValue;
    }

    std::vector<std::pair<std::string, JsonValue>> m_vecMembers;
    QString m_strPath;
};

// Index of each item's parent (kNoParent for none). Fails at the first item in the list of
// any cycle; each item is walked once, as a walk stops at an item an earlier walk cleared.
template <typename PathFn>
void CheckNoCycle(const std::vector<size_t>& vecParent, PathFn fnPath, const QString& strFault)
{
    // MARK_ON_WALK exists only during the walk that set it, as each walk that ends without a cycle
    // turns its marks to MARK_CLEAR. Meeting it therefore proves that the current walk has come
    // back to itself.
    enum Mark_e : uint8_t
    {
        MARK_NONE,
        MARK_ON_WALK,
        MARK_CLEAR
    };
    std::vector<Mark_e> vecMarks(vecParent.size(), MARK_NONE);
    std::vector<size_t> vecWalk;
    for (size_t i = 0; i < vecParent.size(); ++i) {
        vecWalk.clear();
        size_t uStep = i;
        // Follows parents until the top, a cleared item or an item of this walk. With parents 0 to
        // 1, 1 to 2 and 2 to 1, the walk from 0 collects 0, 1, 2 and then meets 1 again.
        while (uStep != kNoParent && vecMarks[uStep] == MARK_NONE) {
            vecMarks[uStep] = MARK_ON_WALK;
            vecWalk.push_back(uStep);
            uStep = vecParent[uStep];
        }
        if (uStep != kNoParent && vecMarks[uStep] == MARK_ON_WALK) {
            // The walk may have entered the cycle from outside, so the items before the repeated
            // one are left out. In the example above the cycle is 1 and 2, and item 1 is reported
            // although the walk began at 0.
            const auto itCycle = std::find(vecWalk.begin(), vecWalk.end(), uStep);
            Fail(fnPath(*std::min_element(itCycle, vecWalk.end())), strFault);
        }
        for (size_t uWalked : vecWalk)
            vecMarks[uWalked] = MARK_CLEAR;
    }
}

// Holds the site being built and the ids seen so far. These tables are never reset, so one reader
// serves one document; a second Read on it would take the first document's ids as already used.
class SiteReader
{
public:
    void Read(const JsonValue& root)
    {
        const Node site(root, QString());
        site.AllowKeys({"description", "devices", "emaps", "groups", "regions", "persons",
                        "doorCameras", "doorReaders"});
        // Read only so that a description of the wrong type or with a NUL is refused; the text
        // itself is not kept.
        site.String("description", std::string());

        // The sections are read in order of dependence, whatever their order in the file. Devices
        // come first, as they fill the device and channel tables that groups, regions, door
        // cameras and door readers are checked against.
        const std::vector<JsonValue> vecDevices = site.Array("devices");
        for (size_t i = 0; i < vecDevices.size(); ++i)
            ReadDevice(Node(vecDevices[i], site.ItemPath("devices", i)));
        // E-maps must be known before groups and regions, whose "emaps" lists are checked against
        // m_mapEmapPaths.
        ReadEmaps(site);
        // The same routine reads both trees; they differ in the member key and in the table a
        // member must be found in, devices for groups and channels for regions.
        m_stuSite.vecGroups =
            ReadFolders(site, "groups", "devices", m_mapDevicePaths, QStringLiteral("device"));
        m_stuSite.vecRegions =
            ReadFolders(site, "regions", "channels", m_mapChannelPaths, QStringLiteral("channel"));
        const std::vector<JsonValue> vecPersons = site.Array("persons");
        for (size_t i = 0; i < vecPersons.size(); ++i)
            ReadPerson(Node(vecPersons[i], site.ItemPath("persons", i)));
        const std::vector<JsonValue> vecBindings = site.Array("doorCameras");
        for (size_t i = 0; i < vecBindings.size(); ++i)
            ReadDoorCamera(Node(vecBindings[i], site.ItemPath("doorCameras", i)));
        const std::vector<JsonValue> vecReaders = site.Array("doorReaders");
        for (size_t i = 0; i < vecReaders.size(); ++i)
            ReadDoorReaders(Node(vecReaders[i], site.ItemPath("doorReaders", i)));
    }

    // Not const, so that ParseSiteJson can move the finished site out once Read has returned.
    SimSiteData_t& Site() { return m_stuSite; }

private:
    void ReadDevice(const Node& node)
    {
        node.AllowKeys({"id", "name", "ip", "type", "online", "model", "serialNo", "version",
                        "versionSuffix", "doors", "subControllers", "videoChannels", "alarmInputs",
                        "bidirection"});
        SimDevice_t stuDevice;
        // The upper bound keeps DefaultChannelID from overflowing for any unit type and number
        // this reader passes to it.
        stuDevice.iID = node.Int("id", 1, kMaxDeviceID);
        const auto itUsed = m_mapDevicePaths.find(stuDevice.iID);
        if (itUsed != m_mapDevicePaths.end())
            Fail(node.Path(), QStringLiteral("device id %1 is already used by %2")
                                  .arg(stuDevice.iID)
                                  .arg(itUsed->second));
        // The path is kept with the id so that a later duplicate can name the first user, as in
        // "device id 5 is already used by devices[0]".
        m_mapDevicePaths[stuDevice.iID] = node.Path();
        stuDevice.strName = node.Name("name");
        // Compared before narrowing, so that no larger value wraps onto a valid type.
        const int64_t iType = node.Int("type", 0, kInt64Max);
        if (iType != DEVICE_TYPE_ACS && iType != DEVICE_TYPE_VIDEO)
            Fail(node.Path(), QStringLiteral("'type' must be 12 (access control) or 1 (video)"));
        stuDevice.iType = static_cast<int>(iType);
        stuDevice.strIP = node.String("ip", std::string());
        stuDevice.bOnline = node.Bool("online", true);
        stuDevice.strModel = node.String("model", std::string());
        stuDevice.strSerialNo = node.String("serialNo", std::string());
        stuDevice.strVersion = node.String("version", std::string());
        stuDevice.strVersionSuffix = node.String("versionSuffix", std::string());

        const bool bAcs = stuDevice.iType == DEVICE_TYPE_ACS;
        // The mere presence of one of these keys is refused on a video device, even as an empty
        // array or false.
        for (const char* szKey : {"doors", "subControllers", "bidirection"}) {
            if (!bAcs && node.Has(szKey))
                Fail(node.Path(), QStringLiteral("%1 needs an access-control device (type 12)")
                                      .arg(Quoted(szKey)));
        }
        // This order gives vecChannels its layout of doors, video channels, alarm inputs.
        // ReadSubControls must follow, as it takes the device's door numbers from that list.
        ReadChannels(node, "doors", UNIT_TYPE_DOOR, stuDevice);
        ReadChannels(node, "videoChannels", UNIT_TYPE_VIDEO, stuDevice);
        ReadChannels(node, "alarmInputs", UNIT_TYPE_ALARM_IN, stuDevice);
        ReadSubControls(node, stuDevice);
        stuDevice.bBidirection = node.Bool("bidirection", false);
        m_stuSite.vecDevices.push_back(std::move(stuDevice));
    }

    void ReadChannels(const Node& device, const char* szKey, int iType, SimDevice_t& stuDevice)
    {
        const std::vector<JsonValue> vecItems = device.Array(szKey);
        // Numbers are unique within one list only. Door 1 and video channel 1 may stand on the
        // same device, since the unit type keeps their derived ids apart.
        std::set<int> setNos;
        for (size_t i = 0; i < vecItems.size(); ++i) {
            const Node node(vecItems[i], device.ItemPath(szKey, i));
            const bool bDoor = iType == UNIT_TYPE_DOOR;
            if (bDoor)
                node.AllowKeys({"no", "name", "channelId", "open"});
            else
                node.AllowKeys({"no", "name", "channelId"});
            SimChannel_t stuChannel;
            stuChannel.iType = iType;
            stuChannel.iNo = static_cast<int>(node.Int("no", 1, 9999));
            if (!setNos.insert(stuChannel.iNo).second)
                Fail(node.Path(), QStringLiteral("number %1 is used twice in %2")
                                      .arg(stuChannel.iNo)
                                      .arg(Quoted(szKey)));
            stuChannel.strName = node.Name("name");
            if (bDoor)
                stuChannel.bOpen = node.Bool("open", false);
            if (node.Has("channelId")) {
                stuChannel.iChannelID = node.Int("channelId", 1, kInt64Max);
            } else {
                // Each unit type has a block of 100 derived ids. Door 5 of device 7 gets 7000 +
                // 600 + 5 = 7605; video channel 201 would get 7000 + 100 + 201 = 7301, the id of
                // alarm input 1. Larger numbers thus need an explicit id.
                if (stuChannel.iNo > kMaxDefaultedNo)
                    Fail(node.Path(), QStringLiteral("'no' must be at most %1 when 'channelId' "
                                                     "is not given")
                                          .arg(kMaxDefaultedNo));
                stuChannel.iChannelID = DefaultChannelID(stuDevice.iID, iType, stuChannel.iNo);
            }
            // Channel ids are unique across the whole site and all unit types. Given and derived
            // ids share one table, so an explicit 7605 clashes with door 5 of device 7 if that
            // door has no id of its own.
            const auto itUsed = m_mapChannelPaths.find(stuChannel.iChannelID);
            if (itUsed != m_mapChannelPaths.end())
                Fail(node.Path(), QStringLiteral("channel id %1 is already used by %2")
                                      .arg(stuChannel.iChannelID)
                                      .arg(itUsed->second));
            m_mapChannelPaths[stuChannel.iChannelID] = node.Path();
            // Lets the door camera and door reader sections check that an id is of the right kind
            // and not just in use.
            m_mapChannelTypes[stuChannel.iChannelID] = iType;
            stuDevice.vecChannels.push_back(std::move(stuChannel));
        }
    }

    void ReadSubControls(const Node& device, SimDevice_t& stuDevice)
    {
        std::set<int> setDoorNos;
        for (const SimChannel_t& stuChannel : stuDevice.vecChannels) {
            if (stuChannel.iType == UNIT_TYPE_DOOR)
                setDoorNos.insert(stuChannel.iNo);
        }
        // Holds for one device, as door numbers repeat between devices. A door may be on one
        // sub-controller at most; the same table catches a door listed twice on a single one.
        std::map<int, int> mapDoorToSub;
        const std::vector<JsonValue> vecItems = device.Array("subControllers");
        for (size_t i = 0; i < vecItems.size(); ++i) {
            const Node node(vecItems[i], device.ItemPath("subControllers", i));
            node.AllowKeys({"no", "online", "doors", "bidirection", "readers"});
            SimSubControl_t stuSub;
            stuSub.iNo = static_cast<int>(node.Int("no", 0, 9999));
            // Compares with the sub-controllers already finished; this one is added only at the
            // end of the loop body. Number 0 is allowed here, unlike for doors and readers.
            for (const SimSubControl_t& stuOther : stuDevice.vecSubControls) {
                if (stuOther.iNo == stuSub.iNo)
                    Fail(node.Path(),
                         QStringLiteral("sub-controller number %1 is used twice").arg(stuSub.iNo));
            }
            stuSub.bOnline = node.Bool("online", true);
            const std::vector<int64_t> vecDoors = node.IntArray("doors", 1, 9999);
            for (size_t j = 0; j < vecDoors.size(); ++j) {
                const QString strPath = node.ItemPath("doors", j);
                const int64_t iDoor = vecDoors[j];
                // IntArray has limited the values to 1 to 9999, so the casts to int here and below
                // lose nothing.
                if (!setDoorNos.count(static_cast<int>(iDoor)))
                    Fail(strPath,
                         QStringLiteral("%1 is not a door number of this device").arg(iDoor));
                const auto itSub = mapDoorToSub.find(static_cast<int>(iDoor));
                if (itSub != mapDoorToSub.end())
                    Fail(strPath, QStringLiteral("door %1 is already on sub-controller %2")
                                      .arg(iDoor)
                                      .arg(itSub->second));
                mapDoorToSub[static_cast<int>(iDoor)] = stuSub.iNo;
                stuSub.vecDoorNos.push_back(static_cast<int>(iDoor));
            }
            stuSub.bBidirection = node.Bool("bidirection", false);
            const std::vector<int64_t> vecReaders = node.IntArray("readers", 1, 9999);
            // Fresh for each sub-controller, so two of them may use the same reader numbers. The
            // set only detects repeats; vecReaderNos keeps the file's order, in which the entry
            // reader comes first.
            std::set<int64_t> setReaders;
            for (size_t j = 0; j < vecReaders.size(); ++j) {
                if (!setReaders.insert(vecReaders[j]).second)
                    Fail(node.ItemPath("readers", j),
                         QStringLiteral("reader %1 is listed twice").arg(vecReaders[j]));
                stuSub.vecReaderNos.push_back(static_cast<int>(vecReaders[j]));
            }
            stuDevice.vecSubControls.push_back(std::move(stuSub));
        }
    }

    // Works in two passes: the first reads and checks each folder by itself, the second resolves
    // parents, because a folder may name a parent that is listed after it. Ids are unique within
    // one call only, so a group and a region may share an id.
    std::vector<SimFolder_t> ReadFolders(const Node& site, const char* szKey, const char* szMembers,
                                         const std::map<int64_t, QString>& mapKnown,
                                         const QString& strMemberKind)
    {
        std::vector<SimFolder_t> vecFolders;
        std::map<int64_t, QString> mapPaths;
        // Local to this call, so an e-map may be in one group and also in one region, but not in
        // two groups. An e-map repeated within a single folder is refused by the same check.
        std::map<int64_t, QString> mapEmapHolders;
        const std::vector<JsonValue> vecItems = site.Array(szKey);
        for (size_t i = 0; i < vecItems.size(); ++i) {
            const Node node(vecItems[i], site.ItemPath(szKey, i));
            node.AllowKeys({"id", "parent", "name", szMembers, "emaps"});
            SimFolder_t stuFolder;
            stuFolder.iID = node.Int("id", 1, kInt64Max);
            const auto itUsed = mapPaths.find(stuFolder.iID);
            if (itUsed != mapPaths.end())
                Fail(node.Path(), QStringLiteral("id %1 is already used by %2")
                                      .arg(stuFolder.iID)
                                      .arg(itUsed->second));
            mapPaths[stuFolder.iID] = node.Path();
            stuFolder.iParentID = node.Int("parent", -1, kInt64Max, -1);
            // The range starts at -1 to admit the top-level mark and so lets 0 through as well; 0
            // is no valid id, since ids start at 1.
            if (stuFolder.iParentID == 0)
                Fail(node.Path(), QStringLiteral("'parent' must be -1 (top level) or an id"));
            stuFolder.strName = node.Name("name");
            const std::vector<int64_t> vecMembers = node.IntArray(szMembers, 1, kInt64Max);
            // Only repeats within one folder are refused. The same device may be a member of
            // several groups, and the same channel of several regions.
            std::set<int64_t> setSeen;
            for (size_t j = 0; j < vecMembers.size(); ++j) {
                const QString strPath = node.ItemPath(szMembers, j);
                if (!mapKnown.count(vecMembers[j]))
                    Fail(strPath,
                         QStringLiteral("%1 is not a %2 id").arg(vecMembers[j]).arg(strMemberKind));
                if (!setSeen.insert(vecMembers[j]).second)
                    Fail(strPath, QStringLiteral("%1 is listed twice").arg(vecMembers[j]));
            }
            stuFolder.vecMemberIDs = vecMembers;
            const std::vector<int64_t> vecEmaps = node.IntArray("emaps", 1, kInt64Max);
            for (size_t j = 0; j < vecEmaps.size(); ++j) {
                const QString strPath = node.ItemPath("emaps", j);
                if (!m_mapEmapPaths.count(vecEmaps[j]))
                    Fail(strPath, QStringLiteral("%1 is not an e-map id").arg(vecEmaps[j]));
                // A map shows once in a tree.
                const auto itHolder = mapEmapHolders.find(vecEmaps[j]);
                if (itHolder != mapEmapHolders.end())
                    Fail(strPath, QStringLiteral("e-map %1 is already in %2")
                                      .arg(vecEmaps[j])
                                      .arg(itHolder->second));
                mapEmapHolders[vecEmaps[j]] = node.Path();
            }
            stuFolder.vecEmapIDs = vecEmaps;
            vecFolders.push_back(std::move(stuFolder));
        }

        // Parents resolve and never lead back to the folder itself.
        std::unordered_map<int64_t, size_t> mapIndex;
        // Positions in vecFolders equal positions in the file's array, as each item adds exactly
        // one folder. That is why an index found here can be turned back into a path for a
        // message.
        for (size_t i = 0; i < vecFolders.size(); ++i)
            mapIndex[vecFolders[i].iID] = i;
        std::vector<size_t> vecParent(vecFolders.size(), kNoParent);
        for (size_t i = 0; i < vecFolders.size(); ++i) {
            const int64_t iParent = vecFolders[i].iParentID;
            if (iParent == -1)
                continue;
            const auto it = mapIndex.find(iParent);
            if (it == mapIndex.end())
                Fail(site.ItemPath(szKey, i), QStringLiteral("'parent' %1 is not an id of %2")
                                                  .arg(iParent)
                                                  .arg(Quoted(szKey)));
            // Parents are kept as indexes, which is the form CheckNoCycle walks. Top-level folders
            // keep kNoParent.
            vecParent[i] = it->second;
        }
        // Needed in addition to the look-up above, because two folders naming each other as parent
        // both resolve. Code that follows parents upward in the result can rely on reaching the
        // top.
        CheckNoCycle(
            vecParent, [&](size_t i) { return site.ItemPath(szKey, i); },
            QStringLiteral("'parent' makes a cycle"));
        return vecFolders;
    }

    void ReadEmaps(const Node& site)
    {
        const std::vector<JsonValue> vecItems = site.Array("emaps");
        // The child ids wait here until every map has been read, as a map may list a child that
        // comes later in the file. Entry i belongs to vecEmaps[i].
        std::vector<std::vector<int64_t>> vecChildren;
        for (size_t i = 0; i < vecItems.size(); ++i) {
            const Node node(vecItems[i], site.ItemPath("emaps", i));
            node.AllowKeys({"id", "name", "file1", "file2", "children"});
            SimEmap_t stuEmap;
            stuEmap.iID = node.Int("id", 1, kInt64Max);
            const auto itUsed = m_mapEmapPaths.find(stuEmap.iID);
            if (itUsed != m_mapEmapPaths.end())
                Fail(node.Path(), QStringLiteral("e-map id %1 is already used by %2")
                                      .arg(stuEmap.iID)
                                      .arg(itUsed->second));
            m_mapEmapPaths[stuEmap.iID] = node.Path();
            stuEmap.strName = node.Name("name");
            stuEmap.strFilePath1 = node.String("file1", std::string());
            stuEmap.strFilePath2 = node.String("file2", std::string());
            vecChildren.push_back(node.IntArray("children", 1, kInt64Max));
            m_stuSite.vecEmaps.push_back(std::move(stuEmap));
        }
        // Sub-maps form a forest: each map has at most one parent map and no map is its own
        // ancestor.
        std::unordered_map<int64_t, size_t> mapIndex;
        for (size_t i = 0; i < m_stuSite.vecEmaps.size(); ++i)
            mapIndex[m_stuSite.vecEmaps[i].iID] = i;
        std::vector<size_t> vecParent(m_stuSite.vecEmaps.size(), kNoParent);
        for (size_t i = 0; i < vecChildren.size(); ++i) {
            const QString strMap = site.ItemPath("emaps", i);
            for (size_t j = 0; j < vecChildren[i].size(); ++j) {
                const int64_t iChild = vecChildren[i][j];
                const QString strPath =
                    strMap + QStringLiteral(".children[%1]").arg(static_cast<qulonglong>(j));
                const auto it = mapIndex.find(iChild);
                if (it == mapIndex.end())
                    Fail(strPath, QStringLiteral("%1 is not an e-map id").arg(iChild));
                // The cycle check would find this too; testing here points the message at the
                // exact child entry.
                if (it->second == i)
                    Fail(strPath, QStringLiteral("an e-map cannot hold itself"));
                // A parent already set means another map holds the child, or this map lists it
                // twice. Either way the message names the holder by its place in the file.
                if (vecParent[it->second] != kNoParent)
                    Fail(strPath, QStringLiteral("e-map %1 is already held by %2")
                                      .arg(iChild)
                                      .arg(site.ItemPath("emaps", vecParent[it->second])));
                // Turns the lists of children into one parent per map, as CheckNoCycle needs. If
                // emaps[0] lists the id of emaps[1], vecParent[1] becomes 0.
                vecParent[it->second] = i;
                m_stuSite.vecEmaps[i].vecChildIDs.push_back(iChild);
            }
        }
        // One parent per map does not rule out a ring: two maps that list each other pass every
        // check above and are caught here.
        CheckNoCycle(
            vecParent, [&](size_t i) { return site.ItemPath("emaps", i); },
            QStringLiteral("'children' make a cycle"));
    }

    void ReadDoorReaders(const Node& node)
    {
        node.AllowKeys({"door", "enable", "enterIsIn", "enterReader", "exitReader"});
        const int64_t iDoor = node.Int("door", 1, kInt64Max);
        // "door" is a channel id of the site, not the door's number on its device: door 5 of
        // device 7 is 7605 unless the file gave it another id.
        const auto itDoor = m_mapChannelTypes.find(iDoor);
        if (itDoor == m_mapChannelTypes.end() || itDoor->second != UNIT_TYPE_DOOR)
            Fail(node.Path(), QStringLiteral("'door' %1 is not a door channel id").arg(iDoor));
        SimDoorBinding_t stuBinding;
        stuBinding.bEnable = node.Bool("enable", true);
        stuBinding.bEnterIsIn = node.Bool("enterIsIn", true);
        stuBinding.strEnterReader = node.String("enterReader", std::string());
        stuBinding.strExitReader = node.String("exitReader", std::string());
        // emplace leaves an existing entry alone and reports false, so a second entry for a door
        // is an error and does not replace the first.
        if (!m_stuSite.mapDoorBindings.emplace(iDoor, stuBinding).second)
            Fail(node.Path(), QStringLiteral("door %1 already has its readers").arg(iDoor));
    }

    void ReadPerson(const Node& node)
    {
        node.AllowKeys({"id", "name", "gender", "department", "phone", "cards"});
        SimPerson_t stuPerson;
        stuPerson.strPersonID = node.Name("id");
        // Ids are compared exactly as written, including letter case and surrounding spaces, so
        // "A1" and "a1" are two persons.
        if (!m_setPersonIDs.insert(stuPerson.strPersonID).second)
            Fail(node.Path(),
                 QStringLiteral("person id %1 is used twice").arg(Quoted(stuPerson.strPersonID)));
        stuPerson.strName = node.Name("name");
        const std::string strGender = node.String("gender", "man");
        if (strGender != "man" && strGender != "woman")
            Fail(node.Path(), QStringLiteral("'gender' must be \"man\" or \"woman\""));
        // The text has been checked above, so anything but "woman" is "man" here, which is also
        // what a missing key means.
        stuPerson.iSex = strGender == "woman" ? 1 : 0;
        stuPerson.strDepartment = node.String("department", std::string());
        stuPerson.strPhone = node.String("phone", std::string());
        const std::vector<JsonValue> vecCards = node.Array("cards");
        for (size_t i = 0; i < vecCards.size(); ++i) {
            const QString strPath = node.ItemPath("cards", i);
            const std::string strCard = vecCards[i].ToString();
            // Array items do not pass through Node::String, so its checks for type and NUL are
            // made again here, together with the one for an empty number.
            if (!vecCards[i].IsString() || strCard.empty() || strCard.find('\0') != strCard.npos)
                Fail(strPath, QStringLiteral("must be a card number string"));
            // A card identifies one person, so a number may occur once in the whole site. The
            // check also catches a person who lists the same card twice.
            const auto itHolder = m_mapCardHolders.find(strCard);
            if (itHolder != m_mapCardHolders.end())
                Fail(strPath, QStringLiteral("card %1 is already held by %2")
                                  .arg(Quoted(strCard), itHolder->second));
            m_mapCardHolders[strCard] = node.Path();
            stuPerson.vecCardNos.push_back(strCard);
        }
        m_stuSite.vecPersons.push_back(std::move(stuPerson));
    }

    void ReadDoorCamera(const Node& node)
    {
        node.AllowKeys({"door", "camera"});
        const int64_t iDoor = node.Int("door", 1, kInt64Max);
        const int64_t iCamera = node.Int("camera", 1, kInt64Max);
        // Both ids must exist and be of the right unit type, so swapping "door" and "camera" is
        // reported. The camera need not be on the door's device.
        const auto itDoor = m_mapChannelTypes.find(iDoor);
        if (itDoor == m_mapChannelTypes.end() || itDoor->second != UNIT_TYPE_DOOR)
            Fail(node.Path(), QStringLiteral("'door' %1 is not a door channel id").arg(iDoor));
        const auto itCamera = m_mapChannelTypes.find(iCamera);
        if (itCamera == m_mapChannelTypes.end() || itCamera->second != UNIT_TYPE_VIDEO)
            Fail(node.Path(), QStringLiteral("'camera' %1 is not a video channel id").arg(iCamera));
        // A door has one camera at most, but one camera may serve several doors, as only the door
        // is the key.
        if (!m_stuSite.mapDoorCameras.emplace(iDoor, iCamera).second)
            Fail(node.Path(), QStringLiteral("door %1 is already bound to a camera").arg(iDoor));
    }

    SimSiteData_t m_stuSite;
    // The path tables map an id to the place that defined it. They serve both as the set of known
    // ids and as the source of the "already used by" messages.
    std::map<int64_t, QString> m_mapDevicePaths;
    std::map<int64_t, QString> m_mapChannelPaths;
    std::map<int64_t, int> m_mapChannelTypes;
    std::map<int64_t, QString> m_mapEmapPaths;
    std::set<std::string> m_setPersonIDs;
    std::map<std::string, QString> m_mapCardHolders;
};

QString LineColumnOf(const QByteArray& json, int iOffset)
{
    int iLine = 1;
    int iColumn = 1;
    for (int i = 0; i < iOffset && i < json.size(); ++i) {
        if (json.at(i) == '\n') {
            ++iLine;
            iColumn = 1;
        } else {
            ++iColumn;
        }
    }
    return QStringLiteral("line %1, column %2").arg(iLine).arg(iColumn);
}

} // namespace

bool ReadSiteFile(const QString& strPath, QByteArray& bytes, QString* pError)
{
    const QString strName = QFileInfo(strPath).fileName();
    // Every failure goes through here, so the caller never gets part of a file: bytes is emptied
    // whether or not an error text was asked for. Messages show the file name without its folder.
    auto fnFail = [&](const QString& strText) {
        if (pError)
            *pError = QStringLiteral("%1: %2").arg(strName, strText);
        bytes.clear();
        return false;
    };
    const QString strTooLarge = QStringLiteral("the file is larger than %1 MB, the limit for a "
                                               "site file")
                                    .arg(kMaxSiteFileBytes / (1024 * 1024));

    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return fnFail(QStringLiteral("cannot open the file (%1)").arg(file.errorString()));
    // A regular file's size is known before reading; pipes and devices report none.
    if (file.size() > kMaxSiteFileBytes)
        return fnFail(strTooLarge);

    // Reading in pieces makes the limit hold for sources that do not report their size, without
    // reserving the full limit for a small file.
    constexpr qint64 kChunk = 1024 * 1024;
    bytes.clear();
    qint64 iTotal = 0;
    for (;;) {
        // Allows one byte more than the limit, which is how an oversized source is noticed. At
        // exactly the limit one more byte is requested; if none comes the file is accepted, and if
        // one comes the next round has nothing left to ask for and fails.
        const qint64 iWant = std::min(kChunk, kMaxSiteFileBytes + 1 - iTotal);
        if (iWant <= 0)
            return fnFail(strTooLarge);
        // Grows the buffer for the coming piece; what has been read stays in front. A read may
        // deliver less than asked, so iTotal and not the buffer's size says how much is valid.
        bytes.resize(int(iTotal + iWant));
        const qint64 iGot = file.read(bytes.data() + iTotal, iWant);
        if (iGot < 0)
            return fnFail(QStringLiteral("cannot read the file (%1)").arg(file.errorString()));
        if (iGot == 0)
            break;
        iTotal += iGot;
    }
    // Cuts off the unused space reserved for the last read.
    bytes.resize(int(iTotal));
    if (iTotal > kMaxSiteFileBytes)
        return fnFail(strTooLarge);
    return true;
}

// Replaces stuSite only after the whole document has been accepted; on failure it keeps its former
// content. strName is used only as the start of messages. pError may be null and is emptied on
// success.
bool ParseSiteJson(const QByteArray& json, const QString& strName, SimSiteData_t& stuSite,
                   QString* pError)
{
    auto fnFail = [&](const QString& strWhere, const QString& strText) {
        if (pError)
            *pError = strWhere.isEmpty()
                          ? QStringLiteral("%1: %2").arg(strName, strText)
                          : QStringLiteral("%1: %2: %3").arg(strName, strWhere, strText);
        return false;
    };

    // Checked here as well because the bytes need not have come from ReadSiteFile.
    if (json.size() > kMaxSiteFileBytes)
        return fnFail(
            QString(),
            QStringLiteral("the site is larger than %1 MB").arg(kMaxSiteFileBytes / (1024 * 1024)));
    JsonDocument doc;
    QString strJsonError;
    int iOffset = 0;
    // Syntax errors are located by line and column. Once the JSON has parsed, faults are located
    // by their path in the document instead.
    if (!doc.Parse(json, &strJsonError, &iOffset))
        return fnFail(LineColumnOf(json, iOffset), strJsonError);
    if (!doc.Root().IsObject())
        return fnFail(QString(), QStringLiteral("the site must be a JSON object"));

    try {
        SiteReader reader;
        reader.Read(doc.Root());
        stuSite = std::move(reader.Site());
    } catch (const SiteError& error) {
        // The checks report by throwing from any depth, and this turns the result back into the
        // bool and text that callers expect.
        return fnFail(error.strPath, error.strText);
    } catch (const std::exception& error) {
        return fnFail(QString(), QString::fromLocal8Bit(error.what()));
    }
    if (pError)
        pError->clear();
    return true;
}

QByteArray MakeSyntheticSiteJson(int nDevices, int nDoorsPerDevice)
{
    nDevices = std::max(0, nDevices);
    // The doors are written without a channel id, so their numbers must stay within the range that
    // gets a derived one; 150 doors become 99. Negative counts become 0.
    nDoorsPerDevice = std::min(std::max(0, nDoorsPerDevice), kMaxDefaultedNo);
    QJsonArray devices;
    QJsonArray members;
    for (int i = 1; i <= nDevices; ++i) {
        QJsonArray doors;
        for (int iNo = 1; iNo <= nDoorsPerDevice; ++iNo)
            doors.append(
                QJsonObject{{"no", iNo}, {"name", QStringLiteral("Door %1-%2").arg(i).arg(iNo)}});
        devices.append(QJsonObject{
            {"id", i},
            {"name", QStringLiteral("Controller %1").arg(i)},
            {"ip",
             QStringLiteral("10.%1.%2.%3").arg(i / 65536 % 256).arg(i / 256 % 256).arg(i % 256)},
            {"type", DEVICE_TYPE_ACS},
            {"online", true},
            {"model", QStringLiteral("AC-400")},
            {"serialNo", QStringLiteral("SYN%1").arg(i, 8, 10, QLatin1Char('0'))},
            {"version", QStringLiteral("1.0.0")},
            {"doors", doors},
        });
        members.append(i);
    }
    // One top-level group holds every device. With no devices its member list is empty, which the
    // reader accepts.
    const QJsonArray groups{
        QJsonObject{{"id", 1}, {"name", QStringLiteral("All Devices")}, {"devices", members}}};
    return QJsonDocument(QJsonObject{{"devices", devices}, {"groups", groups}})
        .toJson(QJsonDocument::Compact);
}

} // namespace Sim
