// The console's video pages against the grid driven directly:
//  video_page_64       turn to a page of 64 remembered videos and back through the console's
//                      page bar (close all, reopen, first test frame in every window), against
//                      the same closes and opens made directly on the grid;
//  video_page_scaling  ours per window at 64 windows against ours per window at 4.
// --short (or PELMORA_BENCH_SHORT=1) runs each once, so that CI keeps this code running.
#include "BenchUtil.h"

#include "ACSMainControl/ACSMainControl.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "SysCommon/VideoOpenManager.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimSite.h"
#include "sim/SiteGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const QSize k_sizePage(1600, 1000);

std::string ChannelOf(int iGlobal)
{
    return std::to_string(1000 + iGlobal / 16) + "$1$0$" + std::to_string(iGlobal % 16 + 1);
}

// Runs the event loop until every window of the split has painted a test frame.
void WaitFirstFrames(QRealPlayCtrl* pGrid, int nWnds)
{
    for (;;) {
        QCoreApplication::processEvents();
        int nPainted = 0;
        for (int w = 0; w < nWnds; ++w)
            nPainted += pGrid->FramesPainted(w) > 0 ? 1 : 0;
        if (nPainted == nWnds)
            return;
    }
}

// The console page over a small generated site, the grid on screen in an n-window split with
// two pages of remembered videos.
class Console
{
public:
    explicit Console(int nWnds)
    {
        Sim::SiteGeneratorOptions stuOptions;
        stuOptions.nAccessDevices = 4;
        stuOptions.nDoors = 16;
        m_pSite = Sim::SimSite::FromData(Sim::GenerateSite(stuOptions));
        m_pSite->SetReplyDelayMs(0);
        m_listManagers = m_pSite->ResourceManagers();
        FillHostManagerTable(&m_listManagers, g_HostManagerTable);
        m_pPage = std::make_unique<ACSMainControl>();
        m_pPage->resize(k_sizePage);
        m_pPage->Init(&m_listManagers);
        m_pPage->OnShowWindow(true);
        m_pPage->show();
        m_pPage->OnNormalSplit(nWnds);
        m_nWnds = m_pPage->GetRealPlayCtrl()->GetSmartWndSplitNum();
        for (int i = 0; i < 2 * m_nWnds; ++i)
            m_pPage->GetVideoOpenManager()->AddOpenVideoInfo(i, ChannelOf(i), -1);
        // The page bar learns of the second page as the book's other writers tell it.
        m_pPage->OnRefreshSliceBtn();
        m_pPage->GetRealPlayCtrl()->SetCallLogEnabled(false);
        m_pPage->OnChangeCurrentWndPage(0);
        WaitFirstFrames(m_pPage->GetRealPlayCtrl(), m_nWnds);
    }
    ~Console()
    {
        m_pPage.reset();
        g_HostManagerTable = HostManagerTable();
    }

    int Windows() const { return m_nWnds; }
    QSize GridSize() const { return m_pPage->GetRealPlayCtrl()->size(); }
    QFont GridFont() const { return m_pPage->GetRealPlayCtrl()->WindowWidget(0)->font(); }
    // Page 1 and back to page 0 through the page bar, ms.
    double TurnAndBack()
    {
        QElapsedTimer timer;
        timer.start();
        for (int iPage : {1, 0}) {
            m_pPage->GetSliceBar()->ClickPage(iPage);
            if (m_pPage->CurrentWndPage() != iPage) {
                std::fprintf(stderr, "bench_video: the page bar did not turn to page %d\n", iPage);
                std::exit(1);
            }
            WaitFirstFrames(m_pPage->GetRealPlayCtrl(), m_nWnds);
        }
        return timer.nsecsElapsed() / 1e6;
    }

private:
    std::unique_ptr<Sim::SimSite> m_pSite;
    std::vector<LumPluginAPI::IAbstractResourceManager*> m_listManagers;
    std::unique_ptr<ACSMainControl> m_pPage;
    int m_nWnds = 0;
};

// The grid alone, the console's grid size, font and split, opened and closed directly.
class BareGrid
{
public:
    BareGrid(int nWnds, const QSize& size, const QFont& font) : m_grid(&m_host)
    {
        // A plain top-level holds it, as the host's window holds the page; the page's skin
        // gives the pictures' texts their font.
        m_host.setFont(font);
        m_host.resize(size);
        m_grid.resize(size);
        // Set up as the console sets its grid up.
        m_grid.m_bAutoOpenSound = false;
        m_grid.SplitVideoClient(nWnds);
        m_grid.SetCallLogEnabled(false);
        m_host.show();
        m_nWnds = m_grid.GetSmartWndSplitNum();
        Open(0);
    }
    double TurnAndBack()
    {
        QElapsedTimer timer;
        timer.start();
        Open(1);
        Open(0);
        return timer.nsecsElapsed() / 1e6;
    }

private:
    void Open(int iPage)
    {
        m_grid.CloseAllWnd();
        for (int w = 0; w < m_nWnds; ++w)
            m_grid.OpenVideo(1, ChannelOf(iPage * m_nWnds + w).c_str(), 1, w, true, false, true, -1,
                             -1);
        WaitFirstFrames(&m_grid, m_nWnds);
    }
    QWidget m_host;
    QRealPlayCtrlWithPageBar m_grid;
    int m_nWnds = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const bool bShort = Bench::IsShortMode(argc, argv);
    QApplication app(argc, argv);
    const int nRuns = bShort ? 1 : 15;

    {
        Console console(64);
        BareGrid grid(64, console.GridSize(), console.GridFont());
        const Bench::Figure_t stuFigure = Bench::Interleave(
            nRuns, [&] { return console.TurnAndBack(); }, [&] { return grid.TurnAndBack(); });
        Bench::Print("video_page_64", stuFigure);
    }
    {
        Console console64(64);
        Console console4(4);
        const Bench::Figure_t stuFigure = Bench::Interleave(
            nRuns, [&] { return console64.TurnAndBack() / console64.Windows(); },
            [&] { return console4.TurnAndBack() / console4.Windows(); });
        Bench::Print("video_page_scaling", stuFigure);
    }
    return 0;
}
