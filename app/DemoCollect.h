#pragma once

#include <QString>
#include <functional>

class QMainWindow;

namespace Sim {
class SimSite;
}

// Demo options for collected cards and faces: the user database file, a simulated device
// collecting cards at its reader, a scripted run that exports and extracts what it collected,
// and a face collection from an access device.
namespace DemoCollect {

enum class FaceRun_e
{
    NotStarted,
    Running,
    Done,
    Failed
};

// Puts the user database into strPath (seeded from the site only when new; empty: a file in
// the temporary folder named after strSite). Call before anything reads or changes the database.
bool UseUserDatabase(const QString& strPath, const QString& strSite, Sim::SimSite& site,
                     QString* pError);
// Once the page is shown: a "Collect" menu on the window; with bFaces a face collection; with
// strScriptDir the scripted run, which calls fnScriptDone(whether all went well) while its
// dialog is still shown, then closes it.
void Start(QMainWindow* pWindow, Sim::SimSite& site, bool bFaces, const QString& strScriptDir,
           std::function<void(bool)> fnScriptDone);
// How the last face collection started from the demo went.
FaceRun_e FaceRun();
// Ends a running collection; call before the site goes.
void Stop();

} // namespace DemoCollect
