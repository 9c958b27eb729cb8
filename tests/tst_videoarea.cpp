// The page's video area: what tree nodes open in the grid, the book of remembered videos and
// its pages, the grid's listener, the window menu and the split layouts.

#include "PictureCompare.h"
#include "tree_site_util.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/VideoRules.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvComponent/SplitToolBar.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "LumGUI/LumGUI.h"
#include "LumGUI/LumMenu.h"
#include "LumGUI/LumMessageBox.h"
#include "SysCommon/CustomSplit.h"
#include "SysCommon/QCustomSplitDlg.h"
#include "SysCommon/QEmapView.h"
#include "SysCommon/QSystem.h"
#include "SysCommon/VideoOpenManager.h"
#include "SysCommon/WndSplitInfo.h"
#include "sim/SimMedia.h"
#include "sim/SimTarnManager.h"

#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace TreeSite;

namespace {

// Settings the tests change, put back afterwards.
class SettingsGuard
{
public:
    // The copy is taken on construction, so the guard has to exist before a test changes a
    // setting; the destructor writes the values back into the shared QSystem object.
    SettingsGuard() : m_stuSaved(Copy()) {}
    ~SettingsGuard()
    {
        QSystem* p = QSystem::GetInstance();
        p->iAssistStreamSplitNum = m_stuSaved.iAssist;
        p->iTreeOpenScale = m_stuSaved.iScale;
        p->iAssistStreamOnReopen = m_stuSaved.iReopen;
        p->iSelectedWndMainStream = m_stuSaved.iSelectedMain;
        p->iLikeSplit1 = m_stuSaved.iLike[0];
        p->iLikeSplit2 = m_stuSaved.iLike[1];
        p->iLikeSplit3 = m_stuSaved.iLike[2];
        p->SetConfigFile(m_stuSaved.strFile);
        p->strRecordPath = m_stuSaved.strRecordPath;
    }

private:
    // Copy fills this by position in a braced list, so the order of the fields must match the
    // order there.
    struct Saved_t
    {
        int iAssist, iScale, iReopen, iSelectedMain;
        int iLike[3];
        QString strFile;
        QString strRecordPath;
    };
    static Saved_t Copy()
    {
        const QSystem* p = QSystem::GetInstance();
        return {p->iAssistStreamSplitNum,
                p->iTreeOpenScale,
                p->iAssistStreamOnReopen,
                p->iSelectedWndMainStream,
                {p->iLikeSplit1, p->iLikeSplit2, p->iLikeSplit3},
                p->ConfigFile(),
                p->strRecordPath};
    }
    Saved_t m_stuSaved;
};

// Grid calls that open something, in order.
QStringList Opens(const QStringList& listCalls)
{
    // Keeps the order of the calls and drops the rest, such as closes and scale switches, so a
    // test can compare openings alone.
    QStringList list;
    for (const QString& str : listCalls)
        if (str.startsWith(QLatin1String("OpenVideo(")) ||
            str.startsWith(QLatin1String("OpenEmap(")))
            list << str;
    return list;
}

// Builds the text the grid records for an opened camera. Channel, stream and window vary; the
// other arguments are fixed, so a change in how the page opens videos shows up in the tests that
// use it. Stream 1 is main, 2 is assist.
QString Video(const char* szChannel, int iStream, int iWnd)
{
    return QStringLiteral("OpenVideo(1,%1,%2,%3,true,false,true,-1,-1)")
        .arg(QLatin1String(szChannel))
        .arg(iStream)
        .arg(iWnd);
}

QString Emap(qlonglong iMap, int iWnd)
{
    return QStringLiteral("OpenEmap(%1,%2,true)").arg(iMap).arg(iWnd);
}

// Gives a channel of the device whose ID does not fit a signed 32-bit number, to catch an ID
// narrowed on its way to the grid.
QString Big(int iNo)
{
    return QStringLiteral("%1$1$0$%2").arg(kBigDevice).arg(iNo);
}

} // namespace

// Most tests build a Console, act on the page through its slots or the signals of its trees and
// bars, and then compare the grid's recorded call texts with the book's entries. The grid says
// what is on screen, the book what is remembered, and the two may differ on purpose.
class TestVideoArea : public QObject
{
    Q_OBJECT

public:
    // The page over the tree site, its grid in 4 windows with window 0 selected.
    struct Console
    {
        // Init itself may leave calls on the grid, so the record is cleared last and a test sees
        // just what it caused.
        explicit Console(Sim::SimSiteData_t stuSite = MakeSite()) : host(std::move(stuSite))
        {
            page.resize(1200, 800);
            page.Init(&host.Managers());
            Grid()->ClearCalls();
        }
        QRealPlayCtrl* Grid() const { return page.GetRealPlayCtrl(); }
        VideoOpenManager* Book() const { return page.GetVideoOpenManager(); }
        // "index:channel:stream" of every remembered video below 128.
        QStringList BookEntries() const
        {
            QStringList list;
            // A fresh record is used for each index and the return value is ignored: an index with
            // nothing remembered leaves the channel empty and is skipped. Cameras are expected
            // with stream -1, e-maps with their map ID as channel and stream -2, as in "2:1:-2".
            for (int i = 0; i < 128; ++i) {
                RealChnlInfo stuInfo;
                Book()->GetOpenVideoInfo(i, stuInfo);
                if (!stuInfo.strChannelID.empty())
                    list << QStringLiteral("%1:%2:%3")
                                .arg(i)
                                .arg(QString::fromStdString(stuInfo.strChannelID))
                                .arg(stuInfo.iStreamType);
            }
            return list;
        }
        // Gives null when the model has no such node. The kind numbers belong to the tree chosen:
        // 2 is a device in the group tree but a channel in the region tree.
        QStandardItem* Node(bool bRegion, int iKind, qlonglong iID) const
        {
            return bRegion ? page.m_pRegionTreeModel->GetItem(iKind, iID)
                           : page.m_pGroupTreeModel->GetItem(iKind, iID);
        }
        // Emits the tree's own signal instead of faking mouse events, so the tree need not be
        // shown. A failed QVERIFY2 returns from this helper only; the calling test runs on.
        void DoubleClick(bool bRegion, int iKind, qlonglong iID)
        {
            QStandardItem* pItem = Node(bRegion, iKind, iID);
            QVERIFY2(pItem, "no such node");
            if (bRegion)
                emit page.m_pRegionTreeCtrl->SignalDblClicked(pItem->index());
            else
                emit page.m_pGroupTreeCtrl->SignalDblClicked(pItem->index());
        }
        // Packs the node as the tree's drag data and drops it on the selected window, returning
        // the grid's answer: 0 or -1 in the tests here. The last argument tells the grid which
        // tree the node came from, 2 for regions and 1 for groups.
        int Drop(bool bRegion, int iKind, qlonglong iID)
        {
            KorvModel::GroupTreeModel::tagMimeData stuData;
            stuData.iNodeID = iID;
            stuData.iNodeType = iKind;
            int iWnd = -1;
            uint64_t uHandle = 0;
            Grid()->GetPlayCtrlSelWnd(iWnd, uHandle);
            return Grid()->DropOnWnd(iWnd, KorvModel::GroupTreeModel::MakeMimeData(stuData),
                                     bRegion ? 2 : 1);
        }
        // Declared before the page, so it is destroyed after it; the page was initialised with a
        // pointer to this host's managers.
        Host host;
        ACSMainControl page;
    };

private slots:
    void init()
    {
        // Has to come first: the lines after it change the record path and the config file, and
        // the guard must have the old values by then. QtTest runs init before each data row, so
        // the rows do not affect one another.
        m_pSettings = std::make_unique<SettingsGuard>();
        m_pRecordDir = std::make_unique<QTemporaryDir>();
        QSystem::GetInstance()->strRecordPath = m_pRecordDir->path();
        // Nothing a test saves lands in the user's settings.
        QSystem::GetInstance()->SetConfigFile(m_pRecordDir->filePath(QStringLiteral("ACS.ini")));
    }
    void cleanup()
    {
        // The hooks and the skin are shared by the whole process, and some hooks refer to locals
        // of the test that set them, so they are cleared here, also after a test that failed
        // halfway.
        LumGUI::LumMenu::SetExecHook(nullptr);
        LumGUI::LumMessageBox::SetAnswerHook(nullptr);
        LumGUI::SetSkinVersion(QStringLiteral("theme1"));
        // The settings go back before the directory is deleted, so QSystem does not point at a
        // config file in a removed directory.
        m_pSettings.reset();
        m_pRecordDir.reset();
    }
    void openNodes_data();
    void openNodes();
    void groupLoopEmap();
    void treeOpenScale_data();
    void treeOpenScale();
    void openStream_data();
    void openStream();
    void mainStreamOnReopen_data();
    void mainStreamOnReopen();
    void dropData_data();
    void dropData();
    void pageTurn();
    void pageTurnAndSplitStopRecordings();
    void pageBarWhenSplitReadFails();
    void pageBarFollowsPage_data();
    void pageBarFollowsPage();
    void splitLayouts_data();
    void splitLayouts();
    void missingServices_data();
    void missingServices();
    void likeSplitRing();
    void splitPopupAndEditor();
    void menuByWindowState_data();
    void menuByWindowState();
    void menuIcons_data();
    void menuIcons();
    void dispatcher_data();
    void dispatcher();
    void assistStreamEndsRecording();
    void closeAll_data();
    void closeAll();
    void toolBar_data();
    void toolBar();
    void exchangeAndZoom();
    void fullScreenAndEscape();
    void listAndView();

private:
    std::unique_ptr<SettingsGuard> m_pSettings;
    std::unique_ptr<QTemporaryDir> m_pRecordDir;
};

