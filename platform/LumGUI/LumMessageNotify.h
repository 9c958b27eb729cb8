#pragma once

#include "LumGUI/LumSingleton.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

namespace LumGUI {

// The host's notification area. Keeps what it was given so the host and its tests can read it.
class LumMessageNotify : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        Text,
        Picture,
        Record,
        File,
    };
    struct Entry
    {
        Kind eKind;
        QString strTitle;
        QString strText;
    };

    LumMessageNotify();
    ~LumMessageNotify() override;

    void AddTextNotification(const QString& strText);
    void AddPictureNotification(const QString& strTitle, const QString& strText);
    void AddRecordNotification(const QString& strTitle, const QString& strText);
    void AddFileNotification(const QString& strTitle, const QString& strText);

    QList<Entry> Entries() const;
    void Clear();

signals:
    // The kind travels as int, so a queued connection needs no metatype registration for Kind.
    void SignalNotificationAdded(int eKind, const QString& strTitle, const QString& strText);

private:
    void Add(Kind eKind, const QString& strTitle, const QString& strText);

    // Guards m_listEntries; mutable so that the const Entries can lock it.
    mutable QMutex m_mutex;
    QList<Entry> m_listEntries;
};

// One notification area for the host and every plug-in it loads: the instance lives in the host
// library, not once in each module that asks for it.
template <> LumMessageNotify* LumSingleton<LumMessageNotify>::Instance();

} // namespace LumGUI
