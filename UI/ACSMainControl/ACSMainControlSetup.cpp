#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/ButtonPictures.h"

#include "ACSMainControl/EventListItemDelegate.h"
#include "ACSMainControl/UnmonitoredDevices.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/SplitToolBar.h"
#include "LumGUI/LumGUI.h"
#include "SysCommon/CustomSplit.h"
#include "SysCommon/QSystem.h"
#include "SysCommon/SysServices.h"
#include "SysCommon/VideoOpenManager.h"
#include "SysCommon/WaitingWidget.h"
#include "UICommonMdl/CommonFun.h"
#include "ui_ACSMainControl.h"

#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

// The word may sit anywhere in the skin's name and in either case, so "White" and "mywhite2" both
// count.
bool IsWhiteSkin()
{
    return LumGUI::GetSkinVersion().contains(QLatin1String("White"), Qt::CaseInsensitive);
}

} // namespace

void ACSMainControl::InitUi(ManagerList*)
{
    setObjectName(QStringLiteral("ACSMainControl"));
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), QString(), QStringLiteral("Pelmora"));

    m_pWaitingWidget = new WaitingWidget(this);
    m_pWaitingWidget->hide();

    if (m_stuHost.m_pACSLogicManager) {
        int iRows = 0;
        int iColumns = 0;
        char** pTable = m_stuHost.m_pACSLogicManager->QueryUnmonitoredDevices(&iRows, &iColumns);
        m_vecUnmonitoredDevices = ParseUnmonitoredDevices(pTable, iRows, iColumns);
    }

    SetTreeWidgets(ui->lblTree, ui->wgtDevTreeCtrl, ui->btnTreeChange);
    CreateDeviceTrees();
    ConnectTreeMenus();

    InitVideoGrid();
    ui->MainControlStackedWidget->setCurrentIndex(0);
    if (m_stuHost.m_pRealStreamComponent)
        m_stuHost.m_pRealStreamComponent->AddListener(this, this);
    if (m_stuHost.m_pRecordComponent)
        m_stuHost.m_pRecordComponent->AddListener(this, this);

    GraphicsGeometry_t stuGeometry;
    stuGeometry.rcRect = QRectF(0, 0, 1, 1);
    stuGeometry.bFlag = true;
    m_pEntranceGuardWidget->AddGraphics(stuGeometry, QStringLiteral("1"), QVariant());
    m_pEntranceGuardWidget->CheckGraphics(1, stuGeometry, QVariant());
    // Registers "int64_t" and "DoorType_e" once, under the names the signatures use.
    RegisterDoorBoardTypes();

    InitEventList();
    ShowInfoPictures(QString::fromLatin1(EventListRules::DEFAULT_FACE_PICTURE),
                     QString::fromLatin1(EventListRules::DEFAULT_EVENT_PICTURE));
    ConnectEventList();

    ui->btnShow->setToolTip(tr("Hide"));
    ui->btnAlwaysOpen->setText(QObject::tr("Click Always Open"));
    ui->btnAlwaysClose->setText(QObject::tr("Click Always Close"));
    ui->btnAlwaysReset->setText(QObject::tr("Get Right"));
    // Lines reach the GUI thread as copies made when they are emitted.
    RegisterEventRecordTypes();

    m_pCustomSplit = new CustomSplit(this);
    m_pCustomSplit->hide();
    m_pCustomSplit->setWindowFlags(Qt::Popup);
    m_pCustomSplit->setGeometry(ui->wgtSplitBar->x() + 60, ui->wgtSplitBar->y(), 213, 260);
    ConnectSplits();
    ConnectNotifications();
    const QSystem* pSystem = QSystem::GetInstance();
    m_iLikeSplit[0] = CustomSplit::GetLikeSplitNum(pSystem->iLikeSplit1);
    m_iLikeSplit[1] = CustomSplit::GetLikeSplitNum(pSystem->iLikeSplit2);
    m_iLikeSplit[2] = CustomSplit::GetLikeSplitNum(pSystem->iLikeSplit3);
    ui->wgtSplitBar->ShowSplit({m_iLikeSplit[0], m_iLikeSplit[1], m_iLikeSplit[2]});
    ui->wgtSplitBar->hide();

    InitCardDialog();
    InitFaceDialog();
    ConnectDeviceState();
    InitAcsDeviceList();

    connect(this, SIGNAL(SignalRefreshSliceBtn()), this, SLOT(OnRefreshSliceBtn()));
    m_pSliceBar = new QSliceBar(m_pRealPlayCtrl);
    connect(m_pSliceBar, SIGNAL(sgnSliceCurrentWndPage(int)), this,
            SLOT(OnChangeCurrentWndPage(int)));
    m_pRealPlayCtrl->SetSliceBar(m_pSliceBar);

    m_pVideoOpenManager = new VideoOpenManager(this);

    HideDisabledDoors();
    ConnectDoorCommands();
    InitFaceData();
}

