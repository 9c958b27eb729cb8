#include "DemoCollect.h"

#include "KorvLogic/DeviceTypes.h"
#include "LumGUI/LumFileDialog.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "sim/SimCardCollector.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSdk.h"
#include "sim/SimSite.h"
#include "sim/SimUserDataManager.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace DemoCollect {

namespace {

std::unique_ptr<Sim::SimCardCollector> g_pCollector;
FaceRun_e g_eFaceRun = FaceRun_e::NotStarted;
size_t g_nFaceUsers = 0;

// The page is the only object of its name under the window.
bool StartCollector(QMainWindow* pWindow, Sim::SimSite& site,
                    QVector<Sim::SimCardRecord_t> vecRecords)
{
    if (!g_pCollector)
        g_pCollector = std::make_unique<Sim::SimCardCollector>(site.LogicManager());
    return g_pCollector->Start(pWindow, QStringLiteral("ACSMainControl"), 3, 300,
                               std::move(vecRecords), false);
}

QWidget* OpenCardDialog()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->isVisible() && pWidget->findChild<QAbstractItemView*>("tableDrawCardInfo"))
            return pWidget;
    }
    return nullptr;
}

QPushButton* Button(QWidget* pDialog, const QString& strText)
{
    for (QPushButton* pButton : pDialog->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

void Report(const char* szFormat, const QString& strText)
{
    std::printf(szFormat, qPrintable(strText));
    std::fflush(stdout);
}

// Waits for the collected rows in the card dialog, checks them all, exports them to both
// files, extracts them and closes the dialog, answering the dialogs as an operator would.
void RunScript(QMainWindow* pWindow, Sim::SimSite& site, const QString& strDir,
               const std::function<void(bool)>& fnDone)
{
    QVector<Sim::SimCardRecord_t> vecRecords;
    int nRows = 0;
    for (int i = 0; i < 12; ++i) {
        vecRecords << Sim::SimCardCollector::MakeRecord(i, false);
        nRows += vecRecords.last().strCard.isEmpty() ? 0 : 1;
    }
    Sim::SimUserDataManager* pUsers = site.UserDataManager();
    const int nBefore = pUsers->PersonCount();
    if (!StartCollector(pWindow, site, vecRecords)) {
        Report("collect: %s\n", QStringLiteral("a collection runs already"));
        fnDone(false);
        return;
    }
    auto* pTimer = new QTimer(pWindow);
    auto pWaited = std::make_shared<int>(0);
    QObject::connect(pTimer, &QTimer::timeout, pWindow, [=] {
        bool bOk = true;
        QWidget* pDialog = OpenCardDialog();
        auto* pTable =
            pDialog ? pDialog->findChild<QAbstractItemView*>("tableDrawCardInfo") : nullptr;
        if (++*pWaited > 600) { // 30 s
            Report("collect: %s\n", QStringLiteral("the card dialog did not fill"));
            bOk = false;
        } else if (!pTable || pTable->model()->rowCount() < nRows) {
            return;
        }
        pTimer->stop();
        if (bOk) {
            QAbstractItemModel* pModel = pTable->model();
            for (int iRow = 0; iRow < pModel->rowCount(); ++iRow)
                pModel->setData(pModel->index(iRow, 0), Qt::Checked, Qt::CheckStateRole);
            QStringList listFiles;
            for (const char* szName : {"cards.xlsx", "cards.pdf"}) {
                const QString strPath = QDir(strDir).absoluteFilePath(QLatin1String(szName));
                QFile::remove(strPath);
                LumGUI::SetSaveFileHook([=](QWidget*, const QString&, const QString&,
                                            const QString&) { return strPath; });
                Button(pDialog, QStringLiteral("Export"))->click();
                listFiles << QStringLiteral("%1 (%2 bytes)")
                                 .arg(strPath)
                                 .arg(QFileInfo(strPath).exists() ? QFileInfo(strPath).size() : -1);
                if (!QFileInfo(strPath).exists())
                    bOk = false;
            }
            LumGUI::SetSaveFileHook({});
            LumGUI::LumMessageBox::SetAnswerHook(
                [](const QString&, const QString&, int) { return 0x400; });
            Button(pDialog, QStringLiteral("Extract To User"))->click();
            LumGUI::LumMessageBox::SetAnswerHook({});
            Report("collect: rows %s\n", QString::number(pModel->rowCount()));
            Report("collect: exported %s\n", listFiles.join(QStringLiteral(", ")));
            Report("collect: persons %s\n", QStringLiteral("before %1, after %2 in %3")
                                                .arg(nBefore)
                                                .arg(pUsers->PersonCount())
                                                .arg(pUsers->FilePath()));
            // What the run shows is this dialog: the end is told while it is still up.
            fnDone(bOk);
            Button(pDialog, QStringLiteral("Cancel"))->click();
        } else {
            fnDone(false);
        }
        pTimer->deleteLater();
    });
    pTimer->start(50);
}

// The first online access device answers for the site's persons: every fourth without a face
// enrolled, and a user the database does not know. The page's collection is started by name.
void StartFaces(QMainWindow* pWindow, Sim::SimSite& site)
{
    int64_t iDevice = 0;
    Sim::SimDeviceManager* pDevices = site.DeviceManager();
    std::vector<int64_t> vecIDs;
    pDevices->GetAllDeviceIDs(vecIDs);
    for (int64_t iID : vecIDs) {
        if (pDevices->GetDeviceType(iID) == DEVICE_TYPE_ACS && pDevices->IsDeviceOnline(iID)) {
            iDevice = iID;
            break;
        }
    }
    if (iDevice == 0) {
        Report("collect: %s\n", QStringLiteral("no online access device for faces"));
        g_eFaceRun = FaceRun_e::Failed;
        return;
    }
    Sim::SimSdkModule* pModule = site.SdkEntity()->Module(101);
    QList<QString> listUsers;
    const std::vector<Sim::SimPerson_t>& vecPersons = site.Persons();
    for (size_t i = 0; i < vecPersons.size(); ++i) {
        const std::string& strID = vecPersons[i].strPersonID;
        listUsers << QString::fromStdString(strID);
        Sim::SimFaceAnswer_t stuAnswer;
        if (i % 4 == 3)
            stuAnswer.iResult = 1;
        else
            stuAnswer.data = QByteArray("FACE1;") + QByteArray::fromStdString(strID) +
                             QByteArray(";\xe9\xe8\xff", 4);
        pModule->SetFaceAnswer(iDevice, strID, stuAnswer);
    }
    listUsers << QStringLiteral("X9999");
    Sim::SimFaceAnswer_t stuStranger;
    stuStranger.data = QByteArray("FACE1;X9999");
    pModule->SetFaceAnswer(iDevice, "X9999", stuStranger);

    pModule->ClearFaceRequests();
    QObject* pPage = pWindow->findChild<QObject*>(QStringLiteral("ACSMainControl"));
    bool bStarted = false;
    if (!pPage ||
        !QMetaObject::invokeMethod(pPage, "StartFaceCollection", Q_RETURN_ARG(bool, bStarted),
                                   Q_ARG(int64_t, iDevice), Q_ARG(QList<QString>, listUsers)) ||
        !bStarted) {
        Report("collect: %s\n", QStringLiteral("no face collection started (one runs already?)"));
        g_eFaceRun = FaceRun_e::Failed;
        return;
    }
    g_eFaceRun = FaceRun_e::Running;
    g_nFaceUsers = static_cast<size_t>(listUsers.size());
}

} // namespace

bool UseUserDatabase(const QString& strPath, const QString& strSite, Sim::SimSite& site,
                     QString* pError)
{
    QString strFile = strPath;
    if (strFile.isEmpty()) {
        const QString strDir = QDir::temp().filePath(QStringLiteral("pelmora_demo"));
        QDir().mkpath(strDir);
        // A database seeded from one site does not serve another.
        strFile = QDir(strDir).filePath(
            strSite.isEmpty()
                ? QStringLiteral("users.db")
                : QStringLiteral("users-%1.db").arg(QFileInfo(strSite).completeBaseName()));
    }
    return site.UseUserDatabaseFile(strFile, pError);
}

void Start(QMainWindow* pWindow, Sim::SimSite& site, bool bFaces, const QString& strScriptDir,
           std::function<void(bool)> fnScriptDone)
{
    QMenu* pMenu = pWindow->menuBar()->addMenu(QStringLiteral("Collect"));
    // The device collects until the card dialog's Cancel stops it.
    pMenu->addAction(QStringLiteral("Collect cards"), pWindow, [pWindow, &site] {
        if (!StartCollector(pWindow, site, {}))
            Report("collect: %s\n", QStringLiteral("a collection runs already"));
    });
    pMenu->addAction(QStringLiteral("Collect faces"), pWindow,
                     [pWindow, &site] { StartFaces(pWindow, site); });
    // The face collection has ended once every user was asked for and the page told the end.
    Sim::SimSdkModule* pModule = site.SdkEntity()->Module(101);
    QObject::connect(
        LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance(),
        &LumGUI::LumMessageNotify::SignalNotificationAdded, pWindow, [pModule] {
            if (g_eFaceRun != FaceRun_e::Running || pModule->FaceRequests().size() < g_nFaceUsers)
                return;
            g_eFaceRun = FaceRun_e::Done;
            Report("collect: faces asked for %s users\n", QString::number(g_nFaceUsers));
        });
    // Door states are asked for and answered first.
    if (bFaces)
        QTimer::singleShot(2000, pWindow, [pWindow, &site] { StartFaces(pWindow, site); });
    if (!strScriptDir.isEmpty()) {
        QTimer::singleShot(500, pWindow, [pWindow, &site, strScriptDir, fnScriptDone] {
            RunScript(pWindow, site, strScriptDir, fnScriptDone);
        });
    }
}

FaceRun_e FaceRun()
{
    return g_eFaceRun;
}

void Stop()
{
    if (g_pCollector)
        g_pCollector->Stop();
    g_pCollector.reset();
}

} // namespace DemoCollect
