#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/ButtonPictures.h"

#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "LumGUI/LumCheckBox.h"
#include "LumGUI/LumGUI.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "LumGUI/PixmapButtonEx.h"
#include "SysCommon/UserRoleCommon.h"
#include "SysCommon/WaitingWidget.h"
#include "UICommonMdl/QCommon.h"
#include "ui_ACSMainControl.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStandardItemModel>

using EventListRules::MAX_LINES;

namespace {

// Host page requests of the two link buttons and the right bit each needs.
constexpr int MSG_ACCESS_CONTROL = 12;
constexpr int MSG_EVENT_CONFIG = 26;
// Single-bit masks tested against the user's nRights: bit 3 is 8, bit 30 is 1073741824.
constexpr uint32_t RIGHT_ACCESS_CONTROL = 1u << 3;
constexpr uint32_t RIGHT_EVENT_CONFIG = 1u << 30;

} // namespace

void ACSMainControl::ConnectEventList()
{
    // Comes before the connections, because Qt can carry an argument of a custom type through a
    // queued call only once that type is registered.
    RegisterEventRecordTypes();
    connect(this, SIGNAL(SignalStopWaiting(bool)), this, SLOT(OnStopWaiting(bool)));
    LumGUI::LumTableView* pTable = ui->tableEventInfoList;
    connect(pTable, SIGNAL(clicked(const QModelIndex&)), this,
            SLOT(OnTableItemClick(const QModelIndex&)));
    connect(
        pTable,
        SIGNAL(SignalPixmapClicked(const QModelIndex&, LumGUI::struTreeViewData::LumItemDataRole)),
        this,
        SLOT(OnOperateBtnClicked(const QModelIndex&, LumGUI::struTreeViewData::LumItemDataRole)));
    connect(ui->btnDelete, SIGNAL(clicked()), this, SLOT(OnClearAllEventInfo()));
    connect(ui->btnLockInfo, SIGNAL(clicked()), this, SLOT(OnLockEventInfo()));
    connect(ui->btnShow, SIGNAL(clicked()), this, SLOT(OnShowEventList()));
    connect(ui->btnHisEvent, SIGNAL(clicked()), this, SLOT(OnLinkBtnClicked()));
    connect(ui->btnEventCfg, SIGNAL(clicked()), this, SLOT(OnLinkBtnClicked()));
    ConnectHandOver();
    // Queued, so the list is rebuilt after the check box handler has returned and every box it
    // changes has its final state.
    connect(this, SIGNAL(SignalRefreshDoorEventInfo()), this, SLOT(OnRefreshDoorEventInfo()),
            Qt::QueuedConnection);

    // Device and person texts are shown as they are.
    for (QLabel* pLabel : {ui->lblID, ui->lblName, ui->lblDepartment, ui->lblTel, ui->lblIDText,
                           ui->lblNameText, ui->lblDepartmentText, ui->lblTelText})
        pLabel->setTextFormat(Qt::PlainText);
}

// All four boxes share one slot, which tells them apart by sender().
void ACSMainControl::ConnectEventFilters()
{
    for (QCheckBox* pBox :
         {ui->checkBoxAll, ui->checkBoxAlarm, ui->checkBoxAbnormal, ui->checkBoxNormal})
        connect(pBox, SIGNAL(stateChanged(int)), this, SLOT(OnStateChanged(int)));
}

void ACSMainControl::OnLoadDoorEventInfo(EventListInfo_t& stuEventListInfo)
{
    ResetDoorCommandContext();
    if (IsMonitorStopped(stuEventListInfo.iUniqueID))
        return;
    stuEventListInfo.iSeq = ++m_iEventSeq;
    if (!m_bClosing)
        InsertEventRow(stuEventListInfo);
    AcsEventDbRecord_t stuRecord = AccessRecordOf(stuEventListInfo);
    kest::DLockGuard lock(m_mutexAccessRecords);
    m_vecAccessRecords.push_back(std::move(stuRecord));
}

