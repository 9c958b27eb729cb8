// The plug-in shell linked in: manager list, host manager table, notifications, page
// descriptor and page container.

#include "ACSMainControl/ACSMainControl.h"
#include "shell/CConditionMonitorWidget.h"
#include "shell/CMonitorCtrl.h"
#include "shell/CPelmora.h"
#include "shell/CPelmoraPluginPlugin.h"
#include "shell/HostManagers.h"

#include "LumGUI/LumGUI.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "LumPluginAPI/IAbstractUI.h"
#include "SiteFixture.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSdk.h"
#include "sim/SimTarnManager.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>
#include <atomic>
#include <map>
#include <memory>
#include <thread>

using LumPluginAPI::IAbstractResourceManager;
using LumPluginAPI::ITarnManager;

namespace {

// A resource manager that is nothing else.
class NamedManager : public IAbstractResourceManager
{
public:
    explicit NamedManager(std::string strName) : m_strName(std::move(strName)) {}
    std::string GetResourceName() override { return m_strName; }

private:
    std::string m_strName;
};

// A plug-in manager whose getters hand out distinct, never dereferenced addresses, so the
// table can be checked field by field. Counts the calls of each getter.
class FakeTarn : public IAbstractResourceManager, public ITarnManager
{
public:
    FakeTarn(std::string strName, char cTag) : m_strName(std::move(strName)), m_cTag(cTag) {}
    std::string GetResourceName() override { return m_strName; }

    // Counts the call before looking at the missing flag, so a getter that returns null still
    // shows up in Calls(). The result is the address of one byte of m_szSlots cast to the service
    // type, good for comparing only; calling through it would be undefined behaviour.
    template <typename T> T* Hand(int iSlot)
    {
        ++m_mapCalls[iSlot];
        if (m_mapMissing[iSlot])
            return nullptr;
        return reinterpret_cast<T*>(&m_szSlots[iSlot]);
    }
    // Gives the address Hand() returns for the slot, untyped and without counting a call, so that
    // looking up an expected value does not disturb the counters.
    void* Address(int iSlot) { return &m_szSlots[iSlot]; }
    // Takes effect at the next getter call. A table filled earlier keeps the pointer it already
    // has until it is filled again.
    void SetMissing(int iSlot, bool bMissing) { m_mapMissing[iSlot] = bMissing; }
    // A slot nobody asked for reads as 0, because the map creates a zero entry on first access.
    int Calls(int iSlot) { return m_mapCalls[iSlot]; }

