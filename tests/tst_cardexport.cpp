// The card export files, read back by independent readers: the 13-column sheet by openpyxl and
// the PDF's text by pdftotext; refused cells and unwritable places fail without leaving a file.
#include "ACSMainControl/collect/CardExport.h"
#include "CardReadBack.h"
#include "UICommonMdl/AxExcelFunction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes made-up card records through CardExport into temporary folders, then reads the files back
// and compares them with what went in. Record builds the input, Write and PdfTextWritten run one
// export each, and FilesIn shows what is left in the folder afterwards. These seven headers are
// passed to SheetHeader, and the sheet test expects them in front of the six finger columns.
// Failure cases check three things together: the result, the error text and the folder's contents.
const QStringList k_listTableHeaders{QStringLiteral("  No."),
                                     QStringLiteral("Job Num"),
                                     QStringLiteral("Name"),
                                     QStringLiteral("Card Number"),
                                     QStringLiteral("Card Type"),
                                     QStringLiteral("Department"),
                                     QStringLiteral("Fingerprint Number")};

// iFingerNum is the count the record claims and nFingers is how many finger entries it really
// holds; they are set apart so that tests can make them disagree. The password and the citizen
// number are marker texts that tests search for in the output and must not find.
DrawCardRecord_t Record(const QString& strJob, const QString& strName, int iFingerNum = 0,
                        int nFingers = 3)
{
    DrawCardRecord_t stuRecord;
    stuRecord.strJobNum = strJob;
    stuRecord.strName = strName;
    stuRecord.strCardNo = QStringLiteral("1A2B3C4D");
    stuRecord.strCardPwd = QStringLiteral("secretpw");
    stuRecord.strCardTypeText = QStringLiteral("Normal Card");
    stuRecord.strDepartment = QStringLiteral("Dept");
    stuRecord.iFingerNum = iFingerNum;
    for (int i = 0; i < nFingers; ++i)
        stuRecord.listFingerData << QStringLiteral("F%1").arg(i + 1);
    stuRecord.strCitizenIDNo = QStringLiteral("CITIZEN77");
    return stuRecord;
}

// Each call uses a writer of its own, so an error from one export can't carry over into the next.
// The error text is copied out before the writer goes away, and is filled in on success too, when
// tests expect it to be empty.
CardExport::ExcelResult_e Write(const QString& strPath, const DrawCardRecords& vecRecords,
                                QString* pError = nullptr)
{
    UICommonMdl::AxExcelFunction writer;
    const CardExport::ExcelResult_e eResult =
        CardExport::WriteExcel(writer, strPath, QStringLiteral("Draw Card Info(t)"),
                               CardExport::SheetHeader(k_listTableHeaders), vecRecords);
    if (pError)
        *pError = writer.GetErrorMsg();
    return eResult;
}

// Hidden files are listed as well, so a leftover temporary file with a leading dot still counts.
QStringList FilesIn(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::Files | QDir::Hidden);
}

// The text of a PDF the export writes from strText, as pdftotext reads it back; a null string
// when the export or the reader failed (strError says why the export did).
QString PdfTextWritten(const QString& strText, QString& strError)
{
    // The folder and the PDF go when this returns, so the text has to be read back before that.
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("cards.pdf"));
    if (!CardExport::WritePdf(strPath, strText, strError))
        return QString();
    return ReadPdfText(strPath);
}

} // namespace