// Looks the person up again for the database record, by the line's card number first.
AcsEventDbRecord_t ACSMainControl::AccessRecordOf(const EventListInfo_t& stuLine)
{
    KorvModel::ACSUserDataManager* pUsers = m_stuHost.m_pACSUserDataManager;
    _PERSON stuPerson;
    bool bFound = false;
    if (pUsers) {
        uint32_t nCode = 0;
        if (!stuLine.strCardNo.isEmpty()) {
            QString strName;
            pUsers->GetPersonByID(stuLine.strCardNo, nCode, strName);
        }
        // A person found by user ID has no card match but keeps the line's person code.
        if (nCode == 0)
            nCode = stuLine.nPersonCode;
        bFound = nCode != 0 && pUsers->GetPersonByID(nCode, stuPerson);
    }
    // The pointer is to a local and valid just for this call; null stands for a line without a
    // known person.
    return EventRecords::AccessRecordFromLine(stuLine, bFound ? &stuPerson : nullptr);
}

EventListRules::LevelFilter_t ACSMainControl::CurrentFilter() const
{
    EventListRules::LevelFilter_t stuFilter;
    stuFilter.bAll = ui->checkBoxAll->isChecked();
    stuFilter.bAlarm = ui->checkBoxAlarm->isChecked();
    stuFilter.bAbnormal = ui->checkBoxAbnormal->isChecked();
    stuFilter.bNormal = ui->checkBoxNormal->isChecked();
    return stuFilter;
}

// Queues a line for the next pass and decides now, by the boxes as they stand, whether it is
// shown. A later change of the boxes rebuilds all rows in OnRefreshDoorEventInfo.
void ACSMainControl::InsertEventRow(const EventListInfo_t& stuLine)
{
    // A line that arrives while the list is locked is not stored, so unlocking does not bring it
    // back.
    if (EventListRules::IsStorageOnly(stuLine) || m_bEventListLocked)
        return;
    PendingLine_t stuPending;
    stuPending.stuLine = stuLine;
    stuPending.bShown = EventListRules::IsShown(stuLine.iLevel, CurrentFilter());
    if (stuPending.bShown) {
        // The newest shown line is kept apart from the queue, because the queue may drop it before
        // the pass runs and the panel still has to show it.
        m_stuPanelLine = stuLine;
        m_bPanelPending = true;
    }
    m_dequePendingLines.push_back(std::move(stuPending));
    // Lines older than the newest 100 of a burst would be pushed out by the pass anyway.
    if (m_dequePendingLines.size() > static_cast<size_t>(MAX_LINES)) {
        m_dequePendingLines.pop_front();
        // With 100 newer lines waiting, none of the stored ones can survive the pass, so they are
        // dropped at once together with their rows.
        if (!m_vecEventInfo.isEmpty() || m_pEventModel->rowCount() > 0) {
            m_vecEventInfo.clear();
            m_pEventModel->removeRows(0, m_pEventModel->rowCount());
        }
    }
    // One posted pass serves the whole burst: later lines find the flag set and just join the
    // queue.
    if (!m_bApplyPosted) {
        m_bApplyPosted = true;
        QMetaObject::invokeMethod(this, &ACSMainControl::ApplyPendingEventLines,
                                  Qt::QueuedConnection);
    }
}

