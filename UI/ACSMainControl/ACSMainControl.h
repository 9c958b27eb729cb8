#pragma once

#include "HostManagerTable.h"
#include "MirrSdk/MirrSdkMsg.h"

#include <QWidget>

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

private:
    // Keeps the host services this page registers with in the table for its whole life.
    HostManagerTable::Lease m_hostLease;
    bool m_bInit = false;
};
