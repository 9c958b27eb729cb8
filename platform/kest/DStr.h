#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace kest {
namespace DStr {

// Bounded copy: at most nSize - 1 characters, always terminated; returns szDest. A null source
// gives an empty string.
inline char* strcpy_x(char* szDest, size_t nSize, const char* szSource)
{
    if (!szDest || nSize == 0)
        return szDest;
    size_t i = 0;
    if (szSource) {
        for (; i + 1 < nSize && szSource[i] != '\0'; ++i)
            szDest[i] = szSource[i];
    }
    szDest[i] = '\0';
    return szDest;
}

// Bounded printf into szDest (always terminated); the number of characters written, or -1 when
// the text did not fit or could not be formatted (szDest then holds what fitted).
#if defined(__GNUC__)
__attribute__((format(printf, 3, 4)))
#endif
inline int
sprintf_x(char* szDest, size_t nSize, const char* szFormat, ...)
{
    if (!szDest || nSize == 0)
        return -1;
    if (!szFormat) {
        szDest[0] = '\0';
        return -1;
    }
    va_list args;
    va_start(args, szFormat);
    const int iLength = std::vsnprintf(szDest, nSize, szFormat, args);
    va_end(args);
    if (iLength < 0) {
        szDest[0] = '\0';
        return -1;
    }
    return static_cast<size_t>(iLength) < nSize ? iLength : -1;
}

} // namespace DStr
} // namespace kest
