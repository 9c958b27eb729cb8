#include "sim/SiteFile.h"

#include "KorvLogic/DeviceTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace Sim {

namespace {

constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();
// Doubles hold integers exactly up to here; JSON numbers arrive as doubles.
constexpr double kMaxExactInteger = 9007199254740992.0;
constexpr int kMaxDefaultedNo = 99;

struct SiteError
{
    QString strPath;
    QString strText;
};

[[noreturn]] void Fail(const QString& strPath, const QString& strText)
{
    throw SiteError{strPath, strText};
}

QString Quoted(const char* szKey)
{
    return QStringLiteral("'%1'").arg(QLatin1String(szKey));
}

bool ToInteger(const QJsonValue& value, int64_t& iOut)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > kMaxExactInteger)
        return false;
    iOut = static_cast<int64_t>(d);
    return true;
}

QString RangeText(int64_t iMin, int64_t iMax)
{
    if (iMax == kNoLimit)
        return QStringLiteral("must be at least %1").arg(iMin);
    return QStringLiteral("must be between %1 and %2").arg(iMin).arg(iMax);
}

// One JSON object of the site file together with its path, for messages.
class Node
{
public:
    Node(const QJsonValue& value, const QString& strPath) : m_strPath(strPath)
    {
        if (!value.isObject())
            Fail(strPath, QStringLiteral("must be an object"));
        m_obj = value.toObject();
    }

    const QString& Path() const { return m_strPath; }

    void AllowKeys(std::initializer_list<const char*> listKeys) const
    {
        for (auto it = m_obj.begin(); it != m_obj.end(); ++it) {
            bool bKnown = false;
            for (const char* szKey : listKeys)
                bKnown = bKnown || it.key() == QLatin1String(szKey);
            if (!bKnown)
                Fail(m_strPath, QStringLiteral("unknown key '%1'").arg(it.key()));
        }
    }

    bool Has(const char* szKey) const { return m_obj.contains(QLatin1String(szKey)); }

    int64_t Int(const char* szKey, int64_t iMin, int64_t iMax) const
    {
        if (!Has(szKey))
            Fail(m_strPath, QStringLiteral("%1 is missing").arg(Quoted(szKey)));
        return IntValue(szKey, iMin, iMax);
    }

    int64_t Int(const char* szKey, int64_t iMin, int64_t iMax, int64_t iDefault) const
    {
        return Has(szKey) ? IntValue(szKey, iMin, iMax) : iDefault;
    }

    std::string Name(const char* szKey) const
    {
        if (!Has(szKey))
            Fail(m_strPath, QStringLiteral("%1 is missing").arg(Quoted(szKey)));
        const std::string str = String(szKey, std::string());
        if (str.empty())
            Fail(m_strPath, QStringLiteral("%1 must not be empty").arg(Quoted(szKey)));
        return str;
    }

    std::string String(const char* szKey, const std::string& strDefault) const
    {
        if (!Has(szKey))
            return strDefault;
        const QJsonValue value = m_obj.value(QLatin1String(szKey));
        if (!value.isString())
            Fail(m_strPath, QStringLiteral("%1 must be a string").arg(Quoted(szKey)));
        return value.toString().toStdString();
    }

    bool Bool(const char* szKey, bool bDefault) const
    {
        if (!Has(szKey))
            return bDefault;
        const QJsonValue value = m_obj.value(QLatin1String(szKey));
        if (!value.isBool())
            Fail(m_strPath, QStringLiteral("%1 must be true or false").arg(Quoted(szKey)));
        return value.toBool();
    }

    // Missing means empty.
    QJsonArray Array(const char* szKey) const
    {
        if (!Has(szKey))
            return {};
        const QJsonValue value = m_obj.value(QLatin1String(szKey));
        if (!value.isArray())
            Fail(m_strPath, QStringLiteral("%1 must be an array").arg(Quoted(szKey)));
        return value.toArray();
    }

    std::vector<int64_t> IntArray(const char* szKey) const
    {
        const QJsonArray array = Array(szKey);
        std::vector<int64_t> vec;
        for (int i = 0; i < array.size(); ++i) {
            int64_t iValue = 0;
            if (!ToInteger(array.at(i), iValue))
                Fail(ItemPath(szKey, i), QStringLiteral("must be an integer"));
            vec.push_back(iValue);
        }
        return vec;
    }

