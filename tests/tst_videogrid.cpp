// The host's video grid stand-in and its companions, as the console and the pop-up rely on them.

#include "KorvModel/GroupTreeModel.h"
#include "SysCommon/CustomSplit.h"
#include "SysCommon/QCustomSplitDlg.h"
#include "SysCommon/QEmapView.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "SysCommon/QSystem.h"
#include "SysCommon/VideoOpenManager.h"
#include "SysCommon/WndSplitInfo.h"
#include "kest/DStr.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace {

// Records what the grid tells its listener, in order.
class ListenerLog : public IPlayCtrlListener
{
public:
    QStringList listCalls;
    int OnClickWnd(int iWnd) override
    {
        listCalls << QStringLiteral("Click(%1)").arg(iWnd);
        return 0;
    }
    int OnPopupMenu(int iWnd) override
    {
        listCalls << QStringLiteral("Popup(%1)").arg(iWnd);
        return 0;
    }
    int OnBtnClicked(int iWnd, int iBtnID, QRealPlayCtrl*) override
    {
        listCalls << QStringLiteral("Btn(%1,%2)").arg(iWnd).arg(iBtnID);
        return 0;
    }
    int OnAcceptDrop(QByteArray& baData, int iTreeKind) override
    {
        listCalls << QStringLiteral("Drop(%1,%2)").arg(baData.size()).arg(iTreeKind);
        return 0;
    }
    int OnWndExchange(int iSrc, int iDst) override
    {
        listCalls << QStringLiteral("Exchange(%1,%2)").arg(iSrc).arg(iDst);
        return 0;
    }
};

} // namespace

class TestVideoGrid : public QObject
{
    Q_OBJECT

private slots:
    void splitLayouts_data();
    void splitLayouts();
    void splitConfiguration();
    void selectionAndWindowRecords();
    void openCloseAndHandles();
    void operatorActionsReachListener();
    void livePicturesPaintOnSharedClock();
    void dragDataDecoding_data();
    void dragDataDecoding();
    void bookAndPageBar();
    void settingsFileRoundTrip();
    void boundedFormat();
    void splitPopupAndEditor();
};

void TestVideoGrid::splitLayouts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("firstSpan");
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("4") << 4 << 2 << 1;
    QTest::newRow("6 one large") << 6 << 3 << 2;
    QTest::newRow("8 one large") << 8 << 4 << 3;
    QTest::newRow("9") << 9 << 3 << 1;
    QTest::newRow("10") << 10 << 4 << 1;
    QTest::newRow("64") << 64 << 8 << 1;
}

void TestVideoGrid::splitLayouts()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, firstSpan);
    const tagSplitInfo stuInfo = SplitLayout::MakeForCount(count);
    QCOMPARE(stuInfo.iWndCount, count);
    QCOMPARE(stuInfo.iColumns, columns);
    QCOMPARE(stuInfo.stuCells[0].iWidth, firstSpan);
    QVERIFY(SplitLayout::IsValid(stuInfo));
    // No two windows share a cell.
    QSet<int> setCells;
    for (int i = 0; i < count; ++i) {
        const tagSplitCell& c = stuInfo.stuCells[i];
        for (int y = c.iTop; y < c.iTop + c.iHeight; ++y)
            for (int x = c.iLeft; x < c.iLeft + c.iWidth; ++x) {
                QVERIFY(!setCells.contains(y * 64 + x));
                setCells.insert(y * 64 + x);
            }
    }
    QRealPlayCtrl grid;
    grid.resize(640, 480);
    grid.SplitVideoClient(count);
    QCOMPARE(grid.GetSmartWndSplitNum(), count);
    tagSplitInfo stuRead;
    QCOMPARE(grid.GetWndSplitInfo(&stuRead), 0);
    QCOMPARE(stuRead.iWndCount, count);
}

