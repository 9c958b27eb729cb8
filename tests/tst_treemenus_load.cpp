// Tree menus under load: "All Close" of the top group of a generated site, and the deletion of
// a deep tree of e-maps with real pictures.

#include "tree_menu_util.h"

#include "ACSMainControl/EventRecords.h"
#include "SysCommon/QSystem.h"
#include "sim/EmapFiles.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SiteGenerator.h"

#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <set>

using namespace TreeMenuTest;

namespace {

// Sanitizers slow everything down several times; a smaller site keeps the run short there.
#ifdef PELMORA_SANITIZE
constexpr int kDevices = 300;
constexpr int kDoors = 3000;
#else
constexpr int kDevices = 1000;
constexpr int kDoors = 10000;
#endif

using Door = std::pair<qlonglong, int>;

// "Name(a,b)" calls of that name as (a, b).
std::vector<Door> CallsOf(const QStringList& listCalls, const QString& strName)
{
    // Traced on "CloseDoor(17,3)": cutting the prefix leaves "17,3)", dropping the last character
    // leaves "17,3", and the split gives (17, 3). QStringList::value() returns an empty string for
    // a missing argument, which then reads as 0.
    std::vector<Door> vec;
    // With the bracket in the prefix, a call whose longer name merely starts with strName does not
    // match.
    const QString strPrefix = strName + QLatin1Char('(');
    for (const QString& strCall : listCalls) {
        if (!strCall.startsWith(strPrefix))
            continue;
        const QStringList listArgs =
            strCall.mid(strPrefix.size()).chopped(1).split(QLatin1Char(','));
        vec.emplace_back(listArgs.value(0).toLongLong(), listArgs.value(1).toInt());
    }
    return vec;
}

} // namespace

// The page's command lines, taken as the event list takes them.
class LineCounter : public QObject
{
    Q_OBJECT

public:
    explicit LineCounter(ACSMainControl* pPage)
    {
        // A queued call copies its argument, so Qt must know the type under the very name written
        // in SIGNAL(). The lines arrive when the event loop runs, not during the click.
        connect(pPage, SIGNAL(SignalLoadDoorEventInfo(EventListInfo_t&)), this,
                SLOT(OnLine(EventListInfo_t&)), Qt::QueuedConnection);
    }
    std::vector<Door> vecLines;

public slots:
    void OnLine(EventListInfo_t& stuLine) { vecLines.emplace_back(stuLine.iUniqueID, stuLine.iNo); }
};

class TestTreeMenusLoad : public QObject
{
    Q_OBJECT

private slots:
    void menuAllCloseLoad();
    void emapDeleteLoad();
};

void TestTreeMenusLoad::menuAllCloseLoad()
{
    Sim::SiteGeneratorOptions stuOptions;
    stuOptions.nAccessDevices = kDevices;
    stuOptions.nDoors = kDoors;
    Sim::SimSiteData_t stuSite = Sim::GenerateSite(stuOptions);
    // A tenth of the devices also in a second sub-group, another tenth offline.
    std::vector<size_t> vecLeaves;
    // A group that no other group names as its parent has no sub-groups and counts as a leaf.
    std::set<int64_t> setParents;
    for (const Sim::SimFolder_t& stuGroup : stuSite.vecGroups)
        setParents.insert(stuGroup.iParentID);
    for (size_t i = 0; i < stuSite.vecGroups.size(); ++i) {
        if (!setParents.count(stuSite.vecGroups[i].iID))
            vecLeaves.push_back(i);
    }
    QVERIFY(vecLeaves.size() > 2);
    std::set<Door> setExpected;
    for (size_t i = 0; i < stuSite.vecDevices.size(); ++i) {
        Sim::SimDevice_t& stuDevice = stuSite.vecDevices[i];
        // Devices 3, 13, 23 and so on gain another membership. Their doors are reached by two
        // paths from the top group but stand once in setExpected.
        if (i % 10 == 3)
            stuSite.vecGroups[vecLeaves[(i + 1) % vecLeaves.size()]].vecMemberIDs.push_back(
                stuDevice.iID);
        // Devices 7, 17, 27 and so on go offline, and their doors stay out of the expected set.
        // This edits the site through a reference, so it has to happen before the console is made
        // from it.
        if (i % 10 == 7) {
            stuDevice.bOnline = false;
            continue;
        }
        for (const Sim::SimChannel_t& stuChannel : stuDevice.vecChannels) {
            if (stuChannel.iType == UNIT_TYPE_DOOR)
                setExpected.insert({stuDevice.iID, stuChannel.iNo});
        }
    }
    Console c(stuSite);
    c.Devices()->SetCallLogEnabled(false);
    LineCounter lines(c.pPage);
    QStandardItem* pTop = c.Node(false, TREE_NODE_GROUP, 1);
    QVERIFY(pTop);
    c.Logic()->ClearCalls();

    MenuScript menus;
    menus.iPick = TreeMenuRules::MENU_GROUP_ALL_CLOSE;
    // The 2 stands for the right button, as the trees' click signal reports it.
    c.pPage->OnGroupTreeClick(pTop->index(), 2);
    QCOMPARE(menus.listMenus.size(), 1);

    // One command per door of an online device, each door once.
    std::vector<Door> vecSent = CallsOf(c.Logic()->Calls(), QStringLiteral("CloseDoor"));
    // The count is taken on the list, where a door sent twice still shows; the set on the next
    // line would hide it but proves which doors were reached.
    QCOMPARE(vecSent.size(), setExpected.size());
    QCOMPARE(std::set<Door>(vecSent.begin(), vecSent.end()), setExpected);
    // One line per result.
    QTRY_COMPARE_WITH_TIMEOUT(lines.vecLines.size(), setExpected.size(), 120000);
    QCOMPARE(std::set<Door>(lines.vecLines.begin(), lines.vecLines.end()), setExpected);
}

