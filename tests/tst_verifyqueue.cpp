/*
 * Plays text scripts against the verification queue and compares two strings: what ended, in
 * order, and what is shown at the end. Each row of flow_data goes word by word through
 * Runner_t::Step, which calls the queue and hands the returned outcomes to Note; State then
 * describes the queue. Time is a plain counter that moves just in the wait and later steps, so
 * results do not depend on real time. The layout test calls the queue directly, because the
 * strings carry no layouts.
 */
#include "ACSMainControl/eventpopup/VerifyQueue.h"

#include <QStringList>
#include <QtTest>

// The verification queue on a test clock: every request ends exactly once, opened or reported.
class TestVerifyQueue : public QObject
{
    Q_OBJECT

private slots:
    void flow_data();
    void flow();
    void layoutsTravelWithTheirEntries();
};

namespace {

// Runs a script of steps on a queue and writes down what ends and what is shown.
struct Runner_t
{
    qint64 iNowMs = 0;
    // The clock lambda holds this, so a Runner_t must stay where it was built; a copy would go on
    // reading the first one's iNowMs.
    VerifyQueue queue{[this] { return iNowMs; }};
    QStringList listEnded;
    uint64_t iConfirmID = 0;

    // Outcomes of other kinds, such as SHOW, leave no mark here; what is shown is checked through
    // State instead.
    void Note(const VerifyQueue::Outcomes_t& vecOutcomes)
    {
        for (const VerifyQueue::Outcome_t& stuOutcome : vecOutcomes) {
            const QString strKey = stuOutcome.stuEntry.stuInfo.strRecordKey;
            if (stuOutcome.eKind == VerifyQueue::REPORT)
                listEnded << strKey + ":report";
            else if (stuOutcome.eKind == VerifyQueue::OPENED)
                listEnded << strKey + ":open";
        }
    }
    // A step is "verb" or "verb:argument". Without a colon the argument is empty, so "ok" and
    // "close" need none.
    void Step(const QString& strStep)
    {
        const QString strVerb = strStep.section(':', 0, 0);
        const QString strArg = strStep.section(':', 1);
        if (strVerb == "arrive") {
            LinkEventInfo_t stuInfo;
            stuInfo.strRecordKey = strArg;
            Note(queue.Admit(stuInfo, nullptr));
        } else if (strVerb == "wait") {
            // The clock moves before the tick, so "wait:15" ends with a tick that already sees the
            // fifteenth second.
            for (int i = 0; i < strArg.toInt(); ++i) {
                iNowMs += 1000;
                Note(queue.Tick());
            }
        } else if (strVerb == "later") {
            // Time passes without a countdown tick.
            iNowMs += strArg.toInt() * 1000;
        } else if (strVerb == "ok") {
            Note(queue.Ignore());
        } else if (strVerb == "confirm") {
            // Keeps the ID of the entry shown now. A later "finish" uses it even if that entry has
            // lapsed meanwhile, whereas "open" asks for the ID and finishes at once.
            iConfirmID = queue.ShownID();
        } else if (strVerb == "finish") {
            Note(queue.FinishOpen(iConfirmID, strArg == "sent"));
        } else if (strVerb == "open") {
            Note(queue.FinishOpen(queue.ShownID(), strArg == "sent"));
        } else if (strVerb == "close") {
            Note(queue.DismissAll());
        } else {
            // QFAIL leaves just this function: the row is marked failed, but flow still plays the
            // remaining steps.
            QFAIL(qPrintable("unknown step " + strStep));
        }
    }
    // The waiting count includes the entry shown, so a single request reads "waiting=1".
    QString State() const
    {
        const VerifyQueue::Entry_t* pShown = queue.Shown();
        if (!pShown)
            return QStringLiteral("hidden waiting=%1").arg(queue.WaitingCount());
        return QStringLiteral("%1 %2s waiting=%3")
            .arg(pShown->stuInfo.strRecordKey)
            .arg(queue.Countdown())
            .arg(queue.WaitingCount());
    }
};

} // namespace