void TestVideoGrid::splitConfiguration()
{
    WndSplitInfo info;
    QCOMPARE(reinterpret_cast<const char*>(&info.m_stuNormalSplit[0]) -
                 reinterpret_cast<const char*>(&info.m_iHead[0]),
             ptrdiff_t(12));
    QCOMPARE(reinterpret_cast<const char*>(&info.m_stuCustomSplit[0]) -
                 reinterpret_cast<const char*>(&info.m_iHead[0]),
             ptrdiff_t(18588));
    for (int i = 0; i < WndSplitInfo::k_iLayouts; ++i) {
        QVERIFY(SplitLayout::IsValid(info.m_stuNormalSplit[i]));
        QCOMPARE(info.m_stuNormalSplit[i].iWndCount, WndSplitInfo::StandardCount(i));
        QVERIFY(SplitLayout::IsValid(info.m_stuCustomSplit[i]));
    }
    // The indices the console maps window counts to hold those counts.
    const QVector<QPair<int, int>> vecMap{{1, 4},  {2, 6},  {3, 8},   {4, 9}, {6, 16},
                                          {8, 25}, {9, 36}, {11, 64}, {0, 1}};
    for (const auto& pair : vecMap)
        QCOMPARE(info.m_stuNormalSplit[pair.first].iWndCount, pair.second);

    QRealPlayCtrl grid;
    grid.SplitVideoClient(9);
    grid.OpenVideo(1, "1$1$0$1", 1, 8, true, false, true, -1, -1);
    QCOMPARE(grid.SetWndSplitInfo(&info.m_stuNormalSplit[1]), 0);
    // Windows beyond the new split are closed.
    Play_Wnd_Info stuInfo;
    QCOMPARE(grid.GetWndInfoByIndex(8, &stuInfo), 0);
    QCOMPARE(stuInfo.iPlayState, 0);
    // A record it cannot show is refused and the split stays.
    tagSplitInfo stuBad;
    QCOMPARE(grid.SetWndSplitInfo(&stuBad), -1);
    QCOMPARE(grid.SetWndSplitInfo(nullptr), -1);
    QCOMPARE(grid.GetSmartWndSplitNum(), 4);
}

void TestVideoGrid::selectionAndWindowRecords()
{
    QRealPlayCtrl grid;
    grid.SplitVideoClient(4);
    int iWnd = 7;
    uint64_t uHandle = 0;
    QCOMPARE(grid.GetPlayCtrlSelWnd(iWnd, uHandle), 0);
    QCOMPARE(iWnd, 0);
    grid.SetSelectWndByIndex(-1);
    QCOMPARE(grid.GetPlayCtrlSelWnd(iWnd, uHandle), -1);
    QCOMPARE(iWnd, -1);
    Play_Wnd_Info stuInfo;
    QCOMPARE(grid.GetSelectedWndInfo(&stuInfo), -1);
    QVideoWindow::Video_Scale_e eScale = QVideoWindow::SCALE_9_64;
    QCOMPARE(grid.GetSelectedWndScale(eScale), -1);
    QCOMPARE(eScale, QVideoWindow::SCALE_9_64);
    // Windows of the split and all 64 by index.
    QCOMPARE(grid.GetWndInfo(3, &stuInfo), 0);
    QCOMPARE(grid.GetWndInfo(4, &stuInfo), -1);
    QCOMPARE(grid.GetWndInfoByIndex(63, &stuInfo), 0);
    QCOMPARE(stuInfo.iWndIndex, 63);
    QCOMPARE(grid.GetWndInfoByIndex(64, &stuInfo), -1);
    // A split that drops the selected window selects none.
    grid.SetSelectWndByIndex(3);
    grid.SplitVideoClient(1);
    QCOMPARE(grid.GetPlayCtrlSelWnd(iWnd, uHandle), -1);
}

