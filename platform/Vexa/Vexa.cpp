#include "Vexa/VexaComponents.h"

namespace Vexa {

IRealStreamListener::~IRealStreamListener() = default;
int IRealStreamListener::OnGetStreamInfo(int, int)
{
    return 0;
}
int IRealStreamListener::OnConnectStatus(int, int)
{
    return 0;
}
int IRealStreamListener::OnStreamEnd(int)
{
    return 0;
}
int IRealStreamListener::OnRealData(int, const char*, int)
{
    return 0;
}
int IRealStreamListener::OnExceptionStatus(int, int)
{
    return 0;
}
int IRealStreamListener::OnStreamData(int, const char*, int)
{
    return 0;
}
int IRealStreamListener::OnStreamStatus(int, int)
{
    return 0;
}
int IRealStreamListener::OnOpenResult(int, int)
{
    return 0;
}

IRecordAccessListen::~IRecordAccessListen() = default;
int IRecordAccessListen::OnRecordStatus(int, int)
{
    return 0;
}
int IRecordAccessListen::OnRecordError(int, int)
{
    return 0;
}

IDataSink::~IDataSink() = default;
IRenderComponent::~IRenderComponent() = default;
int IRenderComponent::GetVideoSize(int, int*, int*)
{
    return -1;
}
IRealStreamComponent::~IRealStreamComponent() = default;
ITalkStreamComponent::~ITalkStreamComponent() = default;
IIvsDrawComponent::~IIvsDrawComponent() = default;
IPlaybackComponent::~IPlaybackComponent() = default;
CQueryComponent::~CQueryComponent() = default;

} // namespace Vexa
