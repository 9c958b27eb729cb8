#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <string>
#include <type_traits>

namespace Sim {

// What a simulated service was asked, as "Name(arg,arg)" lines, for tests to read.
class CallLog
{
public:
    template <typename... Args> void Add(const char* szOperation, const Args&... args)
    {
        // Tested before any text is built, so a disabled log costs one atomic read.
        if (!m_bEnabled.load(std::memory_order_relaxed))
            return;
        // Without arguments the list is empty and the line reads "Name()"; 5, 2 and the string
        // Hall give Name(5,2,"Hall").
        const QStringList listArgs{Text(args)...};
        const QString strLine = QStringLiteral("%1(%2)").arg(QLatin1String(szOperation),
                                                             listArgs.join(QLatin1Char(',')));
        // The line is formatted before locking, which keeps the locked section short.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listCalls.append(strLine);
    }

    QStringList Calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listCalls;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listCalls.clear();
    }

    // Benchmarks switch it off so that the log does not grow with every look-up.
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

private:
    template <typename I, std::enable_if_t<std::is_integral<I>::value, int> = 0>
    static QString Text(I iValue)
    {
        return QString::number(static_cast<long long>(iValue));
    }
    static QString Text(const std::string& str)
    {
        return QLatin1Char('"') + QString::fromStdString(str) + QLatin1Char('"');
    }
    static QString Text(const QString& str) { return QLatin1Char('"') + str + QLatin1Char('"'); }
    static QString Text(const char* sz) { return Text(std::string(sz ? sz : "")); }

    std::atomic<bool> m_bEnabled{true};
    mutable std::mutex m_mutex;
    QStringList m_listCalls;
};

} // namespace Sim
