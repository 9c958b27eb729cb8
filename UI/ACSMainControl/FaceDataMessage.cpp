#include "ACSMainControl/FaceDataMessage.h"

#include "MirrSdk/FaceDataMsg.h"

#include <algorithm>
#include <cstddef>

namespace FaceDataMessage {

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t k_nTypeEnd = offsetof(MirrSdkMsg_t, iMsgType) + sizeof(int32_t);
constexpr size_t k_nDeviceEnd = offsetof(FaceDataMsg_t, iUniqueID) + sizeof(int64_t);
constexpr size_t k_nUserEnd = offsetof(FaceDataMsg_t, strUserID) + sizeof(std::string);
#pragma GCC diagnostic pop

} // namespace

Decode_e Decode(const MirrSdkMsg_t* pMsg, Answer_t& stuAnswer)
{
    stuAnswer = Answer_t();
    if (!pMsg || pMsg->uSize < k_nTypeEnd || pMsg->iMsgType != FaceDataMsg_t::k_iMsgType)
        return NOT_FACE_DATA;
    const size_t nSize = pMsg->uSize;
    if (nSize < k_nDeviceEnd)
        return ANSWER;
    const auto* pFace = reinterpret_cast<const FaceDataMsg_t*>(pMsg);
    stuAnswer.bDevice = true;
    stuAnswer.iUniqueID = pFace->iUniqueID;
    if (nSize < k_nUserEnd)
        return ANSWER;
    stuAnswer.strUserID = QString::fromStdString(pFace->strUserID);
    if (pFace->iResult != 0 || nSize < sizeof(FaceDataMsg_t))
        return ANSWER;
    const int32_t nLen = pFace->nDataLen;
    if (nLen < 0 || nLen > k_iMaxDataLen || (nLen > 0 && !pFace->pData))
        return ANSWER;
    stuAnswer.bOk = true;
    if (nLen > 0)
        stuAnswer.strFaceData = QString::fromLatin1(pFace->pData, nLen);
    return ANSWER;
}

void RequestLedger::Sent(int iCollection, int64_t iUniqueID, const QString& strUserID)
{
    if (m_deqRequests.size() >= k_nMaxRequests)
        m_deqRequests.pop_front();
    m_deqRequests.push_back({iCollection, iUniqueID, strUserID});
}

int RequestLedger::Answered(int64_t iUniqueID, const QString& strUserID)
{
    auto it =
        std::find_if(m_deqRequests.begin(), m_deqRequests.end(), [&](const Request_t& stuRequest) {
            return stuRequest.iUniqueID == iUniqueID && stuRequest.strUserID == strUserID;
        });
    if (it == m_deqRequests.end())
        it = std::find_if(
            m_deqRequests.begin(), m_deqRequests.end(),
            [&](const Request_t& stuRequest) { return stuRequest.iUniqueID == iUniqueID; });
    if (it == m_deqRequests.end())
        return -1;
    const int iCollection = it->iCollection;
    m_deqRequests.erase(it);
    return iCollection;
}

} // namespace FaceDataMessage
