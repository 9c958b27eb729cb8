#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "LumGUI/LumGUI.h"
#include "SysCommon/SysServices.h"
#include "SysCommon/VideoOpenManager.h"
#include "SysCommon/WaitingWidget.h"
#include "ui_ACSMainControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QPainter>
#include <QStandardItemModel>

ACSMainControl::ACSMainControl(QWidget* parent)
    : QWidget(parent), m_stuHost(g_HostManagerTable), ui(new Ui_ACSMainControl)
{
    ui->setupUi(this);
    m_pEntranceGuardWidget = ui->pEntranceGuardWidget;
    if (m_stuHost.m_pACSUserDataManager)
        m_stuHost.m_pACSUserDataManager->InitDoorBindInfo();
    m_vecAccessRecords.clear();
    // Access records wait in m_vecAccessRecords for this tick, so they reach the logic service in
    // batches about every two seconds; the destructor makes the last hand-over itself.
    connect(&m_timerUpdateDB, SIGNAL(timeout()), this, SLOT(OnUpdateACSDataDB()));
    connect(this, SIGNAL(SignalRefreshMainControl(int64_t)), this,
            SLOT(OnRefreshDoorEnable(int64_t)));
    m_timerUpdateDB.start(2000);
}

ACSMainControl::~ACSMainControl()
{
    // Host threads stop calling in first; what they queued for the page before that is then
    // delivered while every part of the page still stands, so that no line misses its record.
    if (m_bInit)
        AlarmEventManager::Instance()->RemoveListener(this);
    if (m_stuHost.m_pACSLogicManager)
        m_stuHost.m_pACSLogicManager->DetachObserver(this);
    if (m_stuHost.m_pDeviceManager)
        m_stuHost.m_pDeviceManager->DetachObserver(this);
    m_bClosing = true;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    FinishHandOver();
    delete m_pGroupTreeModel;
    m_pGroupTreeModel = nullptr;
    delete m_pRegionTreeModel;
    m_pRegionTreeModel = nullptr;
    if (m_stuHost.m_pACSLogicManager) {
        m_stuHost.m_pACSLogicManager->CancelHandle(0);
        m_stuHost.m_pACSLogicManager->ReleaseHandle(0);
    }
    for (int iWnd = 0; iWnd < QRealPlayCtrl::k_iMaxWnd; ++iWnd)
        StopWndLocalRecord(iWnd);
    if (m_pRealPlayCtrl)
        m_pRealPlayCtrl->CloseAllWnd();
    if (m_stuHost.m_pRealStreamComponent)
        m_stuHost.m_pRealStreamComponent->RemoveListener(this, this);
    if (m_stuHost.m_pRecordComponent)
        m_stuHost.m_pRecordComponent->RemoveListener(this, this);
    if (m_pRealPlayCtrl) {
        m_pRealPlayCtrl->DetachComponent();
        m_pRealPlayCtrl->RemoveListener(this);
    }
    delete m_pEventModel;
    m_pEventModel = nullptr;
    delete m_pGroupTreeCtrl;
    m_pGroupTreeCtrl = nullptr;
    delete m_pRegionTreeCtrl;
    m_pRegionTreeCtrl = nullptr;
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    delete m_pSliceBar;
    m_pSliceBar = nullptr;
    delete m_pVideoOpenManager;
    m_pVideoOpenManager = nullptr;
    m_timerUpdateDB.stop();
    OnUpdateACSDataDB();
    delete ui;
}

void ACSMainControl::Init(ManagerList* pManagerList)
{
    if (m_bInit)
        return;
    // Set before the build steps, so a nested call to Init returns at once.
    m_bInit = true;
    InitUi(pManagerList);
    InitRecordConnections();
    InitPageControls();
    // Callbacks can come from host threads as soon as the page is registered, so the widgets and
    // models must already exist here.
    AlarmEventManager::Instance()->AddListener(this);
    if (m_stuHost.m_pACSLogicManager)
        m_stuHost.m_pACSLogicManager->AttachObserver(this);
    if (m_stuHost.m_pDeviceManager)
        m_stuHost.m_pDeviceManager->AttachObserver(this);
    // A queued connection finds an argument type by its name, and SignalDrawCardInfomation carries
    // a list under this spelling.
    qRegisterMetaType<QList<QString>>("QList<QString>");
    QTimer::singleShot(100, this, SLOT(OnGetDoorStatus()));
}

int ACSMainControl::DealWithSdkMessage(const MirrSdkMsg_t*)
{
    return 0;
}

// Handlers run inside this loop, so page state may differ when it returns, and a slow handler
// makes the wait longer than asked. WaitMs(0) returns without processing events.
void ACSMainControl::WaitMs(unsigned int iMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < static_cast<qint64>(iMs))
        QCoreApplication::processEvents();
}

void ACSMainControl::showEvent(QShowEvent*)
{
    QTimer::singleShot(100, this, SLOT(OnGetDoorStatus()));
    // Showing the form's widgets lets their layouts place them once more, after the page's
    // first resize: the resize rules follow what is shown.
    if (m_bInit)
        ApplyResizeRules();
}

