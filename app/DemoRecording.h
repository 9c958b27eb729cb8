#pragma once

#include <QCommandLineOption>
#include <QString>

class QWidget;

namespace Sim {
class SimSite;
}

// Demo option: records a camera's window for a few seconds through its tool bar, takes a
// snapshot of it, prints the files written and quits (exit code 1 when one is missing).
namespace DemoRecording {

QCommandLineOption Option();
// Once the page is on screen: records below strDir (Record/ and Picture/).
void Start(QWidget* pWindow, Sim::SimSite& site, const QString& strDir, int& iExitCode);

} // namespace DemoRecording