void TestVideoGrid::openCloseAndHandles()
{
    QRealPlayCtrl grid;
    grid.resize(400, 300);
    grid.show();
    grid.SplitVideoClient(4);
    QCOMPARE(grid.OpenVideo(1, "12$1$0$2", 2, 1, true, false, true, -1, -1), 0);
    QCOMPARE(grid.OpenVideo(1, "12$1$0$2", 1, 4, true, false, true, -1, -1), -1);
    QCOMPARE(grid.OpenVideo(1, "", 1, 0, true, false, true, -1, -1), -1);
    Play_Wnd_Info stuInfo;
    QCOMPARE(grid.GetWndInfo(1, &stuInfo), 0);
    QCOMPARE(stuInfo.iPlayState, 1);
    QCOMPARE(stuInfo.strChannelID, std::string("12$1$0$2"));
    QCOMPARE(stuInfo.iStreamType, 2);
    QVERIFY(stuInfo.iPlayPort > 0);
    // The handle names the window's own widget.
    QCOMPARE(QWidget::find(static_cast<WId>(stuInfo.hWnd)), grid.WindowWidget(1));
    QVERIFY(grid.CheckHaseVideoAllWnd());

    QCOMPARE(grid.ExchangeStreamType(1, 1, true), 0);
    QCOMPARE(grid.SwitchWndScale(1, QVideoWindow::SCALE_16_9, 0, 0), 0);
    grid.SetSelectWndByIndex(1);
    QVideoWindow::Video_Scale_e eScale = QVideoWindow::SCALE_FULL;
    QCOMPARE(grid.GetSelectedWndScale(eScale), 0);
    QCOMPARE(eScale, QVideoWindow::SCALE_16_9);
    QCOMPARE(grid.OpenAudioByIndex(1, 1, 1, false), 0);
    QCOMPARE(grid.OpenSoundTalk(1, true, true, false), 0);
    grid.UpdateLocalRecState(1, 1);
    QCOMPARE(grid.GetWndInfo(1, &stuInfo), 0);
    QCOMPARE(stuInfo.bAudio2, 1);
    QCOMPARE(stuInfo.bTalk, 1);
    QCOMPARE(stuInfo.bLocalRecord, 1);

    QCOMPARE(grid.OpenEmap(QStringLiteral("77"), 2, true), 0);
    QCOMPARE(grid.GetWndInfo(2, &stuInfo), 0);
    QCOMPARE(stuInfo.iPlayState, 4);
    QVERIFY(stuInfo.pEmapView);
    QCOMPARE(stuInfo.pEmapView->MapID(), int64_t(77));
    QPointer<QEmapView> pView = stuInfo.pEmapView;
    QCOMPARE(grid.OpenEmap(QStringLiteral("x"), 2, true), -1);

    grid.CloseVideoByWnd(1, true);
    QCOMPARE(grid.GetWndInfo(1, &stuInfo), 0);
    QCOMPARE(stuInfo.iPlayState, 0);
    QCOMPARE(stuInfo.bLocalRecord, 0);
    grid.CloseAllWnd();
    QVERIFY(pView.isNull());
    QVERIFY(!grid.CheckHaseVideoAllWnd());
    QCOMPARE(grid.Calls().first(), QString("SplitVideoClient(4)"));
    QVERIFY(grid.Calls().contains("OpenVideo(1,12$1$0$2,2,1,true,false,true,-1,-1)"));
    QCOMPARE(grid.Calls().last(), QString("CloseAllWnd()"));
}

void TestVideoGrid::operatorActionsReachListener()
{
    QRealPlayCtrl grid;
    ListenerLog log;
    grid.SetListener(&log);
    grid.SplitVideoClient(4);
    grid.OpenVideo(1, "5$1$0$1", 1, 0, true, false, true, -1, -1);
    grid.OpenEmap(9LL, 1, true);
    grid.ClickWnd(2);
    grid.RightClickWnd(3);
    grid.ClickToolBarButton(0, 4);
    // A button the window's tool bar does not have (an empty window's) does nothing.
    grid.ClickToolBarButton(2, 0);
    grid.ClickToolBarButton(1, 42);
    // Drops only while accepted.
    const QByteArray baData(24, 'x');
    QCOMPARE(grid.DropOnWnd(2, baData, 1), -1);
    grid.m_bAcceptDrop = true;
    QCOMPARE(grid.DropOnWnd(2, baData, 2), 0);
    QCOMPARE(grid.ExchangeWnd(0, 3), 0);
    QCOMPARE(grid.ExchangeWnd(0, 4), -1);
    QCOMPARE(log.listCalls, QStringList({"Click(2)", "Popup(3)", "Btn(0,4)", "Btn(1,42)",
                                         "Drop(24,2)", "Exchange(0,3)"}));
    Play_Wnd_Info stuInfo;
    grid.GetWndInfo(3, &stuInfo);
    QCOMPARE(stuInfo.strChannelID, std::string("5$1$0$1"));
    QCOMPARE(stuInfo.iWndIndex, 3);
    // The zoom button switched the window's zoom before the listener heard of it.
    QCOMPARE(stuInfo.bEZoom, 1);
    grid.GetWndInfo(0, &stuInfo);
    QCOMPARE(stuInfo.iPlayState, 0);
    int iSelected = -1;
    uint64_t uHandle = 0;
    QCOMPARE(grid.GetPlayCtrlSelWnd(iSelected, uHandle), 0);
    // The drop selected the window it fell on.
    QCOMPARE(iSelected, 2);
}

