/*
 * Plays a card-collecting device by raising a signal by name on a page object from its own thread.
 * Start() resolves the target and launches Run(), which raises bursts of given or generated
 * records until the list ends or a stop is asked for. The logic service reaches Stop() through a
 * hook set in the constructor, and m_bRunning keeps a second collection from starting while one
 * runs.
 */
#include "sim/SimCardCollector.h"

#include "sim/SimACSLogicManager.h"

#include <QMetaObject>
#include <chrono>

namespace Sim {

SimCardCollector::SimCardCollector(SimACSLogicManager* pLogic) : m_pLogic(pLogic)
{
    if (m_pLogic)
        m_pLogic->SetStopCollectHook([this](int64_t) { Stop(); });
}

SimCardCollector::~SimCardCollector()
{
    // The hook captures this object, so it is taken back before the object goes.
    if (m_pLogic)
        m_pLogic->SetStopCollectHook({});
    Stop();
}

// The same iSeq and bLong give the same record. The switch over iSeq % 16 then replaces fields of
// the ordinary card with unusual values.
SimCardRecord_t SimCardCollector::MakeRecord(int iSeq, bool bLong)
{
    SimCardRecord_t stuRecord;
    stuRecord.strUserID = QString::number(10000 + iSeq);
    stuRecord.strUserName = QStringLiteral("Person %1").arg(iSeq);
    // Eight upper-case hex digits: iSeq 1 gives "1A2B0001".
    stuRecord.strCard = QString::number(0x1A2B0000u + static_cast<unsigned>(iSeq), 16).toUpper();
    stuRecord.strCardPwd = QString::number(100000 + iSeq % 900000);
    // Every seventh card, starting with iSeq 6, has type 255; the others cycle through 0 to 5.
    stuRecord.iType = iSeq % 7 == 6 ? 255 : iSeq % 6;
    stuRecord.iNum = iSeq % 4;
    for (int i = 0; i < 3; ++i)
        stuRecord.listFingerData << QStringLiteral("FP%1-%2").arg(iSeq).arg(i + 1);
    stuRecord.strCitizenIDNo = QStringLiteral("ID%1").arg(iSeq, 8, 10, QLatin1Char('0'));
    switch (iSeq % 16) {
    case 3:
        stuRecord.strCard.clear();
        break;
    case 5:
        stuRecord.strUserID.clear();
        break;
    case 7:
        stuRecord.strUserID.clear();
        stuRecord.strCard = QStringLiteral("CARD-%1").arg(iSeq);
        break;
    case 9:
        stuRecord.strUserName = QStringLiteral("=1+1");
        break;
    case 10:
        stuRecord.strUserName = QStringLiteral("<b>x</b>");
        break;
    case 11:
        if (bLong)
            stuRecord.strUserName = QString(300, QLatin1Char('W'));
        break;
    case 12:
        // Keeps 0 to 2 finger entries while iNum says 3, so count and list disagree: iSeq 12 keeps
        // none, 28 one and 44 two.
        stuRecord.listFingerData = stuRecord.listFingerData.mid(0, iSeq % 3);
        stuRecord.iNum = 3;
        break;
    case 13:
        stuRecord.listFingerData << QStringLiteral("FP%1-4").arg(iSeq);
        stuRecord.iNum = 4;
        break;
    case 14:
        stuRecord.strUserName = QStringLiteral("@SUM(A1)");
        stuRecord.strUserID = QStringLiteral("-%1").arg(iSeq);
        break;
    default:
        break;
    }
    return stuRecord;
}

bool SimCardCollector::Raise(QObject* pTarget, const SimCardRecord_t& stuRecord)
{
    // Direct: the signal is emitted on this thread, and the page's own queued connection takes
    // it to the GUI thread.
    return QMetaObject::invokeMethod(
        pTarget, "SignalDrawCardInfomation", Qt::DirectConnection,
        Q_ARG(QString, stuRecord.strUserID), Q_ARG(QString, stuRecord.strUserName),
        Q_ARG(QString, stuRecord.strCard), Q_ARG(QString, stuRecord.strCardPwd),
        Q_ARG(int, stuRecord.iType), Q_ARG(int, stuRecord.iNum),
        Q_ARG(QList<QString>, stuRecord.listFingerData), Q_ARG(QString, stuRecord.strCitizenIDNo));
}

bool SimCardCollector::Start(QObject* pRoot, const QString& strName, int iBurst, int iIntervalMs,
                             QVector<SimCardRecord_t> vecRecords, bool bLong)
{
    if (!pRoot || m_bRunning)
        return false;
    // The object is kept as a plain pointer by the thread, so it must live until the collection
    // has ended.
    QObject* pTarget = pRoot->objectName() == strName ? pRoot : pRoot->findChild<QObject*>(strName);
    if (!pTarget)
        return false;
    // Set before the thread starts; set afterwards, it could overwrite the false that a very short
    // run has already stored.
    m_bRunning = true;
    // A burst below 1 becomes 1 and a negative interval becomes 0, so every round makes progress.
    m_thread.Start([this, pTarget, iBurst = qMax(1, iBurst), iIntervalMs = qMax(0, iIntervalMs),
                    vecRecords = std::move(vecRecords), bLong]() mutable {
        Run(pTarget, iBurst, iIntervalMs, std::move(vecRecords), bLong);
    });
    return true;
}

void SimCardCollector::Stop()
{
    m_thread.Stop();
}

void SimCardCollector::Run(QObject* pTarget, int iBurst, int iIntervalMs,
                           QVector<SimCardRecord_t> vecRecords, bool bLong)
{
    const bool bGenerate = vecRecords.isEmpty();
    int iNext = 0;
    for (;;) {
        // The first burst goes out at once and later ones wait for the interval. Five given
        // records with a burst of 2 are raised as 2, 2 and 1, and the thread ends without another
        // wait.
        if (iNext > 0 ? !m_thread.WaitFor(std::chrono::milliseconds(iIntervalMs))
                      : m_thread.StopAsked())
            break;
        for (int i = 0; i < iBurst; ++i, ++iNext) {
            if (!bGenerate && iNext >= vecRecords.size())
                break;
            Raise(pTarget, bGenerate ? MakeRecord(iNext, bLong) : vecRecords.at(iNext));
            ++m_iRaised;
        }
        if (!bGenerate && iNext >= vecRecords.size())
            break;
    }
    m_bRunning = false;
}

} // namespace Sim