void TestVerifyQueue::flow_data()
{
    QTest::addColumn<QString>("strScript");
    QTest::addColumn<QString>("strEnded");
    QTest::addColumn<QString>("strState");
    QTest::newRow("lapse") << "arrive:A wait:14"
                           << ""
                           << "A 1s waiting=1";
    QTest::newRow("lapse ends it") << "arrive:A wait:15"
                                   << "A:report"
                                   << "hidden waiting=0";
    // A lapses at 15 s. B came at 5 s and has waited 10 s by then, so it comes up with 15 - 10 = 5
    // s left.
    QTest::newRow("second waits, resumes at its own time") << "arrive:A wait:5 arrive:B wait:10"
                                                           << "A:report"
                                                           << "B 5s waiting=1";
    // B's time is used up at the same moment as A's, so one tick ends both and B is never left on
    // show with 0 s.
    QTest::newRow("waited out: reported as it comes up") << "arrive:A arrive:B wait:15"
                                                         << "A:report B:report"
                                                         << "hidden waiting=0";
    QTest::newRow("waited out between ticks: lapses as the next arrives")
        << "arrive:A later:15 arrive:B"
        << "A:report"
        << "B 15s waiting=1";
    // The timer's ticks can be late or lost (a busy loop, a modal run): the clock decides.
    QTest::newRow("ticks lost: the next tick lapses it by the clock") << "arrive:A later:14 wait:1"
                                                                      << "A:report"
                                                                      << "hidden waiting=0";
    // The number shown drops by one per tick, 15 to 14, although 14 s have passed on the clock;
    // the clock decides just when the entry lapses.
    QTest::newRow("ticks lost short of the time: counts on") << "arrive:A later:13 wait:1"
                                                             << ""
                                                             << "A 14s waiting=1";
    QTest::newRow("ok then next") << "arrive:A arrive:B ok"
                                  << "A:report"
                                  << "B 15s waiting=1";
    QTest::newRow("two answers at once") << "arrive:A arrive:B arrive:C ok ok"
                                         << "A:report B:report"
                                         << "C 15s waiting=1";
    QTest::newRow("open sent") << "arrive:A arrive:B open:sent"
                               << "A:open"
                               << "B 15s waiting=1";
    QTest::newRow("open refused is an ignore") << "arrive:A open:refused"
                                               << "A:report"
                                               << "hidden waiting=0";
    QTest::newRow("answer after open") << "arrive:A open:sent ok wait:15"
                                       << "A:open"
                                       << "hidden waiting=0";
    QTest::newRow("ignored twice") << "arrive:A ok ok"
                                   << "A:report"
                                   << "hidden waiting=0";
    // The confirmation belongs to A, which lapses at 15 s. Finishing it with A's ID must not open
    // B, now on show.
    QTest::newRow("confirmation outlived by its entry")
        << "arrive:A wait:5 arrive:B confirm wait:10 finish:sent"
        << "A:report"
        << "B 5s waiting=1";
    QTest::newRow("close reports every waiting one") << "arrive:A arrive:B arrive:C close"
                                                     << "A:report B:report C:report"
                                                     << "hidden waiting=0";
    QTest::newRow("a request after closing shows") << "arrive:A close arrive:B"
                                                   << "A:report"
                                                   << "B 15s waiting=1";
    // Equal keys are not merged: the two requests end separately, each in its own way.
    QTest::newRow("one door twice") << "arrive:A arrive:A ok open:sent"
                                    << "A:report A:open"
                                    << "hidden waiting=0";
}

void TestVerifyQueue::flow()
{
    QFETCH(QString, strScript);
    QFETCH(QString, strEnded);
    QFETCH(QString, strState);
    Runner_t runner;
    for (const QString& strStep : strScript.split(' ', Qt::SkipEmptyParts))
        runner.Step(strStep);
    QCOMPARE(runner.listEnded.join(' '), strEnded);
    QCOMPARE(runner.State(), strState);
}

void TestVerifyQueue::layoutsTravelWithTheirEntries()
{
    Runner_t runner;
    LinkLayout_t stuLayout;
    stuLayout.mapChannel[0].strChannelID = QStringLiteral("7$1$0$1");
    LinkEventInfo_t stuInfo;
    stuInfo.strRecordKey = QStringLiteral("A");
    VerifyQueue::Outcomes_t vecOut = runner.queue.Admit(stuInfo, &stuLayout);
    // Admitting to an empty queue shows the entry straight away, so the one outcome already
    // carries A's layout.
    QCOMPARE(int(vecOut.size()), 1);
    QVERIFY(vecOut.front().stuEntry.pLayout);
    stuInfo.strRecordKey = QStringLiteral("B");
    runner.queue.Admit(stuInfo, nullptr);
    vecOut = runner.queue.Ignore();
    // Ignoring A yields two outcomes, with B's SHOW after the one that ends A.
    QCOMPARE(int(vecOut.size()), 2);
    QCOMPARE(vecOut.back().eKind, VerifyQueue::SHOW);
    // B has none of its own and never borrows A's.
    QVERIFY(!vecOut.back().stuEntry.pLayout);
}

QTEST_GUILESS_MAIN(TestVerifyQueue)
#include "tst_verifyqueue.moc"
