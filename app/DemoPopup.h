#pragma once

class QCommandLineParser;

namespace Sim {
class SimSite;
}

// Demo options for remote verification: the site's doors ask the operator to verify a person
// now and then, at the rate an option sets.
namespace DemoPopup {

void AddOptions(QCommandLineParser& parser);
// Once the page is shown: starts the requests (none with a rate of 0).
void Start(const QCommandLineParser& parser, Sim::SimSite& site);
// Ends the requests; call before the site goes.
void Stop();

} // namespace DemoPopup
