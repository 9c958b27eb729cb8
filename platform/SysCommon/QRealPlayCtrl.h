#pragma once

#include "SysCommon/WndSplitInfo.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <string>

namespace MirrSdk {
class IMirrSDKEntity;
}
namespace Vexa {
class IRenderComponent;
class IRealStreamComponent;
class ITalkStreamComponent;
class IIvsDrawComponent;
class IPlaybackComponent;
class CQueryComponent;
} // namespace Vexa

class QKeyEvent;
class QRealPlayCtrl;
class QSliceBar;
class QEmapView;
class QVideoPlayDlg;

// The grid's record of one window.
struct Play_Wnd_Info
{
    std::string strChannelID;
    int32_t iPlayPort = -1;
    int64_t hWnd = 0;
    int32_t iStreamType = 1; // 1 main, 2 assist
    int32_t bAudio = 0;
    int32_t bAudio2 = 0;
    int32_t iZoomReserved = 0;
    int32_t bTalk = 0;
    int32_t bInstantReplay = 0;
    int32_t bLocalRecord = 0;
    int32_t bEZoom = 0;
    int32_t iPlayState = 0; // 0 empty, 1 live video, 4 e-map
    int32_t iPicWidth = 0;
    int32_t iPicHeight = 0;
    int32_t iWndIndex = 0;
    int32_t iZoomRegion = -1;
    int32_t iZoomParam1 = 0;
    int32_t iZoomParam2 = 0;
    QEmapView* pEmapView = nullptr;
};

// Listener of the video grid; every operation is called on the GUI thread.
class IPlayCtrlListener
{
public:
    virtual ~IPlayCtrlListener();
    virtual int OnClickWnd(int iWnd);
    virtual int OnDbClickWnd(int iWnd);
    virtual int OnPopupMenu(int iWnd);
    virtual int OnMouseWheel(int iWnd, int iLeft, int iTop, int iRight, int iBottom, void* p);
    virtual int OnBtnClicked(int iWnd, int iBtnID, QRealPlayCtrl* pSender);
    virtual int OnRealPlayStatus(int iWnd, int iStatus);
    virtual int OnAcceptDrop(QByteArray& baData, int iTreeKind);
    virtual int OnWndExchange(int iSrcWnd, int iDstWnd);
    virtual int OnMouseMove(int iWnd, int iLeft, int iTop, int iRight, int iBottom);
    virtual int OnMousePress(int iWnd);
    virtual int OnMouseRelease(int iWnd);
    virtual int OnMouseDbClick(int iWnd);
};

// One window of the grid: a live test picture, an e-map view or an empty tile, with its tool bar.
class QVideoWindow : public QWidget
{
    Q_OBJECT

public:
    // Picture scale; the menu names them "Original Scale", "Full", "1:1" ... "9:64".
    enum Video_Scale_e
    {
        SCALE_ORIGINAL = 0,
        SCALE_FULL = 1,
        SCALE_1_1 = 2,
        SCALE_4_3 = 3,
        SCALE_3_4 = 4,
        SCALE_5_4 = 5,
        SCALE_4_5 = 6,
        SCALE_16_9 = 7,
        SCALE_9_16 = 8,
        SCALE_64_9 = 9,
        SCALE_9_64 = 10,
    };

    // Tool-bar buttons of a live window and of an e-map window, by id.
    static QVector<int> ToolBarButtons(int iPlayState);
    // Where a tool-bar button sits in a window of that size; empty when it has no room.
    static QRect ToolBarButtonRect(const QSize& sizeWnd, int iPlayState, int iBtnID);

    QVideoWindow(QRealPlayCtrl* pCtrl, int iWnd, QWidget* parent);
    int WndIndex() const { return m_iWnd; }
    // Test frames painted since the window last opened.
    int FramesPainted() const { return m_iFrames; }
    void ResetFrames() { m_iFrames = 0; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    QRealPlayCtrl* m_pCtrl;
    int m_iWnd;
    int m_iFrames = 0;
    QPoint m_ptPress;
    bool m_bPressed = false;
};

// The grid's play dialog: it lays the windows of the current split out.
class QVideoPlayDlg : public QWidget
{
    Q_OBJECT

public:
    explicit QVideoPlayDlg(QRealPlayCtrl* pCtrl, QWidget* parent = nullptr);

