#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/EventListRules.h"
#include "ACSMainControl/eventpopup/EventLinkVideo.h"

void ACSMainControl::InitEventPopup()
{
    if (m_pEventLinkVideo)
        return;
    m_pEventLinkVideo = new EventLinkVideo(this);
    m_pEventLinkVideo->Init(AlarmEventManager::Instance(), AlarmSchemeManager::Instance());
    m_pEventLinkVideo->SetDoorOpener(
        [this](int64_t iUniqueID, int iNo) { return OnOpenDoor(iNo, iUniqueID); });
    connect(m_pEventLinkVideo, SIGNAL(SignalRemoteIgnoreRequest(LinkEventInfo_t)), this,
            SLOT(OnRemoteIgnoreRequest(const LinkEventInfo_t&)), Qt::QueuedConnection);
}

void ACSMainControl::StopEventPopup()
{
    // Its reports are queued to the page, which takes them before its last hand-over.
    if (m_pEventLinkVideo)
        m_pEventLinkVideo->Shutdown();
}

void ACSMainControl::DeleteEventPopup()
{
    delete m_pEventLinkVideo;
    m_pEventLinkVideo = nullptr;
}

void ACSMainControl::OnRemoteIgnoreRequest(const LinkEventInfo_t& stuInfo)
{
    // The request's own line, made again from the request as the intake made it, not the newest
    // list line of its door: two requests at one door each keep their own card, and a line
    // pushed out of the list or hidden by the lock still counts. That line may still wait in
    // the hand-over: it goes first.
    FinishHandOver();
    EventListInfo_t stuRequestLine;
    if (!EventLineOf(stuInfo.stuRequest, stuRequestLine))
        return;
    EventListInfo_t stuLine = EventListRules::RemoteVerifyFailedLine(stuRequestLine);
    emit SignalLoadDoorEventInfo(stuLine);
}