// Window 2 of 4 is selected; assist streams start at 9 windows, so every open plays main.
void TestVideoArea::openNodes_data()
{
    // Kinds in the group tree: 1 group, 2 device, 3 channel, 4 e-map. In the region tree 1 is a
    // region and 2 a camera or door.
    QTest::addColumn<bool>("region");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<QStringList>("bindings"); // door id, camera text, ...
    QTest::addColumn<QStringList>("opens");
    QTest::addColumn<QStringList>("book");
    // Checked for drops only; a double click returns nothing, so its rows just carry 0.
    QTest::addColumn<int>("result");

    // Devices replace each other in the selected window; channels fill the following ones.
    const QStringList listGroup{Video(Big(0).toLatin1(), 1, 2), Video("1$1$0$0", 1, 2),
                                Video("1$1$0$1", 1, 2),         Video("2$1$0$0", 1, 2),
                                Video("3$1$0$0", 1, 2),         Video("3$1$0$1", 1, 3)};
    // What is left once the group has been opened: each device started again at window 2 and
    // replaced the one before, so device 3 remains, with channel 0 in window 2 and channel 1 in
    // the next.
    const QStringList listGroupBook{"2:3$1$0$0:-1", "3:3$1$0$1:-1"};
    QTest::newRow("group double click")
        << false << false << 1 << 1LL << QStringList() << listGroup << listGroupBook << 0;
    QTest::newRow("group drop") << false << true << 1 << 1LL << QStringList() << listGroup
                                << listGroupBook << 0;
    // The second device's binding has three fields instead of four. The drop stops there with -1,
    // but the three videos opened before it are not undone, and the last of them is still
    // remembered for window 2.
    QTest::newRow("malformed binding ends a group drop")
        << false << true << 1 << 1LL << QStringList{"2$1$0$0", "3$1$0"}
        << QStringList(listGroup.mid(0, 3)) << QStringList{"2:1$1$0$1:-1"} << -1;
    // A double click opens the device's channel 0 alone, while the drop in the next row adds its
    // camera in the following window.
    QTest::newRow("door device double click")
        << false << false << 2 << 1LL << QStringList() << QStringList{Video("1$1$0$0", 1, 2)}
        << QStringList{"2:1$1$0$0:-1"} << 0;
    QTest::newRow("door device drop: itself, then its cameras")
        << false << true << 2 << 1LL << QStringList()
        << QStringList{Video("1$1$0$0", 1, 2), Video("1$1$0$1", 1, 3)}
        << QStringList{"2:1$1$0$0:-1", "3:1$1$0$1:-1"} << 0;
    QTest::newRow("device id above 2^31")
        << false << false << 2 << qlonglong(kBigDevice) << QStringList()
        << QStringList{Video(Big(0).toLatin1(), 1, 2)} << QStringList{"2:" + Big(0) + ":-1"} << 0;
    // An offline device is no error: nothing opens or is remembered, and the same holds for a
    // device whose subtree has nothing to open.
    QTest::newRow("offline device")
        << false << false << 2 << 9LL << QStringList() << QStringList() << QStringList() << 0;
    QTest::newRow("device of another type: its subtree")
        << false << false << 2 << 7LL << QStringList() << QStringList() << QStringList() << 0;
    // Node 1601 is channel 1$1$0$1, bound to 3$1$0$1, so the bound camera plays in place of the
    // door's own channel.
    QTest::newRow("door bound to an online camera")
        << false << false << 3 << 1601LL << QStringList{"1$1$0$1", "3$1$0$1"}
        << QStringList{Video("3$1$0$1", 1, 2)} << QStringList{"2:3$1$0$1:-1"} << 0;
    // The bound camera's device is offline, so the door's own channel is opened instead.
    QTest::newRow("door bound to a camera of an offline device")
        << false << true << 3 << 1601LL << QStringList{"1$1$0$1", "9$1$0$1"}
        << QStringList{Video("1$1$0$1", 1, 2)} << QStringList{"2:1$1$0$1:-1"} << 0;
    // A malformed binding is not treated like an offline one: there is no falling back to the
    // door's own channel, and the drop returns -1.
    QTest::newRow("door bound to a malformed camera")
        << false << true << 3 << 1601LL << QStringList{"1$1$0$1", "3$1$0"} << QStringList()
        << QStringList() << -1;
    QTest::newRow("unknown channel dropped")
        << false << true << 3 << 999999LL << QStringList() << QStringList() << QStringList() << -1;
    QTest::newRow("e-map double click") << false << false << 4 << 1LL << QStringList()
                                        << QStringList{Emap(1, 2)} << QStringList{"2:1:-2"} << 0;
    QTest::newRow("e-map drop") << false << true << 4 << 1LL << QStringList()
                                << QStringList{Emap(1, 2)} << QStringList{"2:1:-2"} << 0;
    QTest::newRow("region: its cameras")
        << true << false << 1 << 1LL << QStringList() << QStringList{Video("1$1$0$1", 1, 2)}
        << QStringList{"2:1$1$0$1:-1"} << 0;
    // The binding is set for this very channel, yet the camera's own channel opens, because a
    // camera node in the region tree does not follow bindings.
    QTest::newRow("region camera opens without binding look-up")
        << true << false << 2 << 1101LL << QStringList{"1$1$0$1", "3$1$0$1"}
        << QStringList{Video("1$1$0$1", 1, 2)} << QStringList{"2:1$1$0$1:-1"} << 0;
    // The same region door opens nothing on a double click but its bound camera on a drop, so the
    // two ways in are tested apart.
    QTest::newRow("region door double click")
        << true << false << 2 << 1601LL << QStringList() << QStringList() << QStringList() << 0;
    QTest::newRow("region door drop: its door camera")
        << true << true << 2 << 1601LL << QStringList{"1$1$0$1", "3$1$0$1"}
        << QStringList{Video("3$1$0$1", 1, 2)} << QStringList{"2:3$1$0$1:-1"} << 0;
    // A node kind the page does not open is passed over with 0, unlike a channel that does not
    // exist, which gives -1.
    QTest::newRow("other node kind dropped")
        << false << true << 9 << 1LL << QStringList() << QStringList() << QStringList() << 0;
}

void TestVideoArea::openNodes()
{
    QFETCH(bool, region);
    QFETCH(bool, drop);
    QFETCH(int, kind);
    QFETCH(qlonglong, id);
    QFETCH(QStringList, bindings);
    QFETCH(QStringList, opens);
    QFETCH(QStringList, book);
    QFETCH(int, result);

    Console c;
    // Bindings come in pairs, door then camera; the i + 1 test keeps an odd last item from being
    // read past the end.
    for (int i = 0; i + 1 < bindings.size(); i += 2)
        c.host.UserData()->SetDoorCamera(bindings.at(i), bindings.at(i + 1));
    // Selected after the bindings are in place and just before the action, since both double click
    // and drop start at the selected window.
    c.Grid()->SetSelectWndByIndex(2);
    if (drop)
        QCOMPARE(c.Drop(region, kind, id), result);
    else
        c.DoubleClick(region, kind, id);
    QCOMPARE(Opens(c.Grid()->Calls()), opens);
    QCOMPARE(c.BookEntries(), book);
}

// With e-maps shown in the group tree, a group's map takes the next window like its cameras.
void TestVideoArea::groupLoopEmap()
{
    Console c;
    // Passing false shows the e-map nodes. They are off by default, which is why the group rows of
    // openNodes expect no map.
    c.page.m_pGroupTreeCtrl->HideNodeEmap(false);
    c.Grid()->SetSelectWndByIndex(1);
    c.DoubleClick(false, 1, 1);
    // Opening starts at window 1 and devices replace each other there. Device 3 is the last and
    // takes windows 1 and 2, so the group's map lands in window 3.
    QCOMPARE(Opens(c.Grid()->Calls()),
             (QStringList{Video(Big(0).toLatin1(), 1, 1), Video("1$1$0$0", 1, 1),
                          Video("1$1$0$1", 1, 1), Video("2$1$0$0", 1, 1), Video("3$1$0$0", 1, 1),
                          Video("3$1$0$1", 1, 2), Emap(1, 3)}));
    QCOMPARE(c.BookEntries(), (QStringList{"1:3$1$0$0:-1", "2:3$1$0$1:-1", "3:1:-2"}));
}

void TestVideoArea::treeOpenScale_data()
{
    // The setting picks the scale put on the window before the video opens: 0 gives the video's
    // own size, 1 fills the window, and with 2 no scale call is made, so the window keeps what it
    // had.
    QTest::addColumn<int>("scale");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("own size") << 0
                              << QStringList{"SwitchWndScale(1,0,0,0)", Video("1$1$0$0", 1, 1)};
    QTest::newRow("full window") << 1
                                 << QStringList{"SwitchWndScale(1,1,0,0)", Video("1$1$0$0", 1, 1)};
    QTest::newRow("left alone") << 2 << QStringList{Video("1$1$0$0", 1, 1)};
}

