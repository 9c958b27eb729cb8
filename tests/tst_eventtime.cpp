// Local time texts of events, against Qt's own conversion in the system zone (set by the test
// run to a zone with daylight-saving changes).
#include "ACSMainControl/EventRecords.h"

#include <QTest>
#include <QTimeZone>

// Both data-driven tests build the expected text with EventTimeText from a date-time that Qt has
// already moved into the system zone, so they check the conversion in LocalTimeText and not a
// fixed text format.
class TestEventTime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsQt_data();
    void sameAsQt();
    void dateTimeSameAsQt_data();
    void dateTimeSameAsQt();
};

void TestEventTime::initTestCase()
{
    // Without a daylight-saving zone the spring and autumn rows would cross no change of offset
    // and would pass without testing one.
    QVERIFY2(QTimeZone::systemTimeZone().hasDaylightTime(), "the run sets TZ to a zone with DST");
}

void TestEventTime::sameAsQt_data()
{
    QTest::addColumn<qint64>("iStart");
    QTest::addColumn<qint64>("iStep");
    QTest::addColumn<int>("iCount");
    const qint64 iSpring = QDateTime(QDate(2024, 3, 31), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 iAutumn = QDateTime(QDate(2024, 10, 27), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    QTest::newRow("across the spring change") << iSpring << qint64(29) << 600;
    QTest::newRow("across the autumn change") << iAutumn << qint64(29) << 600;
    // Starts four hours after midnight UTC and walks down 599 steps of 31 s, about 5 h 9 min, so
    // the change is crossed from later to earlier times.
    QTest::newRow("autumn change backwards") << iAutumn + 4 * 3600 << qint64(-31) << 600;
    QTest::newRow("a year in hours") << iSpring - 100 * 86400 << qint64(3607) << 2500;
    QTest::newRow("around the epoch") << qint64(-7200) << qint64(61) << 240;
    // 239 steps of 13 s cover 3107 s, so the row passes the largest unsigned 32-bit value by 107 s
    // and catches a cut to 32 bits.
    QTest::newRow("last 32-bit device seconds") << qint64(0xFFFFFFFFLL) - 3000 << qint64(13) << 240;
    QTest::newRow("beyond year 9999") << qint64(253402300799LL) - 5 << qint64(1) << 10;
}

void TestEventTime::sameAsQt()
{
    QFETCH(qint64, iStart);
    QFETCH(qint64, iStep);
    QFETCH(int, iCount);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (int i = 0; i < iCount; ++i) {
        const qint64 iSecs = iStart + i * iStep;
        const QString strQt =
            EventRecords::EventTimeText(QDateTime::fromSecsSinceEpoch(iSecs, zone));
        QCOMPARE(EventRecords::LocalTimeText(iSecs), strQt);
    }
}

void TestEventTime::dateTimeSameAsQt_data()
{
    QTest::addColumn<QDateTime>("dtEvent");
    const QDate date(2024, 10, 27);
    QTest::newRow("local") << QDateTime(date, QTime(1, 30, 5, 999), Qt::LocalTime);
    QTest::newRow("local, repeated hour") << QDateTime(date, QTime(2, 30, 0), Qt::LocalTime);
    QTest::newRow("local, skipped hour")
        << QDateTime(QDate(2024, 3, 31), QTime(2, 30, 0), Qt::LocalTime);
    QTest::newRow("utc") << QDateTime(date, QTime(0, 59, 59, 500), Qt::UTC);
    // This is -999 ms from the epoch: dividing by 1000 towards zero gives second 0, while the
    // wanted second is -1.
    QTest::newRow("utc before the epoch")
        << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 1), Qt::UTC);
    QTest::newRow("offset") << QDateTime(date, QTime(4, 0, 0), Qt::OffsetFromUTC, 5 * 3600);
    QTest::newRow("zone") << QDateTime(date, QTime(8, 15), QTimeZone("Asia/Tokyo"));
    QTest::newRow("invalid") << QDateTime();
}

void TestEventTime::dateTimeSameAsQt()
{
    QFETCH(QDateTime, dtEvent);
    QString strQt;
    if (dtEvent.isValid()) {
        QDateTime dtLocal = dtEvent.toTimeZone(QTimeZone::systemTimeZone());
        // Drops the milliseconds, so the expected text shows the second that has begun:
        // 1:30:05.999 stays 1:30:05.
        dtLocal.setTime(
            QTime(dtLocal.time().hour(), dtLocal.time().minute(), dtLocal.time().second()));
        strQt = EventRecords::EventTimeText(dtLocal);
    }
    QCOMPARE(EventRecords::LocalTimeText(dtEvent), strQt);
}

QTEST_MAIN(TestEventTime)
#include "tst_eventtime.moc"
