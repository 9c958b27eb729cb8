// libFuzzer target: device payloads and source identifiers straight from the wire.
#include "ACSMainControl/AcsEventPayload.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const char* p = reinterpret_cast<const char*>(pData);
    AcsRawEventData_t stuRaw;
    const bool bComplete = AcsEventPayload::Decode(p, nSize, stuRaw);
    // Decoding must succeed exactly when the input holds at least k_iReadSize bytes; the trap
    // turns any other answer into a crash the fuzzer reports.
    if (bComplete != (nSize >= static_cast<size_t>(AcsRawEventData_t::k_iReadSize)))
        __builtin_trap();
    // Every text stays terminated inside its field.
    for (const char* szText : {stuRaw.szCardNo, stuRaw.szReaderID, stuRaw.szUserID}) {
        // strnlen stops at the field size, so a result equal to that size means no terminator was
        // found inside the field.
        if (strnlen(szText, AcsRawEventData_t::k_iTextSize) >=
            static_cast<size_t>(AcsRawEventData_t::k_iTextSize))
            __builtin_trap();
    }
    // The results from here on are ignored: these calls only have to survive any input.
    AcsEventPayload::ReaderNumber(stuRaw.szReaderID);
    if (stuRaw.bHasTemperature)
        AcsEventPayload::TemperatureText(stuRaw.fTemperature, stuRaw.iTemperatureUnit);

    int64_t iDevice = 0;
    int iDoor = 0;
    AcsEventPayload::ParseSourceID(p, nSize, iDevice, iDoor);
    int64_t iValue = 0;
    AcsEventPayload::ParseInt64(QByteArray(p, static_cast<int>(nSize)), iValue);
    return 0;
}
