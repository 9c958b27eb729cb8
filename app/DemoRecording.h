#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace Sim {
class SimSite;
}

// Demo option: records a camera's window for a few seconds through its tool bar, takes a
// snapshot of it and prints the files written.
namespace DemoRecording {

// Once the page is on screen: records below strDir (Record/ and Picture/), then calls
// fnDone(false) when a file is missing or something failed (said on stdout), else fnDone(true).
void Start(QWidget* pWindow, Sim::SimSite& site, const QString& strDir,
           std::function<void(bool)> fnDone);

} // namespace DemoRecording