void TestVideoArea::treeOpenScale()
{
    QFETCH(int, scale);
    QFETCH(QStringList, calls);
    QSystem::GetInstance()->iTreeOpenScale = scale;
    Console c;
    c.Grid()->SetSelectWndByIndex(1);
    c.Grid()->ClearCalls();
    c.DoubleClick(false, 2, 1);
    // Selecting and opening may record other calls too, so just the scale and open calls are kept.
    // Their order matters: the scale has to be set before the video opens.
    QStringList listSeen;
    for (const QString& str : c.Grid()->Calls())
        if (str.startsWith(QLatin1String("SwitchWndScale")) ||
            str.startsWith(QLatin1String("OpenVideo")))
            listSeen << str;
    QCOMPARE(listSeen, calls);

    // Nothing selected: nothing opens, a drop says so.
    c.Grid()->SetSelectWndByIndex(-1);
    // Cleared again so that the emptiness check below covers just the double click and the drop
    // made without a selection.
    c.Grid()->ClearCalls();
    c.DoubleClick(false, 2, 1);
    QCOMPARE(c.Drop(false, 2, 1), -1);
    QVERIFY(c.Grid()->Calls().isEmpty());
}

void TestVideoArea::openStream_data()
{
    // Assist streams start once the split reaches the threshold. Window 0 of the 6 and 8 layouts
    // is the exception and stays on main, so window 7 of 8 gets stream 2 while window 0 gets
    // stream 1.
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("stream"); // 0: remembered only
    QTest::newRow("9 windows, threshold 9, window 0") << 9 << 9 << 0 << 2;
    QTest::newRow("8 windows, threshold 8, window 0") << 8 << 8 << 0 << 1;
    QTest::newRow("8 windows, threshold 8, window 7") << 8 << 8 << 7 << 2;
    QTest::newRow("6 windows, threshold 4, window 0") << 6 << 4 << 0 << 1;
    QTest::newRow("6 windows, threshold 4, window 5") << 6 << 4 << 5 << 2;
    QTest::newRow("4 windows below threshold") << 4 << 9 << 3 << 1;
    // Window 6 does not exist in a 4-window split: the video is remembered for index 6 and opens
    // when its page is shown.
    QTest::newRow("past the windows on screen") << 4 << 9 << 6 << 0;
}

void TestVideoArea::openStream()
{
    QFETCH(int, split);
    QFETCH(int, threshold);
    QFETCH(int, wnd);
    QFETCH(int, stream);
    // Set before the page is built and split, so the threshold already holds for whatever opens
    // afterwards.
    QSystem::GetInstance()->iAssistStreamSplitNum = threshold;
    Console c;
    c.page.OnNormalSplit(split);
    c.Grid()->ClearCalls();
    c.page.OpenVideoInWnd("3$1$0$1", wnd);
    QCOMPARE(Opens(c.Grid()->Calls()),
             stream ? QStringList{Video("3$1$0$1", stream, wnd)} : QStringList());
    // The book has the entry in each row, including the one where the grid was not asked to open
    // anything.
    QCOMPARE(c.BookEntries(), QStringList{QStringLiteral("%1:3$1$0$1:-1").arg(wnd)});
}

void TestVideoArea::mainStreamOnReopen_data()
{
    // One row changes one input against the "assist" row, so a failure points at the condition
    // that broke. The result is true for the main stream.
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("reopen");
    QTest::addColumn<int>("selectedMain");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("main");
    QTest::newRow("assist") << 3 << 9 << 0 << 9 << 1 << 1 << true << 3 << false;
    // Checked before the other conditions matter: the input is otherwise that of an assist window,
    // and index 64 alone turns it to main.
    QTest::newRow("outside 0..63") << 64 << 9 << 0 << 9 << 1 << 1 << true << -1 << true;
    QTest::newRow("below threshold") << 3 << 4 << 0 << 9 << 1 << 1 << true << -1 << true;
    QTest::newRow("reopen setting off") << 3 << 9 << 0 << 9 << 0 << 1 << true << -1 << true;
    // Window 0 of 6 and of 8 keeps the main stream even above the threshold, as when opening; 9
    // windows have no such exception, so window 0 there gets assist.
    QTest::newRow("window 0 of 6") << 0 << 6 << 0 << 4 << 1 << 1 << true << -1 << true;
    QTest::newRow("window 0 of 8") << 0 << 8 << 0 << 4 << 1 << 1 << true << -1 << true;
    QTest::newRow("window 0 of 9") << 0 << 9 << 0 << 4 << 1 << 1 << true << -1 << false;
    // With multi false one window is enlarged. It gets the main stream only if it is the selected
    // one and the selected-window setting is on; the next two rows take away one condition each.
    QTest::newRow("enlarged selected window") << 3 << 9 << 0 << 9 << 1 << 1 << false << 3 << true;
    QTest::newRow("enlarged, selected setting off")
        << 3 << 9 << 0 << 9 << 1 << 0 << false << 3 << false;
    QTest::newRow("enlarged, another window") << 4 << 9 << 0 << 9 << 1 << 1 << false << 3 << false;
    // The index may count across pages. With 9 windows page 2 starts at 18, so 20 is its window 2
    // and follows the usual rules, while 30 would be window 12, past the page, and gives main.
    QTest::newRow("global index on page 2") << 20 << 9 << 2 << 9 << 1 << 1 << true << -1 << false;
    QTest::newRow("global index past the page")
        << 30 << 9 << 2 << 9 << 1 << 1 << true << -1 << true;
}

void TestVideoArea::mainStreamOnReopen()
{
    // The rule is a plain function of this record, so no page or grid is needed to test it.
    VideoRules::ReopenStream_t stuIn;
    QFETCH(int, wnd);
    QFETCH(int, count);
    QFETCH(int, page);
    QFETCH(int, threshold);
    QFETCH(int, reopen);
    QFETCH(int, selectedMain);
    QFETCH(bool, multi);
    QFETCH(int, selected);
    QFETCH(bool, main);
    stuIn.iWnd = wnd;
    stuIn.iWndCount = count;
    stuIn.iPage = page;
    stuIn.iAssistThreshold = threshold;
    stuIn.iAssistOnReopen = reopen;
    stuIn.iSelectedMainStream = selectedMain;
    stuIn.bMultiWindow = multi;
    stuIn.iSelectedWnd = selected;
    QCOMPARE(VideoRules::IsMainStream(stuIn), main);
}

void TestVideoArea::dropData_data()
{
    QTest::addColumn<QByteArray>("data");
    KorvModel::GroupTreeModel::tagMimeData stuData;
    stuData.iNodeID = 1;
    stuData.iNodeType = 2;
    // A valid packet for device 1, a node that does open when dropped. The damaged versions below
    // are made from it, so they are refused for the damage and not for the node they name.
    const QByteArray baGood = KorvModel::GroupTreeModel::MakeMimeData(stuData);
    QTest::newRow("empty") << QByteArray();
    // One byte short: the length has to be checked before the last field is read.
    QTest::newRow("truncated") << baGood.left(baGood.size() - 1);
    QTest::newRow("head only") << baGood.left(8);
    QByteArray baMagic = baGood;
    // Changes the first byte and keeps the length, so the data can be refused by its content only.
    baMagic[0] = char(baMagic[0] ^ 0x5a);
    QTest::newRow("other format") << baMagic;
    QTest::newRow("text") << QByteArray("1$1$0$0");
    // 65536 bytes of 0xff: a size or count read from this data would be huge or negative and must
    // not be relied on.
    QTest::newRow("oversized garbage") << QByteArray(1 << 16, char(0xff));
}

// Any program can drop: data that is no tree node opens nothing.
void TestVideoArea::dropData()
{
    QFETCH(QByteArray, data);
    Console c;
    // The same bytes are dropped as coming from either tree, because the tree number is passed
    // beside the data and does not make it valid.
    QCOMPARE(c.Grid()->DropOnWnd(0, data, 1), -1);
    QCOMPARE(c.Grid()->DropOnWnd(0, data, 2), -1);
    QVERIFY(Opens(c.Grid()->Calls()).isEmpty());
    QVERIFY(c.BookEntries().isEmpty());
}

