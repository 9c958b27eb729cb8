#include "DemoPopup.h"

#include "UICommonMdl/QCommon.h"
#include "sim/SimSite.h"
#include "sim/SimVerifyRequests.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <memory>

namespace DemoPopup {

namespace {

QCommandLineOption& IntervalOption()
{
    static QCommandLineOption s_option(
        QStringLiteral("verify-every"),
        QStringLiteral("Seconds between the simulated doors' remote-verification requests (0: "
                       "none)."),
        QStringLiteral("SECONDS"), QStringLiteral("30"));
    return s_option;
}

std::unique_ptr<Sim::SimVerifyRequests>& Requests()
{
    static std::unique_ptr<Sim::SimVerifyRequests> s_pRequests;
    return s_pRequests;
}

} // namespace

void AddOptions(QCommandLineParser& parser)
{
    parser.addOption(IntervalOption());
}

void Start(const QCommandLineParser& parser, Sim::SimSite& site)
{
    const double dSeconds = parser.value(IntervalOption()).toDouble();
    if (dSeconds <= 0)
        return;
    // The person card reads faces from the folder the demo writes the site's pictures to.
    QSetUserDataDirPath(QDir::temp().filePath(QStringLiteral("pelmora_demo")) + QLatin1Char('/'));
    Requests() = std::make_unique<Sim::SimVerifyRequests>(site.Data());
    // The first comes soon after start, so that the pop-up shows without a long wait.
    Requests()->Start(static_cast<int>(dSeconds * 1000));
}

void Stop()
{
    Requests().reset();
}

} // namespace DemoPopup
