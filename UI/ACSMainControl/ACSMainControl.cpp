#include "ACSMainControl.h"

ACSMainControl::ACSMainControl(QWidget* parent) : QWidget(parent) {}

ACSMainControl::~ACSMainControl() = default;

void ACSMainControl::Init(ManagerList*)
{
    if (m_bInit)
        return;
    m_bInit = true;
}

int ACSMainControl::DealWithSdkMessage(const MirrSdkMsg_t*)
{
    return 0;
}