void ACSMainControl::ApplyPendingEventLines()
{
    m_bApplyPosted = false;
    if (m_dequePendingLines.empty() && !m_bPanelPending)
        return;
    QElapsedTimer clock;
    clock.start();
    // Drop the oldest stored lines the new ones push out, with their rows: a dropped line's row
    // is the bottom one whenever it is shown.
    const int iNew = static_cast<int>(m_dequePendingLines.size());
    const int iDrop = qMax(0, m_vecEventInfo.size() + iNew - MAX_LINES);
    int iRowsToDrop = 0;
    const int iRows = m_pEventModel->rowCount();
    for (int i = 0; i < iDrop; ++i) {
        const int iBottom = iRows - 1 - iRowsToDrop;
        if (iBottom >= 0 &&
            m_pEventModel->item(iBottom)->data(EVENT_ROLE_SEQ).toInt() == m_vecEventInfo.at(i).iSeq)
            ++iRowsToDrop;
    }
    if (iRowsToDrop > 0)
        m_pEventModel->removeRows(iRows - iRowsToDrop, iRowsToDrop);
    m_vecEventInfo.remove(0, iDrop);

    bool bShownAny = false;
    for (PendingLine_t& stuPending : m_dequePendingLines) {
        if (stuPending.bShown) {
            DisplayEventRow(stuPending.stuLine);
            bShownAny = true;
        }
        m_vecEventInfo.append(std::move(stuPending.stuLine));
    }
    m_dequePendingLines.clear();

    LumGUI::LumTableView* pTable = ui->tableEventInfoList;
    if (bShownAny) {
        pTable->verticalScrollBar()->setValue(0);
        pTable->setCurrentIndex(m_pEventModel->index(0, 0));
    }
    if (m_bPanelPending) {
        m_bPanelPending = false;
        const bool bOnTop = bShownAny && m_pEventModel->item(0)->data(EVENT_ROLE_SEQ).toInt() ==
                                             m_stuPanelLine.iSeq;
        if (bOnTop) {
            OnTableItemClick(m_pEventModel->index(0, 0));
        } else {
            // Pushed out within the burst: the panel still ends on it, as line by line it would.
            PanelLine_t stuPanel;
            stuPanel.bPersonEvent = m_stuPanelLine.bPersonEvent;
            stuPanel.iUniqueID = m_stuPanelLine.iUniqueID;
            stuPanel.nPersonCode = m_stuPanelLine.nPersonCode;
            stuPanel.strPicturePath = QString::fromStdString(m_stuPanelLine.strPicturePath);
            if (m_stuHost.m_pACSUserDataManager)
                stuPanel.strShownCard =
                    m_stuHost.m_pACSUserDataManager->GetShowCardNumber(m_stuPanelLine.strCardNo);
            ShowLineInPanel(stuPanel);
        }
        m_stuPanelLine = EventListInfo_t();
    }
    m_iApplyNs = clock.nsecsElapsed();
}

// Returns the live store and not a copy. The reference must not be kept beyond the next pass or
// clear, which change it.
const QVector<EventListInfo_t>& ACSMainControl::StoredEventLines()
{
    ApplyPendingEventLines();
    return m_vecEventInfo;
}

QList<QStandardItem*> ACSMainControl::MakeEventRow(const EventListInfo_t& stuLine)
{
    const bool bWhite =
        LumGUI::GetSkinVersion().contains(QLatin1String("White"), Qt::CaseInsensitive);
    const QColor colour = EventListRules::LevelColour(stuLine.iLevel, stuLine.iEventType, bWhite);
    QList<QStandardItem*> listItems;
    // Source and detail carry device, door, group and person names from the host.
    for (const QString& strText : {stuLine.strDeviceTime, CleanDoorName(stuLine.strDoorName),
                                   CleanDoorName(stuLine.strDescription)}) {
        auto* pItem = new QStandardItem(strText);
        pItem->setEditable(false);
        pItem->setTextAlignment(Qt::AlignCenter);
        pItem->setForeground(colour);
        pItem->setToolTip(EventListRules::PlainToolTip(strText));
        listItems.append(pItem);
    }
    QStandardItem* pFirst = listItems.first();
    const QString strShownCard =
        m_stuHost.m_pACSUserDataManager
            ? m_stuHost.m_pACSUserDataManager->GetShowCardNumber(stuLine.strCardNo)
            : stuLine.strCardNo;
    pFirst->setData(stuLine.bPersonEvent, EVENT_ROLE_PERSON);
    pFirst->setData(QVariant::fromValue<qlonglong>(stuLine.iUniqueID), EVENT_ROLE_DEVICE_ID);
    pFirst->setData(strShownCard, EVENT_ROLE_CARD);
    pFirst->setData(stuLine.iSeq, EVENT_ROLE_SEQ);
    pFirst->setData(stuLine.nPersonCode, EVENT_ROLE_PERSON_CODE);
    pFirst->setData(QString::fromStdString(stuLine.strPicturePath), EVENT_ROLE_PICTURE);
    return listItems;
}

