#pragma once

#include "SysCommon/AlarmEventManager.h"

#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <cstdint>

namespace KorvLogic {
class IDeviceManager;
}

// The e-map view of a grid window: the map's picture with its name. Alarm events handed to it
// are kept for the view's marks.
class QEmapView : public QWidget, public IACSAlarmEventListener
{
    Q_OBJECT

public:
    explicit QEmapView(int64_t iMapID, QWidget* parent = nullptr);
    ~QEmapView() override;

    // Where views read maps from; the host's own device manager.
    static void SetDeviceManager(KorvLogic::IDeviceManager* pDeviceManager);

    int64_t MapID() const { return m_iMapID; }
    QString MapName() const { return m_strName; }
    bool HasPicture() const { return !m_pixMap.isNull(); }
    // Shows another map; the current one is remembered for GotoParent.
    void ShowMap(int64_t iMapID);
    // Back to the map shown before; false when there is none.
    bool GotoParent();

    // Whether the map's doors can be opened and closed from here (both when the map holds any).
    void checkAction(bool& bCanOpen, bool& bCanClose);
    // Door commands and views asked for through the slots, for tests.
    QStringList Actions() const { return m_listActions; }
    QVector<AlarmEvent_t> Events() const { return m_vecEvents; }

    int OnACSEventOccur(const AlarmEvent_t& stuEvent) override;
    int OnACSEventChanged(const AlarmEvent_t& stuEvent) override;

    // The channel task view and the TV wall when open.
    QWidget* m_pTaskView = nullptr;
    QWidget* m_pTvWall = nullptr;

public slots:
    void onCloseTaskView();
    void onOpenTaskView();
    void onOpenTvWall();
    void onOpenAllDoor();
    void onCloseAllDoor();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void Load();

    int64_t m_iMapID;
    QString m_strName;
    QPixmap m_pixMap;
    QVector<int64_t> m_vecHistory;
    QStringList m_listActions;
    QVector<AlarmEvent_t> m_vecEvents;
};
