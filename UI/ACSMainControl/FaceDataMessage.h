#pragma once

#include "MirrSdk/MirrSdkMsg.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>

// Reading the platform SDK's face-data message (11074) within the bytes it says it has.
namespace FaceDataMessage {

// More than this is no face a device sends; it would not fit a QString either.
constexpr int32_t k_iMaxDataLen = 16 * 1024 * 1024;

struct Answer_t
{
    // The device and user the message names; bDevice false when it is too short to name them.
    bool bDevice = false;
    int64_t iUniqueID = 0;
    QString strUserID;
    bool bOk = false;
    QString strFaceData;
};

enum Decode_e
{
    NOT_FACE_DATA, // another message type, or a head too short to carry one
    ANSWER,
};

// An 11074 message is always an answer: one too short for its fields, with a failure result,
// a negative or oversized length, or a length without data, is a failed one.
Decode_e Decode(const MirrSdkMsg_t* pMsg, Answer_t& stuAnswer);

// The face requests sent and not answered yet, each with the collection that sent it. A device
// answers its requests in turn, so an answer belongs to the device's oldest request for the user
// it names, or, naming none asked for, to the device's oldest request.
class RequestLedger
{
public:
    // A device that never answers does not make the ledger grow without end.
    static constexpr size_t k_nMaxRequests = 256;

    void Sent(int iCollection, int64_t iUniqueID, const QString& strUserID);
    // Takes the request the answer answers off the ledger: its collection, -1 for none.
    int Answered(int64_t iUniqueID, const QString& strUserID);
    size_t Size() const { return m_deqRequests.size(); }

private:
    struct Request_t
    {
        int iCollection;
        int64_t iUniqueID;
        QString strUserID;
    };
    std::deque<Request_t> m_deqRequests;
};

} // namespace FaceDataMessage
