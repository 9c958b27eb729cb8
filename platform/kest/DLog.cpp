#include "kest/DLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace kest {

namespace {
constexpr size_t kMaxKeptLines = 512;
std::mutex s_logMutex;
std::deque<LogLine_t> s_recentLines;
} // namespace

void WriteLog(const char* szFile, int iLine, const char* szFunction, const char* szModule,
              int iLevel, const char* szFormat, ...)
{
    char szText[2048];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szText, sizeof(szText), szFormat, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(s_logMutex);
    if (std::getenv("KEST_LOG_STDERR"))
        std::fprintf(stderr, "[%d] %s:%d %s %s%s%s\n", iLevel, szFile ? szFile : "", iLine,
                     szFunction ? szFunction : "", szModule ? szModule : "",
                     (szModule && *szModule) ? " " : "", szText);
    s_recentLines.push_back({szFile ? szFile : "", szFunction ? szFunction : "", iLevel, szText});
    if (s_recentLines.size() > kMaxKeptLines)
        s_recentLines.pop_front();
}

std::vector<LogLine_t> RecentLogLines()
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    return {s_recentLines.begin(), s_recentLines.end()};
}

void ClearRecentLogLines()
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_recentLines.clear();
}

} // namespace kest