    // False while one window is enlarged to the whole grid (double click).
    bool IsMultiWindowStatus() const { return m_iSingleWnd < 0; }
    // Enlarges a window to the whole grid, or shows the split again with -1.
    void ShowSingleWindow(int iWnd);
    int SingleWindow() const { return m_iSingleWnd; }
    void Relayout();
    QVideoWindow* Window(int iWnd) const;
    // Whether a double click on a window enlarges it (and a second one brings the split back).
    void SetEnlargeOnDoubleClick(bool bOn);
    bool EnlargesOnDoubleClick() const { return m_bEnlargeOnDoubleClick; }

signals:
    void sgnKeyPressed(QKeyEvent* pEvent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    QRealPlayCtrl* m_pCtrl;
    QVector<QVideoWindow*> m_vecWindows;
    int m_iSingleWnd = -1;
    bool m_bEnlargeOnDoubleClick = true;
};

// The grid's split functions: the split layouts the host has saved.
class QRealPlayFunction
{
public:
    explicit QRealPlayFunction(QRealPlayCtrl* pCtrl) : m_pCtrl(pCtrl) {}

    // Reads the saved split layouts: the remembered splits of the host's settings file
    // (QSystem). 0, or -1 when there is no such file (what was read before stays).
    int ReadSplitInfoFromXML();
    // Layout codes of the remembered splits, in order; empty until read.
    QVector<int> SavedLikeSplits() const { return m_vecLikeSplits; }

private:
    QRealPlayCtrl* m_pCtrl;
    QVector<int> m_vecLikeSplits;
};

// The host's video grid of up to 64 windows. Live windows show a moving test picture (channel,
// stream, time) drawn on one frame clock shared by every grid; e-map windows show the map.
class QRealPlayCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int k_iMaxWnd = 64;

    explicit QRealPlayCtrl(QWidget* parent = nullptr);
    ~QRealPlayCtrl() override;

    void SetMirrSdk(MirrSdk::IMirrSDKEntity* p) { m_pSdk = p; }
    void SetStreamModule(Vexa::IRealStreamComponent* p) { m_pRealStream = p; }
    void SetRenderModule(Vexa::IRenderComponent* p) { m_pRender = p; }
    void SetTalkStreamModule(Vexa::ITalkStreamComponent* p) { m_pTalk = p; }
    void SetPlaybackModule(Vexa::IPlaybackComponent* p) { m_pPlayback = p; }
    void SetQueryModule(Vexa::CQueryComponent* p) { m_pQuery = p; }
    void SetIvsDrawModule(Vexa::IIvsDrawComponent* p) { m_pIvsDraw = p; }
    // Lets go of every component handed in.
    void DetachComponent();
    bool HasComponents() const;
    // The components in the order they are handed in (SDK, stream, render, talk, playback,
    // query, overlay); for tests.
    QVector<const void*> Components() const;

    void SetListener(IPlayCtrlListener* pListener);
    void RemoveListener(IPlayCtrlListener* pListener);
    QVector<IPlayCtrlListener*> Listeners() const { return m_vecListeners; }

    // Splits into the host's usual layout of that many windows.
    void SplitVideoClient(int iWndCount);
    int GetSmartWndSplitNum() const { return m_stuSplit.iWndCount; }
    // 0 and the current split; -1 (nothing filled) while a test makes the read fail.
    int GetWndSplitInfo(tagSplitInfo* pInfo) const;
    void SetSplitReadFails(bool bFails) { m_bSplitReadFails = bFails; }
    // Takes a copy of the split; windows beyond it are closed. -1 for a record it cannot show.
    int SetWndSplitInfo(const tagSplitInfo* pInfo);
    void SetParentDlg(QWidget* pParentDlg) { m_pParentDlg = pParentDlg; }
    QWidget* GetParentDlg() const { return m_pParentDlg; }

