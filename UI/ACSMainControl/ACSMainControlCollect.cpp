#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/collect/DrawCardInfo.h"
#include "ACSMainControl/collect/DrawCardTypes.h"

#include <QPointer>

void ACSMainControl::InitCardDialog()
{
    delete m_pDrawCardInfo;
    m_pDrawCardInfo = new DrawCardInfo(this);
    connect(m_pDrawCardInfo, SIGNAL(SignalStopDrawInfo()), this, SLOT(OnStopDrawInfo()));
    m_pDrawCardInfo->hide();
}

void ACSMainControl::ConnectCardIntake()
{
    // Raised by name from outside, on any thread.
    connect(this,
            SIGNAL(SignalDrawCardInfomation(QString, QString, QString, QString, int, int,
                                            QList<QString>, QString)),
            this,
            SLOT(OnDrawCardInfomation(QString, QString, QString, QString, int, int, QList<QString>,
                                      QString)),
            Qt::QueuedConnection);
}

void ACSMainControl::OnDrawCardInfomation(QString strUserID, QString strUserName, QString strCard,
                                          QString strCardPwd, int iType, int iNum,
                                          QList<QString> listFingerData, QString strCitizenIDNo)
{
    if (m_bDropQueuedCards)
        return;
    m_iCollectCount += 1;
    DrawCardRecord_t stuRecord;
    stuRecord.strJobNum = strUserID;
    stuRecord.strName = strUserName;
    stuRecord.strCardNo = strCard;
    stuRecord.strCardPwd = strCardPwd;
    stuRecord.iCardType = iType;
    stuRecord.strCardTypeText = CardTypeText(iType);
    stuRecord.iFingerNum = iNum;
    stuRecord.listFingerData = listFingerData;
    stuRecord.strCitizenIDNo = strCitizenIDNo;
    if (!m_pDrawCardInfo)
        return;
    m_pDrawCardInfo->SetCurrentCardInfo(stuRecord);
    m_pDrawCardInfo->AddCardRow();
    // Records raised while it runs come through its loop and only add rows.
    if (!m_pDrawCardInfo->isVisible()) {
        QPointer<DrawCardInfo> pDialog(m_pDrawCardInfo);
        pDialog->exec();
    }
}

void ACSMainControl::OnStopDrawInfo()
{
    m_iCollectCount = 0;
    StopFaceFetch();
    // Records the stopped collection raised before its end are still queued for the page; they
    // would open the dialog again. They are all ahead of this call, records of a new collection
    // behind it.
    m_bDropQueuedCards = true;
    QMetaObject::invokeMethod(
        this, [this] { m_bDropQueuedCards = false; }, Qt::QueuedConnection);
}
