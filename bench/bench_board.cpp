// The door board against plain Qt doing the same work directly, each in its own shown
// 1600 x 1000 view:
//  board_build     show 10,000 doors (2,500 devices x 4) on an empty board until laid out and
//                  painted, against adding the same items to a scene and placing them in one pass;
//  board_memory    bytes held per shown tile after that build (heap in use before and after);
//  board_state     door-state updates in bursts of 500, painted after each burst, per 1000
//                  updates, against setting the state of a known item and updating it;
//  board_state_scaling  updates of the same 1,000 doors on a board of 10,000 against one of
//                  1,000;
//  board_relayout  a width change at 10,000 doors against one placement pass;
//  board_paint     one full viewport painted, then a scroll pass from top to bottom.
//
// Both sides are built first and then measured in turns, the side going first swapped every
// pair, after one unmeasured run each; figures are medians. A second line gives the range of
// the pairs' ratios.
//
// --short (or PELMORA_BENCH_SHORT=1) runs everything once on a small site, so that a broken
// benchmark shows in CI; its figures mean nothing. --only NAME runs one line, for profiling.
#include "BenchUtil.h"

#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuard.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "shell/HostManagers.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bench::Figure_t;
using Bench::FigureOf;
using Bench::HeapBytes;
using Bench::Interleave;
using Bench::IsShortMode;
using Bench::Median;
using Bench::Print;

const int k_iViewWidth = 1600;
const int k_iViewHeight = 1000;
const int k_iDoorsPerDevice = 4;

struct BenchSize_t
{
    int nDevices = 2500;     // the big board
    int nSmallDevices = 250; // the board of the scaling line
    int nUpdates = 20000;
    int iBurst = 500;
    int nRuns = 9;
};

BenchSize_t ShortSize()
{
    BenchSize_t stuSize;
    stuSize.nDevices = 40;
    stuSize.nSmallDevices = 10;
    stuSize.nUpdates = 200;
    stuSize.iBurst = 50;
    stuSize.nRuns = 1;
    return stuSize;
}

void Settle()
{
    // Two rounds: the scene posts its update, the view then posts its paint.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Paints the whole viewport once, then scrolls from top to bottom a quarter viewport at a
// time, painting what each step exposes.
double PaintPass(QGraphicsView* pView)
{
    QScrollBar* pBar = pView->verticalScrollBar();
    pBar->setValue(0);
    Settle();
    QElapsedTimer timer;
    timer.start();
    pView->viewport()->repaint();
    const int iStep = std::max(1, pView->viewport()->height() / 4);
    for (int iPos = iStep; iPos <= pBar->maximum() + iStep - 1; iPos += iStep) {
        pBar->setValue(std::min(iPos, pBar->maximum()));
        QCoreApplication::processEvents();
    }
    const double dMs = timer.nsecsElapsed() / 1e6;
    pBar->setValue(0);
    Settle();
    return dMs;
}

// The plain-Qt tile: a widget painting a pixmap, a text item and four pixmap children.
class BaselineTile : public QGraphicsWidget
{
public:
    BaselineTile(const QPixmap& pixState, const QPixmap& pixButton, const QString& strName)
        : m_pixState(pixState)
    {
        auto* pText = new QGraphicsTextItem(this);
        pText->setPlainText(strName);
        pText->setPos(90, 10);
        pText->setTextWidth(90);
        for (int i = 0; i < 4; ++i) {
            auto* pButton = new QGraphicsPixmapItem(pixButton, this);
            pButton->setPos(90 + 30 * i, 65);
            pButton->setVisible(i < 2);
        }
    }

    void paint(QPainter* pPainter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        pPainter->fillRect(QRect(0, 0, 180, 100), QColor(42, 46, 51));
        pPainter->drawPixmap(QRect(0, 5, 90, 90), m_pixState);
    }

    int m_iState = 3;

private:
    QPixmap m_pixState;
};

class Baseline
{
public:
    explicit Baseline(int nTiles) : m_nTiles(nTiles)
    {
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.setScene(&m_scene);
        m_view.resize(k_iViewWidth, k_iViewHeight);
        m_view.show();
        Settle();
        m_pixState = QPixmap(QStringLiteral("./Skin/theme1/ACS/door_monitor.png"));
        m_pixButton = QPixmap(QStringLiteral("./Skin/theme1/Pelmora/door_open_n.png"));
    }

    ~Baseline() { Clear(); }

    void Clear()
    {
        for (BaselineTile* pTile : m_vecTiles)
            delete pTile;
        m_vecTiles.clear();
    }

    double Build()
    {
        Clear();
        Settle();
        const double dHeap = HeapBytes();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < m_nTiles; ++i) {
            auto* pTile = new BaselineTile(
                m_pixState, m_pixButton, QStringLiteral("Door %1").arg(i % k_iDoorsPerDevice + 1));
            m_scene.addItem(pTile);
            m_vecTiles.push_back(pTile);
        }
        Place(m_view.viewport()->width());
        Settle();
        const double dMs = timer.nsecsElapsed() / 1e6;
        m_dBytesPerTile = (HeapBytes() - dHeap) / m_nTiles;
        return dMs;
    }
    double BytesPerTile() const { return m_dBytesPerTile; }

    // One placement pass for a scene of that width.
    void Place(int iWidth)
    {
        const int iColumns = (iWidth - 20) / 180;
        const int iStep = 180 + (iWidth - iColumns * 180 - 20) / (iColumns - 1);
        for (int i = 0; i < int(m_vecTiles.size()); ++i)
            m_vecTiles[i]->setGeometry(10 + (i % iColumns) * iStep, 10 + (i / iColumns) * 124, 180,
                                       100);
        const int iRows = (int(m_vecTiles.size()) + iColumns - 1) / iColumns;
        m_scene.setSceneRect(0, 0, iWidth - 10, std::max(iRows * 124 + 10, k_iViewHeight));
    }

    double Relayout()
    {
        const int iWidth = (m_iFlip++ % 2) ? k_iViewWidth : k_iViewWidth - 200;
        QElapsedTimer timer;
        timer.start();
        Place(iWidth);
        Settle();
        return timer.nsecsElapsed() / 1e6;
    }

    double Update(const std::vector<std::pair<int, int>>& vecUpdates, int iBurst)
    {
        QElapsedTimer timer;
        timer.start();
        int i = 0;
        for (const auto& update : vecUpdates) {
            BaselineTile* pTile = m_vecTiles[update.first % m_vecTiles.size()];
            pTile->m_iState = update.second;
            pTile->update();
            if (++i % iBurst == 0)
                Settle();
        }
        Settle();
        return timer.nsecsElapsed() / 1e6;
    }

    double Paint() { return PaintPass(&m_view); }

private:
    int m_nTiles;
    int m_iFlip = 0;
    double m_dBytesPerTile = 0;
    QGraphicsScene m_scene;
    QGraphicsView m_view;
    QPixmap m_pixState;
    QPixmap m_pixButton;
    std::vector<BaselineTile*> m_vecTiles;
};

