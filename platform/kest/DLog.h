#pragma once

#include <string>
#include <vector>

namespace kest {

enum LogLevel_e
{
    LOG_LEVEL_ERROR = 2,
    LOG_LEVEL_INFO = 4,
};

// The host's log. Lines also go to stderr when KEST_LOG_STDERR is set.
void WriteLog(const char* szFile, int iLine, const char* szFunction, const char* szModule,
              int iLevel, const char* szFormat, ...) __attribute__((format(printf, 6, 7)));

struct LogLine_t
{
    std::string strFile;
    std::string strFunction;
    int iLevel = 0;
    std::string strText;
};

// The most recent lines, oldest first.
std::vector<LogLine_t> RecentLogLines();
void ClearRecentLogLines();

} // namespace kest

#define KEST_LOG(level, ...)                                                                       \
    kest::WriteLog(__FILE__, __LINE__, __FUNCTION__, "", level, __VA_ARGS__)
