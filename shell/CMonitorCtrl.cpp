#include "CMonitorCtrl.h"
#include "ui_CMonitorCtrl.h"

#include "ACSMainControl/ACSMainControl.h"
#include "MirrSdk/IMirrSDKEntity.h"
#include "UICommonMdl/CommonFun.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace Pelmora {

namespace {
constexpr int MONITOR_SDK_MODULE = 7;
constexpr int MONITOR_SDK_MESSAGE = 452;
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
    m_pSdkModule = pEntity->GetSdkModule(MONITOR_SDK_MODULE);
    if (m_pSdkModule)
        m_pSdkModule->RegisterMessageCallback(&CMonitorCtrl::MonitorMessageCallback, this);
}

CMonitorCtrl::~CMonitorCtrl()
{
    // Unregistering waits for a running callback, so no message is handed over after this.
    if (m_pSdkModule) {
        m_pSdkModule->UnregisterMessageCallback(&CMonitorCtrl::MonitorMessageCallback, this);
        m_pSdkModule = nullptr;
    }
    // Messages handed over but not yet forwarded are dropped here, not when QObject goes: a
    // child's destructor that runs the event loop would otherwise forward them to a page
    // already gone.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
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
    // The message is the SDK's only during this call; the page reads nothing past its head, so
    // the head is copied, no further than the length the message states.
    if (pMsg->uSize < offsetof(MirrSdkMsg_t, iMsgType) + sizeof(pMsg->iMsgType))
        return 0;
    if (pMsg->iMsgType != MONITOR_SDK_MESSAGE)
        return 0;
    MirrSdkMsg_t stuCopy; // zero past what is copied
    std::memcpy(&stuCopy, pMsg, std::min<size_t>(pMsg->uSize, sizeof(stuCopy)));
    auto* pContainer = static_cast<CMonitorCtrl*>(pUser);
    // Widgets belong to the GUI thread; the page handles the copy there.
    QMetaObject::invokeMethod(
        pContainer,
        [pContainer, stuCopy] {
            const int iResult = pContainer->ForwardSdkMessage(&stuCopy);
            emit pContainer->SignalSdkMessageForwarded(stuCopy, iResult);
        },
        Qt::QueuedConnection);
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
