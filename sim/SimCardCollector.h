#pragma once

#include "sim/PacedThread.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <atomic>
#include <mutex>
#include <thread>

namespace Sim {

class SimACSLogicManager;

// One card as a collecting device hands it over.
struct SimCardRecord_t
{
    QString strUserID;
    QString strUserName;
    QString strCard;
    QString strCardPwd;
    int iType = 0;
    int iNum = 0;
    QList<QString> listFingerData;
    QString strCitizenIDNo;
};

// A device collecting cards at its reader: raises SignalDrawCardInfomation by name on the page
// from a thread of its own, in bursts, until the logic service's StopCollect ends the
// collection (or Stop). StopCollect returns only after the last record was raised.
class SimCardCollector
{
public:
    explicit SimCardCollector(SimACSLogicManager* pLogic);
    ~SimCardCollector();
    SimCardCollector(const SimCardCollector&) = delete;
    SimCardCollector& operator=(const SimCardCollector&) = delete;

    // The device's iSeq-th card: mostly ordinary cards, with empty card or job numbers, cards
    // that are not hex, text such as "=1+1" or "<b>x</b>", over-long names and finger lists of
    // 0 to 4 entries among them. bLong adds the over-long ones.
    static SimCardRecord_t MakeRecord(int iSeq, bool bLong = true);

    // Finds the object named strName (pRoot or one of its children) on the calling thread,
    // then raises iBurst records every iIntervalMs: the given records in order (then stops),
    // or generated ones without end when vecRecords is empty. False when nothing has the name
    // or a collection runs already.
    bool Start(QObject* pRoot, const QString& strName, int iBurst, int iIntervalMs,
               QVector<SimCardRecord_t> vecRecords = {}, bool bLong = true);
    // Ends the collection and waits for the thread.
    void Stop();
    bool IsRunning() const { return m_bRunning; }
    int Raised() const { return m_iRaised; }
    // Raises one record on the object by name; false when the object has no such signal.
    static bool Raise(QObject* pTarget, const SimCardRecord_t& stuRecord);

private:
    void Run(QObject* pTarget, int iBurst, int iIntervalMs, QVector<SimCardRecord_t> vecRecords,
             bool bLong);

    SimACSLogicManager* m_pLogic;
    std::atomic<bool> m_bRunning{false};
    std::atomic<int> m_iRaised{0};
    PacedThread m_thread;
};

} // namespace Sim
