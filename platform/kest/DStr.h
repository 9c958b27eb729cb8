#pragma once

#include <cstddef>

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

} // namespace DStr
} // namespace kest
