#pragma once

#include "ACSMainControl/collect/DrawCardTypes.h"
#include "LumGUI/LumDialog.h"
#include "hostservices/HostManagerTable.h"

#include <QVector>
#include <cstdint>

class QStandardItemModel;
namespace KorvModel {
class ACSUserDataManager;
}
class Ui_DrawCardInfo;

// The card records a device has collected, one checkable row each, with export to a file and
// extraction into the user database.
class DrawCardInfo : public LumGUI::LumCustomDialog
{
    Q_OBJECT

public:
    explicit DrawCardInfo(QWidget* parent = nullptr);
    ~DrawCardInfo() override;

    void SetCurrentCardInfo(const DrawCardRecord_t& stuRecord);
    // Appends the record handed over last; one without a card number adds nothing.
    void AddCardRow();
    // The checked rows, top to bottom, into m_vecCheckedCards; false (after a notification)
    // when none is checked.
    bool CollectCheckedRows();
    void RefreshRowNumbers();

    // True when the whole file was written at the path.
    bool ExportInfoExcel(const QString& strPath);
    bool ExportInfoPdf(const QString& strPath);
    // The department named so in any letter case, else the one with the smallest id; false
    // when there is none.
    bool GetDepartmentIdByName(QString strName, uint32_t& nID);

    const QVector<DrawCardRecord_t>& CheckedCards() const { return m_vecCheckedCards; }
    QStandardItemModel* Model() const { return m_pModel; }
    int SortColumn() const { return m_iSortColumn; }
    Qt::SortOrder SortOrder() const { return m_eSortOrder; }

signals:
    void SignalStopDrawInfo();
    void SignalNotification(QString strTitle, QString strContext, int eType);
    void SignalFileNotification(QString strContext, QString strFilePath, int eType);

public slots:
    void OnCloseBtmClicked() override;
    void OnClose();
    void OnSelectAllRows(int, bool bIsSelAll);
    void OnSectionClicked(int iColumn);
    void OnExport();
    void OnPersonManager();
    void OnNotification(QString strTitle, QString strContext, int eType);
    void OnFileNotification(QString strContext, QString strFilePath, int eType);

protected:
    // Escape and the window manager's close end the collection as the buttons do.
    void reject() override;

private:
    void InitUi();
    void InitTable();
    void InitConnect();
    QStringList HeaderTexts() const;
    void ExportCheckedCards();
    // The department step and the persons of the records; true when everything was stored.
    bool ExtractCards(KorvModel::ACSUserDataManager* pUsers, const DrawCardRecords& vecCards);

    const HostManagerTable m_stuHost;
    Ui_DrawCardInfo* ui = nullptr;
    int64_t m_iCollectHandle = 0;
    QStandardItemModel* m_pModel = nullptr;
    int m_iSortColumn = 1;
    Qt::SortOrder m_eSortOrder = Qt::AscendingOrder;
    DrawCardRecord_t m_stuCurCard;
    QVector<DrawCardRecord_t> m_vecCheckedCards;
    bool m_bClosing = false;
    bool m_bBusy = false;
};