void ACSMainControl::DisplayEventRow(const EventListInfo_t& stuLine)
{
    m_pEventModel->insertRow(0, MakeEventRow(stuLine));
}

// Rebuilds all rows from the stored lines with the current filter.
void ACSMainControl::OnRefreshDoorEventInfo()
{
    // Lines still waiting are stored first, otherwise they would be missing here and be added
    // later under the filter of their arrival.
    ApplyPendingEventLines();
    // QVector shares its data until one side is changed, so this copy does not duplicate the
    // lines.
    m_vecEventInfoCopy = m_vecEventInfo;
    m_pEventModel->removeRows(0, m_pEventModel->rowCount());
    const EventListRules::LevelFilter_t stuFilter = CurrentFilter();
    // Newest on top: append from the newest line down.
    for (int i = m_vecEventInfoCopy.size() - 1; i >= 0; --i) {
        const EventListInfo_t& stuLine = m_vecEventInfoCopy.at(i);
        if (EventListRules::IsShown(stuLine.iLevel, stuFilter))
            m_pEventModel->appendRow(MakeEventRow(stuLine));
    }
    m_vecEventInfo = m_vecEventInfoCopy;
    m_vecEventInfoCopy.clear();
}

// Keeps the "all" box in step with the three level boxes. Setting a box in code fires this slot
// again for that box, so the branches have to settle without undoing each other.
void ACSMainControl::OnStateChanged(int iState)
{
    QObject* pSender = sender();
    QCheckBox* pLevelBoxes[3] = {ui->checkBoxAlarm, ui->checkBoxAbnormal, ui->checkBoxNormal};
    if (pSender == ui->checkBoxAll) {
        // Gives the three boxes the state of the "all" box. Each one that changes enters this slot
        // as sender in turn.
        for (QCheckBox* pBox : pLevelBoxes)
            pBox->setCheckState(static_cast<Qt::CheckState>(iState));
    } else if (pSender == pLevelBoxes[0] || pSender == pLevelBoxes[1] ||
               pSender == pLevelBoxes[2]) {
        if (iState == Qt::Checked) {
            // Ticking the last open level box also ticks "all": with alarm and normal already set,
            // ticking abnormal does it, while with only alarm set it does not.
            bool bOthers = true;
            for (QCheckBox* pBox : pLevelBoxes) {
                if (pBox != pSender && !pBox->isChecked())
                    bOthers = false;
            }
            if (bOthers)
                ui->checkBoxAll->setChecked(true);
        } else {
            // Disconnected for the moment of the change. Otherwise clearing "all" would run the
            // first branch and clear the other two level boxes as well.
            disconnect(ui->checkBoxAll, SIGNAL(stateChanged(int)), this, SLOT(OnStateChanged(int)));
            ui->checkBoxAll->setChecked(false);
            connect(ui->checkBoxAll, SIGNAL(stateChanged(int)), this, SLOT(OnStateChanged(int)));
        }
    }
    emit SignalRefreshDoorEventInfo();
}

// Stops or resumes the intake of new rows. Lines already waiting for the pass are still shown, and
// the filter boxes go on working. The tool tip names what the next click does.
void ACSMainControl::OnLockEventInfo()
{
    m_bEventListLocked = !m_bEventListLocked;
    const QString strSkin = LumGUI::GetSkinVersion();
    if (m_bEventListLocked) {
        ui->btnLockInfo->setToolTip(tr("Unlock"));
        LoadFrameStrip(ui->btnLockInfo, QStringLiteral("./Skin/%1/Pelmora/lock.png").arg(strSkin),
                       QSize(18, 18), true);
    } else {
        ui->btnLockInfo->setToolTip(tr("Lock"));
        LoadFrameStrip(ui->btnLockInfo, QStringLiteral("./Skin/%1/Pelmora/unlock.png").arg(strSkin),
                       QSize(18, 18), true);
    }
}