void TestVideoGrid::livePicturesPaintOnSharedClock()
{
    QRealPlayCtrl gridA;
    QRealPlayCtrl gridB;
    for (QRealPlayCtrl* pGrid : {&gridA, &gridB}) {
        pGrid->resize(320, 240);
        pGrid->SplitVideoClient(4);
        pGrid->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&gridA));
    gridA.OpenVideo(1, "1$1$0$1", 1, 0, true, false, true, -1, -1);
    gridB.OpenVideo(1, "2$1$0$1", 1, 3, true, false, true, -1, -1);
    const quint64 iStart = QRealPlayCtrl::CurrentFrame();
    QTRY_VERIFY(gridA.FramesPainted(0) > 2 && gridB.FramesPainted(3) > 2);
    QVERIFY(QRealPlayCtrl::CurrentFrame() > iStart);
    // Empty windows and hidden grids paint no frames.
    QCOMPARE(gridA.FramesPainted(1), 0);
    gridB.hide();
    const int iHidden = gridB.FramesPainted(3);
    QTRY_VERIFY(gridA.FramesPainted(0) > 8);
    QCOMPARE(gridB.FramesPainted(3), iHidden);
}

void TestVideoGrid::dragDataDecoding_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    KorvModel::GroupTreeModel::tagMimeData stuData;
    stuData.iNodeID = (int64_t(1) << 40) + 3;
    stuData.iNodeType = 2;
    const QByteArray baGood = KorvModel::GroupTreeModel::MakeMimeData(stuData);
    QTest::newRow("whole") << baGood << true;
    QTest::newRow("longer") << (baGood + QByteArray(100, '\0')) << true;
    QTest::newRow("truncated") << baGood.left(23) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QByteArray baMagic = baGood;
    baMagic[0] = 'Z';
    QTest::newRow("other format") << baMagic << false;
    QByteArray baVersion = baGood;
    baVersion[4] = 2;
    QTest::newRow("other version") << baVersion << false;
}

void TestVideoGrid::dragDataDecoding()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    KorvModel::GroupTreeModel::tagMimeData stuOut;
    stuOut.iNodeID = -5;
    QCOMPARE(KorvModel::GroupTreeModel::ParserMimeData(data, stuOut), ok);
    if (ok) {
        QCOMPARE(stuOut.iNodeID, (int64_t(1) << 40) + 3);
        QCOMPARE(stuOut.iNodeType, 2);
        // Byte offsets the console reads.
        int64_t iID = 0;
        std::memcpy(&iID, data.constData() + 8, 8);
        QCOMPARE(iID, stuOut.iNodeID);
    } else {
        QCOMPARE(stuOut.iNodeID, int64_t(-5));
    }
}

void TestVideoGrid::bookAndPageBar()
{
    VideoOpenManager book;
    QCOMPARE(book.GetToOpenWndCount(), 0);
    QCOMPARE(book.AddOpenVideoInfo(-1, "x", -1), -1);
    QCOMPARE(book.AddOpenVideoInfo(9, "1$1$0$1", -1), 0);
    QCOMPARE(book.AddOpenVideoInfo(2, "7", -2), 0);
    QCOMPARE(book.GetToOpenWndCount(), 10);
    RealChnlInfo stuInfo;
    QCOMPARE(book.GetOpenVideoInfo(2, stuInfo), 0);
    QCOMPARE(stuInfo.iStreamType, -2);
    QCOMPARE(book.GetOpenVideoInfo(3, stuInfo), -1);
    QVERIFY(stuInfo.strChannelID.empty());
    book.RemoveOpenVideoInfo(9);
    QCOMPARE(book.GetToOpenWndCount(), 3);

    QSliceBar bar;
    QSignalSpy spy(&bar, &QSliceBar::sgnSliceCurrentWndPage);
    bar.SetCurrentBtnNum(4, 10);
    QCOMPARE(bar.PageCount(), 3);
    bar.SetCurrentBtnNum(0, 10);
    QCOMPARE(bar.PageCount(), 1);
    bar.SetCurrentBtnNum(4, 9);
    bar.findChild<QPushButton*>("btnPage2")->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(bar.CurrentPage(), 2);
    // Fewer pages bring the current one back in range, silently.
    bar.SetCurrentBtnNum(4, 4);
    QCOMPARE(bar.CurrentPage(), 0);
    QCOMPARE(spy.count(), 1);
}

