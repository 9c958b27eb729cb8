// libFuzzer target: face-data messages (11074) of any size, result, length and data.
#include "ACSMainControl/FaceDataMessage.h"
#include "MirrSdk/FaceDataMsg.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Turns each fuzz input into one face-data message, hands it to FaceDataMessage::Decode and traps
// when the answer breaks a rule. Take eats the input from the front, moving the pointer and the
// remaining size together, and fills missing bytes with zeros, so an input of any length gives a
// full message. The order of the Take calls is therefore the input format, and changing it gives
// saved inputs another meaning.
template <typename T> T Take(const uint8_t*& p, size_t& n)
{
    T value{};
    const size_t nTake = n < sizeof(T) ? n : sizeof(T);
    std::memcpy(&value, p, nTake);
    p += nTake;
    n -= nTake;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Sizes run from 0 to 15 bytes past the whole struct, so both cut-off and oversized messages
    // occur.
    const uint32_t uSize = Take<uint32_t>(pData, nSize) % (sizeof(FaceDataMsg_t) + 16);
    const uint8_t uFlags = Take<uint8_t>(pData, nSize);
    FaceDataMsg_t stuMsg;
    stuMsg.stuHead.uSize = uSize;
    stuMsg.stuHead.iMsgType = (uFlags & 2) ? Take<int32_t>(pData, nSize) : 11074;
    stuMsg.iResult = (uFlags & 4) ? Take<int32_t>(pData, nSize) : 0;
    stuMsg.iUniqueID = Take<int64_t>(pData, nSize);
    const int32_t nRawLen = Take<int32_t>(pData, nSize);
    // std::min holds nSize by reference, so the limit is what remains after the length byte itself
    // was taken.
    const size_t nUser = std::min<size_t>(Take<uint8_t>(pData, nSize), nSize);
    stuMsg.strUserID.assign(reinterpret_cast<const char*>(pData), nUser);
    pData += nUser;
    nSize -= nUser;
    // The data the message points at is exactly as long as the rest of the input.
    std::vector<char> vecData(pData, pData + nSize);
    if (uFlags & 1) {
        stuMsg.pData = nullptr;
        stuMsg.nDataLen = nRawLen;
    } else {
        stuMsg.pData = vecData.data();
        // Only the upper end is capped: with 10 bytes left, 50 becomes 10 but -3 stays -3, so
        // negative lengths still reach Decode.
        stuMsg.nDataLen =
            nRawLen <= static_cast<int32_t>(nSize) ? nRawLen : static_cast<int32_t>(nSize);
    }

    FaceDataMessage::Answer_t stuAnswer;
    FaceDataMessage::Decode_e eDecoded;
    if (uSize < 64) {
        // Only the bytes the size covers exist (the size field itself always does): a read past
        // them is caught.
        const size_t nBytes = std::max<size_t>(uSize, sizeof(uint32_t));
        char* pBytes = static_cast<char*>(::operator new(nBytes, std::align_val_t(8)));
        std::memcpy(pBytes, static_cast<const void*>(&stuMsg), nBytes);
        eDecoded =
            FaceDataMessage::Decode(reinterpret_cast<const MirrSdkMsg_t*>(pBytes), stuAnswer);
        ::operator delete(pBytes, std::align_val_t(8));
    } else {
        eDecoded = FaceDataMessage::Decode(&stuMsg.stuHead, stuAnswer);
    }

    const bool bFaceType = stuMsg.stuHead.iMsgType == 11074 && uSize >= 12;
    if ((eDecoded == FaceDataMessage::ANSWER) != bFaceType)
        __builtin_trap();
    if (stuAnswer.bOk) {
        if (uSize < sizeof(FaceDataMsg_t) || stuMsg.iResult != 0 || stuMsg.nDataLen < 0 ||
            stuAnswer.strFaceData.size() != stuMsg.nDataLen ||
            (stuMsg.nDataLen > 0 && !stuMsg.pData))
            __builtin_trap();
        // A bad byte can decode to U+FFFD, which is three bytes in UTF-8, hence the factor of
        // three.
        if (stuAnswer.strUserID.toStdString().size() > nUser * 3 + 3)
            __builtin_trap();
    }
    if (stuAnswer.bDevice != (bFaceType && uSize >= 32))
        __builtin_trap();
    return 0;
}
