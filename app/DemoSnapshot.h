#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The demo's picture of what an operator would see: the host window with the dialogs and pop-ups
// shown over it.
namespace DemoSnapshot {

// Writes the picture to strPath as PNG and names in *pOver the classes of the windows drawn
// over the host window; on failure *pError holds the file and the reason.
bool Write(QWidget* pWindow, const QString& strPath, QStringList* pOver, QString* pError);

} // namespace DemoSnapshot
