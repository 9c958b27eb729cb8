#pragma once

#include <QString>

class QWidget;

// The demo's picture of what an operator would see: the host window with the dialogs and pop-ups
// shown over it.
namespace DemoSnapshot {

// Writes the picture to strPath as PNG; on failure *pError holds the file and the reason.
bool Write(QWidget* pWindow, const QString& strPath, QString* pError);

} // namespace DemoSnapshot