    QString ItemPath(const char* szKey, int i) const
    {
        const QString strItem = QStringLiteral("%1[%2]").arg(QLatin1String(szKey)).arg(i);
        return m_strPath.isEmpty() ? strItem : m_strPath + QLatin1Char('.') + strItem;
    }

private:
    int64_t IntValue(const char* szKey, int64_t iMin, int64_t iMax) const
    {
        int64_t iValue = 0;
        if (!ToInteger(m_obj.value(QLatin1String(szKey)), iValue))
            Fail(m_strPath, QStringLiteral("%1 must be an integer").arg(Quoted(szKey)));
        if (iValue < iMin || iValue > iMax)
            Fail(m_strPath, QStringLiteral("%1 %2").arg(Quoted(szKey), RangeText(iMin, iMax)));
        return iValue;
    }

    QJsonObject m_obj;
    QString m_strPath;
};

class SiteReader
{
public:
    void Read(const QJsonObject& root)
    {
        const Node site(root, QString());
        site.AllowKeys({"description", "devices", "groups", "regions", "persons", "doorCameras"});
        site.String("description", std::string());

        const QJsonArray devices = site.Array("devices");
        for (int i = 0; i < devices.size(); ++i)
            ReadDevice(Node(devices.at(i), site.ItemPath("devices", i)));
        m_stuSite.vecGroups =
            ReadFolders(site, "groups", "devices", m_mapDevicePaths, QStringLiteral("device"));
        m_stuSite.vecRegions =
            ReadFolders(site, "regions", "channels", m_mapChannelPaths, QStringLiteral("channel"));
        const QJsonArray persons = site.Array("persons");
        for (int i = 0; i < persons.size(); ++i)
            ReadPerson(Node(persons.at(i), site.ItemPath("persons", i)));
        const QJsonArray bindings = site.Array("doorCameras");
        for (int i = 0; i < bindings.size(); ++i)
            ReadDoorCamera(Node(bindings.at(i), site.ItemPath("doorCameras", i)));
    }

    SimSiteData_t& Site() { return m_stuSite; }

private:
    void ReadDevice(const Node& node)
    {
        node.AllowKeys({"id", "name", "ip", "type", "online", "model", "serialNo", "version",
                        "versionSuffix", "doors", "subControllers", "videoChannels",
                        "alarmInputs"});
        SimDevice_t stuDevice;
        stuDevice.iID = node.Int("id", 1, kNoLimit);
        const auto itUsed = m_mapDevicePaths.find(stuDevice.iID);
        if (itUsed != m_mapDevicePaths.end())
            Fail(node.Path(), QStringLiteral("device id %1 is already used by %2")
                                  .arg(stuDevice.iID)
                                  .arg(itUsed->second));
        m_mapDevicePaths[stuDevice.iID] = node.Path();
        stuDevice.strName = node.Name("name");
        stuDevice.iType = static_cast<int>(node.Int("type", 0, kNoLimit));
        if (stuDevice.iType != DEVICE_TYPE_ACS && stuDevice.iType != DEVICE_TYPE_VIDEO)
            Fail(node.Path(), QStringLiteral("'type' must be 12 (access control) or 1 (video)"));
        stuDevice.strIP = node.String("ip", std::string());
        stuDevice.bOnline = node.Bool("online", true);
        stuDevice.strModel = node.String("model", std::string());
        stuDevice.strSerialNo = node.String("serialNo", std::string());
        stuDevice.strVersion = node.String("version", std::string());
        stuDevice.strVersionSuffix = node.String("versionSuffix", std::string());

        const bool bAcs = stuDevice.iType == DEVICE_TYPE_ACS;
        for (const char* szKey : {"doors", "subControllers"}) {
            if (!bAcs && node.Has(szKey))
                Fail(node.Path(), QStringLiteral("%1 needs an access-control device (type 12)")
                                      .arg(Quoted(szKey)));
        }
        ReadChannels(node, "doors", UNIT_TYPE_DOOR, stuDevice);
        ReadChannels(node, "videoChannels", UNIT_TYPE_VIDEO, stuDevice);
        ReadChannels(node, "alarmInputs", UNIT_TYPE_ALARM_IN, stuDevice);
        ReadSubControls(node, stuDevice);
        m_stuSite.vecDevices.push_back(std::move(stuDevice));
    }

