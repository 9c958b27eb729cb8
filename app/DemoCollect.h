#pragma once

#include <QString>

class QCommandLineParser;
class QMainWindow;

namespace Sim {
class SimSite;
}

// Demo options for collected cards and faces: the user database file, a simulated device
// collecting cards at its reader, a scripted run that exports and extracts what it collected,
// and a face collection from an access device.
namespace DemoCollect {

void AddOptions(QCommandLineParser& parser);
// Puts the user database into its file (seeded from the site only when new). Call before
// anything reads or changes the database.
bool UseUserDatabase(const QCommandLineParser& parser, Sim::SimSite& site, QString* pError);
// Once the page is shown: a "Collect" menu on the window; with --collect-script the scripted
// run, which quits the application when done (its code in *pExitCode); with --collect-faces a
// face collection.
void Start(const QCommandLineParser& parser, QMainWindow* pWindow, Sim::SimSite& site,
           int* pExitCode);
// Ends a running collection; call before the site goes.
void Stop();

} // namespace DemoCollect
