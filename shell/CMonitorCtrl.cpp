#include "CMonitorCtrl.h"
#include "ui_CMonitorCtrl.h"

#include "ACSMainControl/ACSMainControl.h"
#include "MirrSdk/IMirrSDKEntity.h"
#include "UICommonMdl/CommonFun.h"

namespace Pelmora {

namespace {
constexpr int kMonitorSdkModule = 7;
constexpr int kMonitorSdkMessage = 452;
} // namespace

CMonitorCtrl::CMonitorCtrl(ManagerList* pManagerList, QWidget* parent)
    : QWidget(parent), m_pManagerList(pManagerList)
{
    ui = new Ui_CMonitorCtrl;
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground); // so the skin's background shows on a plain QWidget
    ui->pAttendanceMoniter->Init(m_pManagerList);
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), QStringLiteral("MonitorCtrl.css"),
                                          QStringLiteral("Pelmora"));
    if (!m_pManagerList)
        return;
    MirrSdk::IMirrSDKEntity* pEntity =
        QueryTarnManager(m_pManagerList, &LumPluginAPI::ITarnManager::GetMirrSDKEntity);
    if (!pEntity)
        return;
    m_pSdkModule = pEntity->GetSdkModule(kMonitorSdkModule);
    if (m_pSdkModule)
        m_pSdkModule->RegisterMessageCallback(&CMonitorCtrl::MonitorMessageCallback, this);
}

CMonitorCtrl::~CMonitorCtrl()
{
    // Unregistering waits for a running callback, so none reaches the console once it goes.
    if (m_pSdkModule) {
        m_pSdkModule->UnregisterMessageCallback(&CMonitorCtrl::MonitorMessageCallback, this);
        m_pSdkModule = nullptr;
    }
    delete ui;
}

void CMonitorCtrl::SetManagerList(ManagerList* pManagerList)
{
    if (pManagerList)
        m_pManagerList = pManagerList;
}

void CMonitorCtrl::ClearManagerList()
{
    m_pManagerList = nullptr;
}

int CMonitorCtrl::MonitorMessageCallback(ISdkModule*, const MirrSdkMsg_t* pMsg, void* pUser)
{
    if (!pMsg || !pUser)
        return -1;
    if (pMsg->iMsgType == kMonitorSdkMessage)
        static_cast<CMonitorCtrl*>(pUser)->ForwardSdkMessage(pMsg);
    return 0;
}

int CMonitorCtrl::ForwardSdkMessage(const MirrSdkMsg_t* pMsg)
{
    auto* pConsole = qobject_cast<ACSMainControl*>(ui->stackedWidget->widget(0));
    if (!pConsole)
        return -1;
    return pConsole->DealWithSdkMessage(pMsg);
}

} // namespace Pelmora