    // The getters use slots 0 to 17 in the order in which TableFields() lists the table's fields.
    // fillTable() compares the two by index, so a getter added here needs the same position there
    // and one more byte in m_szSlots.
    MirrSdk::IMirrSDKEntity* GetMirrSDKEntity() override
    {
        return Hand<MirrSdk::IMirrSDKEntity>(0);
    }
    KorvLogic::IDeviceManager* GetDeviceManager() override
    {
        return Hand<KorvLogic::IDeviceManager>(1);
    }
    IACSLogicManager* GetACSLogicManager() override { return Hand<IACSLogicManager>(2); }
    IStreamTypeManager* GetStreamTypeManager() override { return Hand<IStreamTypeManager>(3); }
    KorvModel::ACSTreeModelExpand* GetACSTreeModelExpand() override
    {
        return Hand<KorvModel::ACSTreeModelExpand>(4);
    }
    KorvModel::ACSUserDataManager* GetACSUserDataManager() override
    {
        return Hand<KorvModel::ACSUserDataManager>(5);
    }
    Vexa::IRenderComponent* GetRenderComponent() override
    {
        return Hand<Vexa::IRenderComponent>(6);
    }
    Vexa::IRealStreamComponent* GetRealStreamComponent() override
    {
        return Hand<Vexa::IRealStreamComponent>(7);
    }
    Vexa::ITalkStreamComponent* GetTalkStreamComponent() override
    {
        return Hand<Vexa::ITalkStreamComponent>(8);
    }
    IRecordComponent* GetRecordComponent() override { return Hand<IRecordComponent>(9); }
    IRecordService* GetRecordService() override { return Hand<IRecordService>(10); }
    Vexa::IIvsDrawComponent* GetIvsDrawComponent() override
    {
        return Hand<Vexa::IIvsDrawComponent>(11);
    }
    Vexa::IPlaybackComponent* GetPlaybackComponent() override
    {
        return Hand<Vexa::IPlaybackComponent>(12);
    }
    Vexa::CQueryComponent* GetQueryComponent() override { return Hand<Vexa::CQueryComponent>(13); }
    IPresetManager* GetPresetManager() override { return Hand<IPresetManager>(14); }
    WndSplitInfo* GetWndSplitInfo() override { return Hand<WndSplitInfo>(15); }
    QPicAccessCtrl* GetPicAccessCtrl() override { return Hand<QPicAccessCtrl>(16); }
    QObject* GetMainWindow() override { return Hand<QObject>(17); }

private:
    std::string m_strName;
    char m_cTag;
    // One byte per getter, which gives each slot an address of its own. The contents are never
    // read.
    char m_szSlots[18] = {};
    std::map<int, bool> m_mapMissing;
    std::map<int, int> m_mapCalls;
};

// Must stay equal to the slot number GetDeviceManager() passes to Hand().
constexpr int kSlotDeviceManager = 1;

// The table's fields in getter order.
std::vector<void*> TableFields(const HostManagerTable& t)
{
    // Position i here has to match slot i of FakeTarn: m_pDeviceManager is at index 1 and
    // m_pMainWindow at index 17. Each pointer converts to void* so that fields of different types
    // fit in one vector.
    return {t.m_pMirrSDKEntity,     t.m_pDeviceManager,       t.m_pACSLogicManager,
            t.m_pStreamTypeManager, t.m_pACSTreeModelExpand,  t.m_pACSUserDataManager,
            t.m_pRenderComponent,   t.m_pRealStreamComponent, t.m_pTalkStreamComponent,
            t.m_pRecordComponent,   t.m_pRecordService,       t.m_pIvsDrawComponent,
            t.m_pPlaybackComponent, t.m_pQueryComponent,      t.m_pPresetManager,
            t.m_pWndSplitInfo,      t.m_pPicAccessCtrl,       t.m_pMainWindow};
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. Q_OBJECT in a .cpp file is the reason tst_shell.moc is
// included at the bottom.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addResourceManager();
    void fillTable_data();
    void fillTable();
    void refillAfterServiceWentAway();

    void notification_data();
    void notification();

    void pluginLifecycle();
    void descriptorTexts();
    void descriptorTranslated();
    void iconPath_data();
    void iconPath();

    void containerCreatedOnceAndReplaced();
    void containerSdkSubscription();
    void messageCallback_data();
    void messageCallback();
    void sdkMessagesReachPageOnGuiThread();
    void sdkMessageWithinStatedLength_data();
    void sdkMessageWithinStatedLength();
    void containerDestroyedWhileSdkSends_data();
    void containerDestroyedWhileSdkSends();

    void releaseWithLiveContainerKeepsServices();

private:
    // Made anew by init() and dropped by cleanup(), so observer and callback counts start fresh
    // for each test. Objects local to a test are gone before cleanup() runs and may therefore use
    // the site's services up to their end.
    std::unique_ptr<SiteFixture> m_pSite;
};

// Runs before each test function and before each data row, and puts back process-wide state that
// an earlier row may have changed: iconPath(), for instance, leaves the skin at themeWhite.
void TestShell::init()
{
    m_pSite = std::make_unique<SiteFixture>();
    LumGUI::SetSkinVersion(QStringLiteral("theme1"));
    // The notifier is a singleton that outlives a single test, and notification() expects to find
    // exactly one entry in it.
    LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Clear();
}

void TestShell::cleanup()
{
    // The global table can still point at services of the site, so it is emptied before the site
    // is destroyed. Filling from a null list sets the fields to null, as
    // refillAfterServiceWentAway() checks.
    FillHostManagerTable(nullptr, g_HostManagerTable);
    m_pSite.reset();
}

// Duplicates are refused by pointer value, and null is treated like any other value: the first
// null is accepted and takes a place in the list, the second is refused. That leaves two entries,
// with the first one added still at the front.
void TestShell::addResourceManager()
{
    ManagerList list;
    NamedManager a("A");
    QVERIFY(AddResourceManager(list, &a));
    QVERIFY(!AddResourceManager(list, &a));
    QVERIFY(AddResourceManager(list, nullptr));
    QVERIFY(!AddResourceManager(list, nullptr));
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list.front(), static_cast<IAbstractResourceManager*>(&a));
}

// Entries: "tarnA"/"tarnB" real plug-in managers, "plain" a manager of the right name and the
// wrong type, "lower" a real plug-in manager named in lower case, "null" a null entry.
void TestShell::fillTable_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("expected"); // which manager's services fill the table; "" none

    QTest::newRow("empty list") << QStringList() << QString();
    QTest::newRow("null entry skipped") << QStringList{"null", "tarnA"} << "A";
    QTest::newRow("first of two wins") << QStringList{"tarnA", "tarnB"} << "A";
    // The search ends at the first manager with the matching name. If that one is not an
    // ITarnManager the table stays empty, even though a usable manager stands behind it.
    QTest::newRow("wrong type first, second not tried")
        << QStringList{"plain", "tarnA"} << QString();
    QTest::newRow("name case counts") << QStringList{"lower"} << QString();
    QTest::newRow("other managers around") << QStringList{"lower", "null", "tarnB"} << "B";
}

