#pragma once

namespace Sim {
class SimSite;
}

// Demo options for remote verification: the site's doors ask the operator to verify a person
// now and then, at the rate an option sets.
namespace DemoPopup {

// Once the page is shown: a request every iSeconds, the first after one interval (none with 0).
void Start(int iSeconds, Sim::SimSite& site);
// The event pop-up is on screen.
bool Shown();
// Ends the requests; call before the site goes.
void Stop();

} // namespace DemoPopup
