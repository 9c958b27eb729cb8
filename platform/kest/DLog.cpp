/*
 * Formats log lines, echoes them to stderr on request and keeps the latest 512 in memory. One
 * mutex guards the ring and its index and keeps stderr lines in the same order; formatting is done
 * before it is taken, so threads wait only for output and storing.
 */
#include "kest/DLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kest {

namespace {
constexpr size_t kMaxKeptLines = 512;
std::mutex s_logMutex;
// A ring of the kept lines: once full, each new line reuses the storage of the oldest.
std::vector<LogLine_t> s_ringLines;
// Stays 0 while the ring fills; after that, the slot of the oldest line, which is the next to be
// overwritten.
size_t s_nNextLine = 0;

bool ToStderr()
{
    static const bool s_bStderr = std::getenv("KEST_LOG_STDERR") != nullptr;
    return s_bStderr;
}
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
    if (ToStderr())
        std::fprintf(stderr, "[%d] %s:%d %s %s%s%s\n", iLevel, szFile ? szFile : "", iLine,
                     szFunction ? szFunction : "", szModule ? szModule : "",
                     (szModule && *szModule) ? " " : "", szText);
    if (s_ringLines.size() < kMaxKeptLines) {
        s_ringLines.push_back({szFile ? szFile : "", szFunction ? szFunction : "", iLevel, szText});
        return;
    }
    LogLine_t& stuLine = s_ringLines[s_nNextLine];
    s_nNextLine = (s_nNextLine + 1) % kMaxKeptLines;
    stuLine.strFile.assign(szFile ? szFile : "");
    stuLine.strFunction.assign(szFunction ? szFunction : "");
    stuLine.iLevel = iLevel;
    stuLine.strText.assign(szText);
}

std::vector<LogLine_t> RecentLogLines()
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    // With a full ring and s_nNextLine at 3, slots 3 to 511 come first, then 0 to 2; while the
    // ring fills, the second range is empty.
    std::vector<LogLine_t> vecLines(s_ringLines.begin() + s_nNextLine, s_ringLines.end());
    vecLines.insert(vecLines.end(), s_ringLines.begin(), s_ringLines.begin() + s_nNextLine);
    return vecLines;
}

void ClearRecentLogLines()
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_ringLines.clear();
    // Must go back to 0 with the lines, or RecentLogLines would start beyond the end of the
    // emptied ring.
    s_nNextLine = 0;
}

} // namespace kest