    void ReadChannels(const Node& device, const char* szKey, int iType, SimDevice_t& stuDevice)
    {
        const QJsonArray array = device.Array(szKey);
        std::set<int> setNos;
        for (int i = 0; i < array.size(); ++i) {
            const Node node(array.at(i), device.ItemPath(szKey, i));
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
                stuChannel.iChannelID = node.Int("channelId", 1, kNoLimit);
            } else {
                if (stuChannel.iNo > kMaxDefaultedNo)
                    Fail(node.Path(), QStringLiteral("'no' must be at most %1 when 'channelId' "
                                                     "is not given")
                                          .arg(kMaxDefaultedNo));
                stuChannel.iChannelID = DefaultChannelID(stuDevice.iID, iType, stuChannel.iNo);
            }
            const auto itUsed = m_mapChannelPaths.find(stuChannel.iChannelID);
            if (itUsed != m_mapChannelPaths.end())
                Fail(node.Path(), QStringLiteral("channel id %1 is already used by %2")
                                      .arg(stuChannel.iChannelID)
                                      .arg(itUsed->second));
            m_mapChannelPaths[stuChannel.iChannelID] = node.Path();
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
        std::map<int, int> mapDoorToSub;
        const QJsonArray array = device.Array("subControllers");
        for (int i = 0; i < array.size(); ++i) {
            const Node node(array.at(i), device.ItemPath("subControllers", i));
            node.AllowKeys({"no", "online", "doors"});
            SimSubControl_t stuSub;
            stuSub.iNo = static_cast<int>(node.Int("no", 0, 9999));
            for (const SimSubControl_t& stuOther : stuDevice.vecSubControls) {
                if (stuOther.iNo == stuSub.iNo)
                    Fail(node.Path(),
                         QStringLiteral("sub-controller number %1 is used twice").arg(stuSub.iNo));
            }
            stuSub.bOnline = node.Bool("online", true);
            const std::vector<int64_t> vecDoors = node.IntArray("doors");
            for (size_t j = 0; j < vecDoors.size(); ++j) {
                const QString strPath = node.ItemPath("doors", static_cast<int>(j));
                const int64_t iDoor = vecDoors[j];
                if (iDoor != static_cast<int>(iDoor) || !setDoorNos.count(static_cast<int>(iDoor)))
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
            stuDevice.vecSubControls.push_back(std::move(stuSub));
        }
    }

    std::vector<SimFolder_t> ReadFolders(const Node& site, const char* szKey, const char* szMembers,
                                         const std::map<int64_t, QString>& mapKnown,
                                         const QString& strMemberKind)
    {
        std::vector<SimFolder_t> vecFolders;
        std::map<int64_t, QString> mapPaths;
        const QJsonArray array = site.Array(szKey);
        for (int i = 0; i < array.size(); ++i) {
            const Node node(array.at(i), site.ItemPath(szKey, i));
            node.AllowKeys({"id", "parent", "name", szMembers});
            SimFolder_t stuFolder;
            stuFolder.iID = node.Int("id", 1, kNoLimit);
            const auto itUsed = mapPaths.find(stuFolder.iID);
            if (itUsed != mapPaths.end())
                Fail(node.Path(), QStringLiteral("id %1 is already used by %2")
                                      .arg(stuFolder.iID)
                                      .arg(itUsed->second));
            mapPaths[stuFolder.iID] = node.Path();
            stuFolder.iParentID = node.Int("parent", -1, kNoLimit, -1);
            if (stuFolder.iParentID == 0)
                Fail(node.Path(), QStringLiteral("'parent' must be -1 (top level) or an id"));
            stuFolder.strName = node.Name("name");
            const std::vector<int64_t> vecMembers = node.IntArray(szMembers);
            std::set<int64_t> setSeen;
            for (size_t j = 0; j < vecMembers.size(); ++j) {
                const QString strPath = node.ItemPath(szMembers, static_cast<int>(j));
                if (!mapKnown.count(vecMembers[j]))
                    Fail(strPath,
                         QStringLiteral("%1 is not a %2 id").arg(vecMembers[j]).arg(strMemberKind));
                if (!setSeen.insert(vecMembers[j]).second)
                    Fail(strPath, QStringLiteral("%1 is listed twice").arg(vecMembers[j]));
            }
            stuFolder.vecMemberIDs = vecMembers;
            vecFolders.push_back(std::move(stuFolder));
        }

        // Parents resolve and never lead back to the folder itself.
        std::map<int64_t, int64_t> mapParent;
        for (const SimFolder_t& stuFolder : vecFolders)
            mapParent[stuFolder.iID] = stuFolder.iParentID;
        for (size_t i = 0; i < vecFolders.size(); ++i) {
            const int64_t iParent = vecFolders[i].iParentID;
            if (iParent != -1 && !mapParent.count(iParent))
                Fail(site.ItemPath(szKey, static_cast<int>(i)),
                     QStringLiteral("'parent' %1 is not an id of %2")
                         .arg(iParent)
                         .arg(Quoted(szKey)));
        }
        for (size_t i = 0; i < vecFolders.size(); ++i) {
            const QString strPath = site.ItemPath(szKey, static_cast<int>(i));
            int64_t iStep = vecFolders[i].iParentID;
            for (size_t n = 0; iStep != -1; ++n) {
                if (iStep == vecFolders[i].iID || n > vecFolders.size())
                    Fail(strPath, QStringLiteral("'parent' makes a cycle"));
                iStep = mapParent[iStep];
            }
        }
        return vecFolders;
    }

    void ReadPerson(const Node& node)
    {
        node.AllowKeys({"id", "name", "department", "phone", "cards"});
        SimPerson_t stuPerson;
        stuPerson.strPersonID = node.Name("id");
        if (!m_setPersonIDs.insert(stuPerson.strPersonID).second)
            Fail(node.Path(), QStringLiteral("person id '%1' is used twice")
                                  .arg(QString::fromStdString(stuPerson.strPersonID)));
        stuPerson.strName = node.Name("name");
        stuPerson.strDepartment = node.String("department", std::string());
        stuPerson.strPhone = node.String("phone", std::string());
        const QJsonArray cards = node.Array("cards");
        for (int i = 0; i < cards.size(); ++i) {
            const QString strPath = node.ItemPath("cards", i);
            if (!cards.at(i).isString() || cards.at(i).toString().isEmpty())
                Fail(strPath, QStringLiteral("must be a card number string"));
            const std::string strCard = cards.at(i).toString().toStdString();
            const auto itHolder = m_mapCardHolders.find(strCard);
            if (itHolder != m_mapCardHolders.end())
                Fail(strPath, QStringLiteral("card '%1' is already held by %2")
                                  .arg(cards.at(i).toString(), itHolder->second));
            m_mapCardHolders[strCard] = node.Path();
            stuPerson.vecCardNos.push_back(strCard);
        }
        m_stuSite.vecPersons.push_back(std::move(stuPerson));
    }

    void ReadDoorCamera(const Node& node)
    {
        node.AllowKeys({"door", "camera"});
        const int64_t iDoor = node.Int("door", 1, kNoLimit);
        const int64_t iCamera = node.Int("camera", 1, kNoLimit);
        const auto itDoor = m_mapChannelTypes.find(iDoor);
        if (itDoor == m_mapChannelTypes.end() || itDoor->second != UNIT_TYPE_DOOR)
            Fail(node.Path(), QStringLiteral("'door' %1 is not a door channel id").arg(iDoor));
        const auto itCamera = m_mapChannelTypes.find(iCamera);
        if (itCamera == m_mapChannelTypes.end() || itCamera->second != UNIT_TYPE_VIDEO)
            Fail(node.Path(), QStringLiteral("'camera' %1 is not a video channel id").arg(iCamera));
        if (!m_stuSite.mapDoorCameras.emplace(iDoor, iCamera).second)
            Fail(node.Path(), QStringLiteral("door %1 is already bound to a camera").arg(iDoor));
    }

    SimSiteData_t m_stuSite;
    std::map<int64_t, QString> m_mapDevicePaths;
    std::map<int64_t, QString> m_mapChannelPaths;
    std::map<int64_t, int> m_mapChannelTypes;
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

    QJsonParseError stuParse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &stuParse);
    if (stuParse.error != QJsonParseError::NoError)
        return fnFail(LineColumnOf(json, stuParse.offset),
                      QStringLiteral("invalid JSON (%1)").arg(stuParse.errorString()));
    if (!doc.isObject())
        return fnFail(QString(), QStringLiteral("the site must be a JSON object"));

    try {
        SiteReader reader;
        reader.Read(doc.object());
        stuSite = std::move(reader.Site());
    } catch (const SiteError& error) {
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
    const QJsonArray groups{
        QJsonObject{{"id", 1}, {"name", QStringLiteral("All Devices")}, {"devices", members}}};
    return QJsonDocument(QJsonObject{{"devices", devices}, {"groups", groups}})
        .toJson(QJsonDocument::Compact);
}

} // namespace Sim