// Six remembered videos in 4 windows fill two pages; the second holds an e-map.
void TestVideoArea::pageTurn()
{
    Console c;
    // The page bar and the grid number pages from 0, so ClickPage(1) shows the second page.
    QSliceBar* pBar = c.page.GetSliceBar();
    for (int w = 0; w < 5; ++w)
        c.page.OpenVideoInWnd(QStringLiteral("3$1$0$%1").arg(w + 1).toLatin1().constData(), w);
    // Index 4 does not fit the 4 windows shown, so it counts as window 0 of page 1 and the bar
    // grows to two pages.
    QCOMPARE(pBar->PageCount(), 2);
    // Index 5 is window 1 of page 1 (1 * 4 + 1). It is not on screen yet, so for now the map is
    // just remembered.
    c.page.OpenEmapInWnd(1, 5);
    c.Grid()->ClearCalls();
    pBar->ClickPage(1);
    QCOMPARE(c.page.CurrentWndPage(), 1);
    // The order is part of the check: the old page is closed first, then indexes 4 and 5 open as
    // windows 0 and 1, and the windows with nothing remembered, 2 and 3, are closed one by one.
    QCOMPARE(
        c.Grid()->Calls(),
        (QStringList{"CloseAllWnd()", Video("3$1$0$5", 1, 0), QStringLiteral("OpenEmap(1,1,true)"),
                     "CloseVideoByWnd(2,true)", "CloseVideoByWnd(3,true)"}));
    // A window closed now forgets its page's entry, not page 0's.
    c.page.CloseVideoWindow(0);
    // Window 0 on page 1 is index 4. Taking the window number for the index would have removed
    // entry 0 instead.
    QVERIFY(!c.BookEntries().contains("4:3$1$0$5:-1"));
    QVERIFY(c.BookEntries().contains("0:3$1$0$1:-1"));

    // A page with nothing remembered closes every window.
    c.Book()->RemoveOpenVideoInfo(5);
    c.Grid()->ClearCalls();
    // Shows the same page again, now that its last entry has been taken out of the book directly,
    // behind the page's back.
    c.page.OnChangeCurrentWndPage(1);
    QCOMPARE(Opens(c.Grid()->Calls()), QStringList());
    QVERIFY(!c.Grid()->CheckHaseVideoAllWnd());
}

void TestVideoArea::pageTurnAndSplitStopRecordings()
{
    Console c;
    Sim::SimMediaServices* pMedia = c.host.Site()->Media();
    // The site's one camera of device 3 in every window, so that each can record.
    for (int w = 0; w < 6; ++w)
        c.page.OpenVideoInWnd("3$1$0$1", w);
    c.page.ToggleLocalRecord(1);
    // Recording starts after a while, through the event loop, so this waits. Stopping is checked
    // without waiting further down.
    QTRY_COMPARE(pMedia->record.OpenRecordCount(), 1);
    c.page.GetSliceBar()->ClickPage(1);
    // Compared at once: the recording has to be over by the time the page turn returns, since
    // window 1 now belongs to another video.
    QCOMPARE(pMedia->record.OpenRecordCount(), 0);
    // A stream handle of -1 marks a slot that records nothing.
    QCOMPARE(c.page.RecordSlot(1).iStreamHandle, -1);

    // A split change starts over on page 0, so later closes hit this page's entries.
    c.page.ToggleLocalRecord(0);
    QTRY_COMPARE(pMedia->record.OpenRecordCount(), 1);
    c.Grid()->ClearCalls();
    c.page.OnNormalSplit(9);
    QCOMPARE(pMedia->record.OpenRecordCount(), 0);
    // The stream opened for the recording has to be closed as well, or it would stay open with
    // nobody left to end it.
    QCOMPARE(pMedia->realStream.OpenStreamCount(), 0);
    QCOMPARE(c.page.CurrentWndPage(), 0);
    QCOMPARE(c.page.GetSliceBar()->CurrentPage(), 0);
    QCOMPARE(c.page.GetSliceBar()->PageCount(), 1);
    // All six remembered videos fit the 9 windows of page 0, so each of them is opened again,
    // including the two from the page left behind.
    QCOMPARE(Opens(c.Grid()->Calls()).size(), 6);
    // With the page back at 0, window 5 is index 5. Had the page stayed at 1, the close would have
    // gone to index 1 * 9 + 5 = 14 and left the entry in place.
    c.page.CloseVideoWindow(5);
    QVERIFY(!c.BookEntries().contains("5:3$1$0$1:-1"));
    QVERIFY(c.BookEntries().contains("4:3$1$0$1:-1"));
    QCOMPARE(c.BookEntries().size(), 5);
}

// The page bar then counts pages by the windows the grid shows, not by none.
void TestVideoArea::pageBarWhenSplitReadFails()
{
    Console c;
    c.page.OnNormalSplit(9);
    // Set after the split, so the grid really shows 9 windows while the read of its split fails.
    c.Grid()->SetSplitReadFails(true);
    for (int w = 0; w < 12; ++w)
        c.page.OpenVideoInWnd("3$1$0$1", w);
    // 12 videos over 9 windows need two pages. The fallback count must not be 0, as the page count
    // is found by dividing by it.
    QCOMPARE(c.page.GetSliceBar()->PageCount(), 2);
    c.Grid()->SetSplitReadFails(false);
}

void TestVideoArea::pageBarFollowsPage_data()
{
    // Steps in a 4-window split, separated by ";": "open a-b" (camera w + 1 into each window
    // w of the page shown), "close w" (menu), "toolclose w" (tool bar), "click p" (page bar),
    // "split n", "closeall".
    QTest::addColumn<QString>("steps");
    // Expected at the end of the script: the bar's page count, the page shown, and the indexes
    // still in the book.
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("book");
    // Closing windows 0 and 1 of page 1 removes indexes 4 and 5. The four left fit one page, but
    // page 1 is still on screen, so the bar keeps two until the user leaves it.
    QTest::newRow("page shown emptied keeps its button")
        << "open 0-5; click 1; close 0; close 1" << 2 << 1 << QList<int>{0, 1, 2, 3};
    // Window 0 of the emptied page is index 4, so the new video goes there and not over entry 0.
    QTest::newRow("a video opened next lands on the page marked")
        << "open 0-5; click 1; close 0; close 1; open 0" << 2 << 1 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("one window left on the page shown")
        << "open 0-5; click 1; close 0" << 2 << 1 << QList<int>{0, 1, 2, 3, 5};
    // Leaving page 1 drops it: indexes 0 to 3 need one page, and the bar shrinks to that.
    QTest::newRow("the emptied page left behind goes")
        << "open 0-5; click 1; close 0; close 1; click 0" << 1 << 0 << QList<int>{0, 1, 2, 3};
    QTest::newRow("click on the page shown")
        << "open 0-5; click 1; click 1" << 2 << 1 << QList<int>{0, 1, 2, 3, 4, 5};
    // The tool bar closes just the picture, so indexes 4 and 5 stay and the page can bring them
    // back.
    QTest::newRow("tool-bar closes keep the book")
        << "open 0-5; click 1; toolclose 0; toolclose 1" << 2 << 1 << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("split change starts on page 0")
        << "open 0-5; click 1; split 9" << 1 << 0 << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("close all") << "open 0-5; click 1; closeall" << 1 << 0 << QList<int>{};
    // Ten entries over 4 windows make three pages, yet the page shown stays 0: opening past the
    // screen does not turn the page.
    QTest::newRow("opens past the windows shown")
        << "open 0-9" << 3 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

// The bar, the book and the page on screen agree after every step.
void TestVideoArea::pageBarFollowsPage()
{
    QFETCH(QString, steps);
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(QList<int>, book);
    Console c;
    QSliceBar* pBar = c.page.GetSliceBar();
    // "closeall" asks for confirmation first; 0x400 answers OK, so the script does not stop at a
    // message box.
    LumGUI::LumMessageBox::SetAnswerHook([](const QString&, const QString&, int) { return 0x400; });
    const auto bookIndices = [&c] {
        QList<int> list;
        for (int i = 0; i < 128; ++i) {
            RealChnlInfo stuInfo;
            // A return of 0 means the index has an entry. The list comes out in ascending order,
            // which the check on its last item below relies on.
            if (c.Book()->GetOpenVideoInfo(i, stuInfo) == 0)
                list << i;
        }
        return list;
    };
    for (const QString& strStep : steps.split(QLatin1Char(';'))) {
        const QStringList listWords = strStep.trimmed().split(QLatin1Char(' '));
        const QString strVerb = listWords.at(0);
        // A step without a number, such as "closeall", gives an empty word here, which later reads
        // as 0.
        const QStringList listRange = listWords.value(1).split(QLatin1Char('-'));
        const int iFirst = listRange.at(0).toInt();
        if (strVerb == QLatin1String("open")) {
            // "open 0-5" opens six videos; in "open 0" the missing end falls back to the start, so
            // one is opened.
            for (int w = iFirst; w <= listRange.value(1, listRange.at(0)).toInt(); ++w)
                c.page.OpenVideoInWnd(QStringLiteral("3$1$0$%1").arg(w + 1).toLatin1().constData(),
                                      w);
        } else if (strVerb == QLatin1String("close")) {
            // Action 1 is the menu's close, which also forgets the video. Button 6 in the next
            // branch is the tool bar's close, which does not.
            c.page.OnVideoWndMenuAction(iFirst, 1);
        } else if (strVerb == QLatin1String("toolclose")) {
            c.page.OnBtnClicked(iFirst, 6, c.Grid());
        } else if (strVerb == QLatin1String("click")) {
            pBar->ClickPage(iFirst);
        } else if (strVerb == QLatin1String("split")) {
            c.page.OnNormalSplit(iFirst);
        } else if (strVerb == QLatin1String("closeall")) {
            c.page.OnVideoWndMenuAction(0, 2);
        } else {
            QFAIL(qPrintable(strStep));
        }
        // Checked after each step and not just at the end, so the message names the step that
        // broke the agreement.
        QVERIFY2(pBar->CurrentPage() == c.page.CurrentWndPage(), qPrintable(strStep));
        QVERIFY2(pBar->PageCount() > c.page.CurrentWndPage(), qPrintable(strStep));
        const QList<int> listBook = bookIndices();
        const int n = c.Grid()->GetSmartWndSplitNum();
        // The highest index must lie on a page the bar offers, or its video could not be reached:
        // index 5 with 4 windows needs two pages, as 5 < 2 * 4.
        QVERIFY2(listBook.isEmpty() || listBook.last() < pBar->PageCount() * n,
                 qPrintable(strStep));
    }
    QCOMPARE(pBar->PageCount(), pages);
    QCOMPARE(pBar->CurrentPage(), page);
    QCOMPARE(c.page.CurrentWndPage(), page);
    QCOMPARE(bookIndices(), book);
    // The button marked is the page on screen.
    auto* pButton = pBar->findChild<QPushButton*>(QStringLiteral("btnPage%1").arg(page));
    QVERIFY(pButton && pButton->isChecked());
}

void TestVideoArea::splitLayouts_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("request");
    // Both sets hold 12 records. A standard request is a window count looked up in its set; a
    // custom request is a code from 100 to 111, and the record is the code minus 100.
    QTest::addColumn<int>("record"); // index into the standard or custom records; -1 unchanged
    QTest::newRow("4") << false << 4 << 1;
    QTest::newRow("6") << false << 6 << 2;
    QTest::newRow("8") << false << 8 << 3;
    QTest::newRow("9") << false << 9 << 4;
    QTest::newRow("16") << false << 16 << 6;
    QTest::newRow("25") << false << 25 << 8;
    QTest::newRow("36") << false << 36 << 9;
    QTest::newRow("64") << false << 64 << 11;
    // There is no standard layout with 12 windows, so record 0 is taken, while a custom code out
    // of range changes nothing.
    QTest::newRow("12 falls back") << false << 12 << 0;
    QTest::newRow("custom 100") << true << 100 << 0;
    QTest::newRow("custom 111") << true << 111 << 11;
    QTest::newRow("custom 99 ignored") << true << 99 << -1;
    QTest::newRow("custom 112 ignored") << true << 112 << -1;
}

