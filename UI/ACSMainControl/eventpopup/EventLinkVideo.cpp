#include "ACSMainControl/eventpopup/EventLinkVideo.h"

#include "ACSMainControl/AcsEventPayload.h"
#include "ACSMainControl/EventRecords.h"
#include "ACSMainControl/eventpopup/EventPersonInfo.h"
#include "KorvLogic/IACSLogicManager.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/PixmapButtonEx.h"
#include "UICommonMdl/QCommon.h"
#include "hostservices/HostManagerTable.h"
#include "ui_EventLinkVideo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QTimerEvent>

void RegisterLinkEventTypes()
{
    static const int s_iEvent = qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    static const int s_iInfo = qRegisterMetaType<LinkEventInfo_t>("LinkEventInfo_t");
    Q_UNUSED(s_iEvent);
    Q_UNUSED(s_iInfo);
}

namespace {

qint64 SteadyMs()
{
    static const QElapsedTimer s_timer = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return s_timer.elapsed();
}

} // namespace

EventLinkVideo::EventLinkVideo(QWidget* parent)
    : LumGUI::LumDialog(parent, 1), m_pUi(new Ui_EventLinkVideo), m_queue(&SteadyMs)
{
    // Without it the queued hand-over from the alarm thread drops every request.
    RegisterLinkEventTypes();
    m_pUi->setupUi(GetCentralWidget());
    SetCloseAnimaEnable(false);
    InitUi();
    setFixedSize(1128, 652);
}

EventLinkVideo::~EventLinkVideo()
{
    Uninit();
    m_pUi->wgtRealPlayCtrl->DetachComponent();
    m_pEventTimer->stop();
    m_pPlayTimer->stop();
    delete m_pMsgBox.data();
    delete m_pUi;
}

void EventLinkVideo::InitUi()
{
    QFile fileStyle(QStringLiteral("Skin/theme1/ACS/EventLinkVideo.css"));
    if (fileStyle.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(fileStyle.readAll()));

    const HostManagerTable& stuHost = g_HostManagerTable;
    QRealPlayCtrl* pCtrl = m_pUi->wgtRealPlayCtrl;
    pCtrl->SetMirrSdk(stuHost.m_pMirrSDKEntity);
    pCtrl->SetStreamModule(stuHost.m_pRealStreamComponent);
    pCtrl->SetRenderModule(stuHost.m_pRenderComponent);
    pCtrl->SetTalkStreamModule(stuHost.m_pTalkStreamComponent);
    pCtrl->SetPlaybackModule(stuHost.m_pPlaybackComponent);
    pCtrl->SetQueryModule(stuHost.m_pQueryComponent);
    pCtrl->SetIvsDrawModule(stuHost.m_pIvsDrawComponent);
    pCtrl->m_pVideoPlayDlg->SetEnlargeOnDoubleClick(false);
    pCtrl->m_pRealPlayFunction->ReadSplitInfoFromXML();
    pCtrl->SetAutoOpenSound(false);

    m_pEventTimer = new QTimer(this);
    m_pEventTimer->start(20);
    m_pPlayTimer = new QTimer(this);
    m_pPlayTimer->start(200);

    connect(m_pEventTimer, SIGNAL(timeout()), this, SLOT(OnAlarmEventInTimer()));
    connect(m_pPlayTimer, SIGNAL(timeout()), this, SLOT(OnPlayVideoTimer()));
    connect(this, SIGNAL(SignalEventOccur(const AlarmEvent_t&)), this,
            SLOT(OnDealWithEventOccur(const AlarmEvent_t&)), Qt::QueuedConnection);
    m_arrCombiBtn[0] = m_pUi->m_btn0;
    m_arrCombiBtn[1] = m_pUi->m_btn1;
    m_arrCombiBtn[2] = m_pUi->m_btn2;
    m_arrCombiBtn[3] = m_pUi->m_btn3;
    m_arrCombiBtn[4] = m_pUi->m_btn4;
    connect(this, SIGNAL(SignalCloseVideo()), this, SLOT(OnCloseVideo()));
    connect(m_pUi->m_btnOpenVideo, SIGNAL(clicked()), this, SLOT(OnBnClickedOpenLinkVideo()));
    connect(m_pUi->m_btnOk, SIGNAL(clicked()), this, SLOT(OnBtnOK()));
    connect(this, SIGNAL(SignalOK()), this, SLOT(OnBtnOK()));
    connect(m_pUi->m_btnOpen, SIGNAL(clicked()), this, SLOT(OnBtnOpenDoor()));

    m_pUi->m_btnPrevious->hide();
    m_pUi->m_btnNext->hide();
    m_pUi->m_btnOpenVideo->hide();
    for (PixmapButtonEx* pButton : m_arrCombiBtn)
        pButton->hide();
    m_pUi->m_btnOpen->hide();
}