class Ours
{
public:
    explicit Ours(int nDevices) : m_nDevices(nDevices)
    {
        QString strError;
        m_pSite = Sim::SimSite::LoadJson(Sim::SimSite::MakeSiteJson(nDevices, k_iDoorsPerDevice),
                                         QStringLiteral("bench.json"), &strError);
        if (!m_pSite)
            qFatal("bench site: %s", qPrintable(strError));
        m_pSite->DeviceManager()->SetCallLogEnabled(false);
        m_listManagers = m_pSite->ResourceManagers();
        FillHostManagerTable(&m_listManagers, g_HostManagerTable);

        m_host.resize(k_iViewWidth, k_iViewHeight);
        m_pWidget = new EntranceGuardWidget(&m_host);
        m_pWidget->AddGraphics(GraphicsGeometry_t{QRectF(0, 0, 1, 1), true}, QStringLiteral("1"),
                               QVariant());
        m_pWidget->resize(k_iViewWidth, k_iViewHeight);
        m_host.show();
        Settle();
        for (int i = 1; i <= nDevices; ++i)
            m_vecDevices.append(i);
    }

    ~Ours()
    {
        delete m_pWidget;
        FillHostManagerTable(nullptr, g_HostManagerTable);
    }

    EntranceGuardGraphics* Board() const { return m_pWidget->GetGraphicsView()->CurrentGraphics(); }

    double Build()
    {
        m_pWidget->ShowDoors({}, true);
        Settle();
        const double dHeap = HeapBytes();
        QElapsedTimer timer;
        timer.start();
        m_pWidget->ShowDoors(m_vecDevices, true);
        Board()->FlushLayout();
        Settle();
        const double dMs = timer.nsecsElapsed() / 1e6;
        const int nTiles = m_nDevices * k_iDoorsPerDevice;
        m_dBytesPerTile = (HeapBytes() - dHeap) / nTiles;
        if (Board()->GetEntranceGuards().size() != nTiles)
            qFatal("bench: %d tiles shown", int(Board()->GetEntranceGuards().size()));
        return dMs;
    }
    double BytesPerTile() const { return m_dBytesPerTile; }

    double Relayout()
    {
        const int iWidth = (m_iFlip++ % 2) ? k_iViewWidth : k_iViewWidth - 200;
        QElapsedTimer timer;
        timer.start();
        m_pWidget->resize(iWidth, k_iViewHeight);
        Settle();
        return timer.nsecsElapsed() / 1e6;
    }

