#include "ACSMainControl.h"

#include "doorboard/EntranceGuardWidget.h"

#include <QVBoxLayout>

ACSMainControl::ACSMainControl(QWidget* parent) : QWidget(parent), m_stuHost(g_HostManagerTable)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pEntranceGuardWidget = new EntranceGuardWidget(this);
    pLayout->addWidget(m_pEntranceGuardWidget);
}

ACSMainControl::~ACSMainControl() = default;

void ACSMainControl::Init(ManagerList*)
{
    if (m_bInit)
        return;
    m_bInit = true;
    // The board registers with the device manager of this page's copy of the table.
    m_pEntranceGuardWidget->AddGraphics(GraphicsGeometry_t(), QString(), QVariant());
}

int ACSMainControl::DealWithSdkMessage(const MirrSdkMsg_t*)
{
    return 0;
}
