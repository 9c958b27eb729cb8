// The translation sources stay in step with the code: lupdate, run with the lupdate target's
// options into a copy of each .ts file, finds exactly the texts the file holds. When this fails,
// `cmake --build <build dir> --target lupdate` refreshes the files. Each file is also translated
// completely, and its built catalogue keeps every text's arguments and edge blanks.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVector>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Splits one "|"-separated string, the form in which the build hands over its lists. Empty parts
// are dropped, so "a.ts||b.ts" gives two items and an empty string gives an empty list, not a list
// with one empty name.
QStringList Listed(const char* szList)
{
    return QString::fromUtf8(szList).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// One message as Entries() reads it, without its translated text: Faults() judges that from the
// built catalogue instead, which is what a running program asks.
struct Entry_t
{
    QString strContext;
    QString strSource;
    QString strComment;
    // Decides how translatedCompletely() queries the catalogue: twice with a count for a plural
    // message, once without a count otherwise.
    bool bNumerus = false;
    QString strType; // "unfinished", "vanished", "obsolete" or empty when finished
};

// Every message of a .ts file, obsolete and vanished ones included.
QVector<Entry_t> Entries(const QString& strFile, QString* pstrError)
{
    QVector<Entry_t> vecEntries;
    QFile file(strFile);
    // On failure the result is empty and the error text is set. The error is written only on
    // failure, so callers must pass a string that is empty and look at it before they judge the
    // entries.
    if (!file.open(QIODevice::ReadOnly)) {
        *pstrError = file.errorString();
        return vecEntries;
    }
    QXmlStreamReader xml(&file);
    QString strContext;
    // Filled piece by piece between a message's start and end tags and stored at the end tag, so
    // the order of the elements inside the message does not matter.
    Entry_t stuEntry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("context")) {
                // A context that had no name element would otherwise pass its messages off under
                // the name of the context before it.
                strContext.clear();
            } else if (xml.name() == QLatin1String("name")) {
                // readElementText() also consumes the closing tag, so the loop goes on behind the
                // element and never sees the end of name, source or comment.
                strContext = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                // Starts from a blank entry, because a message without a comment would otherwise
                // keep the comment or type of the previous one.
                stuEntry = Entry_t();
                stuEntry.strContext = strContext;
                stuEntry.bNumerus =
                    xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (xml.name() == QLatin1String("source")) {
                stuEntry.strSource = xml.readElementText();
            } else if (xml.name() == QLatin1String("comment")) {
                stuEntry.strComment = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // Reads the attribute alone. The translation's text and any nested plural forms
                // pass through the loop without matching a branch.
                stuEntry.strType = xml.attributes().value(QLatin1String("type")).toString();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            vecEntries << stuEntry;
        }
    }
    // A file that breaks off in the middle still returns the messages read so far, so a result
    // that is not empty does not prove that the file was read to its end.
    if (xml.hasError())
        *pstrError = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return vecEntries;
}

// Each message as "context | source | comment" (plural forms marked), obsolete and vanished
// ones included: lupdate drops those, so a file that keeps them is out of step too.
QSet<QString> Messages(const QString& strFile, QString* pstrError)
{
    // A set drops repeats and order, so two files with the same messages compare equal however
    // they are arranged. The plural mark is part of the text: a message turned from singular to
    // plural counts as one missing and one stale.
    QSet<QString> setMessages;
    for (const Entry_t& stuEntry : Entries(strFile, pstrError))
        setMessages.insert(QStringLiteral("%1 | %2 | %3%4")
                               .arg(stuEntry.strContext, stuEntry.strSource, stuEntry.strComment,
                                    stuEntry.bNumerus ? QStringLiteral(" (plural)") : QString()));
    return setMessages;
}

