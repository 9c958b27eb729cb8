#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/collect/DrawUserFaceDataInfo.h"
#include "KorvLogic/IDeviceManager.h"
#include "MirrSdk/IMirrSDKEntity.h"
#include "MirrSdk/ISdkModule.h"

#include <string>

void ACSMainControl::InitFaceDialog()
{
    delete m_pDrawUserFaceDataInfo;
    m_pDrawUserFaceDataInfo = new DrawUserFaceDataInfo(this);
    connect(m_pDrawUserFaceDataInfo, SIGNAL(SignalStopDrawInfo()), this, SLOT(OnStopDrawInfo()));
    m_pDrawUserFaceDataInfo->hide();
}

void ACSMainControl::InitFaceData()
{
    if (m_stuHost.m_pMirrSDKEntity)
        m_pSdkFaceModule = m_stuHost.m_pMirrSDKEntity->GetSdkModule(101);
    if (m_pSdkFaceModule) {
        // Registered exactly once, whatever ran before.
        m_pSdkFaceModule->UnregisterMessageCallback(&ACSMainControl::FaceDataMessageCallback, this);
        m_pSdkFaceModule->RegisterMessageCallback(&ACSMainControl::FaceDataMessageCallback, this);
    }
    connect(this,
            SIGNAL(SignalGetFaceDataFinish(const int64_t&, const QString&, const bool&,
                                           const QString&)),
            this,
            SLOT(OnGetFaceDataFinish(const int64_t&, const QString&, const bool&, const QString&)),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void ACSMainControl::ReleaseFaceData()
{
    // Returns once a running callback has finished; none starts after it.
    if (m_pSdkFaceModule)
        m_pSdkFaceModule->UnregisterMessageCallback(&ACSMainControl::FaceDataMessageCallback, this);
    m_pSdkFaceModule = nullptr;
}

int ACSMainControl::FaceDataMessageCallback(ISdkModule*, const MirrSdkMsg_t* pMsg, void* pUser)
{
    auto* pPage = static_cast<ACSMainControl*>(pUser);
    if (!pMsg || !pPage)
        return -1;
    const bool bFetching = pPage->m_bFaceFetching.load();
    // Without a fetch an answer is still taken off the requests it answers, or a later answer
    // would be matched to it.
    if (!bFetching && pPage->m_nFaceRequestsWaiting.load() == 0)
        return -1;
    FaceDataMessage::Answer_t stuAnswer;
    if (FaceDataMessage::Decode(pMsg, stuAnswer) != FaceDataMessage::ANSWER)
        return bFetching ? 0 : -1;
    const int64_t iUniqueID = stuAnswer.bDevice ? stuAnswer.iUniqueID : pPage->m_iFaceDevice.load();
    emit pPage->SignalGetFaceDataFinish(iUniqueID, stuAnswer.strUserID, stuAnswer.bOk,
                                        stuAnswer.strFaceData);
    return bFetching ? 0 : -1;
}

bool ACSMainControl::StartFaceCollection(int64_t iUniqueID, QList<QString> listUserIDs)
{
    if (m_bFaceFetching.load() || listUserIDs.isEmpty() || !m_pSdkFaceModule ||
        !m_pDrawUserFaceDataInfo)
        return false;
    m_vecFaceUserIDs.assign(listUserIDs.begin(), listUserIDs.end());
    m_iFaceDevice = iUniqueID;
    m_iFaceCollection += 1;
    m_bFaceFetching = true;
    m_pDrawUserFaceDataInfo->show();
    m_pDrawUserFaceDataInfo->raise();
    m_pDrawUserFaceDataInfo->SetWaiting(true);
    RequestFace(iUniqueID, m_vecFaceUserIDs.front());
    return true;
}

void ACSMainControl::RequestFace(int64_t iUniqueID, const QString& strUserID)
{
    m_stuFaceRequests.Sent(m_iFaceCollection, iUniqueID, strUserID);
    m_nFaceRequestsWaiting = m_stuFaceRequests.Size();
    m_pSdkFaceModule->RequestFaceData(iUniqueID, strUserID.toStdString());
}

void ACSMainControl::OnGetFaceDataFinish(const int64_t& iUniqueID, const QString& strUserID,
                                         const bool& bOk, const QString& strFaceData)
{
    if (m_bClosing || !m_pDrawUserFaceDataInfo)
        return;
    // An answer counts only for the request it answers, of the collection that asked: one
    // queued before a stop, or late from a stopped collection, belongs to no running fetch.
    const int iCollection = m_stuFaceRequests.Answered(iUniqueID, strUserID);
    m_nFaceRequestsWaiting = m_stuFaceRequests.Size();
    if (!m_bFaceFetching.load() || iCollection != m_iFaceCollection)
        return;
    if (bOk && !strFaceData.isEmpty()) {
        m_iCollectCount += 1;
        DrawFaceRecord_t stuRecord;
        stuRecord.strJobNum = strUserID;
        stuRecord.strFaceData = strFaceData;
        m_pDrawUserFaceDataInfo->SetCurrentFaceRecord(stuRecord);
        m_pDrawUserFaceDataInfo->AddFaceRow();
    }
    if (!m_stuHost.m_pDeviceManager || !m_stuHost.m_pDeviceManager->IsDeviceOnline(iUniqueID))
        m_vecFaceUserIDs.clear();
    // The answer is for the outstanding request, whichever user it names.
    if (!m_vecFaceUserIDs.empty())
        m_vecFaceUserIDs.erase(m_vecFaceUserIDs.begin());
    if (!m_vecFaceUserIDs.empty() && m_pSdkFaceModule) {
        m_bFaceFetching = true;
        RequestFace(iUniqueID, m_vecFaceUserIDs.front());
        return;
    }
    StopFaceFetch();
    emit sgnNotification(QObject::tr("Prompt"),
                         tr("There are no more user facedate infomation %1").arg(m_iCollectCount),
                         NOTIFY_TEXT);
}

void ACSMainControl::StopFaceFetch()
{
    m_bFaceFetching = false;
    m_vecFaceUserIDs.clear();
    // A stop from the card dialog ends the fetch too; nothing is awaited any more.
    if (m_pDrawUserFaceDataInfo)
        m_pDrawUserFaceDataInfo->SetWaiting(false);
}
