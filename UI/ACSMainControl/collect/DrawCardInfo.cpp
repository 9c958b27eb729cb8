#include "ACSMainControl/collect/DrawCardInfo.h"

#include "ACSMainControl/collect/CardExport.h"
#include "ACSMainControl/collect/CardExtraction.h"
#include "ACSMainControl/collect/CollectTable.h"
#include "ACSMainControl/collect/DefaultDepartment.h"
#include "KorvLogic/IACSLogicManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "LumGUI/LumFileDialog.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumTableView.h"
#include "SysCommon/WaitingWidget.h"
#include "UICommonMdl/AxExcelFunction.h"
#include "kest/DLog.h"
#include "ui_DrawCardInfo.h"

#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>

namespace {

enum Column_e
{
    COLUMN_NO,
    COLUMN_JOB_NUM,
    COLUMN_NAME,
    COLUMN_CARD_NUMBER,
    COLUMN_CARD_TYPE,
    COLUMN_DEPARTMENT,
    COLUMN_FINGER_NUMBER,
    COLUMN_COUNT
};

constexpr int k_iColumnWidths[COLUMN_COUNT] = {80, 100, 100, 100, 100, 120, 100};
constexpr int k_iFingerRoles[3] = {Qt::UserRole, Qt::UserRole + 1, Qt::UserRole + 2};

} // namespace

DrawCardInfo::DrawCardInfo(QWidget* parent)
    : LumGUI::LumCustomDialog(BUTTON_OK | BUTTON_OTHER | BUTTON_CANCEL, parent, 1),
      m_stuHost(g_HostManagerTable), ui(new Ui_DrawCardInfo)
{
    ui->setupUi(GetCentralWidget());
    SetButtonText(BUTTON_OK, tr("Export"));
    SetButtonText(BUTTON_CANCEL, tr("Cancel"));
    SetButtonText(BUTTON_OTHER, tr("Extract To User"));
    resize(777, 646);
    InitUi();
}

DrawCardInfo::~DrawCardInfo()
{
    delete ui;
    delete m_pModel;
}

void DrawCardInfo::InitUi()
{
    SetTitle(tr("Draw Card Infomation"));
    InitTable();
    InitConnect();
    connect(this, SIGNAL(SignalNotification(QString, QString, int)), this,
            SLOT(OnNotification(QString, QString, int)));
    connect(this, SIGNAL(SignalFileNotification(QString, QString, int)), this,
            SLOT(OnFileNotification(QString, QString, int)));
}

QStringList DrawCardInfo::HeaderTexts() const
{
    return {
        tr("  No."),      tr("Job Num"),           tr("Name"), tr("Card Number"), tr("Card Type"),
        tr("Department"), tr("Fingerprint Number")};
}

void DrawCardInfo::InitTable()
{
    const QStringList listHeaders = HeaderTexts();
    m_pModel = new QStandardItemModel(0, COLUMN_COUNT);
    LumGUI::LumTableView* pTable = ui->tableDrawCardInfo;
    CollectTable::SetUp(pTable, m_pModel, listHeaders, k_iColumnWidths, true);
    connect(pTable->header(), SIGNAL(sectionClicked(int)), this, SLOT(OnSectionClicked(int)));
    m_iSortColumn = COLUMN_JOB_NUM;
    if (pTable->header())
        OnSectionClicked(COLUMN_JOB_NUM);
}

void DrawCardInfo::InitConnect()
{
    connect(this, SIGNAL(SignalCancelButtonClicked()), this, SLOT(OnClose()));
    connect(this, SIGNAL(SignalOkButtonClicked()), this, SLOT(OnExport()));
    connect(this, SIGNAL(SignalOtherButtonClicked()), this, SLOT(OnPersonManager()));
}

void DrawCardInfo::SetCurrentCardInfo(const DrawCardRecord_t& stuRecord)
{
    m_stuCurCard = stuRecord;
}

