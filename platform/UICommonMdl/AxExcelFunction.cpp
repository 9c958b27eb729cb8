#include "UICommonMdl/AxExcelFunction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace UICommonMdl {

AxExcelFunction::AxExcelFunction(QObject* parent) : QObject(parent) {}

AxExcelFunction::~AxExcelFunction()
{
    Discard();
}

QString AxExcelFunction::GetExcelFileFilter(bool)
{
    return QCoreApplication::translate("AxExcelFunction", "Excel files (*.xlsx)");
}

bool AxExcelFunction::Fail(const QString& strError)
{
    if (m_strError.isEmpty())
        m_strError = strError;
    return false;
}

bool AxExcelFunction::FailWith(int iError)
{
    return Fail(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(iError))));
}

void AxExcelFunction::Discard()
{
    if (m_pWorkbook) {
        lxw_workbook_free(m_pWorkbook);
        m_pWorkbook = nullptr;
    }
    m_pSheet = nullptr;
    m_pTitle = m_pHeader = m_pContext = m_pCurrent = nullptr;
    if (!m_strTempPath.isEmpty()) {
        QFile::remove(m_strTempPath);
        m_strTempPath.clear();
    }
}

bool AxExcelFunction::OpenExcel(const QString& strPath, bool)
{
    if (IsHasError())
        return false;
    if (m_pWorkbook)
        return Fail(tr("A workbook is already open."));
    const QFileInfo info(strPath);
    if (!strPath.endsWith(QLatin1String(".xlsx")))
        return Fail(tr("Only .xlsx workbooks can be written: %1").arg(strPath));
    if (info.isDir())
        return Fail(tr("The path names a folder: %1").arg(strPath));
    // The workbook goes to a file of its own in the same folder first, so that a failed write
    // leaves whatever was at the path as it was.
    QTemporaryFile temp(info.absolutePath() + QLatin1String("/.") + info.fileName() +
                        QLatin1String(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open())
        return Fail(tr("Cannot write in the folder %1: %2")
                        .arg(QDir::toNativeSeparators(info.absolutePath()), temp.errorString()));
    m_strTempPath = temp.fileName();
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    temp.close();

    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    m_pWorkbook = workbook_new_opt(QFile::encodeName(m_strTempPath).constData(), &options);
    if (!m_pWorkbook) {
        Discard();
        return Fail(tr("Cannot create the workbook."));
    }
    m_pSheet = workbook_add_worksheet(m_pWorkbook, nullptr);
    if (!m_pSheet) {
        Discard();
        return Fail(tr("Cannot create the sheet."));
    }
    m_pTitle = workbook_add_format(m_pWorkbook);
    format_set_bold(m_pTitle);
    format_set_font_size(m_pTitle, 14);
    format_set_align(m_pTitle, LXW_ALIGN_CENTER);
    format_set_align(m_pTitle, LXW_ALIGN_VERTICAL_CENTER);
    m_pHeader = workbook_add_format(m_pWorkbook);
    format_set_bold(m_pHeader);
    format_set_border(m_pHeader, LXW_BORDER_THIN);
    format_set_bg_color(m_pHeader, 0xD9D9D9);
    format_set_align(m_pHeader, LXW_ALIGN_CENTER);
    m_pContext = workbook_add_format(m_pWorkbook);
    format_set_border(m_pContext, LXW_BORDER_THIN);
    format_set_align(m_pContext, LXW_ALIGN_CENTER);
    m_pCurrent = m_pContext;
    m_strPath = strPath;
    return true;
}

bool AxExcelFunction::SetExcelTitleProperty()
{
    m_pCurrent = m_pTitle;
    return m_pWorkbook && !IsHasError();
}

bool AxExcelFunction::SetCellHeaderProperty()
{
    m_pCurrent = m_pHeader;
    return m_pWorkbook && !IsHasError();
}

bool AxExcelFunction::SetCellContextProperty()
{
    m_pCurrent = m_pContext;
    return m_pWorkbook && !IsHasError();
}

bool AxExcelFunction::SetMergeCellValue(int iFirstRow, int iFirstColumn, int iLastRow,
                                        int iLastColumn, const QString& strValue)
{
    if (IsHasError())
        return false;
    if (!m_pSheet)
        return Fail(tr("No workbook is open."));
    if (iFirstRow < 1 || iFirstColumn < 1 || iLastRow < iFirstRow || iLastColumn < iFirstColumn)
        return FailWith(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    const lxw_error eError = worksheet_merge_range(
        m_pSheet, static_cast<lxw_row_t>(iFirstRow - 1), static_cast<lxw_col_t>(iFirstColumn - 1),
        static_cast<lxw_row_t>(iLastRow - 1), static_cast<lxw_col_t>(iLastColumn - 1),
        strValue.toUtf8().constData(), m_pCurrent);
    return eError == LXW_NO_ERROR || FailWith(eError);
}

bool AxExcelFunction::BeginAddMemory(int iColumns, int iRow, int iColumn)
{
    if (IsHasError())
        return false;
    if (!m_pSheet)
        return Fail(tr("No workbook is open."));
    if (iColumns < 1 || iRow < 1 || iColumn < 1)
        return FailWith(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    m_iColumns = iColumns;
    m_iFirstColumn = iColumn - 1;
    m_iRow = iRow - 1;
    m_iColumn = 0;
    return true;
}

bool AxExcelFunction::AddCellValue(const QString& strValue)
{
    if (IsHasError() || !m_pSheet)
        return false;
    if (m_iRow >= LXW_ROW_MAX)
        return FailWith(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    // Text cells only: device text such as "=1+1" stays text.
    const lxw_error eError =
        worksheet_write_string(m_pSheet, static_cast<lxw_row_t>(m_iRow),
                               static_cast<lxw_col_t>(m_iFirstColumn + m_iColumn),
                               strValue.toUtf8().constData(), m_pCurrent);
    if (eError != LXW_NO_ERROR)
        return FailWith(eError);
    if (++m_iColumn == m_iColumns) {
        m_iColumn = 0;
        ++m_iRow;
    }
    return true;
}

bool AxExcelFunction::EndAddMemoryAndSave()
{
    return m_pSheet && !IsHasError();
}

bool AxExcelFunction::SaveExcel()
{
    if (IsHasError()) {
        Discard();
        return false;
    }
    if (!m_pWorkbook)
        return Fail(tr("No workbook is open."));
    const lxw_error eError = workbook_close(m_pWorkbook);
    m_pWorkbook = nullptr;
    m_pSheet = nullptr;
    if (eError != LXW_NO_ERROR) {
        Discard();
        return FailWith(eError);
    }
    // rename replaces an old file in one step.
    if (std::rename(QFile::encodeName(m_strTempPath).constData(),
                    QFile::encodeName(m_strPath).constData()) != 0) {
        Discard();
        return Fail(tr("Cannot replace %1.").arg(QDir::toNativeSeparators(m_strPath)));
    }
    m_strTempPath.clear();
    return true;
}

} // namespace UICommonMdl
