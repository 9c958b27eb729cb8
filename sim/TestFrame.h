#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

namespace Sim {

// The site's test picture of a channel: a moving bar with the channel id, the stream and the
// time written on it. Safe on any thread; without a GUI application the texts are left out.
QImage DrawTestFrame(const QString& strChannelID, int iStreamType, const QDateTime& dtTime,
                     const QSize& size);
// The same picture as a JPEG file's bytes.
QByteArray EncodeTestFrame(const QString& strChannelID, int iStreamType, const QDateTime& dtTime,
                           const QSize& size);

} // namespace Sim