void DrawCardInfo::AddCardRow()
{
    const int iRow = m_pModel->rowCount();
    const DrawCardRecord_t stuRecord = m_stuCurCard;
    if (stuRecord.strCardNo.isEmpty())
        return;
    const QString strShownCard =
        m_stuHost.m_pACSUserDataManager
            ? m_stuHost.m_pACSUserDataManager->GetShowCardNumber(stuRecord.strCardNo)
            : stuRecord.strCardNo;

    QList<QStandardItem*> listItems;
    QStandardItem* pNo = CollectTable::MakeItem(iRow + 1);
    pNo->setCheckable(true);
    pNo->setCheckState(Qt::Unchecked);
    listItems << pNo << CollectTable::MakeItem(stuRecord.strJobNum)
              << CollectTable::MakeItem(stuRecord.strName);
    QStandardItem* pCard = CollectTable::MakeItem(strShownCard);
    pCard->setData(stuRecord.strCardPwd, Qt::UserRole);
    QStandardItem* pType = CollectTable::MakeItem(stuRecord.strCardTypeText);
    pType->setData(stuRecord.iCardType, Qt::UserRole);
    QStandardItem* pDepartment = CollectTable::MakeItem(stuRecord.strDepartment);
    pDepartment->setData(stuRecord.strCitizenIDNo, Qt::UserRole);
    QStandardItem* pFingers = CollectTable::MakeItem(stuRecord.iFingerNum);
    // Only a list of the three finger slots is finger data; any other stays without, so that
    // the row reads back as a record without fingers.
    if (stuRecord.HasFingerData()) {
        for (int i = 0; i < 3; ++i)
            pFingers->setData(stuRecord.listFingerData.at(i), k_iFingerRoles[i]);
    }
    listItems << pCard << pType << pDepartment << pFingers;
    m_pModel->appendRow(listItems);
}

bool DrawCardInfo::CollectCheckedRows()
{
    m_vecCheckedCards.clear();
    for (int iRow = 0; iRow < m_pModel->rowCount(); ++iRow) {
        if (m_pModel->item(iRow, COLUMN_NO)->checkState() != Qt::Checked)
            continue;
        auto text = [&](int iColumn, int iRole = Qt::DisplayRole) {
            return m_pModel->item(iRow, iColumn)->data(iRole).toString();
        };
        DrawCardRecord_t stuRecord;
        stuRecord.strNo = text(COLUMN_NO);
        stuRecord.strJobNum = text(COLUMN_JOB_NUM);
        stuRecord.strName = text(COLUMN_NAME);
        stuRecord.strCardNo = text(COLUMN_CARD_NUMBER);
        stuRecord.strCardPwd = text(COLUMN_CARD_NUMBER, Qt::UserRole);
        stuRecord.strCardTypeText = text(COLUMN_CARD_TYPE);
        stuRecord.iCardType = m_pModel->item(iRow, COLUMN_CARD_TYPE)->data(Qt::UserRole).toInt();
        stuRecord.strDepartment = text(COLUMN_DEPARTMENT);
        stuRecord.iFingerNum =
            m_pModel->item(iRow, COLUMN_FINGER_NUMBER)->data(Qt::DisplayRole).toInt();
        const QStandardItem* pFingers = m_pModel->item(iRow, COLUMN_FINGER_NUMBER);
        if (pFingers->data(k_iFingerRoles[0]).isValid()) {
            for (int iRole : k_iFingerRoles)
                stuRecord.listFingerData << pFingers->data(iRole).toString();
        }
        stuRecord.strCitizenIDNo = text(COLUMN_DEPARTMENT, Qt::UserRole);
        m_vecCheckedCards.append(stuRecord);
    }
    if (!m_vecCheckedCards.isEmpty())
        return true;
    m_stuHost.ShowHostNotification(QObject::tr("Prompt"), tr("Please select first!"), NOTIFY_TEXT);
    return false;
}

void DrawCardInfo::OnSectionClicked(int iColumn)
{
    CollectTable::SortOnClick(ui->tableDrawCardInfo, iColumn, COLUMN_JOB_NUM, COLUMN_CARD_NUMBER,
                              m_iSortColumn, m_eSortOrder);
}

void DrawCardInfo::RefreshRowNumbers()
{
    CollectTable::RefreshRowNumbers(m_pModel);
}

void DrawCardInfo::OnSelectAllRows(int, bool bIsSelAll)
{
    CollectTable::SetAllChecked(m_pModel, bIsSelAll);
}

void DrawCardInfo::OnCloseBtmClicked()
{
    OnClose();
}

void DrawCardInfo::reject()
{
    OnClose();
}

void DrawCardInfo::OnClose()
{
    // The hide below can run nested loops of its own; one close is one end of the collection.
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (m_stuHost.m_pACSLogicManager)
        m_stuHost.m_pACSLogicManager->StopCollect(m_iCollectHandle);
    m_vecCheckedCards.clear();
    m_pModel->removeRows(0, m_pModel->rowCount());
    QPointer<DrawCardInfo> pSelf(this);
    emit SignalStopDrawInfo();
    if (!pSelf)
        return;
    hide();
    m_bClosing = false;
}