void TestVideoArea::splitLayouts()
{
    QFETCH(bool, custom);
    QFETCH(int, request);
    QFETCH(int, record);
    Console c;
    // Taken from the global table, so it is the same object the page reads its layouts from, and
    // the changes below take effect there.
    WndSplitInfo* pInfo = g_HostManagerTable.m_pWndSplitInfo;
    QVERIFY(pInfo);
    // Custom records distinct from the standard ones, so the right one shows.
    for (int i = 0; i < 12; ++i)
        pInfo->m_stuCustomSplit[i] = pInfo->m_stuNormalSplit[11 - i];
    // Connected before the split, to see whether the page tells its bar to rebuild.
    QSignalSpy spy(&c.page, SIGNAL(SignalRefreshSliceBtn()));
    c.Grid()->ClearCalls();
    if (custom)
        c.page.OnCustomSplit(request);
    else
        c.page.OnNormalSplit(request);
    // An ignored code must leave the starting split of 4 and send no signal. The return matters:
    // record is -1 here and would index in front of the array below.
    if (record < 0) {
        QCOMPARE(c.Grid()->GetSmartWndSplitNum(), 4);
        QCOMPARE(spy.count(), 0);
        return;
    }
    const tagSplitInfo& stuWanted =
        custom ? pInfo->m_stuCustomSplit[record] : pInfo->m_stuNormalSplit[record];
    // The custom set is the standard one reversed, so code 100 should show the window count of
    // standard record 11. Using the wrong set would give another count in most rows.
    QCOMPARE(c.Grid()->GetSmartWndSplitNum(), stuWanted.iWndCount);
    QVERIFY(spy.count() >= 1);
    QCOMPARE(c.page.GetSliceBar()->PageCount(), 1);
}

void TestVideoArea::missingServices_data()
{
    // Names the service made unavailable before the page starts; an empty name leaves all of them
    // in place and gives the reference row.
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("calls");
    // The grid's button switches the window's zoom on before it tells the listener.
    QTest::newRow("every service: the zoom button works")
        << QString() << "zoom"
        << QStringList{"SetIVSShowEnable(0,1)",
                       "setDisplayRegionByMouseWheel(0,1,1,1,1,false,1,true)",
                       "SetPaintRegionEnable_NOPTZ(0,false)",
                       "setDrawLineZoom(0,false)",
                       "SetIVSShowEnable(0,1)",
                       "UpdateLocalRecState(0,16)"};
    // Two splits and the editor are tried one after another, and not one of them may reach the
    // grid.
    QTest::newRow("no split layouts: splits and the editor skipped") << "GetWndSplitInfo"
                                                                     << "split" << QStringList();
    QTest::newRow("no record service: zoom button does nothing") << "GetRecordService"
                                                                 << "zoom" << QStringList();
    QTest::newRow("no stream component: zoom button does nothing") << "GetRealStreamComponent"
                                                                   << "zoom" << QStringList();
    // Without the render component the video's size cannot be asked for, so the size kept for the
    // window, 1920 x 1080, is used.
    QTest::newRow("no render component: own size from the window record")
        << "GetRenderComponent"
        << "own size" << QStringList{"SwitchWndScale(0,0,1920,1080)"};
}

void TestVideoArea::missingServices()
{
    QFETCH(QString, getter);
    QFETCH(QString, action);
    QFETCH(QStringList, calls);
    // Console is not used here, because its constructor initialises the page at once and the
    // service has to be gone before that. The host still comes before the page, so it outlives it.
    TreeSite::Host host;
    if (!getter.isEmpty())
        host.Site()->TarnManager()->SetServiceMissing(getter.toStdString(), true);
    // Done after the service is marked missing, so the table is filled with the gap in it.
    FillHostManagerTable(&host.Managers(), g_HostManagerTable);
    ACSMainControl page;
    page.Init(&host.Managers());
    QRealPlayCtrl* pGrid = page.GetRealPlayCtrl();
    page.OpenVideoInWnd("3$1$0$1", 0);
    pGrid->SetSelectWndByIndex(0);
    pGrid->ClearCalls();
    if (action == "split") {
        page.OnNormalSplit(9);
        page.OnCustomSplit(101);
        page.OnEditSplit();
        // Still the starting split: the 9 windows and the custom layout 101 were both turned down.
        QCOMPARE(pGrid->GetSmartWndSplitNum(), 4);
    } else if (action == "zoom") {
        // Goes through the grid's own button, so the window's zoom is switched before the page
        // hears of it; calling the page's slot directly, as toolBar does, skips that step.
        pGrid->ClickToolBarButton(0, 4);
    } else {
        page.OnVideoWndMenuAction(0, 9);
    }
    QCOMPARE(pGrid->Calls(), calls);
}

void TestVideoArea::likeSplitRing()
{
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("ACSConfig.ini"));
    // Points the settings at a file that does not exist yet, so its absence later proves that
    // nothing was saved.
    QSystem::GetInstance()->SetConfigFile(strFile);
    Console c;
    auto* pBar = c.page.findChild<KorvComponent::SplitToolBar*>(QStringLiteral("wgtSplitBar"));
    auto* pPopup = c.page.findChild<CustomSplit*>();
    QVERIFY(pBar && pPopup);
    const QList<int> listStart = c.page.LikeSplits();

    // A count already remembered changes nothing.
    emit pPopup->SignalLikeSplit(99, listStart.at(1));
    QCOMPARE(c.page.LikeSplits(), listStart);
    QVERIFY(!QFileInfo::exists(strFile));
    // The write position did not move either, so the next new split still goes to the first place.
    QCOMPARE(c.page.LikeSplitPos(), 0);

    // Four new ones: the fourth overwrites the first.
    const int iRefreshes = pPopup->RefreshCount();
    // The signal carries a layout code and a window count. The page keeps and shows the counts,
    // while the file gets the codes.
    const QList<int> listCodes{103, 104, 106, 108};
    const QList<int> listCounts{70, 71, 72, 73};
    for (int i = 0; i < 4; ++i)
        emit pPopup->SignalLikeSplit(listCodes.at(i), listCounts.at(i));
    // Three places filled in turn: 70, 71, 72, then 73 goes over 70, and the next write position
    // is 1.
    QCOMPARE(c.page.LikeSplits(), (QList<int>{73, 71, 72}));
    QCOMPARE(pBar->ShownSplits(), (QList<int>{73, 71, 72}));
    QCOMPARE(c.page.LikeSplitPos(), 1);
    QCOMPARE(pPopup->RefreshCount(), iRefreshes + 4);
    QSettings settings(strFile, QSettings::IniFormat);
    // The first place holds the code of the fourth split, 108, which goes with count 73; the other
    // two still have 104 and 106.
    QCOMPARE(settings.value(QStringLiteral("ACS/LikeSplit1")).toInt(), 108);
    QCOMPARE(settings.value(QStringLiteral("ACS/LikeSplit2")).toInt(), 104);
    QCOMPARE(settings.value(QStringLiteral("ACS/LikeSplit3")).toInt(), 106);
}