    double Update(const std::vector<std::pair<int, int>>& vecUpdates, int iBurst)
    {
        static const DoorType_e k_aTypes[] = {DOOR_OPEN,  DOOR_CLOSE,   DOOR_ALARM,
                                              DOOR_CLOSE, DOOR_OFFLINE, DOOR_CLOSE_STOPPED};
        QElapsedTimer timer;
        timer.start();
        int i = 0;
        for (const auto& update : vecUpdates) {
            const int iTile = update.first % (m_nDevices * k_iDoorsPerDevice);
            m_pWidget->SetDoorState(iTile % k_iDoorsPerDevice + 1, iTile / k_iDoorsPerDevice + 1,
                                    false, k_aTypes[update.second % 6]);
            if (++i % iBurst == 0)
                Settle();
        }
        Settle();
        return timer.nsecsElapsed() / 1e6;
    }

    double Paint() { return PaintPass(m_pWidget->GetGraphicsView()); }

private:
    int m_nDevices;
    int m_iFlip = 0;
    double m_dBytesPerTile = 0;
    std::unique_ptr<Sim::SimSite> m_pSite;
    std::vector<LumPluginAPI::IAbstractResourceManager*> m_listManagers;
    QWidget m_host;
    EntranceGuardWidget* m_pWidget = nullptr;
    QVector<int64_t> m_vecDevices;
};

std::vector<std::pair<int, int>> MakeUpdates(int nUpdates, int nTiles)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> tile(0, nTiles - 1);
    std::uniform_int_distribution<int> state(0, 5);
    std::vector<std::pair<int, int>> vec;
    for (int i = 0; i < nUpdates; ++i)
        vec.emplace_back(tile(rng), state(rng));
    return vec;
}

// The line named by --only, or empty for all.
QByteArray OnlyLine(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0)
            return QByteArray(argv[i + 1]);
    }
    return QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    const bool bShort = IsShortMode(argc, argv);
    QApplication app(argc, argv);
    const BenchSize_t stuSize = bShort ? ShortSize() : BenchSize_t();
    const int nTiles = stuSize.nDevices * k_iDoorsPerDevice;
    const int iBurst = stuSize.iBurst;

    // Updates of doors anywhere on the board, and of the doors of the small board only: the
    // same doors at both sizes, so that only the size of the board differs.
    const auto vecAll = MakeUpdates(stuSize.nUpdates, nTiles);
    const auto vecFirst = MakeUpdates(stuSize.nUpdates, stuSize.nSmallDevices * k_iDoorsPerDevice);

    Baseline baseline(nTiles);
    Ours ours(stuSize.nDevices);
    Ours oursSmall(stuSize.nSmallDevices);
    // Every line after the first works on built boards.
    ours.Build();
    baseline.Build();
    oursSmall.Build();

    const QByteArray only = OnlyLine(argc, argv);
    auto wanted = [&](const char* szName) { return only.isEmpty() || only == szName; };
    const double dPer = 1000.0 / stuSize.nUpdates;

    if (wanted("board_build") || wanted("board_memory")) {
        std::vector<double> vecBytesOurs, vecBytesBase;
        const Figure_t stuBuild = Interleave(
            stuSize.nRuns,
            [&] {
                const double dMs = ours.Build();
                vecBytesOurs.push_back(ours.BytesPerTile());
                return dMs;
            },
            [&] {
                const double dMs = baseline.Build();
                vecBytesBase.push_back(baseline.BytesPerTile());
                return dMs;
            });
        // The warm-up builds are not counted.
        vecBytesOurs.erase(vecBytesOurs.begin());
        vecBytesBase.erase(vecBytesBase.begin());
        Print("board_build", stuBuild);
        Print("board_memory", FigureOf(vecBytesOurs, vecBytesBase));
    }
    if (wanted("board_state")) {
        // State figures are per 1000 updates.
        Print("board_state",
              Interleave(
                  stuSize.nRuns, [&] { return ours.Update(vecAll, iBurst); },
                  [&] { return baseline.Update(vecAll, iBurst); }),
              dPer);
    }
    if (wanted("board_state_scaling")) {
        Print("board_state_scaling",
              Interleave(
                  stuSize.nRuns, [&] { return ours.Update(vecFirst, iBurst); },
                  [&] { return oursSmall.Update(vecFirst, iBurst); }),
              dPer);
    }
    if (wanted("board_relayout")) {
        Print("board_relayout", Interleave(
                                    stuSize.nRuns, [&] { return ours.Relayout(); },
                                    [&] { return baseline.Relayout(); }));
    }
    if (wanted("board_paint")) {
        Print("board_paint",
              Interleave(
                  stuSize.nRuns, [&] { return ours.Paint(); }, [&] { return baseline.Paint(); }));
    }
    return 0;
}