int EventLinkVideo::Init(QSharedPointer<AlarmEventManager> pAlarmEventManager,
                         QSharedPointer<AlarmSchemeManager> pAlarmSchemeManager)
{
    if (!pAlarmEventManager || !pAlarmSchemeManager)
        return -1;
    m_pAlarmEventManager = pAlarmEventManager;
    m_pAlarmSchemeManager = pAlarmSchemeManager;
    m_pAlarmEventManager->AddListener(this);
    m_pUi->wgtRealPlayCtrl->SetListener(this);
    return 0;
}

int EventLinkVideo::Uninit()
{
    if (m_pAlarmEventManager)
        m_pAlarmEventManager->RemoveListener(this);
    m_pAlarmEventManager.reset();
    m_pAlarmSchemeManager.reset();
    m_pUi->wgtRealPlayCtrl->RemoveListener(this);
    m_pUi->wgtRealPlayCtrl->CloseAllWnd();
    return 0;
}

void EventLinkVideo::Shutdown()
{
    if (m_pAlarmEventManager)
        m_pAlarmEventManager->RemoveListener(this);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    Uninit();
    OnClose();
}

void EventLinkVideo::showEvent(QShowEvent* pEvent)
{
    QWidget* pParent = parentWidget();
    if (pParent) {
        const QRect rcHost = pParent->window()->geometry();
        setGeometry(rcHost.x() + 50 + (rcHost.width() - width()) / 2,
                    rcHost.y() + (rcHost.height() - height()) / 2, width(), height());
    }
    LumGUI::LumDialog::showEvent(pEvent);
}

void EventLinkVideo::hideEvent(QHideEvent* pEvent)
{
    CloseAllVideo();
    LumGUI::LumDialog::hideEvent(pEvent);
}

int EventLinkVideo::OnACSEventOccur(const AlarmEvent_t& stuEvent)
{
    // Only verification requests are ours: the rest of the stream is not copied across.
    if (stuEvent.iEventType == ACS_EVENT_IGNORE_REMOTE_VERIFICATION)
        emit SignalEventOccur(stuEvent);
    return 0;
}

int EventLinkVideo::OnACSEventChanged(const AlarmEvent_t&)
{
    return 0;
}

