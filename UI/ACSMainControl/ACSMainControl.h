#pragma once

#include "MirrSdk/MirrSdkMsg.h"
#include "hostservices/HostManagerTable.h"

#include <QWidget>

class EntranceGuardWidget;

// The door monitoring console: the one page the module shows inside the host.
class ACSMainControl : public QWidget
{
    Q_OBJECT

public:
    explicit ACSMainControl(QWidget* parent = nullptr);
    ~ACSMainControl() override;

    // The one-time initialisation; a second call does nothing.
    void Init(ManagerList* pManagerList);
    bool IsInitialised() const { return m_bInit; }

    int DealWithSdkMessage(const MirrSdkMsg_t* pMsg);

    // The services this page registers with, as the table held them when the page was built.
    const HostManagerTable& HostServices() const { return m_stuHost; }
    EntranceGuardWidget* GetEntranceGuardWidget() const { return m_pEntranceGuardWidget; }

private:
    const HostManagerTable m_stuHost;
    EntranceGuardWidget* m_pEntranceGuardWidget = nullptr;
    bool m_bInit = false;

    // Device trees (ACSMainControlTrees.cpp). Set-up calls CreateDeviceTrees where the trees
    // are built, InitAcsDeviceList and HideDisabledDoors at their steps; the resize handling
    // calls LayoutDeviceTrees.
public:
    void InitAcsDeviceList();
    void HideDisabledDoors();

private:
    void CreateDeviceTrees();
    void LayoutDeviceTrees();
};