    // 0 when filled; GetWndInfo only for windows of the current split, GetWndInfoByIndex for
    // any of the 64, GetSelectedWndInfo -1 when no window is selected.
    int GetWndInfo(int iWnd, Play_Wnd_Info* pInfo) const;
    int GetWndInfoByIndex(int iWnd, Play_Wnd_Info* pInfo) const;
    int GetSelectedWndInfo(Play_Wnd_Info* pInfo) const;
    int GetWndInfo(int iWnd, Play_Wnd_Info& stuInfo) const { return GetWndInfo(iWnd, &stuInfo); }
    int GetWndInfoByIndex(int iWnd, Play_Wnd_Info& stuInfo) const
    {
        return GetWndInfoByIndex(iWnd, &stuInfo);
    }
    int GetSelectedWndInfo(Play_Wnd_Info& stuInfo) const { return GetSelectedWndInfo(&stuInfo); }
    // Writes the listener's changes of a window record back; the window and its view stay.
    int SetWndInfoMapByhWndIndex(int iWnd, const Play_Wnd_Info& stuInfo);
    // 0 with the selected window; -1 and iWnd -1 when none is selected.
    int GetPlayCtrlSelWnd(int& iWnd, uint64_t& uHandle) const;
    // -1 selects none.
    void SetSelectWndByIndex(int iWnd);

    // Live video of a channel in a window of the split; 0 when it plays.
    int OpenVideo(int iPlayType, const char* szChannelID, int iStreamType, int iWnd, bool bFlag1,
                  bool bFlag2, bool bFlag3, int iParam1, int iParam2);
    int OpenEmap(long long iMapID, int iWnd, bool bFlag);
    int OpenEmap(const QString& strMapID, int iWnd, bool bFlag);
    void CloseVideoByWnd(int iWnd, bool bFlag);
    void CloseAllWnd();
    bool CheckHaseVideoAllWnd() const;
    int SwitchWndScale(int iWnd, int iScale, int iWidth, int iHeight);
    // 0 and the selected window's scale; -1 when no window is selected.
    int GetSelectedWndScale(QVideoWindow::Video_Scale_e& eScale) const;
    int WndScale(int iWnd) const;
    int ExchangeStreamType(int iWnd, int iStreamType, bool bFlag);
    int OpenInstantReplay(int iWnd, bool bOn);
    int MapGotoParent(int iWnd);
    int OpenAudioByIndex(int iWnd, int iOn, int iAudioChannel, bool bFlag);
    int OpenSoundTalk(int iWnd, bool bOn, bool bFlag1, bool bFlag2);
    void UpdateLocalRecState(long iWnd, int iState);
    int LocalRecState(int iWnd) const;

    // Electronic zoom.
    int SetIVSShowEnable(int iWnd, int iOn);
    int SetPaintRegionEnable_NOPTZ(int iWnd, bool bOn);
    int setDrawLineZoom(int iWnd, bool bOn);
    int setDisplayRegionByMouseWheel(int iWnd, int iLeft, int iTop, int iRight, int iBottom,
                                     bool bFlag1, int iParam, bool bFlag2);
    int setDisplayRegionByMouseMove(int iWnd, int iLeft, int iTop, int iRight, int iBottom);

    // Keyboard short-cuts of the full-screen grid.
    void InitShortCut();
    void UninitShortCut();
    bool IsShortCutOn() const { return m_bShortCut; }

    // Reopens the videos of a device (decimal id text) that came back online.
    void ReOpenByDevId(const char* szDeviceID);
    // Closes every window showing a channel of the device (decimal id text).
    void CloseVideoByDevID(const char* szDeviceID, int iReason);
    // Plays a channel in a window of the 64, as a test set-up.
    void PlayChannelInWnd(int iWnd, const std::string& strChannelID);

    // Calls made on the grid, "Name(arg,...)" with bools as true/false; device calls alone.
    QStringList Calls() const { return m_listCalls; }
    void ClearCalls() { m_listCalls.clear(); }
    void SetCallLogEnabled(bool bOn) { m_bLogCalls = bOn; }
    QStringList DeviceCalls() const;
    int CloseAllCount() const { return m_iCloseAll; }

    // The operator's actions on a window, as the window widgets report them.
    void ClickWnd(int iWnd);
    void DoubleClickWnd(int iWnd);
    void RightClickWnd(int iWnd);
    void ClickToolBarButton(int iWnd, int iBtnID);
    // Drag data of a tree node (ParserMimeData's format) dropped on a window.
    int DropOnWnd(int iWnd, const QByteArray& baData, int iTreeKind);
    // A window dragged onto another: the two windows change places.
    int ExchangeWnd(int iSrcWnd, int iDstWnd);
    void WheelOnWnd(int iWnd, const QRect& rcRegion);
    void DragZoomOnWnd(int iWnd, const QRect& rcRegion);

