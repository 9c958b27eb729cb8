/*
 * Two process-wide managers. AlarmEventManager passes an event to its registered listeners on the
 * caller's thread. AlarmSchemeManager keeps one scheme per event type under its own mutex, and the
 * getters copy out of it. Storing a scheme tells nobody, so NotifySchemeChanged has to follow the
 * setters.
 */
#include "SysCommon/AlarmEventManager.h"

QSharedPointer<AlarmEventManager> AlarmEventManager::Instance()
{
    // The static holds one reference, so the manager lives until static destruction, and longer
    // while a caller still keeps a copy of the pointer.
    static const QSharedPointer<AlarmEventManager> s_pInstance(new AlarmEventManager);
    return s_pInstance;
}

bool AlarmEventManager::AddListener(IACSAlarmEventListener* pListener)
{
    // Null is refused here because the delivery lambdas dereference each listener unchecked. A
    // duplicate also gives false.
    return pListener && m_listeners.Add(pListener);
}

bool AlarmEventManager::RemoveListener(IACSAlarmEventListener* pListener)
{
    return m_listeners.Remove(pListener);
}

int AlarmEventManager::ListenerCount() const
{
    return m_listeners.Count();
}

int AlarmEventManager::DispatchEvent(const AlarmEvent_t& stuEvent)
{
    int iTaken = 0;
    m_listeners.ForEach([&](IACSAlarmEventListener* p) {
        // The listener's own result is dropped; iTaken counts calls made. If the first of three
        // listeners removes the third during its call, the count is 2.
        p->OnACSEventOccur(stuEvent);
        ++iTaken;
    });
    return iTaken;
}

void AlarmEventManager::DispatchEventChanged(const AlarmEvent_t& stuEvent)
{
    m_listeners.ForEach([&](IACSAlarmEventListener* p) { p->OnACSEventChanged(stuEvent); });
}

QSharedPointer<AlarmSchemeManager> AlarmSchemeManager::Instance()
{
    static const QSharedPointer<AlarmSchemeManager> s_pInstance(new AlarmSchemeManager);
    return s_pInstance;
}

int AlarmSchemeManager::GetLinkChannels(const AlarmEvent_t& stuEvent,
                                        QList<LinkDoorAction_t>& listActions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapSchemes.constFind(stuEvent.iEventType);
    // A type known just through SetLinkLayout has an empty list and fails like an unknown type. On
    // failure the caller's list keeps its old content.
    if (it == m_mapSchemes.constEnd() || it->listActions.isEmpty())
        return -1;
    listActions = it->listActions;
    return 0;
}

int AlarmSchemeManager::GetLinkLayout(const AlarmEvent_t& stuEvent, LinkLayout_t& stuLayout)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapSchemes.constFind(stuEvent.iEventType);
    if (it == m_mapSchemes.constEnd() || !it->bHasLayout)
        return -1;
    // The layout is handed out even when the link is disabled; bEnabled is reported separately by
    // IsLinkEnabled.
    stuLayout = it->stuLayout;
    return 0;
}

bool AlarmSchemeManager::IsLinkEnabled(const AlarmEvent_t& stuEvent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapSchemes.constFind(stuEvent.iEventType);
    return it != m_mapSchemes.constEnd() && it->bEnabled;
}

bool AlarmSchemeManager::AddListener(IAlarmSchemeListener* pListener)
{
    return pListener && m_listeners.Add(pListener);
}

bool AlarmSchemeManager::RemoveListener(IAlarmSchemeListener* pListener)
{
    return m_listeners.Remove(pListener);
}

int AlarmSchemeManager::ListenerCount() const
{
    return m_listeners.Count();
}

void AlarmSchemeManager::SetLinkChannels(int iEventType, const QList<LinkDoorAction_t>& listActions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // operator[] creates a missing scheme, and an existing layout stays. Storing an empty list
    // makes GetLinkChannels fail again.
    m_mapSchemes[iEventType].listActions = listActions;
}

void AlarmSchemeManager::SetLinkLayout(int iEventType, const LinkLayout_t& stuLayout, bool bEnabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Scheme_t& stuScheme = m_mapSchemes[iEventType];
    stuScheme.stuLayout = stuLayout;
    stuScheme.bHasLayout = true;
    stuScheme.bEnabled = bEnabled;
}

void AlarmSchemeManager::NotifySchemeChanged()
{
    // m_mutex is not held here, so a listener can read the new scheme from inside its callback
    // without deadlock.
    m_listeners.ForEach([](IAlarmSchemeListener* p) { p->OnAlarmSchemeChanged(); });
}
