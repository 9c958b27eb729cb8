// The built plug-in as the host sees it: through Qt's plug-in loader.

#include "LumPluginAPI/IAbstractUI.h"
#include "LumPluginAPI/IAbstractWidget.h"
#include "LumPluginAPI/IClientUIPluginAPI.h"
#include "SiteFixture.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSdk.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QPointer>
#include <QStylePlugin>
#include <QtTest>

// Qt Test runs the slots in the order they are declared, and m_loader is shared by them. metaData
// has to come before the tests that call instance(), since it checks that the library is not
// loaded yet.
class TestPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void metaData();
    void metaDataBlock();
    void instanceAndCasts();
    void instanceRecreatedAfterDelete();
    void hostFlow();
    void cleanupTestCase();

private:
    QPluginLoader m_loader{QStringLiteral(PELMORA_PLUGIN_PATH)};
};

void TestPlugin::initTestCase()
{
    QVERIFY2(QFile::exists(m_loader.fileName()), qPrintable(m_loader.fileName()));
}

void TestPlugin::metaData()
{
    const QJsonObject metaData = m_loader.metaData();
    QCOMPARE(metaData.value("IID").toString(), QString(QStyleFactoryInterface_iid));
    // The metadata holds the class name without its namespace, while the meta object checked in
    // instanceAndCasts reports it with "Pelmora::" in front.
    QCOMPARE(metaData.value("className").toString(), QString("CPelmoraPluginPlugin"));
    const QJsonObject custom = metaData.value("MetaData").toObject();
    QCOMPARE(custom.keys(), QStringList{"Keys"});
    QCOMPARE(custom.value("Keys").toArray(), QJsonArray{"Pelmora"});
    QVERIFY(!m_loader.isLoaded()); // reading the metadata does not load the library
}

void TestPlugin::metaDataBlock()
{
    QLibrary library(m_loader.fileName());
    using QueryFn = const char* (*)();
    auto query = reinterpret_cast<QueryFn>(library.resolve("qt_plugin_query_metadata"));
    QVERIFY2(query, qPrintable(library.errorString()));
    QVERIFY(library.resolve("qt_plugin_instance"));
    // The block lies inside the library, so it must not be read after the unload below.
    const char* pBlock = query();
    // Marker, format version 0, Qt major and minor, no architecture requirements.
    QCOMPARE(QByteArray(pBlock, 12), QByteArray("QTMETADATA !"));
    QCOMPARE(int(pBlock[12]), 0);
    QCOMPARE(int(pBlock[13]), QT_VERSION_MAJOR);
    QCOMPARE(int(pBlock[14]), QT_VERSION_MINOR);
    QCOMPARE(int(pBlock[15]), 0);
    // Gives up this object's hold on the library. The final unload in cleanupTestCase succeeds
    // only when every other user has done the same.
    library.unload();
}

void TestPlugin::instanceAndCasts()
{
    QObject* pInstance = m_loader.instance();
    QVERIFY2(pInstance, qPrintable(m_loader.errorString()));
    QCOMPARE(m_loader.instance(), pInstance);

    auto* pPlugin = qobject_cast<LumPluginAPI::IClientUIPluginAPI*>(pInstance);
    QVERIFY(pPlugin);
    // With several base classes the interface part can lie at another address than the QObject
    // part. Casts to the interface by class name or by interface id must return this address,
    // casts to the class or to QObject that of pInstance.
    void* pFace = static_cast<void*>(pPlugin);
    QCOMPARE(pInstance->qt_metacast("Pelmora::CPelmoraPluginPlugin"),
             static_cast<void*>(pInstance));
    QCOMPARE(pInstance->qt_metacast("LumPluginAPI::IClientUIPluginAPI"), pFace);
    QCOMPARE(pInstance->qt_metacast("com.LumPluginAPI.IClientUIPluginAPI(1.0)"), pFace);
    QCOMPARE(pInstance->qt_metacast("QObject"), static_cast<void*>(pInstance));
    QVERIFY(!pInstance->qt_metacast("LumPluginAPI::IAbstractUI"));
    QCOMPARE(pInstance->metaObject()->className(), "Pelmora::CPelmoraPluginPlugin");
    QCOMPARE(pPlugin->GetPluginName(), std::string("Pelmora"));
    QCOMPARE(pPlugin->GetPluginRight(), std::string());
}

