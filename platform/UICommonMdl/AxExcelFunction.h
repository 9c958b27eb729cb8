#pragma once

#include <QObject>
#include <QString>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace UICommonMdl {

// The host's spreadsheet writer: one workbook with one sheet of text cells. Rows and columns
// count from 1. Every writing call returns false on the first refused cell or file error and
// keeps the writer's error text; later calls then do nothing. The file at the path changes only
// when SaveExcel succeeds: the workbook is written beside it and moved over it at the end.
class AxExcelFunction : public QObject
{
    Q_OBJECT

public:
    explicit AxExcelFunction(QObject* parent = nullptr);
    ~AxExcelFunction() override;

    // The file-dialog filter of the types this writer makes (.xlsx only).
    static QString GetExcelFileFilter(bool bAllFiles);

    bool IsHasError() const { return !m_strError.isEmpty(); }
    QString GetErrorMsg() const { return m_strError; }

    // Starts a workbook that SaveExcel puts at strPath; false when the folder takes no file or
    // the path does not end in ".xlsx".
    bool OpenExcel(const QString& strPath, bool bCreate);
    // The style of the cells written next: title, header row, data rows.
    bool SetExcelTitleProperty();
    bool SetCellHeaderProperty();
    bool SetCellContextProperty();
    bool SetMergeCellValue(int iFirstRow, int iFirstColumn, int iLastRow, int iLastColumn,
                           const QString& strValue);
    // Cells added next fill rows of iColumns cells from (iRow, iColumn), left to right.
    bool BeginAddMemory(int iColumns, int iRow, int iColumn);
    bool AddCellValue(const QString& strValue);
    // True when every cell since BeginAddMemory was taken.
    bool EndAddMemoryAndSave();
    // Writes the workbook and moves it to the path.
    bool SaveExcel();

private:
    bool Fail(const QString& strError);
    bool FailWith(int iError);
    void Discard();

    lxw_workbook* m_pWorkbook = nullptr;
    lxw_worksheet* m_pSheet = nullptr;
    lxw_format* m_pTitle = nullptr;
    lxw_format* m_pHeader = nullptr;
    lxw_format* m_pContext = nullptr;
    lxw_format* m_pCurrent = nullptr;
    QString m_strPath;
    QString m_strTempPath;
    QString m_strError;
    int m_iColumns = 1;
    int m_iFirstColumn = 0;
    int m_iRow = 0;
    int m_iColumn = 0;
};

} // namespace UICommonMdl
