#pragma once

#include "ACSMainControl/ACSMainControl.h"
#include "LumGUI/LumGUI.h"
#include "SiteFixture.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimTarnManager.h"

#include <QString>
#include <memory>
#include <string>

// A simulated site, the host table filled from its managers and a console page built and
// initialised over it. Services can be taken away before the page is built.
class ConsoleFixture
{
public:
    ConsoleFixture() : m_pSite(std::make_unique<SiteFixture>()) {}
    explicit ConsoleFixture(const QByteArray& json) : m_pSite(std::make_unique<SiteFixture>(json))
    {
    }
    ~ConsoleFixture()
    {
        DestroyPage();
        g_HostManagerTable = HostManagerTable();
        LumGUI::SetSkinVersion(QStringLiteral("theme1"));
    }

    // strGetter names a getter of the host's plug-in manager ("GetDeviceManager", ...).
    void SetServiceMissing(const std::string& strGetter)
    {
        m_pSite->Site()->TarnManager()->SetServiceMissing(strGetter, true);
    }

    // Fills the host table, builds the page and, unless told otherwise, initialises it.
    ACSMainControl* BuildPage(bool bInit = true)
    {
        FillHostManagerTable(&m_pSite->Managers(), g_HostManagerTable);
        m_pPage = std::make_unique<ACSMainControl>();
        if (bInit)
            m_pPage->Init(&m_pSite->Managers());
        return m_pPage.get();
    }
    void DestroyPage() { m_pPage.reset(); }

    ACSMainControl* Page() const { return m_pPage.get(); }
    SiteFixture& SiteData() { return *m_pSite; }
    Sim::SimSite* Site() const { return m_pSite->Site(); }
    template <typename T> T* Find(const char* szName) const
    {
        return m_pPage->findChild<T*>(QString::fromLatin1(szName));
    }

private:
    std::unique_ptr<SiteFixture> m_pSite;
    std::unique_ptr<ACSMainControl> m_pPage;
};
