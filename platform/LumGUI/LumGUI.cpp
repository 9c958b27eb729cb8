/*
 * Holds process-wide state: the current skin name behind a read-write lock, and the notification
 * list of the shared LumMessageNotify behind its mutex. The typed notification methods all end in
 * Add, which stores the entry and then emits the signal.
 */
#include "LumGUI/LumGUI.h"
#include "LumGUI/LumMessageNotify.h"

#include <QMutexLocker>
#include <QReadWriteLock>

namespace LumGUI {

namespace {
QReadWriteLock s_skinLock;
QString s_strSkinVersion = QStringLiteral("theme1");
} // namespace

QString GetSkinVersion()
{
    QReadLocker locker(&s_skinLock);
    return s_strSkinVersion;
}

void SetSkinVersion(const QString& strVersion)
{
    QWriteLocker locker(&s_skinLock);
    s_strSkinVersion = strVersion;
}

template <> LumMessageNotify* LumSingleton<LumMessageNotify>::Instance()
{
    // Created on the first call and destroyed at program exit, so callers must not delete it.
    static LumMessageNotify s_instance;
    return &s_instance;
}

LumMessageNotify::LumMessageNotify() = default;
LumMessageNotify::~LumMessageNotify() = default;

void LumMessageNotify::AddTextNotification(const QString& strText)
{
    Add(Text, QString(), strText);
}

void LumMessageNotify::AddPictureNotification(const QString& strTitle, const QString& strText)
{
    Add(Picture, strTitle, strText);
}

void LumMessageNotify::AddRecordNotification(const QString& strTitle, const QString& strText)
{
    Add(Record, strTitle, strText);
}

void LumMessageNotify::AddFileNotification(const QString& strTitle, const QString& strText)
{
    Add(File, strTitle, strText);
}

QList<LumMessageNotify::Entry> LumMessageNotify::Entries() const
{
    // The list is copied under the lock, so the caller can walk it while other threads add or
    // clear.
    QMutexLocker locker(&m_mutex);
    return m_listEntries;
}

void LumMessageNotify::Clear()
{
    QMutexLocker locker(&m_mutex);
    m_listEntries.clear();
}

void LumMessageNotify::Add(Kind eKind, const QString& strTitle, const QString& strText)
{
    {
        // The inner scope releases the mutex before the signal: a directly connected slot may call
        // Entries or Clear, which lock it again.
        QMutexLocker locker(&m_mutex);
        m_listEntries.append({eKind, strTitle, strText});
    }
    emit SignalNotificationAdded(eKind, strTitle, strText);
}

} // namespace LumGUI