void TestTreeMenusLoad::emapDeleteLoad()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Emap")));
    const QString strFolder = QDir(root.path()).filePath(QStringLiteral("Emap"));

    Sim::SiteGeneratorOptions stuOptions;
    stuOptions.nAccessDevices = 4;
    stuOptions.nDoors = 4;
    stuOptions.iGroupDepth = 1;
    stuOptions.iRegionDepth = 1;
    Sim::SimSiteData_t stuSite = Sim::GenerateSite(stuOptions);
    const int nMaps = 1000;
    const int64_t iTop = Sim::AddEmapTree(stuSite, 1, nMaps, 2);
    QVERIFY(iTop > 0);
    QVERIFY(Sim::WriteEmapPictures(stuSite, strFolder.toStdString()));
    std::map<int64_t, Sim::SimEmap_t> mapMaps;
    for (const Sim::SimEmap_t& stuMap : stuSite.vecEmaps)
        mapMaps[stuMap.iID] = stuMap;
    QCOMPARE(int(mapMaps.size()), nMaps);

    QSystem* pSystem = QSystem::GetInstance();
    // The picture folder belongs to a process-wide object, so the old value is kept and put back
    // after the deletion.
    const QString strSavedFolder = pSystem->strEmapPath;
    pSystem->strEmapPath = strFolder;
    Console c(stuSite);
    // Some maps the host keeps; the deepest map leads back to the top.
    std::set<int64_t> setRefused;
    for (const auto& pair : mapMaps) {
        // Ids 5, 42, 79 and so on are refused. Their removal is still requested and logged, so
        // they count among the nMaps calls below.
        if (pair.first % 37 == 5) {
            setRefused.insert(pair.first);
            c.Devices()->SetRefuseRemoveEmap(pair.first, true);
        }
    }
    const int64_t iLast = mapMaps.rbegin()->first;
    // This closes a circle from the highest id back to the top map, so a walk that does not
    // remember visited maps would not end.
    QVERIFY(c.Devices()->ForceEmapChildren(iLast, {iTop}));
    c.Devices()->ClearCalls();
    c.pPage->DeleteEmap(iTop);
    pSystem->strEmapPath = strSavedFolder;

    // Once per map, every map after its children.
    std::map<int64_t, int> mapOrder;
    const QStringList listRemoved = c.Devices()->Calls().filter(QStringLiteral("RemoveEmap("));
    // "RemoveEmap(" has 11 characters, so "RemoveEmap(42)" yields 42. The stored value is the
    // position of the call in the log.
    for (int i = 0; i < listRemoved.size(); ++i)
        mapOrder[listRemoved[i].mid(11).chopped(1).toLongLong()] = i;
    QCOMPARE(listRemoved.size(), nMaps);
    // As many different ids as calls means that no map was asked for twice.
    QCOMPARE(int(mapOrder.size()), nMaps);
    for (const auto& pair : mapMaps) {
        // mapMaps was copied before the circle was forced, so the link from the last map to the
        // top one is not among these children; no order could satisfy it.
        for (int64_t iChild : pair.second.vecChildIDs)
            QVERIFY(mapOrder.at(iChild) < mapOrder.at(pair.first));
        // A refused map keeps both of its picture files, a removed one loses both.
        const bool bKept = setRefused.count(pair.first) > 0;
        QCOMPARE(QFileInfo::exists(QString::fromStdString(pair.second.strFilePath1)), bKept);
        QCOMPARE(QFileInfo::exists(QString::fromStdString(pair.second.strFilePath2)), bKept);
    }
}

QTEST_MAIN(TestTreeMenusLoad)
#include "tst_treemenus_load.moc"