void TestVideoArea::splitPopupAndEditor()
{
    Console c;
    c.page.show();
    auto* pPopup = c.page.findChild<CustomSplit*>();
    auto* pBar = c.page.findChild<KorvComponent::SplitToolBar*>(QStringLiteral("wgtSplitBar"));
    // Its layout settles its size on the first show.
    pPopup->show();
    pPopup->hide();
    // The bar's signal opens the pop-up; the position worked out below is where the page should
    // have put it.
    emit pBar->SignalCustom();
    QVERIFY(pPopup->isVisible());
    QWidget* pOperate = c.page.findChild<QWidget*>(QStringLiteral("wgtOperate"));
    // The pop-up sits with its lower right corner 2 pixels left of and above this top right
    // corner.
    const QPoint pt = pOperate->mapToGlobal(QPoint(pOperate->width(), 0));
    const int iDesktop = QGuiApplication::primaryScreen()->virtualGeometry().width();
    int iX = pt.x() - pPopup->width() - 2;
    // Kept inside the desktop on the right. With a corner at x = 1200 and a width of 300, x is
    // 898; on a desktop 800 wide the right edge, 1198, would be outside, so x becomes 800 - 2 -
    // 300 = 498.
    if (iX + pPopup->width() > iDesktop)
        iX = iDesktop - 2 - pPopup->width();
    QCOMPARE(pPopup->pos(), QPoint(iX, pt.y() - pPopup->height() - 2));

    // The editor starts from the chosen custom layout; OK puts it on the grid.
    pPopup->ChooseCustom(106);
    // The signal below does not return while the editor is open, so its OK has to be set up
    // beforehand. The timer fires inside the editor's event loop, and the queued call lets the
    // timer's handler finish before the dialog closes.
    QTimer::singleShot(0, [] {
        for (QWidget* p : QApplication::topLevelWidgets())
            if (auto* pDlg = qobject_cast<QCustomSplitDlg*>(p))
                if (pDlg->isVisible())
                    QMetaObject::invokeMethod(pDlg, "OnOK", Qt::QueuedConnection);
    });
    QPointer<QCustomSplitDlg> pSeen;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If OK does not close the editor, the test would hang in its loop; after 10 s this rejects
    // the dialog so that the test goes on and fails. QFAIL leaves just the lambda.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        for (QWidget* p : QApplication::topLevelWidgets())
            if (auto* pDlg = qobject_cast<QCustomSplitDlg*>(p))
                pDlg->reject();
        QFAIL("editor did not close");
    });
    watchdog.start(10000);
    emit pPopup->SignalEditSplit();
    watchdog.stop();
    // Opening the editor also puts the pop-up away.
    QVERIFY(!pPopup->isVisible());
    // Layout 106 has 16 windows, so the grid shows that the chosen layout went through the editor
    // and back.
    QCOMPARE(c.Grid()->GetSmartWndSplitNum(), 16);
    QVERIFY(c.page.findChildren<QCustomSplitDlg*>().isEmpty());
}

// Menus are read through the exec hook, entry by entry: "text:code:flags" with e enabled and
// c checked, sub-menus after ">".
namespace {
// Walks the menu depth first, so a sub-menu's entries follow their parent at once: "Stream
// Type:0:e", then "Stream Type>Main Stream:7:ec". Separators are left out, so moving one does not
// fail a test.
void Flatten(const QList<LumGUI::LumMenu::Entry_t>& list, const QString& strPrefix,
             QStringList& listOut)
{
    for (const LumGUI::LumMenu::Entry_t& e : list) {
        if (e.bSeparator)
            continue;
        // An entry without a code of its own, like the parent of a sub-menu, reads as 0.
        listOut << QStringLiteral("%1%2:%3:%4%5")
                       .arg(strPrefix, e.strText)
                       .arg(e.varData.toInt())
                       .arg(e.bEnabled ? "e" : "")
                       .arg(e.bChecked ? "c" : "");
        Flatten(e.listSub, strPrefix + e.strText + QStringLiteral(">"), listOut);
    }
}

// The eleven scale entries carry codes 9 to 19. The index of a text is also the grid's scale
// number, so scale 3 checks "4:3", whose code is 12.
QStringList ScaleEntries(int iChecked)
{
    const QStringList listTexts{"Original Scale", "Full", "1:1",  "4:3", "3:4", "5:4", "4:5",
                                "16:9",           "9:16", "64:9", "9:64"};
    QStringList list;
    for (int i = 0; i < listTexts.size(); ++i)
        list << QStringLiteral("Scale Type>%1:%2:e%3")
                    .arg(listTexts.at(i))
                    .arg(9 + i)
                    .arg(i == iChecked ? "c" : "");
    return list;
}
} // namespace

void TestVideoArea::menuByWindowState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("entries");
    // With no window selected no menu is run at all, which the test tells apart from an empty menu
    // by counting runs.
    QTest::newRow("none selected") << "none" << QStringList();
    // Entries that need a picture are greyed but stay in place, while stream and scale can be
    // chosen beforehand and are enabled.
    QTest::newRow("empty window") << "empty"
                                  << (QStringList{"Close Video:1:", "Close All Video:2:",
                                                  "Capture:3:", "Start Record:5:", "Stream Type:0:",
                                                  "Stream Type>Main Stream:7:ec",
                                                  "Stream Type>Assist Stream:8:e", "Scale Type:0:e"}
                                      << ScaleEntries(0) << "Full Screen:20:e");
    QTest::newRow("playing, 4:3") << "playing"
                                  << (QStringList{"Close Video:1:e", "Close All Video:2:e",
                                                  "Capture:3:e", "Start Record:5:e",
                                                  "Stream Type:0:e", "Stream Type>Main Stream:7:ec",
                                                  "Stream Type>Assist Stream:8:e", "Scale Type:0:e"}
                                      << ScaleEntries(3) << "Full Screen:20:e");
    // The record entry keeps code 5 and changes only its text, so the same action both starts and
    // stops.
    QTest::newRow("recording") << "recording"
                               << (QStringList{"Close Video:1:e", "Close All Video:2:e",
                                               "Capture:3:e", "Stop Record:5:e", "Stream Type:0:e",
                                               "Stream Type>Main Stream:7:ec",
                                               "Stream Type>Assist Stream:8:e", "Scale Type:0:e"}
                                   << ScaleEntries(1) << "Full Screen:20:e");
    QTest::newRow("e-map") << "emap"
                           << QStringList{"Close Video:1:e", "Close All Video:2:e",
                                          "Open All Channels:0:e", "TV Wall:0:e",
                                          "Full Screen:20:e"};
    // Against the row before: with a task view the channels entry offers closing instead of
    // opening, and with a TV wall its own entry is gone.
    QTest::newRow("e-map with task view and TV wall")
        << "emap-task"
        << QStringList{"Close Video:1:e", "Close All Video:2:e", "Close All Channels:0:e",
                       "Full Screen:20:e"};
    QTest::newRow("full screen") << "fullscreen"
                                 << (QStringList{"Close Video:1:", "Close All Video:2:",
                                                 "Capture:3:", "Start Record:5:", "Stream Type:0:",
                                                 "Stream Type>Main Stream:7:ec",
                                                 "Stream Type>Assist Stream:8:e", "Scale Type:0:e"}
                                     << ScaleEntries(0) << "Exit Full Screen:20:e");
}

void TestVideoArea::menuByWindowState()
{
    QFETCH(QString, state);
    QFETCH(QStringList, entries);
    Console c;
    Sim::SimMediaServices* pMedia = c.host.Site()->Media();
    c.Grid()->SetSelectWndByIndex(1);
    if (state == "none") {
        c.Grid()->SetSelectWndByIndex(-1);
    } else if (state == "playing" || state == "recording") {
        c.page.OpenVideoInWnd("3$1$0$1", 1);
        // Scale 3 is 4:3, so the check mark has to move from the default; the recording state
        // replaces it with 1, full.
        c.Grid()->SwitchWndScale(1, 3, 0, 0);
        if (state == "recording") {
            c.Grid()->SwitchWndScale(1, 1, 0, 0);
            c.page.ToggleLocalRecord(1);
            QTRY_COMPARE(pMedia->record.OpenRecordCount(), 1);
        }
    } else if (state.startsWith("emap")) {
        c.page.OpenEmapInWnd(1, 1);
        Play_Wnd_Info stuInfo;
        QCOMPARE(c.Grid()->GetWndInfo(1, stuInfo), 0);
        QVERIFY(stuInfo.pEmapView);
        if (state == "emap-task") {
            // The parent is the map view, which deletes both widgets along with itself. The state
            // rests on the pointers being set, so empty widgets are enough.
            stuInfo.pEmapView->m_pTaskView = new QWidget(stuInfo.pEmapView);
            stuInfo.pEmapView->m_pTvWall = new QWidget(stuInfo.pEmapView);
        }
        bool bOpen = false;
        bool bClose = false;
        stuInfo.pEmapView->checkAction(bOpen, bClose);
        // The map's doors decide these two.
        if (bOpen)
            entries.insert(entries.size() - 1, QStringLiteral("Open All Door:0:e"));
        if (bClose)
            entries.insert(entries.size() - 1, QStringLiteral("Close All Door:0:e"));
        // At least one must be offered, or this row would not test the door entries at all.
        QVERIFY(bOpen || bClose);
    } else if (state == "fullscreen") {
        c.page.OnFullScreen();
    }
    int iRuns = 0;
    QStringList listSeen;
    // Runs in place of the menu's own loop. Returning null is like closing the menu without a
    // choice, so no action follows.
    LumGUI::LumMenu::SetExecHook([&](LumGUI::LumMenu* pMenu, const QPoint&) -> QAction* {
        ++iRuns;
        Flatten(LumGUI::LumMenu::Entries(pMenu), QString(), listSeen);
        return nullptr;
    });
    c.page.OnPopupMenu(1);
    QCOMPARE(iRuns, entries.isEmpty() ? 0 : 1);
    QCOMPARE(listSeen, entries);
    // Brings the grid back into the page before the Console goes, since in full screen it is a
    // window of its own.
    if (state == "fullscreen")
        c.page.OnFullScreen();
}

