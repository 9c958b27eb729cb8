#pragma once

// Reads the card exports back with tools that share no code with the writers: Debian's Python
// with openpyxl for .xlsx, poppler's pdftotext for PDF.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

struct SheetReadBack_t
{
    bool bOk = false;
    QString strError;
    int nSheets = 0;
    // Every row as text, empty cells as empty strings.
    QVector<QStringList> vecRows;
    // openpyxl's data types of the filled cells ("s" text, "n" number, "f" formula, ...).
    QStringList listTypes;
    QStringList listMerged;
};

inline SheetReadBack_t ReadSheet(const QString& strPath)
{
    static const char* s_szScript = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
rows, types = [], set()
for row in ws.iter_rows():
    cells = []
    for c in row:
        cells.append('' if c.value is None else str(c.value))
        if c.value is not None:
            types.add(c.data_type)
    rows.append(cells)
json.dump({'sheets': len(wb.worksheets), 'rows': rows, 'types': sorted(types),
           'merged': [str(m) for m in ws.merged_cells.ranges]}, sys.stdout)
)";
    SheetReadBack_t stuSheet;
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-c"), QString::fromLatin1(s_szScript), strPath});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        stuSheet.strError = QString::fromUtf8(process.readAllStandardError());
        return stuSheet;
    }
    const QJsonObject obj = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    stuSheet.nSheets = obj.value(QStringLiteral("sheets")).toInt();
    for (const QJsonValue& row : obj.value(QStringLiteral("rows")).toArray()) {
        QStringList list;
        for (const QJsonValue& cell : row.toArray())
            list << cell.toString();
        stuSheet.vecRows << list;
    }
    for (const QJsonValue& type : obj.value(QStringLiteral("types")).toArray())
        stuSheet.listTypes << type.toString();
    for (const QJsonValue& merged : obj.value(QStringLiteral("merged")).toArray())
        stuSheet.listMerged << merged.toString();
    stuSheet.bOk = true;
    return stuSheet;
}

// The PDF's text as pdftotext reads it; null when it cannot.
inline QString ReadPdfText(const QString& strPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), strPath, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The lines that carry text, right-trimmed; blank lines and page breaks are layout.
inline QStringList TextLines(const QString& strText)
{
    QStringList list;
    for (QString strLine : strText.split(QLatin1Char('\n'))) {
        strLine.remove(QLatin1Char('\f'));
        while (!strLine.isEmpty() && strLine.back().isSpace())
            strLine.chop(1);
        if (!strLine.isEmpty())
            list << strLine;
    }
    return list;
}