void TestShell::fillTable()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, expected);

    FakeTarn tarnA("TarnPluginManager", 'A');
    FakeTarn tarnB("TarnPluginManager", 'B');
    FakeTarn lower("tarnpluginmanager", 'L');
    NamedManager plain("TarnPluginManager");
    ManagerList list;
    for (const QString& strEntry : entries) {
        IAbstractResourceManager* p = nullptr;
        if (strEntry == "tarnA")
            p = &tarnA;
        else if (strEntry == "tarnB")
            p = &tarnB;
        else if (strEntry == "lower")
            p = &lower;
        else if (strEntry == "plain")
            p = &plain;
        // An entry that matches no branch, such as "null", goes in as a null pointer. push_back is
        // used directly, so the rows decide the exact list without the duplicate check of
        // AddResourceManager().
        list.push_back(p);
    }

    HostManagerTable table;
    // The result is true for all rows, including the empty list and the rows where no manager
    // fits. A caller cannot tell from it whether services were found and has to look at the
    // fields.
    QVERIFY(FillHostManagerTable(&list, table));
    const std::vector<void*> fields = TableFields(table);
    for (int i = 0; i < int(fields.size()); ++i) {
        // Stays null when the row expects no manager, which turns the comparison below into a
        // check that the field is empty. For "A", field 1 must hold tarnA.Address(1).
        void* pExpected = nullptr;
        if (expected == "A")
            pExpected = tarnA.Address(i);
        else if (expected == "B")
            pExpected = tarnB.Address(i);
        QVERIFY2(fields[i] == pExpected, qPrintable(QString("field %1").arg(i)));
    }
    // When tarnB supplies the table, its device manager is asked for exactly once. In "first of
    // two wins" it must not be asked at all, so a later manager does not even see a call.
    QCOMPARE(tarnB.Calls(kSlotDeviceManager), expected == "B" ? 1 : 0);
}

// A refill replaces what the table held before. A service that has become null must overwrite the
// old pointer, otherwise the table would go on handing out a service that its manager no longer
// offers.
void TestShell::refillAfterServiceWentAway()
{
    FakeTarn tarn("TarnPluginManager", 'A');
    ManagerList list{&tarn};
    HostManagerTable table;
    FillHostManagerTable(&list, table);
    QCOMPARE(static_cast<void*>(table.m_pDeviceManager), tarn.Address(kSlotDeviceManager));

    tarn.SetMissing(kSlotDeviceManager, true);
    FillHostManagerTable(&list, table);
    QVERIFY(!table.m_pDeviceManager);
    // The other services are still there, so one missing service does not make the fill give up on
    // the rest.
    QCOMPARE(static_cast<void*>(table.m_pACSLogicManager), tarn.Address(2));

    FillHostManagerTable(nullptr, table);
    for (void* pField : TableFields(table))
        QVERIFY(!pField);
}

// Types 2, 3 and 4 become picture, record and file entries that keep the title. Types 0, 1 and 5
// become text entries with an empty title, although the test passes "Capture" for all of them.
void TestShell::notification_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");

    QTest::newRow("0 text") << 0 << int(LumGUI::LumMessageNotify::Text) << QString();
    QTest::newRow("1 text") << 1 << int(LumGUI::LumMessageNotify::Text) << QString();
    QTest::newRow("2 picture") << 2 << int(LumGUI::LumMessageNotify::Picture) << "Capture";
    QTest::newRow("3 record") << 3 << int(LumGUI::LumMessageNotify::Record) << "Capture";
    QTest::newRow("4 file") << 4 << int(LumGUI::LumMessageNotify::File) << "Capture";
    QTest::newRow("5 text") << 5 << int(LumGUI::LumMessageNotify::Text) << QString();
}

void TestShell::notification()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(QString, title);

    g_HostManagerTable.ShowHostNotification("Capture", "/tmp/a.jpg", type);
    const auto entries = LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Entries();
    // Relies on the Clear() in init(); entries left from the previous row would make the count
    // wrong.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(int(entries.first().eKind), kind);
    QCOMPARE(entries.first().strTitle, title);
    QCOMPARE(entries.first().strText, QString("/tmp/a.jpg"));
}