// The arguments a text hands to QString::arg() or to printf, sorted: a translation may move
// them, never lose or add one. "%%" is a plain percent sign.
QStringList Placeholders(const QString& strText)
{
    // The order of the alternatives matters. "%%" comes first, so "%%1" is a percent sign and a
    // digit, not an argument. The arg() form comes before the printf form, so "Ignore(%1s)" yields
    // "%1" and not "%1s". A blank is not among the flags, so "5 % discount" holds no argument.
    static const QRegularExpression s_placeholder(QStringLiteral(
        "%%|%L?(?:\\d{1,2}|n)|%[-+#0]*\\d*(?:\\.\\d+)?(?:hh|h|ll|l|q|z|j|t)?[diouxXeEfgGcsp]"));
    QStringList list;
    QRegularExpressionMatchIterator it = s_placeholder.globalMatch(strText);
    while (it.hasNext()) {
        const QString strFound = it.next().captured();
        if (strFound != QLatin1String("%%"))
            list << strFound;
    }
    // Sorting makes "%2: %1" equal to "%1 ... %2". Repeats are kept, so a source that uses %1
    // twice needs it twice in the translation.
    list.sort();
    return list;
}

QString Joined(const QStringList& list)
{
    // An empty list still reads well in a fault, as in "placeholders none instead of %1".
    return list.isEmpty() ? QStringLiteral("none") : list.join(QLatin1Char(' '));
}

// Returns the blanks themselves, not their number, so a tab in place of a space counts as a
// difference. A text of blanks alone is returned whole for either edge.
QString EdgeSpace(const QString& strText, bool bLeading)
{
    int i = 0;
    const int n = strText.size();
    if (bLeading) {
        while (i < n && strText.at(i).isSpace())
            ++i;
        return strText.left(i);
    }
    // The test i < n comes first and keeps the index n - 1 - i from dropping below zero when the
    // whole text is blank.
    while (i < n && strText.at(n - 1 - i).isSpace())
        ++i;
    return strText.right(i);
}

// What is wrong with one message as the operator would meet it: listShown is what the built
// catalogue answers for it (each plural form for a plural message).
QStringList Faults(const Entry_t& stuEntry, const QStringList& listShown)
{
    QStringList listFaults;
    // The type is reported as the fault itself, so an unfinished message yields "unfinished" even
    // when its text is right.
    if (!stuEntry.strType.isEmpty())
        listFaults << stuEntry.strType;
    // An empty list is how a missing singular message arrives. A missing plural form arrives as an
    // empty string within the list and is caught in the loop.
    if (listShown.isEmpty())
        listFaults << QStringLiteral("no translation");
    const QStringList listWanted = Placeholders(stuEntry.strSource);
    for (const QString& strShown : listShown) {
        if (strShown.isEmpty()) {
            listFaults << QStringLiteral("no translation");
            // An empty form gets this one fault. Without the jump it could also be reported for
            // lost arguments and blanks.
            continue;
        }
        const QStringList listHas = Placeholders(strShown);
        if (listHas != listWanted)
            listFaults << QStringLiteral("placeholders %1 instead of %2")
                              .arg(Joined(listHas), Joined(listWanted));
        // Leading comes before trailing, and both come after the arguments. The faults() test
        // compares whole lists, so this order is part of what it expects.
        for (const bool bLeading : {true, false}) {
            if (EdgeSpace(strShown, bLeading) != EdgeSpace(stuEntry.strSource, bLeading))
                listFaults << (bLeading ? QStringLiteral("leading blanks differ")
                                        : QStringLiteral("trailing blanks differ"));
        }
    }
    return listFaults;
}

// Works on its own copy of the list. Sorting gives a steady order to names that come out of a hash
// set, and the cap keeps a badly outdated file readable: 45 lines show 40 and "... and 5 more".
QString Listing(QStringList list)
{
    list.sort();
    const int nShown = 40;
    QString strText = list.mid(0, nShown).join(QStringLiteral("\n    "));
    if (list.size() > nShown)
        strText += QStringLiteral("\n    ... and %1 more").arg(list.size() - nShown);
    return strText;
}

} // namespace

// Two checks run once per .ts file, and faults() tests the judging function on invented messages,
// so a clean result for the real files carries weight.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void inStepWithTheCode_data();
    void inStepWithTheCode();
    void faults_data();
    void faults();
    void translatedCompletely_data();
    void translatedCompletely();
};

void TestTranslations::inStepWithTheCode_data()
{
    QTest::addColumn<QString>("strTsFile");
    const QStringList listFiles = Listed(PELMORA_TS_FILES);
    // Without this an empty file list would leave nothing to compare, and nobody would notice that
    // the check had stopped working.
    QVERIFY(!listFiles.isEmpty());
    for (const QString& strFile : listFiles)
        QTest::newRow(qPrintable(QFileInfo(strFile).fileName())) << strFile;
}

