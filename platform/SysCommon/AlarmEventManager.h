#pragma once

#include "SysCommon/ListenerRegistry.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <cstdint>

// The host's record of one access or alarm event.
struct AlarmEvent_t
{
    QString strEventID;
    int32_t iEventType = 0;
    QString strSourceID; // channel identifier string of the source
    int32_t iStatus = 0; // 2: the device has ended the event
    QString strPicturePath;
    QDateTime dtEventTime;
    int64_t nUtcTime = 0;
    QByteArray baRawData; // device payload
};

// Listener of the alarm-event manager; called on the manager's thread.
class IACSAlarmEventListener
{
public:
    virtual int OnACSEventOccur(const AlarmEvent_t& stuEvent) = 0;
    virtual int OnACSEventChanged(const AlarmEvent_t& stuEvent) = 0;

protected:
    ~IACSAlarmEventListener() = default;
};

// The host's shared alarm-event manager: hands every event to its listeners.
class AlarmEventManager
{
public:
    static QSharedPointer<AlarmEventManager> Instance();

    bool AddListener(IACSAlarmEventListener* pListener);
    // Returns once a running call of that listener has finished.
    bool RemoveListener(IACSAlarmEventListener* pListener);
    int ListenerCount() const;

    // Host side: delivers an event to every listener on the calling thread; the number of
    // listeners that took it.
    int DispatchEvent(const AlarmEvent_t& stuEvent);
    void DispatchEventChanged(const AlarmEvent_t& stuEvent);

private:
    SysCommon::ListenerRegistry<IACSAlarmEventListener*> m_listeners;
};

// One door action an alarm scheme links to an external alarm.
struct LinkDoorAction_t
{
    QString strChannelID;
    bool bAlwaysOpen = false;
};

// The channel linked to one window of a linked layout.
struct LinkChannel_t
{
    QString strChannelID;
    int iPreset = 0;
    int iStreamType = 1;
    int iPlayTime = 0;
    bool bLinked = false;
};

// The alarm scheme's video layout for an event.
struct LinkLayout_t
{
    int iSplit = 1;
    QVector<LinkChannel_t> vecChannels;
};

// Listener of changes to the alarm schemes.
class IAlarmSchemeListener
{
public:
    virtual int OnAlarmSchemeChanged() = 0;

protected:
    ~IAlarmSchemeListener() = default;
};

// The host's shared alarm-scheme manager: which doors and videos an event links to.
class AlarmSchemeManager
{
public:
    static QSharedPointer<AlarmSchemeManager> Instance();

    // 0 = ok.
    int GetLinkChannels(const AlarmEvent_t& stuEvent, QList<LinkDoorAction_t>& listActions);
    int GetLinkLayout(const AlarmEvent_t& stuEvent, LinkLayout_t& stuLayout);
    bool IsLinkEnabled(const AlarmEvent_t& stuEvent);

    bool AddListener(IAlarmSchemeListener* pListener);
    bool RemoveListener(IAlarmSchemeListener* pListener);
    int ListenerCount() const;

    // Host side: the scheme linked to events of that type.
    void SetLinkChannels(int iEventType, const QList<LinkDoorAction_t>& listActions);
    void SetLinkLayout(int iEventType, const LinkLayout_t& stuLayout, bool bEnabled);
    void NotifySchemeChanged();

private:
    struct Scheme_t
    {
        QList<LinkDoorAction_t> listActions;
        LinkLayout_t stuLayout;
        bool bHasLayout = false;
        bool bEnabled = false;
    };

    mutable std::mutex m_mutex;
    QMap<int, Scheme_t> m_mapSchemes;
    SysCommon::ListenerRegistry<IAlarmSchemeListener*> m_listeners;
};