void ACSMainControl::OnClearAllEventInfo()
{
    // Lines still waiting for the pass are cleared with the rest; their records stay queued.
    m_dequePendingLines.clear();
    m_bPanelPending = false;
    m_stuPanelLine = EventListInfo_t();
    // Numbering can start again because the waiting lines, stored lines and rows are all emptied
    // in this method. A leftover with an old number could be taken for a new line.
    m_iEventSeq = 0;
    m_vecEventInfo.clear();
    m_pEventModel->removeRows(0, m_pEventModel->rowCount());
    ClearPersonInfo();
    ShowInfoPictures(QString::fromLatin1(EventListRules::DEFAULT_FACE_PICTURE),
                     QString::fromLatin1(EventListRules::DEFAULT_EVENT_PICTURE));
    ui->lblTelText->clear();
}

void ACSMainControl::OnShowEventList()
{
    const QString strSkin = LumGUI::GetSkinVersion();
    // The tool tip serves as the state: "Show" means the list is hidden. Any other text takes the
    // hiding branch, so the texts must stay the same in both places.
    if (ui->btnShow->toolTip() == tr("Show")) {
        ui->btnShow->setToolTip(tr("Hide"));
        ui->wgtEventList->show();
        LoadFrameStrip(ui->btnShow, QStringLiteral("./Skin/%1/Pelmora/DetailHide.png").arg(strSkin),
                       QSize(94, 14), false);
    } else {
        ui->btnShow->setToolTip(tr("Show"));
        ui->wgtEventList->hide();
        LoadFrameStrip(ui->btnShow, QStringLiteral("./Skin/%1/Pelmora/DetailShow.png").arg(strSkin),
                       QSize(94, 14), false);
    }
}

void ACSMainControl::OnUpdateACSDataDB()
{
    // The next period gets room for as many records as this one queued: under a stream, queuing
    // never moves every queued record on the GUI thread; idle, nothing is kept.
    std::vector<AcsEventDbRecord_t> vecRecords;
    {
        kest::DLockGuard lock(m_mutexAccessRecords);
        const size_t nQueued = m_vecAccessRecords.size();
        vecRecords.reserve(nQueued + nQueued / 4);
        vecRecords.swap(m_vecAccessRecords);
    }
    if (vecRecords.empty() || !m_stuHost.m_pACSLogicManager)
        return;
    m_stuHost.m_pACSLogicManager->SaveAccessRecords(vecRecords);
}

void ACSMainControl::OnRemoteIgnore(QString strDoorName)
{
    // The request line may still wait in the hand-over behind this call.
    FinishHandOver();
    ApplyPendingEventLines();
    const int iIndex = EventListRules::FindRemoteVerification(m_vecEventInfo, strDoorName);
    if (iIndex < 0)
        return;
    EventListInfo_t stuLine = EventListRules::RemoteVerifyFailedLine(m_vecEventInfo.at(iIndex));
    emit SignalLoadDoorEventInfo(stuLine);
}

void ACSMainControl::OnLinkBtnClicked()
{
    QObject* pSender = sender();
    if (!pSender || (pSender != ui->btnHisEvent && pSender != ui->btnEventCfg))
        return;
    LumGUI::LumMessageNotify* pNotify = LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance();
    KorvUserInfo_t stuUser;
    // Without the user's record or the host window there is nothing to decide or to ask.
    if (!UserRoleCommon::GetUserInfo(UserRoleCommon::LogInUser(), stuUser)) {
        pNotify->AddTextNotification(tr("Get current user info failed!"));
        return;
    }
    QObject* pMainWindow = m_stuHost.m_pMainWindow;
    if (!pMainWindow) {
        m_stuHost.ShowHostNotification(QString(), tr("Get main widget failed!"), NOTIFY_TEXT);
        return;
    }
    // The host opens the page: this code sends the main window a request if the right is held, and
    // otherwise tells the user which right is missing.
    if (pSender == ui->btnHisEvent) {
        if (stuUser.nRights & RIGHT_ACCESS_CONTROL)
            QCommon::QtSendMessage(pMainWindow, MSG_ACCESS_CONTROL, 3, 0);
        else
            pNotify->AddTextNotification(
                tr("The current user does not have access control permission!"));
    } else {
        if (stuUser.nRights & RIGHT_EVENT_CONFIG)
            QCommon::QtSendMessage(pMainWindow, MSG_EVENT_CONFIG, 0, 0);
        else
            pNotify->AddTextNotification(
                tr("The current user does not have event config permission!"));
    }
}