// Qt Test runs each slot whose name has a _data partner once for every row that partner adds.
// QFETCH looks columns up by name and type, so both must match the addColumn calls.
class TestCardExport : public QObject
{
    Q_OBJECT

private slots:
    // iFingerNum x list size -> the finger cells; title, header and the cells before them.
    void sheetCells_data()
    {
        QTest::addColumn<int>("iFingerNum");
        QTest::addColumn<int>("nFingers");
        QTest::addColumn<QStringList>("listFingerCells");
        const QString n1 = QStringLiteral("Finger Name 1"), n2 = QStringLiteral("Finger Name 2"),
                      n3 = QStringLiteral("Finger Name 3");
        // A null string equals an empty one in QString's comparison, so this stands for a blank
        // cell.
        const QString e;
        QTest::newRow("0 of 3") << 0 << 3 << QStringList{e, e, e, e, e, e};
        QTest::newRow("1 of 3") << 1 << 3 << QStringList{n1, "F1", e, e, e, e};
        QTest::newRow("2 of 3") << 2 << 3 << QStringList{n1, "F1", n2, "F2", e, e};
        QTest::newRow("3 of 3") << 3 << 3 << QStringList{n1, "F1", n2, "F2", n3, "F3"};
        // A count above three is cut to the three finger column pairs, while the Fingerprint
        // Number cell still shows 5.
        QTest::newRow("5 of 3") << 5 << 3 << QStringList{n1, "F1", n2, "F2", n3, "F3"};
        QTest::newRow("-1 of 3") << -1 << 3 << QStringList{e, e, e, e, e, e};
        QTest::newRow("2 of 0") << 2 << 0 << QStringList{e, e, e, e, e, e};
        // Finger cells are filled only when the list holds exactly three entries. With two, four
        // or one they all stay blank, even where the claimed count would fit, as in 1 of 1.
        QTest::newRow("3 of 2") << 3 << 2 << QStringList{e, e, e, e, e, e};
        QTest::newRow("3 of 4") << 3 << 4 << QStringList{e, e, e, e, e, e};
        QTest::newRow("1 of 1") << 1 << 1 << QStringList{e, e, e, e, e, e};
    }
    void sheetCells()
    {
        QFETCH(int, iFingerNum);
        QFETCH(int, nFingers);
        QFETCH(QStringList, listFingerCells);
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("cards.xlsx"));
        // The record under test comes second, so its row number must be 2 and a plain record
        // stands before it.
        const DrawCardRecords vecRecords{Record("J1", "Anna", 0),
                                         Record("J2", "Ben", iFingerNum, nFingers)};
        QCOMPARE(Write(strPath, vecRecords), CardExport::EXCEL_OK);
        const SheetReadBack_t stuSheet = ReadSheet(strPath);
        QVERIFY2(stuSheet.bOk, qPrintable(stuSheet.strError));
        QCOMPARE(stuSheet.nSheets, 1);
        // Title, header and two records make four rows; record i is therefore at index 2 + i.
        QCOMPARE(stuSheet.vecRows.size(), 4);
        QCOMPARE(stuSheet.vecRows.at(0).value(0), QStringLiteral("Draw Card Info(t)"));
        // A to M are the 13 columns: seven table headers and three pairs for the fingers.
        QCOMPARE(stuSheet.listMerged, QStringList{QStringLiteral("A1:M1")});
        const QStringList listHeader =
            k_listTableHeaders + QStringList{"Finger Name 1", "Finger Property 1",
                                             "Finger Name 2", "Finger Property 2",
                                             "Finger Name 3", "Finger Property 3"};
        QCOMPARE(stuSheet.vecRows.at(1), listHeader);
        // Numbered from 1 by position; password and ID-card number are not exported.
        const QStringList listRow = QStringList({"2", "J2", "Ben", "1A2B3C4D", "Normal Card",
                                                 "Dept", QString::number(iFingerNum)}) +
                                    listFingerCells;
        QCOMPARE(stuSheet.vecRows.at(3), listRow);
        QCOMPARE(stuSheet.vecRows.at(2).value(0), QStringLiteral("1"));
        // The one cell type found is openpyxl's code for a string, so even the row number and the
        // finger count are stored as text.
        QCOMPARE(stuSheet.listTypes, QStringList{QStringLiteral("s")});
        for (const QStringList& row : stuSheet.vecRows) {
            QVERIFY(!row.contains(QStringLiteral("secretpw")));
            QVERIFY(!row.contains(QStringLiteral("CITIZEN77")));
        }
        // SheetRow takes a position counted from 0, so 1 gives the row numbered 2.
        QCOMPARE(CardExport::SheetRow(Record("J2", "Ben", iFingerNum, nFingers), 1),
                 stuSheet.vecRows.at(3));
    }

    // Device text never turns into a formula or markup.
    void deviceTextStaysText()
    {
        // The first four begin with characters that spreadsheets can take as the start of a
        // formula; the others try markup, a function call and non-Latin text.
        const QStringList listTexts{"=1+1",
                                    "+1",
                                    "-1",
                                    "@SUM(A1)",
                                    "<b>x</b>",
                                    "=HYPERLINK(\"x\")",
                                    QString::fromUtf8("\xe5\xbc\xa0\xe4\xb8\x89")};
        DrawCardRecords vecRecords;
        for (const QString& str : listTexts)
            vecRecords << Record(str, str);
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("text.xlsx"));
        QCOMPARE(Write(strPath, vecRecords), CardExport::EXCEL_OK);
        const SheetReadBack_t stuSheet = ReadSheet(strPath);
        QVERIFY2(stuSheet.bOk, qPrintable(stuSheet.strError));
        // A cell taken as a formula would add a second type to this list, even if its text read
        // back unchanged.
        QCOMPARE(stuSheet.listTypes, QStringList{QStringLiteral("s")});
        for (int i = 0; i < listTexts.size(); ++i) {
            QCOMPARE(stuSheet.vecRows.at(2 + i).value(1), listTexts.at(i));
            QCOMPARE(stuSheet.vecRows.at(2 + i).value(2), listTexts.at(i));
        }
    }

    // A cell the writer refuses fails the export; whatever stood at the path stays, and no
    // half-written file is left in the folder.
    void refusedCellFailsExport_data()
    {
        QTest::addColumn<int>("nLength");
        QTest::addColumn<bool>("bOldFile");
        QTest::addColumn<bool>("bOk");
        // 32767 characters is the most an Excel cell holds, so the rows test the last length that
        // fits and the first that doesn't, each with and without a file already at the path.
        QTest::newRow("32767 new") << 32767 << false << true;
        QTest::newRow("32768 new") << 32768 << false << false;
        QTest::newRow("32768 over old") << 32768 << true << false;
        QTest::newRow("32767 over old") << 32767 << true << true;
    }
    void refusedCellFailsExport()
    {
        QFETCH(int, nLength);
        QFETCH(bool, bOldFile);
        QFETCH(bool, bOk);
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("long.xlsx"));
        if (bOldFile) {
            // The file object ends with this block, which closes it and flushes its bytes before
            // the export starts on the same path.
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        QString strError;
        // The long name is in the second record, so the refusal comes after a whole record was
        // already accepted.
        const DrawCardRecords vecRecords{Record("J1", "A"), Record("J2", QString(nLength, 'x'))};
        const CardExport::ExcelResult_e eResult = Write(strPath, vecRecords, &strError);
        QCOMPARE(eResult, bOk ? CardExport::EXCEL_OK : CardExport::EXCEL_WRITE_FAILED);
        QCOMPARE(strError.isEmpty(), bOk);
        // The expected list follows whether the target exists, so this comparison finds only files
        // under other names; the branches below check the target itself.
        const QStringList listLeft =
            QFile::exists(strPath) ? QStringList{"long.xlsx"} : QStringList();
        QCOMPARE(FilesIn(dir.path()), listLeft);
        if (bOk) {
            const SheetReadBack_t stuSheet = ReadSheet(strPath);
            QVERIFY2(stuSheet.bOk, qPrintable(stuSheet.strError));
            QCOMPARE(stuSheet.vecRows.at(3).value(2).size(), nLength);
        } else if (bOldFile) {
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("old"));
        } else {
            QVERIFY(!QFile::exists(strPath));
        }
    }

    // Cells past the sheet's last row are refused, and the refusal sticks.
    void writerRefusesPastLastRow()
    {
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("rows.xlsx"));
        UICommonMdl::AxExcelFunction writer;
        QVERIFY(!writer.IsHasError());
        QVERIFY(writer.OpenExcel(strPath, true));
        // 1048576 is the last row of an .xlsx sheet. The first two cells still fit there, and the
        // third would need a row beyond it.
        QVERIFY(writer.BeginAddMemory(2, 1048576, 1));
        QVERIFY(writer.AddCellValue(QStringLiteral("a")));
        QVERIFY(writer.AddCellValue(QStringLiteral("b")));
        QVERIFY(!writer.AddCellValue(QStringLiteral("c")));
        QVERIFY(writer.IsHasError());
        QVERIFY(!writer.GetErrorMsg().isEmpty());
        // After one refused cell both ways of saving must fail, so a sheet that lacks cells never
        // reaches the disk.
        QVERIFY(!writer.EndAddMemoryAndSave());
        QVERIFY(!writer.SaveExcel());
        QVERIFY(FilesIn(dir.path()).isEmpty());
    }

    // The writer makes .xlsx only, into a folder that takes files.
    void writerPaths_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<bool>("bOk");
        QTest::newRow("xlsx") << "a.xlsx" << true;
        QTest::newRow("xls") << "a.xls" << false;
        // The ending is matched by case, so capitals are refused like any other format.
        QTest::newRow("capitals") << "a.XLSX" << false;
        // The missing folder isn't created for the caller; the write fails.
        QTest::newRow("no folder") << "missing/a.xlsx" << false;
    }
    void writerPaths()
    {
        QFETCH(QString, strName);
        QFETCH(bool, bOk);
        QTemporaryDir dir;
        QString strError;
        const DrawCardRecords vecRecords{Record("J", "N")};
        const bool bWritten =
            Write(dir.filePath(strName), vecRecords, &strError) == CardExport::EXCEL_OK;
        QCOMPARE(bWritten, bOk);
        QCOMPARE(strError.isEmpty(), bOk);
        QCOMPARE(FilesIn(dir.path()).size(), bOk ? 1 : 0);
        const QString strFilter = UICommonMdl::AxExcelFunction::GetExcelFileFilter(false);
        QVERIFY(strFilter.contains(QLatin1String("*.xlsx")));
        // Searching for a bare *.xls would also hit *.xlsx, so the pattern is tested with the
        // closing bracket or the space that would follow it in a filter.
        QVERIFY(!strFilter.contains(QLatin1String("*.xls)")));
        QVERIFY(!strFilter.contains(QLatin1String("*.xls ")));
    }

    // The PDF's text, as pdftotext reads it back, is the export's text line for line.
    void pdfTextReadsBack_data()
    {
        QTest::addColumn<int>("nRecords");
        QTest::newRow("one") << 1;
        QTest::newRow("pages") << 40;
    }
    void pdfTextReadsBack()
    {
        QFETCH(int, nRecords);
        DrawCardRecords vecRecords;
        const QStringList listNames{"<b>x</b>", "=1+1", "Anna Berg",
                                    QString::fromUtf8("\xc3\x84rger")};
        // Claimed finger counts cycle through 0 to 3 and the names through the four above, so the
        // first record has the markup name and a count of 0.
        for (int i = 0; i < nRecords; ++i)
            vecRecords << Record(QStringLiteral("J%1").arg(i), listNames.at(i % listNames.size()),
                                 i % 4);
        // A fixed time makes the title predictable; its one-digit month, minute and second show
        // that each is padded to two digits.
        const QDateTime dtNow(QDate(2024, 2, 29), QTime(13, 5, 9));
        const QString strText = CardExport::PdfText(vecRecords, dtNow);
        QVERIFY(strText.startsWith(QLatin1String("Draw Card Info(2024-02-29-13-05-09)\n\n/")));
        // QString::count also counts overlapping matches, so a line of 60 stars would count twice.
        // The test thus holds the line to 59 stars, one line per record.
        QCOMPARE(strText.count(QString(59, '*')), nRecords);
        QVERIFY(strText.contains(QLatin1String("\nNo.: 1\nJob Num: J0\nName: <b>x</b>\n"
                                               "Card Number: 1A2B3C4D\nCard Type: Normal Card\n"
                                               "Department: Dept\nFingerprint Number: 0\n\n")));
        QVERIFY(!strText.contains(QLatin1String("secretpw")));
        QVERIFY(!strText.contains(QLatin1String("CITIZEN77")));
        // Every record carries F1 to F3 whatever its count says, so finding F1 would mean finger
        // data had got into the text.
        QVERIFY(!strText.contains(QLatin1String("F1")));

        QString strError;
        const QString strRead = PdfTextWritten(strText, strError);
        // Null means that the export or the reader failed; strError explains only a failed export
        // and stays empty if the reader was at fault.
        QVERIFY2(!strRead.isNull(), qPrintable(strError));
        QCOMPARE(TextLines(strRead), TextLines(strText));
        // pdftotext ends each page with a form feed, so a single page gives one and more than one
        // means several pages. One record must fit on a page and 40 must not.
        QCOMPARE(strRead.count(QLatin1Char('\f')) > 1, nRecords > 10);
    }

    // A value wider than the page wraps and flows on over the next pages: every character of
    // it reads back, in order, with the lines around it.
    void pdfLongValuesReadBack_data()
    {
        // A 0 in the first three columns leaves that field at its short value; nRecords sets how
        // many records surround the long one.
        QTest::addColumn<int>("nName");
        QTest::addColumn<int>("nDepartment");
        QTest::addColumn<int>("nCards");
        QTest::addColumn<int>("nRecords");
        QTest::newRow("name of 3,000") << 3000 << 0 << 0 << 1;
        QTest::newRow("name of 4,000") << 4000 << 0 << 0 << 1;
        QTest::newRow("name of 8,000") << 8000 << 0 << 0 << 1;
        QTest::newRow("name of 32,767") << 32767 << 0 << 0 << 1;
        QTest::newRow("long department") << 0 << 20000 << 0 << 1;
        QTest::newRow("long card list") << 0 << 0 << 2000 << 1;
        QTest::newRow("all three, among short records") << 32767 << 20000 << 2000 << 5;
    }
    void pdfLongValuesReadBack()
    {
        QFETCH(int, nName);
        QFETCH(int, nDepartment);
        QFETCH(int, nCards);
        QFETCH(int, nRecords);
        // Letters and digits that count on, so that a lost or repeated piece shows.
        const auto value = [](const QString& strStem, int nChars) {
            // The stem N gives N0N1N2 and so on, cut to the exact length: five characters are
            // N0N1N.
            QString str;
            for (int i = 0; str.size() < nChars; ++i)
                str += strStem + QString::number(i);
            str.truncate(nChars);
            return str;
        };
        DrawCardRecords vecRecords;
        for (int i = 0; i < nRecords; ++i)
            vecRecords << Record(QStringLiteral("J%1").arg(i), QStringLiteral("Short %1").arg(i));
        // The middle record becomes the long one: index 2 of 5, or 0 of 1. The reference stays
        // valid because nothing is added to the list after this.
        DrawCardRecord_t& stuLong = vecRecords[nRecords / 2];
        if (nName > 0)
            stuLong.strName = value(QStringLiteral("N"), nName);
        if (nDepartment > 0)
            stuLong.strDepartment = value(QStringLiteral("Dept/"), nDepartment);
        QStringList listCards;
        // The numbers count up in hex from 1A2B0000, so all are different; 2000 of them joined
        // with commas make 19,998 characters.
        for (int i = 0; i < nCards; ++i)
            listCards << QString::number(0x1A2B0000 + i, 16).toUpper();
        if (nCards > 0)
            stuLong.strCardNo = listCards.join(QStringLiteral(", "));
        const QString strText =
            CardExport::PdfText(vecRecords, QDateTime(QDate(2024, 2, 29), QTime(8, 0)));

        QString strError;
        const QString strRead = PdfTextWritten(strText, strError);
        QVERIFY2(!strRead.isNull(), qPrintable(strError));
        // Where a wrapped line breaks is the layout's business, and so are ligatures the font
        // draws; the characters are not.
        const auto bare = [](QString str) {
            // Compatibility normalization splits a ligature such as fi back into its letters. Both
            // texts go through it, so other characters it changes still match.
            str = str.normalized(QString::NormalizationForm_KC);
            // This also removes the form feeds between pages, which only the text read back has.
            str.remove(QRegularExpression(QStringLiteral("\\s")));
            return str;
        };
        const QString strWant = bare(strText);
        const QString strGot = bare(strRead);
        // Comparing sizes first makes a lost or repeated piece show up as two numbers; the check
        // after it finds changed or reordered characters of equal count.
        QCOMPARE(strGot.size(), strWant.size());
        QVERIFY(strGot == strWant);
        // A value that fills more than a page takes the next ones.
        if (nName > 8000)
            QVERIFY(strRead.count(QLatin1Char('\f')) > 2);
    }

    void pdfUnwritableFolderLeavesNothing()
    {
        QTemporaryDir dir;
        QString strError;
        QVERIFY(!CardExport::WritePdf(dir.filePath(QStringLiteral("missing/a.pdf")),
                                      QStringLiteral("x\n"), strError));
        QVERIFY(!strError.isEmpty());
        // Folders are listed here too, so the export may not leave behind the missing folder
        // either.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
};

// The macro supplies main and the application object the tests run under. The moc file has to be
// included because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCardExport)
#include "tst_cardexport.moc"