void ACSMainControl::resizeEvent(QResizeEvent*)
{
    if (m_bInit)
        ApplyResizeRules();
}

void ACSMainControl::ApplyResizeRules()
{
    SettleFormLayouts();
    QRect rcTrees = ui->wgtDevTreeCtrl->geometry();
    if (rcTrees.top() == 0 && !ui->widgetTreeChange->isHidden()) {
        rcTrees.setTop(ui->widgetTreeChange->height());
        ui->wgtDevTreeCtrl->setGeometry(rcTrees);
    }
    LayoutDeviceTrees();
    const int iColumnWidth = (ui->wgtEventList->width() - ui->InfoWidget->width() - 270) / 2;
    if (iColumnWidth >= 0) {
        ui->tableEventInfoList->setColumnWidth(1, iColumnWidth);
        ui->tableEventInfoList->setColumnWidth(2, iColumnWidth);
    }
    // Only where the layout placed the table anew: a resize that leaves the event list's size
    // alone must not move it further.
    QRect rcTable = ui->tableEventInfoList->geometry();
    if (rcTable != m_rcEventTable) {
        rcTable.setLeft(rcTable.left() - 1);
        ui->tableEventInfoList->setGeometry(rcTable);
        m_rcEventTable = rcTable;
    }
}

void ACSMainControl::SettleFormLayouts()
{
    // Before the first show the page is resized while the form's inner layouts still hold the
    // sizes of the form: place their children now, from the page down, so that what the resize
    // rules read is what will be shown.
    for (QWidget* pWidget :
         {static_cast<QWidget*>(this), ui->bgAcsControl, ui->wgtContainer, ui->wgtEventList}) {
        if (QLayout* pLayout = pWidget->layout()) {
            pLayout->activate();
            pLayout->setGeometry(pWidget->contentsRect());
        }
    }
}

void ACSMainControl::paintEvent(QPaintEvent* pEvent)
{
    QWidget::paintEvent(pEvent);
    QPainter painter(this);
    const bool bLight =
        LumGUI::GetSkinVersion().contains(QLatin1String("White"), Qt::CaseInsensitive);
    painter.setPen(bLight ? QColor(0xcc, 0xcc, 0xcc) : QColor(58, 62, 67));
    // Both rectangles are taken relative to their parents, as the form's own lines are.
    const QRect rcStack = ui->MainControlStackedWidget->geometry();
    painter.drawLine(rcStack.left(), rcStack.bottom() + 1, rcStack.right() + 2,
                     rcStack.bottom() + 1);
    painter.drawLine(rcStack.right() + 2, rcStack.bottom() + 1, rcStack.right() + 2,
                     rcStack.bottom() + 263);
    const QRect rcInfo = ui->InfoWidget->geometry();
    painter.drawLine(rcInfo.left(), rcInfo.top(), rcInfo.right() + 1, rcInfo.top());
    painter.drawLine(rcInfo.left(), rcInfo.bottom(), rcInfo.right() + 1, rcInfo.bottom());
}

int ACSMainControl::StopWndLocalRecord(int iWnd)
{
    if (!m_pRealPlayCtrl)
        return 0;
    Play_Wnd_Info stuInfo;
    const int iResult = iWnd == -1 ? m_pRealPlayCtrl->GetSelectedWndInfo(stuInfo)
                                   : m_pRealPlayCtrl->GetWndInfoByIndex(iWnd, stuInfo);
    // The index comes from the play control and selects a slot below, so a failed query or a value
    // outside the array ends the call.
    if (iResult != 0 || stuInfo.iWndIndex < 0 || stuInfo.iWndIndex >= QRealPlayCtrl::k_iMaxWnd)
        return 0;
    const int w = stuInfo.iWndIndex;
    {
        // The handles are used and reset under one lock, so another thread cannot pick up a handle
        // that is being closed. The record stops before the stream it is fed from.
        kest::DLockGuard lock(m_mutexRecord);
        LocalRecordSlot& stuSlot = m_stuRecordSlots[w];
        if (m_stuHost.m_pRecordComponent)
            m_stuHost.m_pRecordComponent->StopRecord(stuSlot.iRecordHandle);
        if (m_stuHost.m_pRealStreamComponent)
            m_stuHost.m_pRealStreamComponent->CloseStream(stuSlot.iStreamHandle);
        stuSlot.iRecordHandle = -1;
        stuSlot.iStreamHandle = -1;
    }
    // Emitted after the lock is released, so that directly connected slots do not run under it.
    // The flag was read before the stop, so an idle window gives no signal.
    if (stuInfo.bLocalRecord)
        emit SignalStopRecord(w);
    return 0;
}

void ACSMainControl::OnStartRecord(int iWndIndex)
{
    if (m_pRealPlayCtrl)
        m_pRealPlayCtrl->UpdateLocalRecState(iWndIndex, 1);
}

void ACSMainControl::OnStopRecord(int iWndIndex)
{
    if (m_pRealPlayCtrl)
        m_pRealPlayCtrl->UpdateLocalRecState(iWndIndex, 0);
}
