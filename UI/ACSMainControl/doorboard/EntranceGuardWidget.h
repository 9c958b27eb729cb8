#pragma once

#include "DoorBoardTypes.h"

#include <QVariant>
#include <QVector>
#include <QWidget>
#include <cstdint>

class ACSGraphicsView;

// The console's page of door tiles: owns the board view, forwards the console's calls to it and
// relays the board's door signals unchanged.
class EntranceGuardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EntranceGuardWidget(QWidget* parent = nullptr);

    // Creates the view once; a second call does nothing.
    void Init();
    int AddGraphics(const GraphicsGeometry_t& stuGeometry, const QString& strName,
                    const QVariant& varData);
    int CheckGraphics(int iIndex, const GraphicsGeometry_t& stuGeometry, const QVariant& varData);
    void ShowDoors(const QVector<int64_t>& vecIDs, bool bDevice);
    void SetDoorState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    // The device went online or offline: its tiles take clicks again, or stop.
    void SetDeviceOnline(int64_t iUniqueID, bool bOnline);
    ACSGraphicsView* GetGraphicsView() const { return m_pGraphicsView; }

signals:
    void SignalSceneEvent(int iScene, QEvent* pEvent);
    void SignalOpen(int iNo, int64_t iUniqueID);
    void SignalClose(int iNo, int64_t iUniqueID);
    void SignalLive(int iNo, int64_t iUniqueID);
    void SignalCancel(int iNo, int64_t iUniqueID);
    void SignalACSClicked(int iNo, int64_t iUniqueID);
    void SignalACSDoubleClicked(int iNo, int64_t iUniqueID);

public slots:
    void OnOpenDoor(int iNo, int64_t iUniqueID);
    void OnCloseDoor(int iNo, int64_t iUniqueID);
    void OnLiveDoor(int iNo, int64_t iUniqueID);
    void OnCancelAlarm(int iNo, int64_t iUniqueID);
    void OnACSClicked(int iNo, int64_t iUniqueID);
    void OnACSDoubleClicked(int iNo, int64_t iUniqueID);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    ACSGraphicsView* m_pGraphicsView = nullptr;
};