// The check itself, on messages made up to show each fault it must see.
void TestTranslations::faults_data()
{
    QTest::addColumn<QString>("strSource");
    QTest::addColumn<bool>("bNumerus");
    QTest::addColumn<QString>("strType");
    QTest::addColumn<QStringList>("listShown");
    QTest::addColumn<QStringList>("listFaults");
    // A null string stands for a finished message, the same as a translation element without a
    // type attribute.
    const QString strNone;
    const QString strUnfinished = QStringLiteral("unfinished");
    QTest::newRow("arguments moved") << "Window%1 local record %2." << false << strNone
                                     << QStringList{"Fenster %2: %1."} << QStringList();
    QTest::newRow("argument lost") << "Ignore(%1s)" << false << strNone << QStringList{"Ignorieren"}
                                   << QStringList{"placeholders none instead of %1"};
    QTest::newRow("argument added")
        << "Export failed!" << false << strNone << QStringList{"Export %1 fehlgeschlagen!"}
        << QStringList{"placeholders %1 instead of none"};
    QTest::newRow("argument renumbered") << "Window%1 local record start." << false << strNone
                                         << QStringList{"Fenster %2: Aufzeichnung gestartet."}
                                         << QStringList{"placeholders %2 instead of %1"};
    QTest::newRow("printf length changed")
        << "%lld cards read" << false << strNone << QStringList{"%d Karten gelesen"}
        << QStringList{"placeholders %d instead of %lld"};
    QTest::newRow("percent signs are no arguments")
        << "100%% of %1" << false << strNone << QStringList{"100 %% von %1"} << QStringList();
    QTest::newRow("unfinished") << "Open Door" << false << strUnfinished
                                << QStringList{"Tür öffnen"} << QStringList{strUnfinished};
    QTest::newRow("empty") << "Open Door" << false << strNone << QStringList{QString()}
                           << QStringList{"no translation"};
    QTest::newRow("not in the catalogue")
        << "Open Door" << false << strNone << QStringList() << QStringList{"no translation"};
    QTest::newRow("trailing blank dropped")
        << "Manage Close All Doors " << false << strNone << QStringList{"Alle Türen geschlossen"}
        << QStringList{"trailing blanks differ"};
    QTest::newRow("leading blanks dropped") << "  No." << false << strNone << QStringList{"Nr."}
                                            << QStringList{"leading blanks differ"};
    QTest::newRow("blank added") << "(" << false << strNone << QStringList{" ("}
                                 << QStringList{"leading blanks differ"};
    // Only the second form lacks the count, so a single fault is expected: each form is judged by
    // itself.
    QTest::newRow("plural form without its count")
        << "%n card(s)" << true << strNone << QStringList{"%n Karte", "Karten"}
        << QStringList{"placeholders none instead of %n"};
}

void TestTranslations::faults()
{
    QFETCH(QString, strSource);
    QFETCH(bool, bNumerus);
    QFETCH(QString, strType);
    QFETCH(QStringList, listShown);
    QFETCH(QStringList, listFaults);
    Entry_t stuEntry;
    stuEntry.strContext = QStringLiteral("ACSMainControl");
    stuEntry.strSource = strSource;
    stuEntry.bNumerus = bNumerus;
    stuEntry.strType = strType;
    QCOMPARE(Faults(stuEntry, listShown), listFaults);
}

void TestTranslations::translatedCompletely_data()
{
    inStepWithTheCode_data();
}