void TestPlugin::instanceRecreatedAfterDelete()
{
    QLibrary library(m_loader.fileName());
    using InstanceFn = QObject* (*)();
    auto instance = reinterpret_cast<InstanceFn>(library.resolve("qt_plugin_instance"));
    QVERIFY(instance);
    QPointer<QObject> pFirst = instance();
    QVERIFY(pFirst);
    QCOMPARE(instance(), pFirst.data());
    // The guarded pointer notices the deletion and the next call makes a new object.
    auto* pPlugin = qobject_cast<LumPluginAPI::IClientUIPluginAPI*>(pFirst.data());
    pPlugin->ReleaseUI();
    delete pFirst.data();
    // The new object may be given the address of the old one, so the test checks that it works and
    // does not compare the two pointers.
    QObject* pSecond = instance();
    QVERIFY(pSecond);
    QVERIFY(qobject_cast<LumPluginAPI::IClientUIPluginAPI*>(pSecond));
    library.unload();
}

void TestPlugin::hostFlow()
{
    // Declared first so that it outlives the page: the counts at the end are read from it after
    // the container is gone.
    SiteFixture site;
    auto* pPlugin = qobject_cast<LumPluginAPI::IClientUIPluginAPI*>(m_loader.instance());
    QVERIFY(pPlugin);
    for (LumPluginAPI::IAbstractResourceManager* pManager : site.Managers())
        QVERIFY(pPlugin->AddResourceManager(pManager));
    QVERIFY(!pPlugin->AddResourceManager(site.Managers().front()));
    QVERIFY(pPlugin->Initialize());
    QVERIFY(pPlugin->Start());
    pPlugin->CreateUI();
    LumPluginAPI::IAbstractWidget* pPage = pPlugin->GetUI()->GetMainWidget();
    QVERIFY(pPage);
    QCOMPARE(pPage->GetModuleName(), QString("ACS Monitor"));
    QCOMPARE(pPlugin->GetUI()->FindWidget("Pelmora"), pPage);

    QPointer<QWidget> pContainer = pPage->GetWidget();
    QVERIFY(pContainer);
    QCOMPARE(pPage->GetWidget(), pContainer.data());
    pContainer->resize(1200, 800);
    pContainer->show();
    QVERIFY(QTest::qWaitForWindowExposed(pContainer));
    QCOMPARE(site.Site()->SdkEntity()->Module(7)->CallbackCount(), 1);

    // The host's order on the way out: stop, release the UI, and only then delete the container,
    // which has to survive the release.
    pPlugin->Stop();
    pPlugin->ReleaseUI();
    QVERIFY(!pPlugin->GetUI());
    QVERIFY(pContainer); // the host's widget owns it
    delete pContainer.data();
    // The SDK callback and the device observers must go with the container, or the site would go
    // on calling a deleted page.
    QCOMPARE(site.Site()->SdkEntity()->Module(7)->CallbackCount(), 0);
    QCOMPARE(site.Site()->DeviceManager()->ObserverCount(), 0);
}

// unload() also returns false while another object still holds the library, so this checks as well
// that the QLibrary objects in the tests above let go of it.
void TestPlugin::cleanupTestCase()
{
#ifndef PELMORA_SANITIZE
    // Unloading runs the library's static destructors; the sanitizer build keeps the library
    // so that its reports can still name the code.
    if (m_loader.isLoaded())
        QVERIFY(m_loader.unload());
#endif
}

QTEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
