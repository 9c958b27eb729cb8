#pragma once

#include <QString>

class QCommandLineParser;
class QWidget;

namespace Sim {
class SimSite;
}

// Demo options for collected data: the user database file and a face collection.
namespace DemoCollect {

void AddOptions(QCommandLineParser& parser);
// Puts the site's user database in its demo file (seeded from the site only when new), so that
// what is written into it is there after a restart. Before the plug-in gets the managers.
bool UseUserDatabase(Sim::SimSite* pSite, const QCommandLineParser& parser, QString* pError);
// With --collect-faces, starts a face collection on the page once it has settled: the first
// online access device answers for the site's persons (one it does not know, one without face).
void Start(QWidget* pWindow, Sim::SimSite* pSite, const QCommandLineParser& parser);

} // namespace DemoCollect
