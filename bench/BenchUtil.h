#pragma once

// What every benchmark shares: medians of interleaved runs, the output lines, the short mode.

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <vector>

namespace Bench {

inline double Median(std::vector<double> vec)
{
    if (vec.empty())
        return 0;
    std::sort(vec.begin(), vec.end());
    const size_t n = vec.size();
    return n % 2 ? vec[n / 2] : (vec[n / 2 - 1] + vec[n / 2]) / 2;
}

struct Figure_t
{
    double dOurs = 0;
    double dBaseline = 0;
    double dMinRatio = 0;
    double dMaxRatio = 0;
};

// Medians of both sides and the range of the pairs' ratios.
inline Figure_t FigureOf(const std::vector<double>& vecOurs, const std::vector<double>& vecBaseline)
{
    Figure_t stuFigure;
    stuFigure.dOurs = Median(vecOurs);
    stuFigure.dBaseline = Median(vecBaseline);
    std::vector<double> vecRatios;
    for (size_t i = 0; i < vecOurs.size() && i < vecBaseline.size(); ++i)
        vecRatios.push_back(vecBaseline[i] > 0 ? vecOurs[i] / vecBaseline[i] : 0.0);
    if (!vecRatios.empty()) {
        stuFigure.dMinRatio = *std::min_element(vecRatios.begin(), vecRatios.end());
        stuFigure.dMaxRatio = *std::max_element(vecRatios.begin(), vecRatios.end());
    }
    return stuFigure;
}

// One unmeasured run of each side, then nRuns pairs, the side going first swapped every pair,
// so that a machine getting busier favours neither.
inline Figure_t Interleave(int nRuns, const std::function<double()>& fnOurs,
                           const std::function<double()>& fnBaseline)
{
    fnBaseline();
    fnOurs();
    std::vector<double> vecOurs, vecBaseline;
    for (int i = 0; i < nRuns; ++i) {
        if (i % 2 == 0) {
            vecBaseline.push_back(fnBaseline());
            vecOurs.push_back(fnOurs());
        } else {
            vecOurs.push_back(fnOurs());
            vecBaseline.push_back(fnBaseline());
        }
    }
    return FigureOf(vecOurs, vecBaseline);
}

inline void PrintLine(const char* szName, double dOurs, double dBaseline)
{
    std::printf("BENCH %s ours=%.3f baseline=%.3f ratio=%.3f\n", szName, dOurs, dBaseline,
                dBaseline > 0 ? dOurs / dBaseline : 0.0);
    std::fflush(stdout);
}

// The BENCH line and, under it, the range of the pairs' ratios.
inline void Print(const char* szName, const Figure_t& stuFigure, double dScale = 1.0)
{
    PrintLine(szName, stuFigure.dOurs * dScale, stuFigure.dBaseline * dScale);
    if (stuFigure.dMaxRatio > 0)
        std::printf("  range %s ratio=%.3f..%.3f\n", szName, stuFigure.dMinRatio,
                    stuFigure.dMaxRatio);
    std::fflush(stdout);
}

// --short or PELMORA_BENCH_SHORT=1: small sizes and one run, so that CI keeps the code alive.
inline bool IsShortMode(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            return true;
    }
    return qEnvironmentVariableIntValue("PELMORA_BENCH_SHORT") != 0;
}

// --only NAME runs the one line of that name (for profiling); without it every line runs.
inline bool Wanted(int argc, char** argv, const char* szName)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0)
            return std::strcmp(argv[i + 1], szName) == 0;
    }
    return true;
}

// Heap in use, small blocks and mapped ones.
inline double HeapBytes()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 stuInfo = mallinfo2();
    return double(stuInfo.uordblks + stuInfo.hblkhd);
#else
    return 0;
#endif
}

} // namespace Bench