// Walks one plug-in through start, UI creation, release and a second creation. The order matters:
// the manager list exists from construction and goes with the first ReleaseUI(), and a later
// CreateUI() does not bring it back.
void TestShell::pluginLifecycle()
{
    Pelmora::CPelmoraPluginPlugin plugin;
    QCOMPARE(plugin.GetPluginName(), std::string("Pelmora"));
    QCOMPARE(plugin.GetPluginRight(), std::string());
    QVERIFY(plugin.Initialize());
    QVERIFY(plugin.Start());

    NamedManager a("A");
    QVERIFY(plugin.AddResourceManager(&a));
    QVERIFY(!plugin.AddResourceManager(&a));
    QCOMPARE(plugin.GetManagerList()->size(), size_t(1));

    QVERIFY(!plugin.GetUI());
    plugin.CreateUI();
    LumPluginAPI::IAbstractUI* pUI = plugin.GetUI();
    QVERIFY(pUI);
    // A second CreateUI() without a release in between keeps the existing UI, so pointers handed
    // out earlier stay the current ones.
    plugin.CreateUI();
    QCOMPARE(plugin.GetUI(), pUI);

    // FindWidget() does not create the page; it finds nothing until GetMainWidget() has been
    // called once. The lookup is by exact id, so "pelmora" and the empty string fail even
    // afterwards.
    QVERIFY(!pUI->FindWidget("Pelmora"));
    LumPluginAPI::IAbstractWidget* pPage = pUI->GetMainWidget();
    QVERIFY(pPage);
    QCOMPARE(pUI->GetMainWidget(), pPage);
    QCOMPARE(pUI->FindWidget("Pelmora"), pPage);
    QVERIFY(!pUI->FindWidget("pelmora"));
    QVERIFY(!pUI->FindWidget(""));

    plugin.ReleaseUI();
    QVERIFY(!plugin.GetUI());
    QVERIFY(!plugin.GetManagerList());
    // With the list gone there is nowhere to add the manager, so the call reports false, the same
    // result as for a duplicate.
    QVERIFY(!plugin.AddResourceManager(&a));
    // Releasing twice in a row has to be accepted.
    plugin.ReleaseUI();

    // A factory made after the release carries no list: its page finds no services.
    plugin.CreateUI();
    QVERIFY(plugin.GetUI()->GetMainWidget());
    for (void* pField : TableFields(g_HostManagerTable))
        QVERIFY(!pField);
    plugin.ReleaseUI();

    Pelmora::CPelmoraPluginPlugin fresh;
    fresh.ReleaseUI(); // before CreateUI: only the list goes
    QVERIFY(!fresh.GetManagerList());
    QVERIFY(!fresh.GetUI());
}

void TestShell::descriptorTexts()
{
    ManagerList list = m_pSite->Managers();
    Pelmora::CConditionMonitorWidget page(&list);
    QCOMPARE(page.GetWidgetId(), std::string("Pelmora"));
    QCOMPARE(page.GetTitle(), QString("ACS_MONITOR-MODULE"));
    QCOMPARE(page.GetDescription(), QString("ACS-MONITOR details"));
    QCOMPARE(page.GetModuleName(), QString("ACS Monitor"));
    // The descriptor leaves its icon objects null; the picture is supplied as a path instead,
    // which iconPath() covers.
    QVERIFY(page.GetIcon().isNull());
    QVERIFY(page.GetAltIcon().isNull());
    QVERIFY(page.GetExtraIcon().isNull());
    QVERIFY(page.GetExtraText().isEmpty());
    QVERIFY(!page.GetUserData().isValid());
    QVERIFY(page.IsEnabled());
    QCOMPARE(page.qt_metacast("Pelmora::CConditionMonitorWidget"), static_cast<void*>(&page));
    // The inner static_cast moves the pointer to the interface part of the object before it
    // becomes void*. With several base classes that address can differ from &page, and a caller
    // that casts the void* back to the interface needs exactly this one.
    QCOMPARE(page.qt_metacast("LumPluginAPI::IAbstractWidget"),
             static_cast<void*>(static_cast<LumPluginAPI::IAbstractWidget*>(&page)));
    // Its constructor filled the table.
    QCOMPARE(g_HostManagerTable.m_pDeviceManager,
             static_cast<KorvLogic::IDeviceManager*>(m_pSite->Site()->DeviceManager()));
}

