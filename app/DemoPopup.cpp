#include "DemoPopup.h"

#include "UICommonMdl/QCommon.h"
#include "sim/SimSite.h"
#include "sim/SimVerifyRequests.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <memory>

namespace DemoPopup {

namespace {

std::unique_ptr<Sim::SimVerifyRequests>& Requests()
{
    static std::unique_ptr<Sim::SimVerifyRequests> s_pRequests;
    return s_pRequests;
}

} // namespace

void Start(int iSeconds, Sim::SimSite& site)
{
    if (iSeconds <= 0)
        return;
    // The person card reads faces from the folder the demo writes the site's pictures to.
    QSetUserDataDirPath(QDir::temp().filePath(QStringLiteral("pelmora_demo")) + QLatin1Char('/'));
    Requests() = std::make_unique<Sim::SimVerifyRequests>(site.Data());
    Requests()->Start(iSeconds * 1000);
}

bool Shown()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->isVisible() && pWidget->inherits("EventLinkVideo"))
            return true;
    }
    return false;
}

void Stop()
{
    Requests().reset();
}

} // namespace DemoPopup