void EventLinkVideo::OnDealWithEventOccur(const AlarmEvent_t& stuEvent)
{
    KorvLogic::IDeviceManager* pDevices = g_HostManagerTable.m_pDeviceManager;
    if (stuEvent.iEventType != ACS_EVENT_IGNORE_REMOTE_VERIFICATION || !m_pAlarmSchemeManager ||
        !pDevices)
        return;
    // Checked before anything else: a source of any other shape names no door to open.
    if (stuEvent.strSourceID.split(QLatin1Char('$'), Qt::KeepEmptyParts).size() != 4)
        return;
    int64_t iUniqueID = 0;
    int iNo = 0;
    AcsEventPayload::ParseSourceID(stuEvent.strSourceID.toUtf8(), iUniqueID, iNo);
    if (pDevices->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return;
    m_stCurEvent = stuEvent;
    // The device's end of a request changes nothing on screen: the entry is still answered or
    // lapses, and is reported then, once.
    if (stuEvent.iStatus == 2)
        return;
    if (!m_queue.Shown())
        emit SignalCloseVideo();
    LinkEventInfo_t stuInfo;
    if (!BuildEntry(stuEvent, iUniqueID, iNo, stuInfo))
        return;
    // Past the cap a request costs neither a layout nor the device's flag.
    const bool bLaidOut = m_queue.WaitingCount() < k_iMaxLaidOut;
    if (bLaidOut)
        pDevices->SetDeviceFlag(iUniqueID, 1);
    const LinkLayout_t stuLayout = bLaidOut ? RequestLayout(stuEvent.strSourceID) : LinkLayout_t();
    Carry(m_queue.Admit(stuInfo, bLaidOut ? &stuLayout : nullptr));
}

bool EventLinkVideo::BuildEntry(const AlarmEvent_t& stuEvent, int64_t iUniqueID, int iNo,
                                LinkEventInfo_t& stuInfo)
{
    stuInfo.stuRequest = stuEvent;
    stuInfo.strRecordKey = stuEvent.strSourceID;
    stuInfo.iUniqueID = iUniqueID;
    stuInfo.iNo = iNo;
    stuInfo.iEventType = ACS_EVENT_IGNORE_REMOTE_VERIFICATION;
    // A door channel the device manager does not know leaves its name empty after the "/".
    stuInfo.strDoorName =
        QString::fromStdString(QCommon::GetDeviceName(iUniqueID)) + QLatin1Char('/') +
        QString::fromStdString(QCommon::GetChannelName(iUniqueID, iNo, UNIT_TYPE_DOOR, -1));
    // The device sends the UTC instant: shown in local time, summer time included.
    stuInfo.strEventTime =
        EventRecords::LocalTimeText(static_cast<qint64>(static_cast<uint32_t>(stuEvent.nUtcTime)));
    // In UTC: no time-zone look-up per request; shown in local time where it is shown.
    stuInfo.dtArrival = QDateTime::currentDateTimeUtc();
    GetEventText(ACS_EVENT_IGNORE_REMOTE_VERIFICATION, stuInfo.strEventText);
    stuInfo.bRemote = true;
    FillPerson(stuEvent.baRawData, stuInfo);
    return true;
}

void EventLinkVideo::FillPerson(const QByteArray& baRawData, LinkEventInfo_t& stuInfo)
{
    AcsRawEventData_t stuRaw;
    AcsEventPayload::Decode(baRawData, stuRaw);
    if (baRawData.size() < AcsRawEventData_t::k_iUserIDOffset + AcsRawEventData_t::k_iTextSize)
        return;
    QString strCard;
    QCommon::MultiCharToQString(stuRaw.szCardNo, strCard);
    QString strUserID;
    QCommon::MultiCharToQString(stuRaw.szUserID, strUserID);
    if (strCard.isEmpty() && strUserID.isEmpty())
        return;
    if (EventRecords::IsCardNumberShown(strCard))
        stuInfo.strCardNo = strCard;
    KorvModel::ACSUserDataManager* pUsers = g_HostManagerTable.m_pACSUserDataManager;
    if (!pUsers)
        return;
    uint32_t nCode = 0;
    QString strName;
    // A request with a user ID alone is not looked up by an empty card.
    if (!strCard.isEmpty())
        pUsers->GetPersonByID(strCard, nCode, strName);
    if (nCode == 0 && !strUserID.isEmpty())
        nCode = pUsers->GetPersonCode(strUserID);
    stuInfo.strName = strName;
    _PERSON stuPerson;
    if (nCode == 0 || !pUsers->GetPersonByID(nCode, stuPerson))
        return;
    if (!stuPerson.strCardNo.isEmpty() && stuPerson.strCardNo != strCard)
        stuInfo.strCardNo = stuPerson.strCardNo;
    stuInfo.strJobNum = stuPerson.strPersonID;
    stuInfo.strName = stuPerson.strName;
    stuInfo.strGender = stuPerson.iSex == 0 ? tr("man") : tr("woman");
    _DepartmentnodeInfo stuDep;
    pUsers->GetDepartmentByDepID(stuPerson.nDepartmentID, stuDep);
    stuInfo.strDepartment = pUsers->ChangeDepStuToString(stuDep);
    stuInfo.strTel = stuPerson.strTel;
    stuInfo.strIDNo = stuPerson.strIDNo;
    stuInfo.strPicture = stuPerson.strPicture;
    const QStringList listParts = stuPerson.strPicture.split(QLatin1Char('?'), Qt::KeepEmptyParts);
    if (listParts.size() > 1 && !listParts.at(1).isEmpty())
        stuInfo.strPicture = listParts.at(1);
}

void EventLinkVideo::OnAlarmEventInTimer()
{
    // One modal run at a time; a request that comes while the run unwinds starts the next.
    if (m_bInModalRun || !m_queue.Shown() || !m_pAlarmEventManager)
        return;
    QPointer<EventLinkVideo> pSelf(this);
    m_bInModalRun = true;
    while (pSelf && m_queue.Shown() && !isVisible())
        exec();
    if (pSelf)
        m_bInModalRun = false;
}

void EventLinkVideo::Carry(const VerifyQueue::Outcomes_t& vecOutcomes)
{
    for (const VerifyQueue::Outcome_t& stuOutcome : vecOutcomes) {
        switch (stuOutcome.eKind) {
        case VerifyQueue::SHOW:
            ShowEntry(stuOutcome.stuEntry);
            break;
        case VerifyQueue::REPORT:
            Report(stuOutcome.stuEntry);
            break;
        case VerifyQueue::OPENED:
            if (m_iConfirmID == stuOutcome.stuEntry.iID)
                m_iConfirmID = 0;
            break;
        case VerifyQueue::HIDE:
            HideAnswered();
            break;
        }
    }
}

void EventLinkVideo::ShowEntry(const VerifyQueue::Entry_t& stuEntry)
{
    m_stShowInfo = stuEntry.stuInfo;
    m_mapCurLayout.clear();
    if (stuEntry.pLayout)
        m_mapCurLayout[stuEntry.stuInfo.strRecordKey] = *stuEntry.pLayout;
    m_pUi->wgtEventPersonInfo->SetEventInfo(m_stShowInfo);
    SetTitle(m_stShowInfo.strEventText);
    m_pUi->wgtRealPlayCtrl->show();
    m_pUi->m_btnOk->show();
    m_pUi->m_btnOpen->show();
    m_pUi->m_btnOpen->setEnabled(true);
    StartCountdown();
    m_bManualVideo = false;
    // The scheme's layout is for the request on display; one past the cap gets none.
    m_stCurEvent = stuEntry.stuInfo.stuRequest;
    if (stuEntry.pLayout)
        ApplySchemeLayout(m_stCurEvent);
    QTimer::singleShot(100, this, SLOT(OnBnClickedOpenLinkVideo()));
}

void EventLinkVideo::Report(const VerifyQueue::Entry_t& stuEntry)
{
    if (m_iConfirmID == stuEntry.iID)
        CloseMessageBox();
    emit SignalRemoteIgnore(stuEntry.stuInfo.strDoorName);
    emit SignalRemoteIgnoreRequest(stuEntry.stuInfo);
}

void EventLinkVideo::HideAnswered()
{
    CloseMessageBox();
    StopCountdown();
    m_pUi->m_btnOk->setText(tr("OK"));
    m_pUi->m_btnOpen->hide();
    m_mapCurLayout.clear();
    if (isVisible())
        QDialog::done(QDialog::Rejected);
}

void EventLinkVideo::StartCountdown()
{
    StopCountdown();
    if (m_bTimerTicks)
        m_iCountdownTimer = startTimer(1000, Qt::CoarseTimer);
    m_pUi->m_btnOk->setText(tr("Ignore(%1s)").arg(m_queue.Countdown()));
}

void EventLinkVideo::StopCountdown()
{
    if (m_iCountdownTimer != 0)
        killTimer(m_iCountdownTimer);
    m_iCountdownTimer = 0;
}

void EventLinkVideo::timerEvent(QTimerEvent* pEvent)
{
    if (m_iCountdownTimer != 0 && pEvent->timerId() == m_iCountdownTimer)
        CountdownTick();
    else
        LumGUI::LumDialog::timerEvent(pEvent);
}

void EventLinkVideo::CountdownTick()
{
    if (!m_queue.Shown())
        return;
    const uint64_t iShown = m_queue.ShownID();
    const VerifyQueue::Outcomes_t vecOutcomes = m_queue.Tick();
    if (m_queue.ShownID() == iShown) {
        m_pUi->m_btnOk->setText(tr("Ignore(%1s)").arg(m_queue.Countdown()));
        ShakeRefreshWidget();
    } else {
        m_pUi->m_btnOk->setText(tr("OK"));
    }
    Carry(vecOutcomes);
}

void EventLinkVideo::ShakeRefreshWidget()
{
    QWidget* pRefresh = m_pUi->wgtRefreh;
    const int iStep = m_queue.Countdown() % 2 != 0 ? 1 : -1;
    pRefresh->move(pRefresh->x() + iStep, pRefresh->y());
}

void EventLinkVideo::OnBtnOK()
{
    Carry(m_queue.Ignore());
}

void EventLinkVideo::OnBtnOpenDoor()
{
    const uint64_t iID = m_queue.ShownID();
    if (iID == 0)
        return;
    QPointer<EventLinkVideo> pSelf(this);
    const int iAnswer =
        ShowMessageBox(this, tr("Prompt"), tr("Are you sure to open the door?"),
                       LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL);
    // The page, the pop-up or the entry may have gone while the box was open.
    if (!pSelf)
        return;
    if (m_iConfirmID == iID)
        m_iConfirmID = 0;
    if (iAnswer != LumGUI::LumMessageBox::BUTTON_OK || m_queue.ShownID() != iID)
        return;
    const LinkEventInfo_t stuInfo = m_queue.Shown()->stuInfo;
    const bool bSent = SendOpenDoor(stuInfo);
    if (!pSelf)
        return;
    Carry(m_queue.FinishOpen(iID, bSent));
}

bool EventLinkVideo::SendOpenDoor(const LinkEventInfo_t& stuInfo)
{
    if (m_fnOpenDoor)
        return m_fnOpenDoor(stuInfo.iUniqueID, stuInfo.iNo) == 0;
    IACSLogicManager* pLogic = g_HostManagerTable.m_pACSLogicManager;
    return pLogic && pLogic->OpenDoor(stuInfo.iUniqueID, stuInfo.iNo) == 0;
}

int EventLinkVideo::ShowMessageBox(QWidget* pParent, const QString& strTitle,
                                   const QString& strText, int iButtons)
{
    CloseMessageBox();
    auto* pBox = new LumGUI::LumMessageBox(1, strTitle, strText, iButtons, pParent, 1);
    m_pMsgBox = pBox;
    m_iConfirmID = m_queue.ShownID();
    pBox->resize(300, 164);
    QPointer<LumGUI::LumMessageBox> pGuard(pBox);
    const int iResult = pBox->exec();
    if (pGuard) {
        pGuard->deleteLater();
        if (m_pMsgBox == pGuard)
            m_pMsgBox = nullptr;
    }
    return iResult == -1 ? LumGUI::LumMessageBox::BUTTON_CANCEL : iResult;
}

void EventLinkVideo::CloseMessageBox()
{
    m_iConfirmID = 0;
    if (!m_pMsgBox)
        return;
    // Ended, not deleted: its modal run may still be on the stack.
    LumGUI::LumMessageBox* pBox = m_pMsgBox.data();
    m_pMsgBox = nullptr;
    pBox->reject();
    pBox->deleteLater();
}

void EventLinkVideo::OnClose()
{
    Carry(m_queue.DismissAll());
    HideAnswered();
}

void EventLinkVideo::OnCloseBtmClicked()
{
    OnClose();
}

void EventLinkVideo::reject()
{
    OnClose();
}

void EventLinkVideo::closeEvent(QCloseEvent* pEvent)
{
    OnClose();
    pEvent->accept();
}

int EventLinkVideo::GetLocalUtcOffset()
{
    return QDateTime::currentDateTime().offsetFromUtc();
}

int EventLinkVideo::GetEventText(int iEventType, QString& strText)
{
    static const struct
    {
        int iCode;
        const char* szText;
    } s_texts[] = {
        {2, QT_TRANSLATE_NOOP("QObject", "External Alarm")},
        {22, QT_TRANSLATE_NOOP("QObject", "Chassis Intruded")},
        {101, QT_TRANSLATE_NOOP("QObject", "Door Not Close")},
        {102, QT_TRANSLATE_NOOP("QObject", "Repeat Enter")},
        {103, QT_TRANSLATE_NOOP("QObject", "Duress")},
        {104, QT_TRANSLATE_NOOP("QObject", "Door Open")},
        {105, QT_TRANSLATE_NOOP("QObject", "Door Close")},
        {106, QT_TRANSLATE_NOOP("QObject", "Remote Open")},
        {107, QT_TRANSLATE_NOOP("QObject", "Password Open")},
        {108, QT_TRANSLATE_NOOP("QObject", "Card Open")},
        {109, QT_TRANSLATE_NOOP("QObject", "Fingerprint Open")},
        {110, QT_TRANSLATE_NOOP("QObject", "Button Open")},
        {111, QT_TRANSLATE_NOOP("QObject", "Key Open")},
        {112, QT_TRANSLATE_NOOP("QObject", "People Open")},
        {113, QT_TRANSLATE_NOOP("QObject", "Card Before Password Open")},
        {114, QT_TRANSLATE_NOOP("QObject", "Password Before Card Open")},
        {115, QT_TRANSLATE_NOOP("QObject", "Password and Fingerprint Open")},
        {116, QT_TRANSLATE_NOOP("QObject", "Card and Fingerprint Open")},
        {117, QT_TRANSLATE_NOOP("QObject", "Password and Card and Fingerprint Open")},
        {118, QT_TRANSLATE_NOOP("QObject", "Coerce Password Open")},
        {119, QT_TRANSLATE_NOOP("QObject", "Blacklist Alarm")},
        {120, QT_TRANSLATE_NOOP("QObject", "No Grant")},
        {121, QT_TRANSLATE_NOOP("QObject", "Unregister")},
        {122, QT_TRANSLATE_NOOP("QObject", "No Grant")},
        {123, QT_TRANSLATE_NOOP("QObject", "Mode Error")},
        {124, QT_TRANSLATE_NOOP("QObject", "Valid Period Error")},
        {125, QT_TRANSLATE_NOOP("QObject", "Antisubmarine Status")},
        {126, QT_TRANSLATE_NOOP("QObject", "No Duress Alarm")},
        {127, QT_TRANSLATE_NOOP("QObject", "Always Close")},
        {128, QT_TRANSLATE_NOOP("QObject", "Interlock Status")},
        {129, QT_TRANSLATE_NOOP("QObject", "Patrol Card")},
        {130, QT_TRANSLATE_NOOP("QObject", "Break In Status")},
        {131, QT_TRANSLATE_NOOP("QObject", "Period Error")},
        {132, QT_TRANSLATE_NOOP("QObject", "Holidays Error")},
        {133, QT_TRANSLATE_NOOP("QObject", "Need Header Card")},
        {134, QT_TRANSLATE_NOOP("QObject", "Card Correct Password Wrong")},
        {135, QT_TRANSLATE_NOOP("QObject", "Card Correct Password Timeout")},
        {136, QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Wrong")},
        {137, QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Timeout")},
        {138, QT_TRANSLATE_NOOP("QObject", "Fingerprint Correct Password Wrong")},
        {139, QT_TRANSLATE_NOOP("QObject", "Fingerprint Correct Password Timeout")},
        {140, QT_TRANSLATE_NOOP("QObject", "Combi Sequence Error")},
        {141, QT_TRANSLATE_NOOP("QObject", "Combi Need Verify")},
        {142, QT_TRANSLATE_NOOP("QObject", "Ignore Remote Verification")},
        {146, QT_TRANSLATE_NOOP("QObject", "QR Code Unlock")},
        {147, QT_TRANSLATE_NOOP("QObject", "Face Recognition")},
        {148, QT_TRANSLATE_NOOP("QObject", "Face contrast identity card photo to unlock")},
        {149, QT_TRANSLATE_NOOP("QObject",
                                "Identity card + Face contrast identity card photo to unlock")},
        {150, QT_TRANSLATE_NOOP("QObject", "UserID + Password to unlock")},
        {151, QT_TRANSLATE_NOOP("QObject", "Face + Password to unlock")},
        {152, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Password to unlock")},
        {153, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face to unlock")},
        {154, QT_TRANSLATE_NOOP("QObject", "Card + Face to unlock")},
        {155, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face + Password to unlock")},
        {156, QT_TRANSLATE_NOOP("QObject", "Card + Face + Password to unlock")},
        {157, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Password to unlock")},
        {158, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face to unlock")},
        {159, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face + Password to unlock")},
        {160, QT_TRANSLATE_NOOP("QObject", "Card correct, face error")},
        {161, QT_TRANSLATE_NOOP("QObject", "Card correct,face overtime")},
        {177, QT_TRANSLATE_NOOP("QObject", "Break-in Alarm")},
        {178, QT_TRANSLATE_NOOP("QObject", "Illegal Break-in Alarm")},
        {179, QT_TRANSLATE_NOOP("QObject", "Reverse Break-in Alarm")},
    };
    for (const auto& text : s_texts) {
        if (text.iCode == iEventType) {
            strText = QObject::tr(text.szText);
            break;
        }
    }
    return 0;
}