void TestShell::descriptorTranslated()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("pelmora_de"), QStringLiteral(PELMORA_QM_DIR)));
    QVERIFY(QCoreApplication::installTranslator(&translator));

    // The texts do not depend on host services, so a page without a manager list is enough here.
    Pelmora::CConditionMonitorWidget page(nullptr);
    const QString strTitle = page.GetTitle();
    const QString strDescription = page.GetDescription();
    // The strings were fetched while the translator was installed. It is removed before the
    // comparisons, which query the translator object directly.
    QCoreApplication::removeTranslator(&translator);

    // The title is looked up in the context "QObject" and the description in the context of the
    // class. Changing the context in the code without changing the translation file would bring
    // back the untranslated text.
    QCOMPARE(strTitle, translator.translate("QObject", "ACS_MONITOR-MODULE"));
    // Also rules out a catalogue whose entry merely repeats the source text, which the comparison
    // above would accept.
    QVERIFY(strTitle != QLatin1String("ACS_MONITOR-MODULE"));
    QCOMPARE(strDescription,
             translator.translate("Pelmora::CConditionMonitorWidget", "ACS-MONITOR details"));
    QVERIFY(strDescription != QLatin1String("ACS-MONITOR details"));
    // The title has no entry under the class context, which shows that the lookup through
    // "QObject" is what makes the translation work.
    QVERIFY(
        translator.translate("Pelmora::CConditionMonitorWidget", "ACS_MONITOR-MODULE").isEmpty());

    // The translator goes in again for the module name, which must stay "ACS Monitor" even while a
    // translation is active.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString strModuleName = page.GetModuleName();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(strModuleName, QString("ACS Monitor"));
}

void TestShell::iconPath_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("theme1") << "theme1";
    QTest::newRow("white") << "themeWhite";
}

// The skin name becomes a directory of the path: "theme1" gives ./Skin/theme1/Pelmora/Monitor.png,
// for both the normal and the alternative icon. The path is relative, so the existence check needs
// a working directory that contains the Skin folder.
void TestShell::iconPath()
{
    QFETCH(QString, skin);
    LumGUI::SetSkinVersion(skin);
    Pelmora::CConditionMonitorWidget page(nullptr);
    const QString strExpected = QStringLiteral("./Skin/%1/Pelmora/Monitor.png").arg(skin);
    QCOMPARE(page.GetIconPath(), strExpected);
    QCOMPARE(page.GetAltIconPath(), strExpected);
    QVERIFY2(QFile::exists(strExpected), qPrintable(strExpected));
}

void TestShell::containerCreatedOnceAndReplaced()
{
    FakeTarn tarn("TarnPluginManager", 'A');
    // The fake's addresses are not objects: the page must get no service to call.
    for (int iSlot = 0; iSlot < 18; ++iSlot)
        tarn.SetMissing(iSlot, true);
    ManagerList list{&tarn};
    Pelmora::CConditionMonitorWidget page(&list);
    // The getter counter serves as a count of table fills. The page's constructor causes the
    // first, creating the container the second, and the replacement container further down the
    // third.
    QCOMPARE(tarn.Calls(kSlotDeviceManager), 1);

    // QPointer turns null when the container is deleted, so the test does not hold on to a dead
    // widget.
    QPointer<QWidget> pContainer = page.GetWidget();
    QVERIFY(qobject_cast<Pelmora::CMonitorCtrl*>(pContainer));
    QCOMPARE(page.GetWidget(), pContainer.data());
    // Two GetWidget() calls have been made by now but only one fill was added, so the second call
    // returned the existing container without building anything.
    QCOMPARE(tarn.Calls(kSlotDeviceManager), 2);
    QCOMPARE(pContainer->objectName(), QString("CMonitorCtrl"));
    QCOMPARE(pContainer->windowTitle(), QString("Form"));
    auto* pStack = pContainer->findChild<QStackedWidget*>("stackedWidget");
    QVERIFY(pStack);
    QCOMPARE(pStack->count(), 1);
    auto* pConsole = qobject_cast<ACSMainControl*>(pStack->widget(0));
    QVERIFY(pConsole);
    QVERIFY(pConsole->IsInitialised());

    // The container is deleted behind the page's back, as a host closing its window might do. The
    // page has to notice this and build a new container on the next GetWidget().
    delete pContainer.data();
    page.DetachPage(); // nothing left to detach
    QWidget* pNext = page.GetWidget();
    QVERIFY(pNext);
    QCOMPARE(tarn.Calls(kSlotDeviceManager), 3);
    // Detaching first makes the page let go of the container, which the test then deletes itself.
    page.DetachPage();
    delete pNext;
}