void ACSMainControl::OnOperateBtnClicked(const QModelIndex& miItem,
                                         LumGUI::struTreeViewData::LumItemDataRole enumItemRole)
{
    // Clicks on pictures of any other role are ignored.
    if (static_cast<int>(enumItemRole) == EventListRules::PICTURE_ROLE)
        OnLinkAlarmPicture(miItem.row());
}

void ACSMainControl::OnLinkAlarmPicture(int iRow)
{
    if (iRow < 0 || iRow >= m_pEventModel->rowCount())
        return;
    const QStandardItem* pItem = m_pEventModel->item(iRow);
    // Both values are read before StoredEventLines is called, because its pass can remove rows and
    // with them this item.
    const int64_t iUniqueID = pItem->data(EVENT_ROLE_DEVICE_ID).toLongLong();
    const int iSeq = pItem->data(EVENT_ROLE_SEQ).toInt();
    const EventListInfo_t* pLine = nullptr;
    for (const EventListInfo_t& stuLine : StoredEventLines()) {
        // Matched by number and not by row, since hidden lines have no row and the two orders run
        // opposite. The pointer stays good only while the store is unchanged.
        if (stuLine.iSeq == iSeq)
            pLine = &stuLine;
    }
    if (!pLine || !pLine->bHasPicture || !m_stuHost.m_pACSLogicManager)
        return;
    // The pattern has to fit the text that OnACSEventOccur put into strEventTime. It is read as
    // local time and passed on as seconds since the epoch in decimal text.
    const QDateTime dtEvent =
        QDateTime::fromString(pLine->strEventTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const std::string strTime = QString::number(dtEvent.toSecsSinceEpoch()).toStdString();
    // A camera id that is not a number reads as 0.
    const int64_t iCameraID = QByteArray::fromStdString(pLine->strCameraID).toLongLong();
    std::vector<int> vecIndexes;
    std::vector<std::string> vecPaths;
    m_stuHost.m_pACSLogicManager->QueryEventPictures(iCameraID, 0, strTime, vecIndexes, vecPaths);
    DeviceInfo_t stuDevice;
    if (!vecIndexes.empty() && m_stuHost.m_pDeviceManager &&
        m_stuHost.m_pDeviceManager->GetDeviceInfo(iUniqueID, stuDevice) == 0) {
        const QString strTitle =
            QString::fromStdString(stuDevice.strName) + QLatin1Char('/') + pLine->strDoorName;
        Q_UNUSED(strTitle);
    }
}

void ACSMainControl::OnOperate()
{
    auto* pButton = qobject_cast<PixmapButtonEx*>(sender());
    QWidget* pViewport = ui->tableEventInfoList->viewport();
    // mapTo below needs the viewport to be an ancestor of the button, so any other sender is
    // turned away here.
    if (!pButton || !pViewport->isAncestorOf(pButton))
        return;
    // The button's top left corner in viewport coordinates gives the row, which also holds when
    // the table is scrolled. rowAt returns -1 where there is no row.
    const int iRow = ui->tableEventInfoList->rowAt(pButton->mapTo(pViewport, QPoint(0, 0)).y());
    if (iRow >= 0)
        ui->tableEventInfoList->setCurrentIndex(m_pEventModel->index(iRow, 0));
}

// True stops the waiting display and false starts it; without the widget neither happens.
void ACSMainControl::OnStopWaiting(bool bStop)
{
    if (!m_pWaitingWidget)
        return;
    if (bStop)
        m_pWaitingWidget->Stop();
    else
        m_pWaitingWidget->Start();
}