void TestVideoArea::menuIcons_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<bool>("recording");
    // The frames are x offsets into the icon strips: 0 for the dark skin, 48 for the light one. A
    // running recording uses the frame at 64 in both skins, and for the record entry only.
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("recordFrame");
    QTest::newRow("dark") << "theme1" << false << 0 << 0;
    QTest::newRow("light") << "themeWhite" << false << 48 << 48;
    QTest::newRow("dark, recording") << "theme1" << true << 0 << 64;
    QTest::newRow("light, recording") << "themeWhite" << true << 48 << 64;
}

void TestVideoArea::menuIcons()
{
    QFETCH(QString, skin);
    QFETCH(bool, recording);
    QFETCH(int, frame);
    QFETCH(int, recordFrame);
    // Set before the page is built, so whatever reads the skin at start already sees the right
    // one.
    LumGUI::SetSkinVersion(skin);
    Console c;
    c.page.OpenVideoInWnd("3$1$0$1", 0);
    if (recording) {
        c.page.ToggleLocalRecord(0);
        QTRY_COMPARE(c.host.Site()->Media()->record.OpenRecordCount(), 1);
    }
    // The strips have faint edges: an icon went through QPixmap and QIcon, the frame read here
    // did not, so the two are compared within one rounding step (PictureCompare.h).
    const auto frameOf = [](const char* szFile, int iX) {
        // The strips of the theme1 folder serve both skins. The path is relative, so the test has
        // to run from the directory that holds Skin.
        return QImage(QStringLiteral("./Skin/theme1/real/window/") + QLatin1String(szFile))
            .copy(iX, 0, 16, 16);
    };
    QMap<int, QImage> mapIcons;
    LumGUI::LumMenu::SetExecHook([&](LumGUI::LumMenu* pMenu, const QPoint&) -> QAction* {
        // The icons are copied out as images while the menu still exists; its actions need not
        // outlive the hook.
        for (int iCode : {1, 2, 3, 5})
            if (QAction* pAction = LumGUI::LumMenu::FindAction(pMenu, iCode))
                mapIcons[iCode] = pAction->icon().pixmap(16, 16).toImage();
        return nullptr;
    });
    c.page.ShowWndContextMenu();
    // A strip that was not found would give a null image; this stops the test there with a clear
    // cause.
    QVERIFY(!frameOf("close.png", frame).isNull());
    struct Expected_t
    {
        int iCode;
        const char* szFile;
        int iX;
    };
    for (const Expected_t& stu : {Expected_t{1, "close.png", frame},
                                  {2, "close.png", frame},
                                  {3, "capture.png", frame},
                                  {5, "record.png", recordFrame}}) {
        // An entry missing from the menu yields a null image here, so the message below names the
        // entry code.
        const QString strWhy =
            PictureCompare::Difference(mapIcons.value(stu.iCode), frameOf(stu.szFile, stu.iX));
        QVERIFY2(strWhy.isEmpty(),
                 qPrintable(QStringLiteral("entry %1: ").arg(stu.iCode) + strWhy));
    }
    // The other frame of the strip differs by more than rounding.
    QVERIFY(!PictureCompare::Difference(mapIcons.value(5),
                                        frameOf("record.png", recordFrame == 64 ? frame : 64))
                 .isEmpty());
}

void TestVideoArea::dispatcher_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("0 nothing") << 0 << QStringList();
    QTest::newRow("1 close video") << 1 << QStringList{"CloseVideoByWnd(1,true)"};
    // No entry carries code 4, so the hook finds nothing to choose and the grid is left alone; the
    // same goes for 21.
    QTest::newRow("4 nothing") << 4 << QStringList();
    QTest::newRow("7 main stream") << 7 << QStringList{"ExchangeStreamType(1,1,true)"};
    QTest::newRow("8 assist stream") << 8 << QStringList{"ExchangeStreamType(1,2,true)"};
    // Own size is scale 0 and passes the video's size along. The other scales pass 0,0, and their
    // number is the code minus 9, so 19 gives scale 10.
    QTest::newRow("9 own size") << 9 << QStringList{"SwitchWndScale(1,0,1920,1080)"};
    QTest::newRow("10 full") << 10 << QStringList{"SwitchWndScale(1,1,0,0)"};
    QTest::newRow("19 9:64") << 19 << QStringList{"SwitchWndScale(1,10,0,0)"};
    QTest::newRow("20 full screen") << 20 << QStringList{"InitShortCut()"};
    QTest::newRow("21 nothing") << 21 << QStringList();
}

void TestVideoArea::dispatcher()
{
    QFETCH(int, code);
    QFETCH(QStringList, calls);
    Console c;
    c.page.OpenVideoInWnd("3$1$0$1", 1);
    c.Grid()->SetSelectWndByIndex(1);
    c.Grid()->ClearCalls();
    // The menu hands the chosen entry's code over.
    LumGUI::LumMenu::SetExecHook([code](LumGUI::LumMenu* pMenu, const QPoint&) -> QAction* {
        // A greyed entry cannot be chosen by a user, so it counts as no choice here too.
        QAction* pAction = LumGUI::LumMenu::FindAction(pMenu, code);
        return pAction && pAction->isEnabled() ? pAction : nullptr;
    });
    c.page.ShowWndContextMenu();
    QCOMPARE(c.Grid()->Calls(), calls);
    // Of these codes, closing the video is the one that also takes it out of the book.
    QCOMPARE(c.BookEntries().isEmpty(), code == 1);
    if (code == 20)
        c.page.OnFullScreen();
}

void TestVideoArea::assistStreamEndsRecording()
{
    Console c;
    Sim::SimMediaServices* pMedia = c.host.Site()->Media();
    c.page.OpenVideoInWnd("3$1$0$1", 1);
    c.page.ToggleLocalRecord(1);
    QTRY_COMPARE(pMedia->record.OpenRecordCount(), 1);
    QSignalSpy spy(&c.page, SIGNAL(sgnNotification(QString, QString, int)));
    c.Grid()->ClearCalls();
    // Code 8 changes window 1 to the assist stream, which must first end the recording of the main
    // one.
    c.page.OnVideoWndMenuAction(1, 8);
    QCOMPARE(pMedia->record.OpenRecordCount(), 0);
    QCOMPARE(pMedia->realStream.OpenStreamCount(), 0);
    // The exchange has to be the last call, after those that wind up the recording.
    QCOMPARE(c.Grid()->Calls().last(), QStringLiteral("ExchangeStreamType(1,2,true)"));
    // The grid's record mark is cleared as well, so the window does not go on looking as if it
    // recorded.
    QCOMPARE(c.Grid()->LocalRecState(1), 0);
}

void TestVideoArea::closeAll_data()
{
    QTest::addColumn<int>("answer");
    // The values are the button codes the message box returns.
    QTest::newRow("OK") << 0x400;
    QTest::newRow("Cancel") << 0x400000;
}

void TestVideoArea::closeAll()
{
    QFETCH(int, answer);
    Console c;
    Sim::SimMediaServices* pMedia = c.host.Site()->Media();
    for (int w = 0; w < 6; ++w)
        c.page.OpenVideoInWnd("3$1$0$1", w);
    c.page.GetSliceBar()->ClickPage(1);
    // Window 0 on page 1 records, so the test also shows that closing reaches a recording that is
    // not on the first page.
    c.page.ToggleLocalRecord(0);
    QTRY_COMPARE(pMedia->record.OpenRecordCount(), 1);
    const QStringList listBook = c.BookEntries();
    QStringList listAsked;
    LumGUI::LumMessageBox::SetAnswerHook([&](const QString&, const QString& strText, int iButtons) {
        // The buttons are written in hexadecimal, so the text compared below covers both the
        // question and the buttons offered.
        listAsked << QStringLiteral("%1 %2").arg(strText).arg(iButtons, 0, 16);
        return answer;
    });
    c.page.OnVideoWndMenuAction(0, 2);
    QCOMPARE(listAsked, QStringList{"Are you sure to close all video windows? 2400"});
    // Anything but OK must leave all of it as it was: book, page, recording and the bar.
    if (answer != 0x400) {
        QCOMPARE(c.BookEntries(), listBook);
        QCOMPARE(c.page.CurrentWndPage(), 1);
        QCOMPARE(pMedia->record.OpenRecordCount(), 1);
        QCOMPARE(c.page.GetSliceBar()->PageCount(), 2);
        return;
    }
    QVERIFY(c.BookEntries().isEmpty());
    QCOMPARE(c.page.CurrentWndPage(), 0);
    QCOMPARE(pMedia->record.OpenRecordCount(), 0);
    QVERIFY(!c.Grid()->CheckHaseVideoAllWnd());
    // An empty book still counts as one page.
    QCOMPARE(c.page.GetSliceBar()->PageCount(), 1);
}