void TestShell::containerSdkSubscription()
{
    ManagerList list = m_pSite->Managers();
    Sim::SimSdkModule* pModule = m_pSite->Site()->SdkEntity()->Module(7);
    QVERIFY(pModule);

    auto* pContainer = new Pelmora::CMonitorCtrl(&list);
    QCOMPARE(pModule->CallbackCount(), 1);
    auto* pConsole = pContainer->findChild<ACSMainControl*>();
    QVERIFY(pConsole);
    // Starts at -1, so the test also fails if the console's destroyed signal never arrives.
    int iCallbacksWhenConsoleWent = -1;
    // The console is destroyed as a descendant of the container. Reading the callback count at
    // that moment shows whether the container unsubscribed before its children went; otherwise the
    // SDK thread could still call into a container whose page is gone.
    connect(pConsole, &QObject::destroyed, this,
            [&] { iCallbacksWhenConsoleWent = pModule->CallbackCount(); });
    delete pContainer;
    QCOMPARE(iCallbacksWhenConsoleWent, 0);
    QCOMPARE(pModule->CallbackCount(), 0);

    // Without an SDK entity the container is built without the subscription.
    m_pSite->Site()->TarnManager()->SetServiceMissing("GetMirrSDKEntity", true);
    Pelmora::CMonitorCtrl withoutSdk(&list);
    QCOMPARE(pModule->CallbackCount(), 0);
    Pelmora::CMonitorCtrl withoutList(nullptr);
    QCOMPARE(pModule->CallbackCount(), 0);
}

// The result tells only whether the arguments were usable: 0 for a message of whatever type, -1
// when the message or the user pointer is null.
void TestShell::messageCallback_data()
{
    QTest::addColumn<bool>("hasMessage");
    QTest::addColumn<bool>("hasUser");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");

    QTest::newRow("452") << true << true << 452 << 0;
    QTest::newRow("other type") << true << true << 11074 << 0;
    QTest::newRow("null message") << false << true << 452 << -1;
    QTest::newRow("null user") << true << false << 452 << -1;
}

void TestShell::messageCallback()
{
    QFETCH(bool, hasMessage);
    QFETCH(bool, hasUser);
    QFETCH(int, type);
    QFETCH(int, result);

    Pelmora::CMonitorCtrl container(nullptr);
    MirrSdkMsg_t msg;
    msg.iMsgType = type;
    // The static callback is called directly, without an SDK module. The user pointer is the
    // container, which is how a plain function finds its object.
    QCOMPARE(Pelmora::CMonitorCtrl::MonitorMessageCallback(nullptr, hasMessage ? &msg : nullptr,
                                                           hasUser ? &container : nullptr),
             result);
    // Called with a real message in each row, whatever the flags say, and for both types: without
    // a host service behind the page the result is still 0.
    QCOMPARE(container.ForwardSdkMessage(&msg), 0);
}

namespace {

// What the container forwarded to its page, recorded on the thread that forwarded it.
struct Forwarded_t
{
    MirrSdkMsg_t stuMsg;
    int iResult = 0;
    QThread* pThread = nullptr;
};

// Builds the raw bytes of a message head as the module sends them. Fields not set here, such as
// uSize, keep the defaults of MirrSdkMsg_t.
QByteArray SdkMessage(int iMsgType, uint32_t uSeq)
{
    MirrSdkMsg_t stuMsg;
    stuMsg.uSeq = uSeq;
    stuMsg.iMsgType = iMsgType;
    return QByteArray(reinterpret_cast<const char*>(&stuMsg), sizeof(stuMsg));
}

// Counts every call of the SDK module's callbacks, behind the container's own.
int CountSdkMessage(ISdkModule*, const MirrSdkMsg_t*, void* pUser)
{
    // Atomic, because the count goes up on the thread that runs the callbacks while the GUI thread
    // reads it.
    ++*static_cast<std::atomic<int>*>(pUser);
    return 0;
}

// A child of the container whose destructor runs the event loop, as a page that closes a
// dialog on its way out would.
class EventLoopOnDestroy : public QObject
{
public:
    using QObject::QObject;
    // Handles pending events while the parent is already in its QObject destructor. A message
    // still queued for the container would be delivered at this point, which is the case
    // containerDestroyedWhileSdkSends() provokes.
    ~EventLoopOnDestroy() override { QCoreApplication::processEvents(); }
};

} // namespace