void ACSMainControl::InitVideoGrid()
{
    m_pRealPlayCtrl = ui->wgtRealPlayCtrl;
    m_pRealPlayCtrl->SetIvsDrawModule(m_stuHost.m_pIvsDrawComponent);
    m_pRealPlayCtrl->SetMirrSdk(m_stuHost.m_pMirrSDKEntity);
    m_pRealPlayCtrl->SetRenderModule(m_stuHost.m_pRenderComponent);
    m_pRealPlayCtrl->SetStreamModule(m_stuHost.m_pRealStreamComponent);
    m_pRealPlayCtrl->SetTalkStreamModule(m_stuHost.m_pTalkStreamComponent);
    m_pRealPlayCtrl->SetQueryModule(m_stuHost.m_pQueryComponent);
    m_pRealPlayCtrl->SetListener(this);
    m_pRealPlayCtrl->m_bAutoOpenSound = false;
    m_pRealPlayCtrl->m_bAcceptDrop = true;
    m_pRealPlayCtrl->SplitVideoClient(4);
    m_pRealPlayCtrl->SetParentDlg(this);
    ConnectVideoArea();
}

// The model is created with its three columns and set on the table before widths and headers are
// given, because Qt ignores a width or a header text for a column that does not exist yet.
void ACSMainControl::InitEventList()
{
    const QStringList listLabels{tr("Time"), tr("Event"), tr("Event detail")};
    m_pEventModel = new QStandardItemModel(0, 3);
    LumGUI::LumTableView* pTable = ui->tableEventInfoList;
    pTable->setModel(m_pEventModel);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setColumnWidth(0, 150);
    pTable->setColumnWidth(1, 160);
    pTable->setColumnWidth(2, 160);
    pTable->setIconSize(QSize(24, 30));
    pTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    pTable->setAlternatingRowColors(true);
    for (int i = 0; i < listLabels.size(); ++i)
        m_pEventModel->setHeaderData(i, Qt::Horizontal, listLabels.at(i), Qt::EditRole);
    // The table owns its delegate, so it goes with the page.
    m_pEventDelegate = new EventListItemDelegate(pTable);
    pTable->setItemDelegate(m_pEventDelegate);
}

void ACSMainControl::InitRecordConnections()
{
    m_pPicAccess = m_stuHost.m_pPicAccessCtrl;
    // The component is taken only when the record service is present too, so a non-null
    // m_pRecordComp stands for both.
    m_pRecordComp = m_stuHost.m_pRecordService ? m_stuHost.m_pRecordComponent : nullptr;
    // The page connects to its own signals. When one is emitted from another thread, Qt queues the
    // call and the slot runs in the page's thread.
    connect(this, SIGNAL(SignalStartRecord(int)), this, SLOT(OnStartRecord(int)));
    connect(this, SIGNAL(SignalStopRecord(int)), this, SLOT(OnStopRecord(int)));
}

void ACSMainControl::InitPageControls()
{
    const QString strSkin = LumGUI::GetSkinVersion();
    ui->btnList->setCheckable(true);
    ui->btnList->setText(QStringLiteral("   ") + tr("List"));
    ui->btnWindow->setText(QStringLiteral("   ") + tr("View"));
    ui->btnWindow->setCheckable(true);
    connect(ui->btnList, SIGNAL(clicked(bool)), this, SLOT(OnShowList(bool)));
    connect(ui->btnWindow, SIGNAL(clicked(bool)), this, SLOT(OnShowWindow(bool)));
    ui->btnList->setChecked(true);
    ui->btnWindow->setChecked(false);

    ui->wgtSplitBar->hide();
    ui->MainControlStackedWidget->setCurrentIndex(0);

    ConnectEventFilters();
    ui->checkBoxAll->setChecked(true);

    ui->btnLockInfo->setToolTip(tr("Lock"));
    LoadFrameStrip(ui->btnLockInfo, QStringLiteral("./Skin/%1/Pelmora/unlock.png").arg(strSkin),
                   QSize(18, 18), true);
    ui->btnTreeChange->load(QStringLiteral("./Skin/theme1/ACS/ChangeTree_normal.png"),
                            QStringLiteral("./Skin/theme1/ACS/ChangeTree_hover.png"),
                            QStringLiteral("./Skin/theme1/ACS/ChangeTree_down.png"),
                            QStringLiteral("./Skin/theme1/ACS/ChangeTree_disable.png"), QString());
    ui->btnTreeChange->hide();
    ui->btnDelete->setToolTip(tr("Clear"));
    LoadFrameStrip(ui->btnShow, QStringLiteral("./Skin/%1/Pelmora/DetailHide.png").arg(strSkin),
                   QSize(94, 14), false);

    ui->pEntranceGuardWidget->setStyleSheet(
        IsWhiteSkin()
            ? QStringLiteral("background-color:#f1f1f1; border:1px solid #cccccc;")
            : QStringLiteral("background-color:rgb(29, 31, 35); border:1px solid #3A3E43;"));
    ui->wgtOperate->hide();
}
