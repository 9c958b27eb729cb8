#include "DemoCollect.h"

#include "KorvLogic/DeviceTypes.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSdk.h"
#include "sim/SimSite.h"

#include <QCommandLineParser>
#include <QDir>
#include <QList>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace DemoCollect {

namespace {

const QCommandLineOption& UserDbOption()
{
    static const QCommandLineOption s_option(
        QStringLiteral("user-db"),
        QStringLiteral("User database file (SQLite; default: <temp>/pelmora_demo/users.sqlite)."),
        QStringLiteral("FILE"));
    return s_option;
}

const QCommandLineOption& FacesOption()
{
    static const QCommandLineOption s_option(
        QStringLiteral("collect-faces"),
        QStringLiteral("Collect the face data of the site's persons from the first access "
                       "device once the page is up."));
    return s_option;
}

} // namespace

void AddOptions(QCommandLineParser& parser)
{
    parser.addOption(UserDbOption());
    parser.addOption(FacesOption());
}

bool UseUserDatabase(Sim::SimSite* pSite, const QCommandLineParser& parser, QString* pError)
{
    QString strPath = parser.value(UserDbOption());
    if (strPath.isEmpty()) {
        const QString strFolder = QDir::temp().filePath(QStringLiteral("pelmora_demo"));
        QDir().mkpath(strFolder);
        strPath = QDir(strFolder).filePath(QStringLiteral("users.sqlite"));
    }
    return pSite->UseUserDatabaseFile(strPath, pError);
}

void Start(QWidget* pWindow, Sim::SimSite* pSite, const QCommandLineParser& parser)
{
    if (!parser.isSet(FacesOption()))
        return;
    int64_t iDevice = 0;
    Sim::SimDeviceManager* pDevices = pSite->DeviceManager();
    std::vector<int64_t> vecIDs;
    pDevices->GetAllDeviceIDs(vecIDs);
    for (int64_t iID : vecIDs) {
        if (pDevices->GetDeviceType(iID) == DEVICE_TYPE_ACS && pDevices->IsDeviceOnline(iID)) {
            iDevice = iID;
            break;
        }
    }
    if (iDevice == 0) {
        std::fprintf(stderr, "pelmora_demo: no online access device to collect faces from\n");
        return;
    }
    Sim::SimSdkModule* pModule = pSite->SdkEntity()->Module(101);
    QList<QString> listUsers;
    const std::vector<Sim::SimPerson_t>& vecPersons = pSite->Persons();
    for (size_t i = 0; i < vecPersons.size(); ++i) {
        const std::string& strID = vecPersons[i].strPersonID;
        listUsers << QString::fromStdString(strID);
        Sim::SimFaceAnswer_t stuAnswer;
        // Every fourth person has no face enrolled at the device.
        if (i % 4 == 3) {
            stuAnswer.iResult = 1;
        } else {
            stuAnswer.data = QByteArray("FACE1;") + QByteArray::fromStdString(strID) +
                             QByteArray(";\xe9\xe8\xff", 4);
        }
        pModule->SetFaceAnswer(iDevice, strID, stuAnswer);
    }
    // A user the device has and the database does not.
    listUsers << QStringLiteral("X9999");
    Sim::SimFaceAnswer_t stuStranger;
    stuStranger.data = QByteArray("FACE1;X9999");
    pModule->SetFaceAnswer(iDevice, "X9999", stuStranger);

    // Door states are asked for and answered first; then the collection is started by name.
    QTimer::singleShot(2000, pWindow, [pWindow, iDevice, listUsers] {
        QObject* pPage = pWindow->findChild<QObject*>(QStringLiteral("ACSMainControl"));
        bool bStarted = false;
        if (!pPage ||
            !QMetaObject::invokeMethod(pPage, "StartFaceCollection", Q_RETURN_ARG(bool, bStarted),
                                       Q_ARG(int64_t, iDevice), Q_ARG(QList<QString>, listUsers)) ||
            !bStarted)
            std::fprintf(stderr, "pelmora_demo: the page did not start a face collection\n");
    });
}

} // namespace DemoCollect
