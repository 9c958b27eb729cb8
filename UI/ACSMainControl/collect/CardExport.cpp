#include "ACSMainControl/collect/CardExport.h"

#include "UICommonMdl/AxExcelFunction.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>
#include <QVector>
#include <QtMath>

namespace CardExport {

namespace {

constexpr int k_iSheetColumns = 13;
// The printer runs at screen resolution, as the text print did.
constexpr int k_iPdfResolution = 96;

QString Tr(const char* szText)
{
    return QCoreApplication::translate("DrawCardInfo", szText);
}

// Cells 8 to 13: a finger's pair only when the record holds three entries and enough fingers.
void FingerCells(const DrawCardRecord_t& stuRecord, QString* pCells)
{
    const bool bHasData = stuRecord.HasFingerData();
    for (int j = 1; j <= 3; ++j) {
        QString& strName = pCells[2 * (j - 1)];
        QString& strData = pCells[2 * (j - 1) + 1];
        if (bHasData && stuRecord.iFingerNum >= j) {
            strName = Tr("Finger Name %1").arg(j);
            strData = stuRecord.listFingerData.at(j - 1);
        } else {
            strName.clear();
            strData.clear();
        }
    }
}

// Number, job number, name, card number, card type, department and finger count: what both
// files show of a record, in this order.
QStringList RecordValues(const DrawCardRecord_t& stuRecord, int iIndex)
{
    return {QString::number(iIndex + 1),
            stuRecord.strJobNum,
            stuRecord.strName,
            stuRecord.strCardNo,
            stuRecord.strCardTypeText,
            stuRecord.strDepartment,
            QString::number(stuRecord.iFingerNum)};
}

} // namespace

QString Title(const QDateTime& dtNow)
{
    return Tr("Draw Card Info") + dtNow.toString(QStringLiteral("(yyyy-MM-dd-hh-mm-ss)"));
}

QStringList SheetHeader(const QStringList& listTableHeaders)
{
    QStringList list = listTableHeaders;
    for (int j = 1; j <= 3; ++j) {
        list << Tr("Finger Name %1").arg(j);
        list << Tr("Finger Property %1").arg(j);
    }
    return list;
}

QStringList SheetRow(const DrawCardRecord_t& stuRecord, int iIndex)
{
    QString strFingers[6];
    FingerCells(stuRecord, strFingers);
    QStringList list = RecordValues(stuRecord, iIndex);
    for (const QString& str : strFingers)
        list << str;
    return list;
}

ExcelResult_e WriteExcel(UICommonMdl::AxExcelFunction& writer, const QString& strPath,
                         const QString& strTitle, const QStringList& listHeader,
                         const DrawCardRecords& vecRecords)
{
    if (writer.IsHasError())
        return EXCEL_NOT_READY;
    if (!writer.OpenExcel(strPath, true))
        return EXCEL_OPEN_FAILED;
    bool bOk = writer.SetExcelTitleProperty() &&
               writer.SetMergeCellValue(1, 1, 1, k_iSheetColumns, strTitle) &&
               writer.SetCellHeaderProperty() && writer.BeginAddMemory(k_iSheetColumns, 2, 1);
    for (int i = 0; bOk && i < listHeader.size(); ++i)
        bOk = writer.AddCellValue(listHeader.at(i));
    bOk = bOk && writer.EndAddMemoryAndSave() && writer.SetCellContextProperty() &&
          writer.BeginAddMemory(k_iSheetColumns, 3, 1);
    QString strFingers[6];
    for (int i = 0; bOk && i < vecRecords.size(); ++i) {
        const DrawCardRecord_t& stuRecord = vecRecords.at(i);
        FingerCells(stuRecord, strFingers);
        bOk = writer.AddCellValue(QString::number(i + 1)) &&
              writer.AddCellValue(stuRecord.strJobNum) && writer.AddCellValue(stuRecord.strName) &&
              writer.AddCellValue(stuRecord.strCardNo) &&
              writer.AddCellValue(stuRecord.strCardTypeText) &&
              writer.AddCellValue(stuRecord.strDepartment) &&
              writer.AddCellValue(QString::number(stuRecord.iFingerNum));
        for (int k = 0; bOk && k < 6; ++k)
            bOk = writer.AddCellValue(strFingers[k]);
    }
    bOk = bOk && writer.EndAddMemoryAndSave() && writer.SaveExcel();
    return bOk ? EXCEL_OK : EXCEL_WRITE_FAILED;
}

QString PdfText(const DrawCardRecords& vecRecords, const QDateTime& dtNow)
{
    const QString strSeparator =
        QLatin1Char('/') + QString(59, QLatin1Char('*')) + QLatin1String("/\n");
    const QString strLabels[7] = {
        Tr("No."),        Tr("Job Num"),           Tr("Name"), Tr("Card Number"), Tr("Card Type"),
        Tr("Department"), Tr("Fingerprint Number")};
    const QString strColon = QStringLiteral(": ");
    const QChar chLine = QLatin1Char('\n');
    QString strText = Title(dtNow) + QLatin1String("\n\n");
    for (int i = 0; i < vecRecords.size(); ++i) {
        const DrawCardRecord_t& stuRecord = vecRecords.at(i);
        const QStringList listValues = RecordValues(stuRecord, i);
        strText += strSeparator;
        for (int k = 0; k < 7; ++k)
            strText += strLabels[k] + strColon + listValues.at(k) + chLine;
        strText += chLine;
    }
    return strText;
}

bool WritePdf(const QString& strPath, const QString& strText, QString& strError)
{
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        strError = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(k_iPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            strError = QCoreApplication::translate("DrawCardInfo", "Cannot start the PDF.");
            file.cancelWriting();
            return false;
        }
        const QRect rcPage = writer.pageLayout().paintRectPixels(k_iPdfResolution);
        const qreal dWidth = rcPage.width();
        const qreal dHeight = rcPage.height();
        const QFont font = painter.font();
        const QFontMetricsF metrics(font, &writer);
        const qreal dLine = metrics.lineSpacing();
        const qreal dMaxChar = metrics.maxWidth();
        qreal dY = 0;
        // Breaks the page before a printed line that would not fit below dY.
        const auto placeLine = [&](qreal dLineHeight) {
            if (dY > 0 && dY + dLineHeight > dHeight) {
                writer.newPage();
                dY = 0;
            }
        };
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QVector<QStringRef> vecLines = strText.splitRef(QLatin1Char('\n'));
        // The text ends with a line break; nothing stands after it.
        const int nLines = vecLines.size() - (strText.endsWith(QLatin1Char('\n')) ? 1 : 0);
        for (int i = 0; i < nLines; ++i) {
            const QString strLine = vecLines.at(i).toString();
            // Most lines are short enough to fit at any glyph width, without measuring them.
            if (strLine.size() * dMaxChar <= dWidth ||
                metrics.horizontalAdvance(strLine) <= dWidth) {
                placeLine(dLine);
                painter.drawText(QPointF(0, dY + metrics.ascent()), strLine);
                dY += dLine;
                continue;
            }
            // A value wider than the page wraps, and its lines flow on over as many pages as
            // they take, as a printed document's would.
            QTextLayout layout(strLine, font, &writer);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(dWidth);
            layout.endLayout();
            for (int k = 0; k < layout.lineCount(); ++k) {
                const QTextLine line = layout.lineAt(k);
                const qreal dLineHeight = qMax(line.height(), dLine);
                placeLine(dLineHeight);
                line.draw(&painter, QPointF(0, dY - line.y()));
                dY += dLineHeight;
            }
        }
        painter.end();
    }
    if (!file.commit()) {
        strError = file.errorString();
        return false;
    }
    return true;
}

} // namespace CardExport