void TestVideoGrid::settingsFileRoundTrip()
{
    QTemporaryDir dir;
    QSystem* pSystem = QSystem::GetInstance();
    const QString strFile = dir.filePath(QStringLiteral("sub/ACSConfig.ini"));
    pSystem->SetConfigFile(strFile);
    pSystem->iLikeSplit2 = 104;
    pSystem->iTreeOpenScale = 0;
    QVERIFY(pSystem->WriteACSConfig());
    QSettings settings(strFile, QSettings::IniFormat);
    QCOMPARE(settings.value("ACS/LikeSplit2").toInt(), 104);
    QCOMPARE(settings.value("ACS/TreeOpenScale").toInt(), 0);
    pSystem->iLikeSplit2 = 2;
    pSystem->iTreeOpenScale = 1;
    QVERIFY(pSystem->ReadACSConfig());
    QCOMPARE(pSystem->iLikeSplit2, 104);
    QCOMPARE(pSystem->iTreeOpenScale, 0);
    pSystem->iLikeSplit2 = 2;
    pSystem->iTreeOpenScale = 1;
    pSystem->SetConfigFile(QString());
}

void TestVideoGrid::boundedFormat()
{
    char szBuffer[64];
    QCOMPARE(kest::DStr::sprintf_x(szBuffer, sizeof(szBuffer), "%lld$1$0$0",
                                   static_cast<long long>(4294967301LL)),
             16);
    QCOMPARE(QByteArray(szBuffer), QByteArray("4294967301$1$0$0"));
    char szSmall[5];
    QCOMPARE(kest::DStr::sprintf_x(szSmall, sizeof(szSmall), "%d", 123456), -1);
    QCOMPARE(QByteArray(szSmall), QByteArray("1234"));
}

void TestVideoGrid::splitPopupAndEditor()
{
    CustomSplit popup;
    QSignalSpy spyNormal(&popup, &CustomSplit::SignalNormalSplit);
    QSignalSpy spyCustom(&popup, &CustomSplit::SignalCustomSplit);
    QSignalSpy spyLike(&popup, &CustomSplit::SignalLikeSplit);
    QSignalSpy spyEdit(&popup, &CustomSplit::SignalEditSplit);
    popup.findChild<QPushButton*>("btnNormal4")->click();
    popup.findChild<QPushButton*>("btnCustom104")->click();
    popup.findChild<QPushButton*>("btnEdit")->click();
    QCOMPARE(spyNormal.at(0).at(0).toInt(), 9);
    QCOMPARE(spyCustom.at(0).at(0).toInt(), 104);
    QCOMPARE(spyLike.count(), 2);
    QCOMPARE(spyLike.at(0).at(0).toInt(), 4);
    QCOMPARE(spyLike.at(0).at(1).toInt(), 9);
    QCOMPARE(spyLike.at(1).at(0).toInt(), 104);
    QCOMPARE(spyEdit.count(), 1);
    QCOMPARE(popup.GetSelectIndex(), 104);
    QCOMPARE(CustomSplit::GetLikeSplitNum(8), 64);
    QCOMPARE(CustomSplit::GetLikeSplitNum(-3), 4);

    WndSplitInfo info;
    QCustomSplitDlg dlg(&info);
    QSignalSpy spyOk(&dlg, &QCustomSplitDlg::sgnOnOK);
    QSignalSpy spyDlgCustom(&dlg, &QCustomSplitDlg::sgnOnCustomSplit);
    dlg.OnSplit_16();
    QCOMPARE(dlg.EditIndex(), 106);
    dlg.SetEditIndex(110);
    dlg.OnOK();
    QCOMPARE(info.m_stuCustomSplit[10].iWndCount, 16);
    QCOMPARE(spyDlgCustom.at(0).at(0).toInt(), 110);
    QCOMPARE(spyOk.at(0).at(0).toInt(), 110);
}

QTEST_MAIN(TestVideoGrid)
#include "tst_videogrid.moc"
