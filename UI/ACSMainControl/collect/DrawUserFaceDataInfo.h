#pragma once

#include "ACSMainControl/collect/DrawFaceTypes.h"
#include "LumGUI/LumDialog.h"
#include "hostservices/HostManagerTable.h"

#include <QVector>
#include <cstdint>

class QStandardItemModel;
class Ui_DrawUserFaceDataInfo;
class WaitingWidget;

// The face data read from a device, one checkable row per person the user database knows, and
// its writing into that database.
class DrawUserFaceDataInfo : public LumGUI::LumCustomDialog
{
    Q_OBJECT

public:
    explicit DrawUserFaceDataInfo(QWidget* parent = nullptr);
    ~DrawUserFaceDataInfo() override;

    void SetCurrentFaceRecord(const DrawFaceRecord_t& stuRecord);
    // Appends the record handed over last when the database knows its person.
    void AddFaceRow();
    void SetWaiting(bool bWaiting);
    // The checked rows, top to bottom, into m_vecCheckedFaces; false (after a notification)
    // when none is checked.
    bool CollectCheckedRows();
    void RefreshRowNumbers();

    const QVector<DrawFaceRecord_t>& CheckedFaces() const { return m_vecCheckedFaces; }
    QStandardItemModel* Model() const { return m_pModel; }
    WaitingWidget* Waiting() const { return m_pWaiting; }
    bool IsExtracting() const { return m_bExtracting; }

signals:
    void SignalStopDrawInfo();
    void SignalNotification(QString strTitle, QString strContext, int eType);

public slots:
    void OnCloseBtmClicked() override;
    void OnClose();
    void OnSelectAllRows(int, bool bIsSelAll);
    void OnSectionClicked(int iColumn);
    void OnPersonManager();
    void OnNotification(QString strTitle, QString strContext, int eType);

protected:
    // Escape and the window manager's close end the collection as the buttons do.
    void reject() override;

private:
    void InitUi();
    void InitTable();
    void InitConnect();

    const HostManagerTable m_stuHost;
    Ui_DrawUserFaceDataInfo* ui = nullptr;
    int64_t m_iCollectHandle = 0;
    QStandardItemModel* m_pModel = nullptr;
    int m_iSortColumn = 1;
    Qt::SortOrder m_eSortOrder = Qt::AscendingOrder;
    DrawFaceRecord_t m_stuCurFace;
    QVector<DrawFaceRecord_t> m_vecCheckedFaces;
    WaitingWidget* m_pWaiting = nullptr;
    bool m_bClosing = false;
    bool m_bExtracting = false;
    // Counts closes, so that an extraction running between rows sees one happen.
    int m_iCloseCount = 0;
};