void DrawCardInfo::OnExport()
{
    if (m_bBusy || !CollectCheckedRows())
        return;
    m_bBusy = true;
    QPointer<DrawCardInfo> pSelf(this);
    ExportCheckedCards();
    if (pSelf)
        m_bBusy = false;
}

void DrawCardInfo::ExportCheckedCards()
{
    const QString strName =
        QStringLiteral("Draw Card Infomation") + QLatin1Char('-') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss"));
    const QString strPdfFilter = tr("PDF files (*.pdf)");
    QString strFilter = UICommonMdl::AxExcelFunction::GetExcelFileFilter(false);
    strFilter = strFilter.isEmpty() ? strPdfFilter : strFilter + QLatin1String(";;") + strPdfFilter;

    QPointer<DrawCardInfo> pSelf(this);
    const QString strPath = LumGUI::GetSaveFileName(this, tr("Save as..."), strName, strFilter);
    if (!pSelf || strPath.isEmpty())
        return;
    // Case-sensitive, as the host compares it.
    const int iDot = strPath.lastIndexOf(QLatin1Char('.'));
    const QString strExtension = iDot < 0 ? strPath : strPath.mid(iDot);
    bool bOk = false;
    if (strExtension == QLatin1String(".pdf")) {
        bOk = ExportInfoPdf(strPath);
    } else if (strExtension == QLatin1String(".xlsx")) {
        bOk = ExportInfoExcel(strPath);
    } else if (strExtension == QLatin1String(".xls")) {
        // The writer makes .xlsx workbooks only; under an .xls name they would not open.
        LumGUI::LumMessageBox::ShowInformation(
            this, QObject::tr("Prompt"),
            tr("Spreadsheets are saved as .xlsx files. Please choose a name ending in .xlsx!"),
            LumGUI::LumMessageBox::BUTTON_OK);
    }
    if (!pSelf)
        return;
    // What the export did decides, not whatever file already stands at the path.
    if (bOk)
        emit SignalFileNotification(tr("Export successfully!"), strPath, NOTIFY_FILE);
    else
        emit SignalNotification(QObject::tr("Prompt"), tr("Export failed!"), NOTIFY_TEXT);
}

bool DrawCardInfo::ExportInfoExcel(const QString& strPath)
{
    UICommonMdl::AxExcelFunction writer;
    const CardExport::ExcelResult_e eResult =
        CardExport::WriteExcel(writer, strPath, CardExport::Title(QDateTime::currentDateTime()),
                               CardExport::SheetHeader(HeaderTexts()), m_vecCheckedCards);
    if (eResult == CardExport::EXCEL_OK)
        return true;
    if (eResult == CardExport::EXCEL_OPEN_FAILED)
        kest::WriteLog("UI\\ACSMainControl\\DrawCardInfo", __LINE__,
                       "DrawCardInfo::ExportInfoExcel", "", kest::LOG_LEVEL_ERROR,
                       "ExportInfoExcel:: fail to open xls file");
    else if (eResult == CardExport::EXCEL_WRITE_FAILED)
        kest::WriteLog("UI\\ACSMainControl\\DrawCardInfo", __LINE__,
                       "DrawCardInfo::ExportInfoExcel", "", kest::LOG_LEVEL_ERROR,
                       "ExportInfoExcel:: fail to write xls file: %s",
                       writer.GetErrorMsg().toUtf8().constData());
    LumGUI::LumMessageBox::ShowInformation(this, QObject::tr("Prompt"), writer.GetErrorMsg(),
                                           LumGUI::LumMessageBox::BUTTON_OK);
    return false;
}

bool DrawCardInfo::ExportInfoPdf(const QString& strPath)
{
    QString strError;
    if (CardExport::WritePdf(strPath,
                             CardExport::PdfText(m_vecCheckedCards, QDateTime::currentDateTime()),
                             strError))
        return true;
    kest::WriteLog("UI\\ACSMainControl\\DrawCardInfo", __LINE__, "DrawCardInfo::ExportInfoPdf", "",
                   kest::LOG_LEVEL_ERROR, "ExportInfoPdf:: fail to write pdf file: %s",
                   strError.toUtf8().constData());
    return false;
}

