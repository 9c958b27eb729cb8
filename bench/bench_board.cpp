// The door board against plain Qt doing the same work directly, in a shown 1600 x 1000 view:
//  board_build     show 10,000 doors (2,500 devices x 4) on an empty board until laid out and
//                  painted, against adding the same items to a scene and placing them in one pass;
//  board_state     door-state updates in bursts of 500, painted after each burst, per 1000
//                  updates, against setting the state of a known item and updating it;
//  board_state_scaling  updates of the same 1,000 doors on a board of 10,000 against one of
//                  1,000;
//  board_relayout  a width change at 10,000 doors against one placement pass.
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
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

const int k_iViewWidth = 1600;
const int k_iViewHeight = 1000;
const int k_iDoorsPerDevice = 4;

double MedianMs(int iRuns, const std::function<double()>& fnRun)
{
    std::vector<double> vec;
    for (int i = 0; i < iRuns; ++i)
        vec.push_back(fnRun());
    std::sort(vec.begin(), vec.end());
    return vec[vec.size() / 2];
}

void Settle()
{
    // Two rounds: the scene posts its update, the view then posts its paint.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Print(const char* szName, double dOurs, double dBaseline)
{
    std::printf("BENCH %s ours=%.3f baseline=%.3f ratio=%.3f\n", szName, dOurs, dBaseline,
                dBaseline > 0 ? dOurs / dBaseline : 0.0);
    std::fflush(stdout);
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
        return timer.nsecsElapsed() / 1e6;
    }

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

    double Relayout(int iWidth)
    {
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

private:
    int m_nTiles;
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
        QElapsedTimer timer;
        timer.start();
        m_pWidget->ShowDoors(m_vecDevices, true);
        Board()->FlushLayout();
        Settle();
        const double dMs = timer.nsecsElapsed() / 1e6;
        if (Board()->GetEntranceGuards().size() != m_nDevices * k_iDoorsPerDevice)
            qFatal("bench: %d tiles shown", int(Board()->GetEntranceGuards().size()));
        return dMs;
    }

    double Relayout(int iWidth)
    {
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

private:
    int m_nDevices;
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int nBig = 2500;
    const int nSmall = 250;
    const int nUpdates = 20000;
    const int iBurst = 500;

    double dBuildOurs = 0, dBuildBase = 0, dRelayoutOurs = 0, dRelayoutBase = 0;
    double dStateOurs = 0, dStateBase = 0, dScaleOurs10k = 0, dScaleOurs1k = 0;
    // Updates of doors anywhere on the board, and of the first 1,000 doors only: the same doors
    // at both sizes, so that only the size of the board differs.
    const auto vecAll = MakeUpdates(nUpdates, nBig * k_iDoorsPerDevice);
    const auto vecFirst = MakeUpdates(nUpdates, nSmall * k_iDoorsPerDevice);
    {
        Baseline baseline(nBig * k_iDoorsPerDevice);
        dBuildBase = MedianMs(5, [&] { return baseline.Build(); });
        int iFlip = 0;
        dRelayoutBase = MedianMs(7, [&] {
            return baseline.Relayout((iFlip++ % 2) ? k_iViewWidth : k_iViewWidth - 200);
        });
        dStateBase = MedianMs(5, [&] { return baseline.Update(vecAll, iBurst); });
    }
    {
        Ours ours(nBig);
        dBuildOurs = MedianMs(5, [&] { return ours.Build(); });
        int iFlip = 0;
        dRelayoutOurs = MedianMs(
            7, [&] { return ours.Relayout((iFlip++ % 2) ? k_iViewWidth : k_iViewWidth - 200); });
        dStateOurs = MedianMs(5, [&] { return ours.Update(vecAll, iBurst); });
        dScaleOurs10k = MedianMs(5, [&] { return ours.Update(vecFirst, iBurst); });
    }
    {
        Ours ours(nSmall);
        ours.Build();
        dScaleOurs1k = MedianMs(5, [&] { return ours.Update(vecFirst, iBurst); });
    }

    // State figures are per 1000 updates.
    const double dPer = 1000.0 / nUpdates;
    Print("board_build", dBuildOurs, dBuildBase);
    Print("board_state", dStateOurs * dPer, dStateBase * dPer);
    Print("board_state_scaling", dScaleOurs10k * dPer, dScaleOurs1k * dPer);
    Print("board_relayout", dRelayoutOurs, dRelayoutBase);
    return 0;
}
