#pragma once

#include "HostManagers.h"
#include "MirrSdk/ISdkModule.h"

#include <QWidget>

class Ui_CMonitorCtrl;

namespace Pelmora {

// The page widget the host shows: a frame around the console page.
class CMonitorCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CMonitorCtrl(ManagerList* pManagerList, QWidget* parent = nullptr);
    ~CMonitorCtrl() override;

    void SetManagerList(ManagerList* pManagerList);
    void ClearManagerList();

    // Called on the SDK's thread: keeps a copy of the message and hands it to the GUI thread,
    // where ForwardSdkMessage passes it to the console page.
    static int MonitorMessageCallback(ISdkModule* pModule, const MirrSdkMsg_t* pMsg, void* pUser);
    int ForwardSdkMessage(const MirrSdkMsg_t* pMsg);

signals:
    // On the GUI thread, once the console page has had the message.
    void SignalSdkMessageForwarded(const MirrSdkMsg_t& stuMsg, int iResult);

private:
    Ui_CMonitorCtrl* ui = nullptr;
    ManagerList* m_pManagerList = nullptr;
    ISdkModule* m_pSdkModule = nullptr;
};

} // namespace Pelmora