    // Windows shown right now (the split, or the one enlarged).
    QVideoWindow* WindowWidget(int iWnd) const;
    QRect WindowRect(int iWnd) const;
    // Layout cells of the current split in the play area.
    int ScaleOf(int iWnd) const { return m_vecScale.value(iWnd, 1); }
    // Frames painted in the window since it was opened.
    int FramesPainted(int iWnd) const;
    // The shared clock's frame number that live pictures show.
    static quint64 CurrentFrame();

    // When set, opening a video switches its first sound channel on; the console clears it.
    bool m_bAutoOpenSound = true;
    void SetAutoOpenSound(bool bOn);
    // When set, tree nodes may be dropped on a window; the console sets it.
    bool m_bAcceptDrop = false;
    // The play dialog holding the windows (the window area), whose key presses the console
    // follows.
    QVideoPlayDlg* m_pVideoPlayDlg = nullptr;
    // The split functions, owned by the grid.
    QRealPlayFunction* m_pRealPlayFunction = nullptr;

signals:
    void sgnKeyPressed(QKeyEvent* pEvent);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    virtual QRect PlayArea() const;

private:
    friend class QVideoWindow;
    friend class QVideoPlayDlg;
    friend class QRealPlayFunction;
    friend class QFrameClock;
    void Log(const QString& strLine);
    bool IsShown(int iWnd) const { return iWnd >= 0 && iWnd < GetSmartWndSplitNum(); }
    void ResetWnd(int iWnd);
    void RefreshWnd(int iWnd);
    void UpdateClock();
    void OnFrameTick();
    QVector<IPlayCtrlListener*> ListenersNow() const { return m_vecListeners; }

    MirrSdk::IMirrSDKEntity* m_pSdk = nullptr;
    Vexa::IRealStreamComponent* m_pRealStream = nullptr;
    Vexa::IRenderComponent* m_pRender = nullptr;
    Vexa::ITalkStreamComponent* m_pTalk = nullptr;
    Vexa::IPlaybackComponent* m_pPlayback = nullptr;
    Vexa::CQueryComponent* m_pQuery = nullptr;
    Vexa::IIvsDrawComponent* m_pIvsDraw = nullptr;
    QVector<IPlayCtrlListener*> m_vecListeners;
    QWidget* m_pParentDlg = nullptr;
    QVector<Play_Wnd_Info> m_vecWnds;
    QVector<int> m_vecScale;
    QVector<int> m_vecRecState;
    tagSplitInfo m_stuSplit;
    int m_iSelected = 0;
    int m_iCloseAll = 0;
    int m_iNextPort = 1;
    int m_iLiveWnds = 0;
    bool m_bShortCut = false;
    bool m_bOnClock = false;
    bool m_bLogCalls = true;
    bool m_bSplitReadFails = false;
    QStringList m_listCalls;
};

// The grid's page bar: one button per page of windows.
class QSliceBar : public QWidget
{
    Q_OBJECT

public:
    explicit QSliceBar(QWidget* parent = nullptr);

    // Pages for iToOpen windows shown iWndCount at a time (at least one page).
    void SetCurrentBtnNum(int iWndCount, int iToOpen);
    int PageCount() const { return m_iPages; }
    int CurrentPage() const { return m_iCurrent; }
    // The operator's click on a page button: marks it and reports the page.
    void ClickPage(int iPage);
    // Marks a page without reporting it.
    void SetCurrentPage(int iPage);

signals:
    void sgnSliceCurrentWndPage(int iPage);

private:
    void Rebuild();
    int m_iPages = 1;
    int m_iCurrent = 0;
};

// The grid with its page bar under the windows.
class QRealPlayCtrlWithPageBar : public QRealPlayCtrl
{
    Q_OBJECT

public:
    explicit QRealPlayCtrlWithPageBar(QWidget* parent = nullptr);

    void SetSliceBar(QSliceBar* pSliceBar);
    QSliceBar* GetSliceBar() const { return m_pSliceBar.data(); }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    QRect PlayArea() const override;

private:
    QPointer<QSliceBar> m_pSliceBar;
};
