// The translation sources stay in step with the code: lupdate, run with the lupdate target's
// options into a copy of each .ts file, finds exactly the texts the file holds. When this fails,
// `cmake --build <build dir> --target lupdate` refreshes the files.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

QStringList Listed(const char* szList)
{
    return QString::fromUtf8(szList).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// Each message as "context | source | comment" (plural forms marked), obsolete and vanished
// ones included: lupdate drops those, so a file that keeps them is out of step too.
QSet<QString> Messages(const QString& strFile, QString* pstrError)
{
    QSet<QString> setMessages;
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *pstrError = file.errorString();
        return setMessages;
    }
    QXmlStreamReader xml(&file);
    QString strContext;
    QString strSource;
    QString strComment;
    bool bNumerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("context")) {
                strContext.clear();
            } else if (xml.name() == QLatin1String("name")) {
                strContext = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                strSource.clear();
                strComment.clear();
                bNumerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (xml.name() == QLatin1String("source")) {
                strSource = xml.readElementText();
            } else if (xml.name() == QLatin1String("comment")) {
                strComment = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            setMessages.insert(QStringLiteral("%1 | %2 | %3%4")
                                   .arg(strContext, strSource, strComment,
                                        bNumerus ? QStringLiteral(" (plural)") : QString()));
        }
    }
    if (xml.hasError())
        *pstrError = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return setMessages;
}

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

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void inStepWithTheCode_data();
    void inStepWithTheCode();
};

void TestTranslations::inStepWithTheCode_data()
{
    QTest::addColumn<QString>("strTsFile");
    const QStringList listFiles = Listed(PELMORA_TS_FILES);
    QVERIFY(!listFiles.isEmpty());
    for (const QString& strFile : listFiles)
        QTest::newRow(qPrintable(QFileInfo(strFile).fileName())) << strFile;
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
    QVERIFY(QFile::copy(strTsFile, strCopy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QString::fromUtf8(PELMORA_LUPDATE),
                  Listed(PELMORA_LUPDATE_OPTIONS) + Listed(PELMORA_TS_SOURCES) +
                      QStringList{QStringLiteral("-ts"), strCopy});
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    const QString strOutput = QString::fromLocal8Bit(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             qPrintable(strOutput));

    const QSet<QString> setFound = Messages(strCopy, &strError);
    QVERIFY2(strError.isEmpty(), qPrintable(strCopy + QStringLiteral(": ") + strError));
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

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