void TestShell::sdkMessagesReachPageOnGuiThread()
{
    ManagerList list = m_pSite->Managers();
    Sim::SimSdkModule* pModule = m_pSite->Site()->SdkEntity()->Module(7);
    pModule->SetReplyDelayMs(0);
    Pelmora::CMonitorCtrl container(&list);
    QVector<Forwarded_t> vecForwarded;
    connect(&container, &Pelmora::CMonitorCtrl::SignalSdkMessageForwarded, this,
            [&](const MirrSdkMsg_t& stuMsg, int iResult) {
                vecForwarded.append({stuMsg, iResult, QThread::currentThread()});
            });

    constexpr int kMessages = 200;
    // Sends 400 messages in alternating types, of which the 200 of type 452 are to be forwarded.
    // The sequence starts at 1, so the entry at index i must carry uSeq i + 1, which proves that
    // none was lost, doubled or overtaken.
    for (uint32_t u = 1; u <= kMessages; ++u) {
        pModule->SendMessage(SdkMessage(452, u));
        pModule->SendMessage(SdkMessage(11074, u)); // not the container's
    }
    // Keeps the event loop running while it waits; a plain QCOMPARE would look before the messages
    // had come over from the SDK thread.
    QTRY_COMPARE(vecForwarded.size(), kMessages);
    for (int i = 0; i < kMessages; ++i) {
        QCOMPARE(vecForwarded.at(i).pThread, qApp->thread());
        QCOMPARE(vecForwarded.at(i).stuMsg.iMsgType, 452);
        QCOMPARE(vecForwarded.at(i).stuMsg.uSeq, uint32_t(i + 1));
        QCOMPARE(vecForwarded.at(i).iResult, 0);
    }
}

void TestShell::sdkMessageWithinStatedLength_data()
{
    QTest::addColumn<uint32_t>("uSize");
    QTest::addColumn<bool>("bForwarded");
    QTest::addColumn<int32_t>("iReserved"); // what the copy holds past the type

    QTest::newRow("whole head") << uint32_t(sizeof(MirrSdkMsg_t)) << true << int32_t(77);
    QTest::newRow("head and payload") << uint32_t(sizeof(MirrSdkMsg_t) + 40) << true << int32_t(77);
    // The type is the last field covered by 12 bytes, so the message is forwarded, but iReserved
    // lies beyond the stated length and must read 0 in the copy instead of the 77 that was sent.
    QTest::newRow("ends after the type") << uint32_t(12) << true << int32_t(0);
    // Ten bytes cut the type in half. The message is dropped, since its type cannot be read from
    // the part that counts.
    QTest::newRow("ends inside the type") << uint32_t(10) << false << int32_t(0);
    QTest::newRow("empty") << uint32_t(0) << false << int32_t(0);
}

// The copy never reaches past the length the message states.
void TestShell::sdkMessageWithinStatedLength()
{
    QFETCH(uint32_t, uSize);
    QFETCH(bool, bForwarded);
    QFETCH(int32_t, iReserved);

    ManagerList list = m_pSite->Managers();
    Sim::SimSdkModule* pModule = m_pSite->Site()->SdkEntity()->Module(7);
    pModule->SetReplyDelayMs(0);
    Pelmora::CMonitorCtrl container(&list);
    QVector<MirrSdkMsg_t> vecForwarded;
    connect(&container, &Pelmora::CMonitorCtrl::SignalSdkMessageForwarded, this,
            [&](const MirrSdkMsg_t& stuMsg, int) { vecForwarded.append(stuMsg); });

    MirrSdkMsg_t stuMsg;
    stuMsg.uSize = uSize;
    stuMsg.uSeq = 9;
    stuMsg.iMsgType = 452;
    stuMsg.iReserved = 77;
    QByteArray bytes(reinterpret_cast<const char*>(&stuMsg), sizeof(stuMsg));
    // The buffer has the same full size in each row, head plus 40 bytes, and just uSize varies.
    // Reading too far would thus show as a 77 in iReserved and not as a random value.
    bytes.append(QByteArray(40, 'x'));
    pModule->SendMessage(bytes);
    // A well-formed message behind it shows when the first one has been dealt with.
    pModule->SendMessage(SdkMessage(452, 10));
    QTRY_COMPARE(vecForwarded.size(), bForwarded ? 2 : 1);
    // Needed besides the count: in the rows that expect one message, a wrongly forwarded first
    // message would also bring the size to 1, but with uSeq 9.
    QCOMPARE(vecForwarded.last().uSeq, uint32_t(10));
    if (bForwarded) {
        QCOMPARE(vecForwarded.first().uSeq, uint32_t(9));
        QCOMPARE(vecForwarded.first().uSize, uSize);
        QCOMPARE(vecForwarded.first().iReserved, iReserved);
    }
}

void TestShell::containerDestroyedWhileSdkSends_data()
{
    QTest::addColumn<bool>("bEventLoopOnDestroy");
    QTest::newRow("plain") << false;
    QTest::newRow("event loop while the children go") << true;
}

