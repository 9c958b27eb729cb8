#pragma once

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
class CQueryComponent;
} // namespace Vexa

class QKeyEvent;
class QRealPlayCtrl;
class QSliceBar;
class QEmapView;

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

// The grid's inner play window, which draws the windows of the current split.
class QPlayWndCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit QPlayWndCtrl(QRealPlayCtrl* pCtrl, QWidget* parent = nullptr);

signals:
    void sgnKeyPressed(QKeyEvent* pEvent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    QRealPlayCtrl* m_pCtrl;
};

// The host's video grid of up to 64 windows. The stand-in plays nothing: every window is an
// empty, numbered tile.
class QRealPlayCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int k_iMaxWnd = 64;

    explicit QRealPlayCtrl(QWidget* parent = nullptr);
    ~QRealPlayCtrl() override;

    void SetIvsDrawComponent(Vexa::IIvsDrawComponent* p) { m_pIvsDraw = p; }
    void SetMirrSDKEntity(MirrSdk::IMirrSDKEntity* p) { m_pSdk = p; }
    void SetRenderComponent(Vexa::IRenderComponent* p) { m_pRender = p; }
    void SetRealStreamComponent(Vexa::IRealStreamComponent* p) { m_pRealStream = p; }
    void SetTalkStreamComponent(Vexa::ITalkStreamComponent* p) { m_pTalk = p; }
    void SetQueryComponent(Vexa::CQueryComponent* p) { m_pQuery = p; }
    // Lets go of every component handed in.
    void DetachComponent();
    bool HasComponents() const;

    void SetListener(IPlayCtrlListener* pListener);
    void RemoveListener(IPlayCtrlListener* pListener);
    QVector<IPlayCtrlListener*> Listeners() const { return m_vecListeners; }

    void SplitVideoClient(int iWndCount);
    int GetSmartWndSplitNum() const { return m_iSplit; }
    void SetParentDlg(QWidget* pParentDlg) { m_pParentDlg = pParentDlg; }
    QWidget* GetParentDlg() const { return m_pParentDlg; }

    // 0 when filled; -1 for a window that does not exist.
    int GetWndInfo(int iWnd, Play_Wnd_Info& stuInfo) const;
    int GetWndInfoByIndex(int iWnd, Play_Wnd_Info& stuInfo) const;
    int GetSelectedWndInfo(Play_Wnd_Info& stuInfo) const;
    int GetPlayCtrlSelWnd(int& iWnd, uint64_t& uHandle) const;
    void SetSelectWndByIndex(int iWnd);
    void UpdateLocalRecState(int iWnd, int iState);
    void CloseVideoByWnd(int iWnd, bool bRemember);
    void CloseAllWnd();
    // How often CloseAllWnd ran; the host's own bookkeeping.
    int CloseAllCount() const { return m_iCloseAll; }
    // Reopens the videos of a device (decimal id text) that came back online.
    void ReOpenByDevId(const char* szDeviceID);
    // Closes every window showing a channel of the device (decimal id text).
    void CloseVideoByDevID(const char* szDeviceID, int iReason);
    // The stand-in plays nothing; this puts a channel into a window as if it played there.
    void PlayChannelInWnd(int iWnd, const std::string& strChannelID);
    // Device calls made on the grid, "ReOpenByDevId(<id>)" and "CloseVideoByDevID(<id>,<reason>)".
    QStringList DeviceCalls() const { return m_listDeviceCalls; }

    // When set, clicks on a window select it; the console clears it.
    bool m_bSelectOnClick = true;
    // When set, tree nodes may be dropped on a window; the console sets it.
    bool m_bAcceptDrop = false;
    // The inner play window, whose key presses the console follows.
    QPlayWndCtrl* m_pPlayWnd = nullptr;

signals:
    void sgnKeyPressed(QKeyEvent* pEvent);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    virtual QRect PlayArea() const;

private:
    friend class QPlayWndCtrl;
    void ClickWnd(int iWnd);

    Vexa::IIvsDrawComponent* m_pIvsDraw = nullptr;
    MirrSdk::IMirrSDKEntity* m_pSdk = nullptr;
    Vexa::IRenderComponent* m_pRender = nullptr;
    Vexa::IRealStreamComponent* m_pRealStream = nullptr;
    Vexa::ITalkStreamComponent* m_pTalk = nullptr;
    Vexa::CQueryComponent* m_pQuery = nullptr;
    QVector<IPlayCtrlListener*> m_vecListeners;
    QWidget* m_pParentDlg = nullptr;
    QVector<Play_Wnd_Info> m_vecWnds;
    int m_iSplit = 1;
    int m_iSelected = 0;
    int m_iCloseAll = 0;
    QStringList m_listDeviceCalls;
};

// The grid's page bar: one button per page of windows.
class QSliceBar : public QWidget
{
    Q_OBJECT

public:
    explicit QSliceBar(QWidget* parent = nullptr);

    void SetPageCount(int iPages);
    int PageCount() const { return m_iPages; }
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
