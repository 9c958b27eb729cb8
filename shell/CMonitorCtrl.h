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

    static int MonitorMessageCallback(ISdkModule* pModule, const MirrSdkMsg_t* pMsg, void* pUser);
    int ForwardSdkMessage(const MirrSdkMsg_t* pMsg);

private:
    Ui_CMonitorCtrl* ui = nullptr;
    ManagerList* m_pManagerList = nullptr;
    ISdkModule* m_pSdkModule = nullptr;
};

} // namespace Pelmora
