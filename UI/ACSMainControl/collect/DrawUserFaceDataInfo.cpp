#include "ACSMainControl/collect/DrawUserFaceDataInfo.h"

#include "ACSMainControl/collect/CollectTable.h"
#include "ACSMainControl/collect/DefaultDepartment.h"
#include "KorvLogic/IACSLogicManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumTableView.h"
#include "SysCommon/WaitingWidget.h"
#include "ui_DrawUserFaceDataInfo.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardItemModel>

namespace {

enum Column_e
{
    COLUMN_NO,
    COLUMN_JOB_NUM,
    COLUMN_NAME,
    COLUMN_DEPARTMENT,
    COLUMN_DEVICE_FACES,
    COLUMN_LOCAL_FACES,
    COLUMN_COUNT
};

constexpr int k_iColumnWidths[COLUMN_COUNT] = {80, 100, 100, 100, 120, 120};

} // namespace

DrawUserFaceDataInfo::DrawUserFaceDataInfo(QWidget* parent)
    : LumGUI::LumCustomDialog(BUTTON_OK | BUTTON_CANCEL, parent, 1), m_stuHost(g_HostManagerTable),
      ui(new Ui_DrawUserFaceDataInfo)
{
    ui->setupUi(GetCentralWidget());
    SetButtonText(BUTTON_OK, tr("Extract To User"));
    SetButtonText(BUTTON_CANCEL, tr("Cancel"));
    resize(777, 646);
    InitUi();
    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->hide();
}

DrawUserFaceDataInfo::~DrawUserFaceDataInfo()
{
    delete ui;
    delete m_pModel;
    delete m_pWaiting;
}

void DrawUserFaceDataInfo::InitUi()
{
    SetTitle(tr("Draw user face data infomation"));
    InitTable();
    InitConnect();
    connect(this, SIGNAL(SignalNotification(QString, QString, int)), this,
            SLOT(OnNotification(QString, QString, int)));
}

void DrawUserFaceDataInfo::InitTable()
{
    const QString strCountPattern = QStringLiteral("%1(%2)");
    const QStringList listHeaders{tr("  No."),
                                  tr("Job Num"),
                                  tr("Name"),
                                  tr("Department"),
                                  strCountPattern.arg(tr("Face count"), tr("Device")),
                                  strCountPattern.arg(tr("Face count"), tr("LocalStore"))};
    m_pModel = new QStandardItemModel(0, COLUMN_COUNT);
    LumGUI::LumTableView* pTable = ui->tableDrawUserFaceDataInfo;
    CollectTable::SetUp(pTable, m_pModel, listHeaders, k_iColumnWidths, false);
    connect(pTable->header(), SIGNAL(sectionClicked(int)), this, SLOT(OnSectionClicked(int)));
    m_iSortColumn = COLUMN_JOB_NUM;
    if (pTable->header())
        OnSectionClicked(COLUMN_JOB_NUM);
}

void DrawUserFaceDataInfo::InitConnect()
{
    connect(this, SIGNAL(SignalCancelButtonClicked()), this, SLOT(OnClose()));
    connect(this, SIGNAL(SignalOkButtonClicked()), this, SLOT(OnPersonManager()));
}

void DrawUserFaceDataInfo::SetCurrentFaceRecord(const DrawFaceRecord_t& stuRecord)
{
    m_stuCurFace = stuRecord;
}

void DrawUserFaceDataInfo::SetWaiting(bool bWaiting)
{
    if (bWaiting)
        m_pWaiting->Start();
    else
        m_pWaiting->Stop();
}

void DrawUserFaceDataInfo::AddFaceRow()
{
    const int iRow = m_pModel->rowCount();
    const DrawFaceRecord_t stuRecord = m_stuCurFace;
    KorvModel::ACSUserDataManager* pUserData = m_stuHost.m_pACSUserDataManager;
    if (stuRecord.strJobNum.isEmpty() || !pUserData)
        return;
    const unsigned long nCode = pUserData->GetPersonCode(stuRecord.strJobNum);
    if (nCode == 0)
        return;
    _PERSON stuPerson;
    pUserData->GetPersonByID(static_cast<uint32_t>(nCode), stuPerson);
    const bool bHasFace = pUserData->IsPersonHasFaceData(nCode);
    const QBrush brush = CollectTable::RowBrush(bHasFace);
    _DepartmentnodeInfo stuDep;
    pUserData->GetDepartmentByDepID(stuPerson.nDepartmentID, stuDep);
    const QString strDepartment = pUserData->ChangeDepStuToString(stuDep);

    QStandardItem* pNo = CollectTable::MakeItem(iRow + 1, brush);
    pNo->setCheckable(true);
    pNo->setCheckState(Qt::Unchecked);
    QStandardItem* pJob = CollectTable::MakeItem(stuPerson.strPersonID, brush);
    pJob->setData(static_cast<uint>(nCode), Qt::UserRole);
    const bool bDeviceFace = !stuRecord.strFaceData.isEmpty();
    QStandardItem* pDeviceFaces = CollectTable::MakeItem(bDeviceFace ? 1 : 0, brush);
    if (bDeviceFace)
        pDeviceFaces->setData(stuRecord.strFaceData, Qt::UserRole);
    m_pModel->appendRow({pNo, pJob, CollectTable::MakeItem(stuPerson.strName, brush),
                         CollectTable::MakeItem(strDepartment, brush), pDeviceFaces,
                         CollectTable::MakeItem(bHasFace ? 1 : 0, brush)});
}

