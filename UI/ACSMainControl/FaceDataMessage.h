#pragma once

#include "MirrSdk/MirrSdkMsg.h"

#include <QString>
#include <cstdint>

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

} // namespace FaceDataMessage