// The SDK thread keeps sending while the container goes; messages handed over but not yet
// forwarded are dropped with it.
void TestShell::containerDestroyedWhileSdkSends()
{
    QFETCH(bool, bEventLoopOnDestroy);

    ManagerList list = m_pSite->Managers();
    Sim::SimSdkModule* pModule = m_pSite->Site()->SdkEntity()->Module(7);
    pModule->SetReplyDelayMs(0);
    auto* pContainer = new Pelmora::CMonitorCtrl(&list);
    // Owned by the container through the parent link and deleted along with its other children.
    if (bEventLoopOnDestroy)
        new EventLoopOnDestroy(pContainer);
    std::atomic<int> iDelivered{0};
    // Registered after the container's own callback and kept beyond the container's life, so the
    // test can see that the module is still delivering.
    QCOMPARE(pModule->RegisterMessageCallback(CountSdkMessage, &iDelivered), 0);
    int iForwarded = 0;
    bool bDestroying = false;
    int iForwardedWhileDestroying = 0;
    connect(pContainer, &Pelmora::CMonitorCtrl::SignalSdkMessageForwarded, this, [&] {
        ++iForwarded;
        if (bDestroying)
            ++iForwardedWhileDestroying;
    });

    std::atomic<bool> bStop{false};
    std::thread sender([&] {
        for (uint32_t u = 1; !bStop; ++u) {
            pModule->SendMessage(SdkMessage(452, u));
            // Keeps the SDK thread busy without letting its queue grow without bound.
            while (!bStop && int(u) - iDelivered.load() > 64)
                std::this_thread::yield();
        }
    });
    QTRY_VERIFY(iForwarded >= 20);
    // Let messages pile up for the container without the GUI thread taking them.
    const int iMark = iDelivered.load();
    // Yields without running the event loop. At least 20 more messages pass the callbacks while
    // the GUI thread takes none, so some are still pending when the container is deleted.
    while (iDelivered.load() < iMark + 20)
        std::this_thread::yield();
    // Set just before the delete, so that any forwarding from here on is counted separately and
    // must come to 0.
    bDestroying = true;
    delete pContainer;
    const int iAfter = iDelivered.load();
    QCOMPARE(pModule->CallbackCount(), 1);
    // The SDK thread goes on delivering to the remaining callback; nothing reaches the old page.
    QTRY_VERIFY(iDelivered.load() > iAfter + 20);
    QCoreApplication::processEvents();
    bStop = true;
    sender.join();
    // The counter is a local variable, so the callback has to be gone before the function returns.
    QCOMPARE(pModule->UnregisterMessageCallback(CountSdkMessage, &iDelivered), 0);
    QCOMPARE(iForwardedWhileDestroying, 0);
}

// The container may outlive the UI that created it. The console works on its own copy of the
// services, so neither the release nor the refill of the global table may take them away; the
// registrations end when the container is deleted.
void TestShell::releaseWithLiveContainerKeepsServices()
{
    Sim::SimSite* pSite = m_pSite->Site();
    auto* pDeviceManager = static_cast<KorvLogic::IDeviceManager*>(pSite->DeviceManager());
    Pelmora::CPelmoraPluginPlugin plugin;
    for (IAbstractResourceManager* pManager : m_pSite->Managers())
        plugin.AddResourceManager(pManager);
    plugin.CreateUI();
    // This chain builds the page first and then the container, whose constructor makes the
    // registrations counted below.
    QPointer<QWidget> pContainer = plugin.GetUI()->GetMainWidget()->GetWidget();
    QVERIFY(pContainer);
    auto* pConsole = pContainer->findChild<ACSMainControl*>();
    QVERIFY(pConsole);
    // The page, its board, its door-channel cache and its two tree models are attached to the
    // device manager.
    QCOMPARE(pSite->DeviceManager()->ObserverCount(), 5);
    QCOMPARE(pSite->SdkEntity()->Module(7)->CallbackCount(), 1);

    // The refill from the missing list follows the list, but the page keeps its own copy.
    plugin.ReleaseUI();
    plugin.CreateUI();
    QVERIFY(plugin.GetUI()->GetMainWidget());
    QVERIFY(!g_HostManagerTable.m_pDeviceManager);
    QCOMPARE(pConsole->HostServices().m_pDeviceManager, pDeviceManager);
    // Still 5: the release did not detach the living page, and the new page, made without a
    // manager list, attached nothing.
    QCOMPARE(pSite->DeviceManager()->ObserverCount(), 5);

    // Everything the page registered with lets it go with the page.
    delete pContainer.data();
    QCOMPARE(pSite->SdkEntity()->Module(7)->CallbackCount(), 0);
    QCOMPARE(pSite->DeviceManager()->ObserverCount(), 0);
    QCOMPARE(pSite->LogicManager()->ObserverCount(), 0);
    plugin.ReleaseUI();
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
