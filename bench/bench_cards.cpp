// Collected cards against plain libraries doing the same visible work directly:
//  export_xlsx  100,000 checked records through DrawCardInfo::ExportInfoExcel against raw
//               libxlsxwriter writing the same cells, styles and merge from the same records;
//  export_pdf   10,000 records through DrawCardInfo::ExportInfoPdf against a QPdfWriter and
//               QPainter loop drawing the same lines on A4 pages;
//  extract_persons  10,000 new persons through DrawCardInfo::OnPersonManager into an SQLite
//               user database against raw bound-parameter inserts of the same person and card
//               rows in one transaction, each side into a fresh file of the same schema.
// --short (or PELMORA_BENCH_SHORT=1) runs each once over 2,000, 200 and 1,000 records; --only
// NAME runs one line.
#include "BenchUtil.h"

#include "ACSMainControl/collect/CardExport.h"
#include "ACSMainControl/collect/CardExtraction.h"
#include "ACSMainControl/collect/DrawCardInfo.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "hostservices/HostManagerTable.h"
#include "sim/SimUserDataManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

DrawCardRecord_t Record(int i)
{
    DrawCardRecord_t stuRecord;
    stuRecord.strJobNum = QString::number(100000 + i);
    stuRecord.strName = QStringLiteral("Person %1").arg(i);
    stuRecord.strCardNo = QString::number(0x10000000u + unsigned(i), 16).toUpper();
    stuRecord.strCardPwd = QStringLiteral("123456");
    stuRecord.iCardType = i % 6;
    stuRecord.strCardTypeText = CardTypeText(stuRecord.iCardType);
    stuRecord.strDepartment = QStringLiteral("Department %1").arg(i % 20);
    stuRecord.iFingerNum = i % 4;
    stuRecord.listFingerData = {QStringLiteral("FINGERDATA-%1-1").arg(i),
                                QStringLiteral("FINGERDATA-%1-2").arg(i),
                                QStringLiteral("FINGERDATA-%1-3").arg(i)};
    stuRecord.strCitizenIDNo = QStringLiteral("ID%1").arg(i);
    return stuRecord;
}

// A dialog holding n checked rows.
void Fill(DrawCardInfo& dialog, int n)
{
    for (int i = 0; i < n; ++i) {
        dialog.SetCurrentCardInfo(Record(i));
        dialog.AddCardRow();
    }
    dialog.OnSelectAllRows(0, true);
    dialog.CollectCheckedRows();
}

double Elapsed(const std::function<void()>& fn)
{
    QElapsedTimer timer;
    timer.start();
    fn();
    return timer.nsecsElapsed() / 1e6;
}

void RawXlsx(const QString& strPath, const QString& strTitle, const QStringList& listHeader,
             const DrawCardRecords& vecRecords)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* pBook = workbook_new_opt(QFile::encodeName(strPath).constData(), &options);
    lxw_worksheet* pSheet = workbook_add_worksheet(pBook, nullptr);
    lxw_format* pTitle = workbook_add_format(pBook);
    format_set_bold(pTitle);
    format_set_font_size(pTitle, 14);
    format_set_align(pTitle, LXW_ALIGN_CENTER);
    format_set_align(pTitle, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* pHeader = workbook_add_format(pBook);
    format_set_bold(pHeader);
    format_set_border(pHeader, LXW_BORDER_THIN);
    format_set_bg_color(pHeader, 0xD9D9D9);
    format_set_align(pHeader, LXW_ALIGN_CENTER);
    lxw_format* pCell = workbook_add_format(pBook);
    format_set_border(pCell, LXW_BORDER_THIN);
    format_set_align(pCell, LXW_ALIGN_CENTER);
    worksheet_merge_range(pSheet, 0, 0, 0, 12, strTitle.toUtf8().constData(), pTitle);
    for (int c = 0; c < listHeader.size(); ++c)
        worksheet_write_string(pSheet, 1, lxw_col_t(c), listHeader.at(c).toUtf8().constData(),
                               pHeader);
    const QString strFinger = QStringLiteral("Finger Name %1");
    for (int i = 0; i < vecRecords.size(); ++i) {
        const DrawCardRecord_t& r = vecRecords.at(i);
        const lxw_row_t row = lxw_row_t(i + 2);
        auto put = [&](int c, const QString& str) {
            worksheet_write_string(pSheet, row, lxw_col_t(c), str.toUtf8().constData(), pCell);
        };
        put(0, QString::number(i + 1));
        put(1, r.strJobNum);
        put(2, r.strName);
        put(3, r.strCardNo);
        put(4, r.strCardTypeText);
        put(5, r.strDepartment);
        put(6, QString::number(r.iFingerNum));
        for (int j = 1; j <= 3; ++j) {
            const bool bOn = r.listFingerData.size() == 3 && r.iFingerNum >= j;
            put(5 + 2 * j, bOn ? strFinger.arg(j) : QString());
            put(6 + 2 * j, bOn ? r.listFingerData.at(j - 1) : QString());
        }
    }
    workbook_close(pBook);
}