bool DrawCardInfo::GetDepartmentIdByName(QString strName, uint32_t& nID)
{
    return m_stuHost.m_pACSUserDataManager &&
           DefaultDepartment::GetDepartmentIdByName(m_stuHost.m_pACSUserDataManager, strName, nID);
}

void DrawCardInfo::OnPersonManager()
{
    if (m_bBusy || !CollectCheckedRows())
        return;
    m_bBusy = true;
    QPointer<DrawCardInfo> pSelf(this);
    const int iAnswer = LumGUI::LumMessageBox::ShowInformation(
        this, QObject::tr("Prompt"), tr("Are you sure extract these cards to user manager?"),
        LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL);
    if (!pSelf)
        return;
    m_bBusy = false;
    // A close while the box was up emptied the list: nothing is left to extract.
    const DrawCardRecords vecCards = m_vecCheckedCards;
    if (iAnswer != LumGUI::LumMessageBox::BUTTON_OK || vecCards.isEmpty())
        return;

    KorvModel::ACSUserDataManager* pUsers = m_stuHost.m_pACSUserDataManager;
    bool bOk = false;
    if (pUsers) {
        m_bBusy = true;
        WaitingWidget waiting(this);
        waiting.setObjectName(QStringLiteral("extractWaiting"));
        waiting.Start();
        waiting.repaint();
        bOk = ExtractCards(pUsers, vecCards);
        waiting.Stop();
        m_bBusy = false;
    }
    if (bOk)
        emit SignalNotification(QObject::tr("Prompt"), tr("Extract cards successfully!"),
                                NOTIFY_TEXT);
    else
        emit SignalNotification(QObject::tr("Prompt"), tr("Extract cards failed!"), NOTIFY_TEXT);
}

bool DrawCardInfo::ExtractCards(KorvModel::ACSUserDataManager* pUsers,
                                const DrawCardRecords& vecCards)
{
    const DefaultDepartment::Result_t stuDep =
        DefaultDepartment::Ensure(pUsers, tr("Default Department"));
    // Persons put into a department that is not stored would belong to none.
    if (!stuDep.IsUsable())
        return false;
    const uint32_t nDepartmentID = stuDep.DepartmentID();

    const CardExtraction::Validity_t stuValidity =
        CardExtraction::ValidityFrom(QDate::currentDate());
    const QString strFingerWord = tr("Finger");
    bool bAllStored = true;
    int nAdded = 0;
    QVector<_PERSON> vecBatch;
    vecBatch.reserve(CardExtraction::k_iBatchSize);
    // Persons of the batch not yet handed over, by ID: a second record of one updates it.
    QHash<QString, int> hashPending;
    auto flush = [&] {
        if (pUsers->AddPersonInfoToDB(vecBatch) != 0)
            bAllStored = false;
        vecBatch.clear();
        hashPending.clear();
    };
    for (const DrawCardRecord_t& stuRecord : vecCards) {
        const QString strStoredCard = pUsers->GetActualCardNumber(stuRecord.strCardNo);
        const _PERSON stuPerson = CardExtraction::PersonFromCard(
            stuRecord, strStoredCard, nDepartmentID, stuValidity, strFingerWord);
        unsigned long nCode = 0;
        const auto itPending = hashPending.constFind(stuPerson.strPersonID);
        if (itPending != hashPending.constEnd()) {
            CardExtraction::TakeCardData(vecBatch[*itPending], stuPerson);
        } else if (pUsers->bCheckPersonIDIsExist(stuPerson.strPersonID, nCode)) {
            if (pUsers->UpdatePersonInfoToDBFormCardInfo(static_cast<long>(nCode), stuPerson) != 0)
                bAllStored = false;
        } else {
            hashPending.insert(stuPerson.strPersonID, vecBatch.size());
            vecBatch.append(stuPerson);
            ++nAdded;
        }
        if (nAdded % CardExtraction::k_iBatchSize == 0)
            flush();
    }
    if (!vecBatch.isEmpty())
        flush();
    if (!bAllStored)
        return false;
    if (stuDep.bFound)
        emit pUsers->SignalDepPersonChange(stuDep.nFoundID);
    else
        emit pUsers->SignalInsertDep(stuDep.nNewID);
    return true;
}

void DrawCardInfo::OnNotification(QString strTitle, QString strContext, int eType)
{
    m_stuHost.ShowHostNotification(strTitle, strContext, eType);
}

void DrawCardInfo::OnFileNotification(QString strContext, QString strFilePath, int eType)
{
    m_stuHost.ShowHostNotification(strContext, strFilePath, eType);
}