// Every text is translated, finished, and reads right where the code fills it in: the built
// catalogue answers each one with the source's arguments and its leading and trailing blanks.
void TestTranslations::translatedCompletely()
{
    QFETCH(QString, strTsFile);
    QString strError;
    const QVector<Entry_t> vecEntries = Entries(strTsFile, &strError);
    // Checked before the emptiness below, so that an unreadable file is reported with its reason
    // and not merely as empty.
    QVERIFY2(strError.isEmpty(), qPrintable(strTsFile + QStringLiteral(": ") + strError));
    QVERIFY(!vecEntries.isEmpty());
    QTranslator translator;
    // The catalogue has the name of the .ts file without its last suffix; load() adds the .qm
    // suffix itself.
    QVERIFY2(
        translator.load(QFileInfo(strTsFile).completeBaseName(), QString::fromUtf8(PELMORA_QM_DIR)),
        PELMORA_QM_DIR);

    QStringList listFailures;
    for (const Entry_t& stuEntry : vecEntries) {
        // translate() takes UTF-8 character pointers. The three arrays live for the whole
        // iteration, which szComment relies on, as it points into one of them.
        const QByteArray context = stuEntry.strContext.toUtf8();
        const QByteArray source = stuEntry.strSource.toUtf8();
        const QByteArray comment = stuEntry.strComment.toUtf8();
        const char* szComment = comment.isEmpty() ? nullptr : comment.constData();
        QStringList listShown;
        // 1 and 2 reach both plural forms of the languages shipped.
        for (const int n : stuEntry.bNumerus ? QVector<int>{1, 2} : QVector<int>{-1}) {
            const QString strShown = translator.translate(context, source, szComment, n);
            // An unanswered singular message is left out, so Faults() sees an empty list. Plural
            // forms are kept even when empty, so that each missing form is reported.
            if (!strShown.isEmpty() || stuEntry.bNumerus)
                listShown << strShown;
        }
        for (const QString& strFault : Faults(stuEntry, listShown))
            listFailures << QStringLiteral("%1 | %2: %3")
                                .arg(stuEntry.strContext, stuEntry.strSource, strFault);
    }
    // The number counts all faults, while the listing below it stops at its cap.
    QVERIFY2(listFailures.isEmpty(),
             qPrintable(QStringLiteral("%1 faults in %2:\n    %3")
                            .arg(listFailures.size())
                            .arg(QFileInfo(strTsFile).fileName(), Listing(listFailures))));
}

void TestTranslations::inStepWithTheCode()
{
    QFETCH(QString, strTsFile);
    QString strError;
    const QSet<QString> setCommitted = Messages(strTsFile, &strError);
    QVERIFY2(strError.isEmpty(), qPrintable(strTsFile + QStringLiteral(": ") + strError));
    QVERIFY(!setCommitted.isEmpty());

    // Only the texts are compared, so the copy's locations, relative to the copy, do not matter.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strCopy = dir.filePath(QFileInfo(strTsFile).fileName());
    // lupdate rewrites the file it is given, so it works on a copy in a temporary folder and the
    // committed file stays untouched.
    QVERIFY(QFile::copy(strTsFile, strCopy));
    QProcess lupdate;
    // lupdate's error output is merged into the stream that readAll() returns, so the failure
    // message shows it as well.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QString::fromUtf8(PELMORA_LUPDATE),
                  Listed(PELMORA_LUPDATE_OPTIONS) + Listed(PELMORA_TS_SOURCES) +
                      QStringList{QStringLiteral("-ts"), strCopy});
    // Also fails when the program cannot be started; errorString() then tells that from a run that
    // exceeds two minutes.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    const QString strOutput = QString::fromLocal8Bit(lupdate.readAll());
    // The exit code means something only after a normal exit, so a crash is tested for first.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             qPrintable(strOutput));

    const QSet<QString> setFound = Messages(strCopy, &strError);
    QVERIFY2(strError.isEmpty(), qPrintable(strCopy + QStringLiteral(": ") + strError));
    // The two differences separate the cases: a text in the code but not in the file, and the
    // reverse. A reworded text appears once in each list.
    const QStringList listMissing = (setFound - setCommitted).values();
    const QStringList listStale = (setCommitted - setFound).values();
    if (!listMissing.isEmpty() || !listStale.isEmpty())
        qWarning("%d texts the code translates that the file lacks:\n    %s\n"
                 "%d texts it holds that the code no longer has:\n    %s",
                 int(listMissing.size()), qPrintable(Listing(listMissing)), int(listStale.size()),
                 qPrintable(Listing(listStale)));
    QVERIFY2(listMissing.isEmpty() && listStale.isEmpty(),
             qPrintable(QFileInfo(strTsFile).fileName() +
                        QStringLiteral(" is out of step with the code; refresh it with "
                                       "`cmake --build <build dir> --target lupdate`")));
}

// No widget is used, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