void RawPdf(const QString& strPath, const QStringList& listLines)
{
    QFile file(strPath);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(96);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    QPainter painter(&writer);
    const QRect rcPage = writer.pageLayout().paintRectPixels(96);
    const QFontMetricsF metrics(painter.font(), &writer);
    qreal dY = 0;
    for (const QString& strLine : listLines) {
        if (dY > 0 && dY + metrics.lineSpacing() > rcPage.height()) {
            writer.newPage();
            dY = 0;
        }
        painter.drawText(QPointF(0, dY + metrics.ascent()), strLine);
        dY += metrics.lineSpacing();
    }
}

// The same person and card rows, inserted with one prepared statement each in one transaction.
void RawInserts(const QString& strPath, const QVector<_PERSON>& vecPersons)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
        db.setDatabaseName(strPath);
        if (!db.open())
            qFatal("raw: %s", qPrintable(db.lastError().text()));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        db.transaction();
        QSqlQuery person(db);
        person.prepare(QStringLiteral(
            "INSERT INTO persons (person_id, name, sex, tel, id_no_type, id_no, valid_start, "
            "valid_end, picture, department_id, card_no, card_type, card_pwd, finger_data1, "
            "finger_name1, finger_data2, finger_name2, finger_data3, finger_name3) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery card(db);
        card.prepare(QStringLiteral(
            "INSERT INTO cards (card_no, person_code, duress, position) VALUES (?, ?, 0, -1)"));
        const QString strFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        // The columns take no NULL.
        auto t = [](const QString& str) {
            return QVariant(str.isNull() ? QStringLiteral("") : str);
        };
        for (const _PERSON& p : vecPersons) {
            int i = 0;
            for (const QVariant& value :
                 {t(p.strPersonID), t(p.strName), QVariant(p.iSex), t(p.strTel),
                  QVariant(p.iIDNoType), t(p.strIDNo), QVariant(p.dtValidStart.toString(strFormat)),
                  QVariant(p.dtValidEnd.toString(strFormat)), t(p.strPicture),
                  QVariant(p.nDepartmentID), t(p.strCardNo), QVariant(p.iCardType), t(p.strCardPwd),
                  t(p.strFingerData1), t(p.strFingerName1), t(p.strFingerData2),
                  t(p.strFingerName2), t(p.strFingerData3), t(p.strFingerName3)})
                person.bindValue(i++, value);
            if (!person.exec())
                qFatal("raw: %s", qPrintable(person.lastError().text()));
            card.bindValue(0, p.strCardNo);
            card.bindValue(1, person.lastInsertId());
            if (!card.exec())
                qFatal("raw: %s", qPrintable(card.lastError().text()));
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase("raw");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = Bench::IsShortMode(argc, argv);
    const int nRuns = bShort ? 1 : 5;
    QTemporaryDir dir;

    if (Bench::Wanted(argc, argv, "export_xlsx")) {
        DrawCardInfo dialog;
        Fill(dialog, bShort ? 2000 : 100000);
        const DrawCardRecords vecRecords = dialog.CheckedCards();
        const QStringList listHeader =
            CardExport::SheetHeader({"  No.", "Job Num", "Name", "Card Number", "Card Type",
                                     "Department", "Fingerprint Number"});
        const QString strOurs = dir.filePath(QStringLiteral("ours.xlsx"));
        const QString strRaw = dir.filePath(QStringLiteral("raw.xlsx"));
        const Bench::Figure_t stuFigure = Bench::Interleave(
            nRuns, [&] { return Elapsed([&] { dialog.ExportInfoExcel(strOurs); }); },
            [&] {
                return Elapsed([&] {
                    RawXlsx(strRaw, CardExport::Title(QDateTime::currentDateTime()), listHeader,
                            vecRecords);
                });
            });
        Bench::Print("export_xlsx", stuFigure);
    }
    if (Bench::Wanted(argc, argv, "export_pdf")) {
        DrawCardInfo dialog;
        Fill(dialog, bShort ? 200 : 10000);
        const DrawCardRecords vecRecords = dialog.CheckedCards();
        const QString strOurs = dir.filePath(QStringLiteral("ours.pdf"));
        const QString strRaw = dir.filePath(QStringLiteral("raw.pdf"));
        const Bench::Figure_t stuFigure = Bench::Interleave(
            nRuns, [&] { return Elapsed([&] { dialog.ExportInfoPdf(strOurs); }); },
            [&] {
                return Elapsed([&] {
                    QStringList listLines =
                        CardExport::PdfText(vecRecords, QDateTime::currentDateTime())
                            .split(QLatin1Char('\n'));
                    listLines.removeLast();
                    RawPdf(strRaw, listLines);
                });
            });
        Bench::Print("export_pdf", stuFigure);
    }
    if (Bench::Wanted(argc, argv, "extract_persons")) {
        const int nPersons = bShort ? 1000 : 10000;
        LumGUI::LumMessageBox::SetAnswerHook([](const QString&, const QString&, int) {
            return int(LumGUI::LumMessageBox::BUTTON_OK);
        });
        int iFile = 0;
        // A fresh database file of the schema, with the default department in it.
        auto freshDatabase = [&] {
            auto pUsers = std::make_unique<Sim::SimUserDataManager>(
                Sim::SimSiteData_t{}, dir.filePath(QStringLiteral("users%1.db").arg(iFile++)));
            pUsers->SetCallLogEnabled(false);
            pUsers->SetDepartment(1, QStringLiteral("Default Department"));
            return pUsers;
        };
        QVector<_PERSON> vecPersons;
        for (int i = 0; i < nPersons; ++i)
            vecPersons << CardExtraction::PersonFromCard(Record(i), Record(i).strCardNo, 1,
                                                         QDate::currentDate(), "Finger");
        const Bench::Figure_t stuFigure = Bench::Interleave(
            nRuns,
            [&] {
                auto pUsers = freshDatabase();
                g_HostManagerTable.m_pACSUserDataManager = pUsers.get();
                DrawCardInfo dialog;
                Fill(dialog, nPersons);
                const double dMs = Elapsed([&] { dialog.OnPersonManager(); });
                if (pUsers->PersonCount() != nPersons)
                    qFatal("extract_persons: %d persons stored", pUsers->PersonCount());
                g_HostManagerTable.m_pACSUserDataManager = nullptr;
                LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Clear();
                return dMs;
            },
            [&] {
                QString strPath;
                {
                    auto pUsers = freshDatabase();
                    strPath = pUsers->FilePath();
                }
                return Elapsed([&] { RawInserts(strPath, vecPersons); });
            });
        Bench::Print("extract_persons", stuFigure);
        LumGUI::LumMessageBox::SetAnswerHook({});
    }
    return 0;
}