bool DrawUserFaceDataInfo::CollectCheckedRows()
{
    m_vecCheckedFaces.clear();
    for (int iRow = 0; iRow < m_pModel->rowCount(); ++iRow) {
        if (m_pModel->item(iRow, COLUMN_NO)->checkState() != Qt::Checked)
            continue;
        auto data = [&](int iColumn, int iRole = Qt::DisplayRole) {
            return m_pModel->item(iRow, iColumn)->data(iRole);
        };
        DrawFaceRecord_t stuRecord;
        stuRecord.strNo = data(COLUMN_NO).toString();
        stuRecord.strJobNum = data(COLUMN_JOB_NUM).toString();
        stuRecord.nPersonCode = data(COLUMN_JOB_NUM, Qt::UserRole).toUInt();
        stuRecord.strName = data(COLUMN_NAME).toString();
        stuRecord.strDepartment = data(COLUMN_DEPARTMENT).toString();
        stuRecord.strFaceData = data(COLUMN_DEVICE_FACES, Qt::UserRole).toString();
        stuRecord.bHasLocalFace = data(COLUMN_LOCAL_FACES).toInt() > 0;
        m_vecCheckedFaces.append(stuRecord);
    }
    if (!m_vecCheckedFaces.isEmpty())
        return true;
    m_stuHost.ShowHostNotification(QObject::tr("Prompt"), tr("Please check person!"), NOTIFY_TEXT);
    return false;
}

void DrawUserFaceDataInfo::OnSectionClicked(int iColumn)
{
    CollectTable::SortOnClick(ui->tableDrawUserFaceDataInfo, iColumn, COLUMN_JOB_NUM,
                              COLUMN_DEPARTMENT, m_iSortColumn, m_eSortOrder);
}

void DrawUserFaceDataInfo::RefreshRowNumbers()
{
    CollectTable::RefreshRowNumbers(m_pModel);
}

void DrawUserFaceDataInfo::OnSelectAllRows(int, bool bIsSelAll)
{
    CollectTable::SetAllChecked(m_pModel, bIsSelAll);
}

void DrawUserFaceDataInfo::OnCloseBtmClicked()
{
    OnClose();
}

void DrawUserFaceDataInfo::reject()
{
    OnClose();
}

void DrawUserFaceDataInfo::OnClose()
{
    // The hide below can run nested loops of its own; one close is one end of the collection.
    if (m_bClosing)
        return;
    m_bClosing = true;
    ++m_iCloseCount;
    m_pWaiting->Stop();
    if (m_stuHost.m_pACSLogicManager)
        m_stuHost.m_pACSLogicManager->StopCollect(m_iCollectHandle);
    m_vecCheckedFaces.clear();
    m_pModel->removeRows(0, m_pModel->rowCount());
    QPointer<DrawUserFaceDataInfo> pSelf(this);
    emit SignalStopDrawInfo();
    if (!pSelf)
        return;
    hide();
    m_bClosing = false;
}

void DrawUserFaceDataInfo::OnPersonManager()
{
    // Events are let through between rows below, so a second press can land here meanwhile.
    if (m_bExtracting || !CollectCheckedRows())
        return;
    m_bExtracting = true;
    QPointer<DrawUserFaceDataInfo> pSelf(this);
    const int iAnswer = LumGUI::LumMessageBox::ShowInformation(
        this, QObject::tr("Prompt"), tr("Are you sure extract these facedata to user manager?"),
        LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL);
    if (!pSelf)
        return;
    KorvModel::ACSUserDataManager* pUserData = m_stuHost.m_pACSUserDataManager;
    if (iAnswer != LumGUI::LumMessageBox::BUTTON_OK || !pUserData) {
        m_bExtracting = false;
        if (iAnswer == LumGUI::LumMessageBox::BUTTON_OK)
            emit SignalNotification(QObject::tr("Prompt"), tr("Update Failure!"), NOTIFY_TEXT);
        return;
    }
    m_pWaiting->Start();
    // Persons are only written to here; a missing department does not stop that.
    DefaultDepartment::Ensure(pUserData, tr("Default Department"));

    // A close empties the checked list while events are let through: walk a copy, and stop
    // at a close, leaving the rest unwritten.
    const QVector<DrawFaceRecord_t> vecFaces = m_vecCheckedFaces;
    const int iCloses = m_iCloseCount;
    int nFailures = 0;
    bool bCut = false;
    for (int i = 0; i < vecFaces.size(); ++i) {
        const DrawFaceRecord_t& stuFace = vecFaces.at(i);
        if (stuFace.strJobNum.isEmpty())
            continue;
        const unsigned long nCode = stuFace.nPersonCode;
        // The row's stored-face flag dates from when it was added; the database knows now.
        const bool bOk = pUserData->IsPersonHasFaceData(nCode)
                             ? pUserData->UpdateFaceDataToDB(nCode, stuFace.strFaceData)
                             : pUserData->InsertFaceDataToDB(nCode, stuFace.strFaceData);
        if (!bOk)
            ++nFailures;
        QCoreApplication::processEvents();
        if (!pSelf)
            return;
        if (m_iCloseCount != iCloses && i + 1 < vecFaces.size()) {
            bCut = true;
            break;
        }
    }
    m_bExtracting = false;
    m_pWaiting->Stop();
    if (nFailures > 0 || bCut)
        emit SignalNotification(QObject::tr("Prompt"), tr("Update Failure!"), NOTIFY_TEXT);
    else
        emit SignalNotification(QObject::tr("Prompt"),
                                tr("Successfully update face data information to users!"),
                                NOTIFY_TEXT);
}

void DrawUserFaceDataInfo::OnNotification(QString strTitle, QString strContext, int eType)
{
    m_stuHost.ShowHostNotification(strTitle, strContext, eType);
}
