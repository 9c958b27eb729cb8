#pragma once

#include "ACSMainControl/collect/DrawCardTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace UICommonMdl {
class AxExcelFunction;
}

// The card export files, without widgets: records in, file out.
namespace CardExport {

// "Draw Card Info(yyyy-MM-dd-hh-mm-ss)", the title of both files.
QString Title(const QDateTime& dtNow);
// Row 2 of the sheet: the table's seven header texts, then the three finger pairs.
QStringList SheetHeader(const QStringList& listTableHeaders);
// The 13 cells of the record at position iIndex.
QStringList SheetRow(const DrawCardRecord_t& stuRecord, int iIndex);

enum ExcelResult_e
{
    EXCEL_OK,
    EXCEL_NOT_READY,   // the writer reports an error before the workbook is opened
    EXCEL_OPEN_FAILED, // no workbook at the path
    EXCEL_WRITE_FAILED // a cell or the file was refused; nothing was written at the path
};
// Fills the writer's workbook at strPath and saves it; the writer's error text tells why not.
ExcelResult_e WriteExcel(UICommonMdl::AxExcelFunction& writer, const QString& strPath,
                         const QString& strTitle, const QStringList& listHeader,
                         const DrawCardRecords& vecRecords);

// The PDF's text: the title, then per record a separator line and seven labelled lines.
QString PdfText(const DrawCardRecords& vecRecords, const QDateTime& dtNow);
// Draws the text line by line onto A4 pages at screen resolution; a line wider than the page
// wraps and flows on over the next pages. The path changes only when the whole file was written.
// False with the reason in strError.
bool WritePdf(const QString& strPath, const QString& strText, QString& strError);

} // namespace CardExport