void TestVideoArea::toolBar_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("calls");
    // Here the page's slot is called directly and the window's zoom is off, so the calls carry 0
    // where the grid's button, which switches zoom on first, leads to 1.
    QTest::newRow("4 zoom, the window's zoom off")
        << 4 << QStringList{"SetIVSShowEnable(1,0)",
                            "SetWndInfoMapByhWndIndex(1)",
                            "SetPaintRegionEnable_NOPTZ(1,true)",
                            "setDrawLineZoom(1,true)",
                            "SetIVSShowEnable(1,0)",
                            "UpdateLocalRecState(1,17)"};
    QTest::newRow("5 instant replay") << 5 << QStringList{"OpenInstantReplay(1,true)"};
    QTest::newRow("6 close") << 6 << QStringList{"CloseVideoByWnd(1,true)"};
    QTest::newRow("42 e-map parent") << 42 << QStringList{"MapGotoParent(1)"};
    // A button number the page does not handle causes no call.
    QTest::newRow("7 nothing") << 7 << QStringList();
}

void TestVideoArea::toolBar()
{
    QFETCH(int, button);
    QFETCH(QStringList, calls);
    Console c;
    c.page.OpenVideoInWnd("3$1$0$1", 1);
    c.Grid()->SetSelectWndByIndex(1);
    c.Grid()->ClearCalls();
    // The grid is the context object and lives in this thread, so the call is made at once and its
    // effects are there for the next line.
    QMetaObject::invokeMethod(c.Grid(), [&] { c.page.OnBtnClicked(1, button, c.Grid()); });
    QCOMPARE(c.Grid()->Calls(), calls);
    // The tool bar's close keeps the window's video for its page.
    QCOMPARE(c.BookEntries(), QStringList{"1:3$1$0$1:-1"});
}

void TestVideoArea::exchangeAndZoom()
{
    Console c;
    Sim::SimMediaServices* pMedia = c.host.Site()->Media();
    c.page.OpenVideoInWnd("3$1$0$1", 0);
    // Button 0 starts the recording, this time through the grid's tool bar.
    c.Grid()->ClickToolBarButton(0, 0);
    QTRY_COMPARE(pMedia->record.OpenRecordCount(), 1);
    // Kept so that the running stream can be followed from slot to slot.
    const int iStream = c.page.RecordSlot(0).iStreamHandle;
    QVERIFY(iStream >= 0);
    // Window numbers run from 0 to 63. A refused exchange must leave the slots untouched, which
    // the check on slot 0 after it confirms.
    QCOMPARE(c.page.OnWndExchange(0, 64), -1);
    QCOMPARE(c.page.OnWndExchange(-1, 0), -1);
    QCOMPARE(c.page.RecordSlot(0).iStreamHandle, iStream);
    // The recording moves with its picture: slot 3 takes the stream handle and slot 0 becomes
    // free, so a later stop in window 3 ends the right one.
    QCOMPARE(c.Grid()->ExchangeWnd(0, 3), 0);
    QCOMPARE(c.page.RecordSlot(3).iStreamHandle, iStream);
    QCOMPARE(c.page.RecordSlot(0).iStreamHandle, -1);

    // Wheel zoom only with the window's zoom on, and never with an empty rectangle.
    QCOMPARE(c.page.ZoomByMouseWheel(3, 5, 1, 5, 9), -1);
    // Here the top and bottom are equal, the height being 0, where the call before has no width.
    QCOMPARE(c.page.ZoomByMouseWheel(3, 1, 5, 9, 5), -1);
    c.Grid()->SetSelectWndByIndex(3);
    int iDummy = 0;
    c.Grid()->ClearCalls();
    // A null last argument is refused with -1. With a valid one the call returns 0 even while zoom
    // is off, but nothing reaches the grid.
    QCOMPARE(c.page.OnMouseWheel(3, 1, 1, 9, 9, nullptr), -1);
    QCOMPARE(c.page.OnMouseWheel(3, 1, 1, 9, 9, &iDummy), 0);
    QCOMPARE(c.page.OnMouseMove(3, 1, 1, 9, 9), 0);
    QVERIFY(c.Grid()->Calls().isEmpty());
    Play_Wnd_Info stuInfo;
    c.Grid()->GetWndInfo(3, stuInfo);
    stuInfo.bEZoom = 1;
    // GetWndInfo filled a local record, so the changed zoom flag has to be written back before the
    // page can see it.
    c.Grid()->SetWndInfoMapByhWndIndex(3, stuInfo);
    // The write above is itself recorded by the grid and would otherwise head the list compared
    // below.
    c.Grid()->ClearCalls();
    QCOMPARE(c.page.OnMouseWheel(3, 1, 1, 9, 9, &iDummy), 0);
    QCOMPARE(c.page.OnMouseMove(3, 2, 2, 8, 8), 0);
    QCOMPARE(c.Grid()->Calls(), (QStringList{"setDisplayRegionByMouseWheel(3,1,1,9,9,true,1,true)",
                                             "setDisplayRegionByMouseMove(3,2,2,8,8)"}));
}

void TestVideoArea::fullScreenAndEscape()
{
    Console c;
    c.page.show();
    auto* pStack = c.page.findChild<QStackedWidget*>(QStringLiteral("MainControlStackedWidget"));
    c.page.OnShowWindow(true);
    QTRY_VERIFY(c.Grid()->isVisible());
    // Position and size are kept, since leaving full screen has to restore both.
    const QRect rcBefore(c.Grid()->pos(), c.Grid()->size());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Outside full screen Escape must change nothing; treating it as a toggle would enter full
    // screen here.
    emit c.Grid()->sgnKeyPressed(&esc);
    QVERIFY(!c.page.IsFullScreen());
    QCOMPARE(pStack->indexOf(c.Grid()), 1);

    c.page.OnFullScreen();
    QVERIFY(c.page.IsFullScreen());
    QVERIFY(c.Grid()->isWindow());
    // For full screen the grid is taken out of the stack and becomes a top-level window, so the
    // stack no longer knows it.
    QCOMPARE(pStack->indexOf(c.Grid()), -1);
    QVERIFY(c.Grid()->IsShortCutOn());
    // Escape from the play dialog inside the grid as well.
    emit c.Grid()->m_pVideoPlayDlg->sgnKeyPressed(&esc);
    QVERIFY(!c.page.IsFullScreen());
    QVERIFY(!c.Grid()->isWindow());
    QVERIFY(!c.Grid()->IsShortCutOn());
    // It has to return to its old index and not to the end, because the list and window buttons
    // switch the stack by index: 0 is the list, 1 the grid.
    QCOMPARE(pStack->indexOf(c.Grid()), 1);
    QCOMPARE(pStack->currentIndex(), 1);
    QCOMPARE(QRect(c.Grid()->pos(), c.Grid()->size()), rcBefore);
}

void TestVideoArea::listAndView()
{
    Console c;
    c.page.show();
    auto* pStack = c.page.findChild<QStackedWidget*>(QStringLiteral("MainControlStackedWidget"));
    auto* pList = c.page.findChild<QPushButton*>(QStringLiteral("btnList"));
    auto* pView = c.page.findChild<QPushButton*>(QStringLiteral("btnWindow"));
    // The split bar makes sense beside the grid only, so it is shown and hidden along with it.
    QWidget* pSplitBar = c.page.findChild<QWidget*>(QStringLiteral("wgtSplitBar"));
    QCOMPARE(pStack->currentIndex(), 0);
    pView->click();
    QCOMPARE(pStack->currentIndex(), 1);
    QVERIFY(pView->isChecked() && !pList->isChecked());
    // isHidden asks about the widget's own flag, so the result does not depend on whether its
    // parents are on screen yet.
    QVERIFY(!pSplitBar->isHidden());
    pList->click();
    QCOMPARE(pStack->currentIndex(), 0);
    QVERIFY(pList->isChecked() && !pView->isChecked());
    QVERIFY(pSplitBar->isHidden());
    // The slot is called by name, and invokeMethod gives false if no slot has this name and
    // argument type. It must also bring the split bar back, just as the button does.
    QVERIFY(QMetaObject::invokeMethod(&c.page, "OnShowListOrWindow", Q_ARG(int, 1)));
    QCOMPARE(pStack->currentIndex(), 1);
    QVERIFY(!pSplitBar->isHidden());
}

QTEST_MAIN(TestVideoArea)
#include "tst_videoarea.moc"
