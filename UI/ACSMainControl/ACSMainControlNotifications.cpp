#include "ACSMainControl/ACSMainControl.h"

void ACSMainControl::ConnectNotifications()
{
    // Emitted on host threads too (logic answers), so the automatic connection queues them.
    connect(this, SIGNAL(sgnNotification(QString, QString, int)), this,
            SLOT(OnNotification(QString, QString, int)));
}

void ACSMainControl::OnNotification(QString strTitle, QString strContext, int eType)
{
    m_stuHost.ShowHostNotification(strTitle, strContext, eType);
}
