#pragma once

// Helpers shared by the door board tests: a site with the host table filled, a shown board,
// a skin of solid-colour test pictures and scene mouse events.

#include "ACSMainControl/doorboard/ACSGraphicsScene.h"
#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuard.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "LumGUI/LumGUI.h"
#include "SiteFixture.h"
#include "shell/HostManagers.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimTarnManager.h"
#include "sim/SimTreeModelExpand.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace DoorBoardTest {

// Every door state the console sends, and some it never sends, with the tile state it gives
// (-1: none, a locate changes no state) and the picture an online tile then shows (a fresh tile
// for a locate; none for a hidden tile). The one list of this mapping for all door board tests.
struct DoorTypeRow_t
{
    const char* szName;
    int eType;
    int iTileState;
    const char* szPicture;
};

inline const QVector<DoorTypeRow_t>& DoorTypeRows()
{
    static const QVector<DoorTypeRow_t> s_vecRows{
        {"open, stopped", 1, 0, "door_open.png"},
        {"open", 2, 1, "door_monitor_open.png"},
        {"close", 4, 3, "door_monitor.png"},
        {"close, stopped", 5, 2, "door_online.png"},
        {"offline, stopped", 6, 6, "door_offline.png"},
        {"offline", 7, 5, "door_monitor_offline.png"},
        {"locate keeps the state", 11, -1, "door_monitor.png"},
        {"disabled", 12, 7, ""},
        {"alarm", 13, 8, "door_alarm.png"},
        {"never sent 3", 3, 1, "door_monitor_open.png"},
        {"never sent 8", 8, 1, "door_monitor_open.png"},
        {"never sent 9", 9, 1, "door_monitor_open.png"},
        {"unknown 0", 0, 1, "door_monitor_open.png"},
        {"unknown -5", -5, 1, "door_monitor_open.png"},
        {"unknown 77", 77, 1, "door_monitor_open.png"},
        {"unknown 1000", 1000, 1, "door_monitor_open.png"},
    };
    return s_vecRows;
}

// One access device of an inline site: doors 1..nDoors named "<prefix> <n>".
inline QJsonObject AcsDevice(int iID, int nDoors, bool bOnline = true,
                             const QString& strPrefix = QStringLiteral("Door"))
{
    QJsonArray arrDoors;
    for (int i = 1; i <= nDoors; ++i)
        arrDoors.append(
            QJsonObject{{"no", i}, {"name", QStringLiteral("%1 %2").arg(strPrefix).arg(i)}});
    return QJsonObject{{"id", iID},
                       {"name", QStringLiteral("Controller %1").arg(iID)},
                       {"type", 12},
                       {"online", bOnline},
                       {"doors", arrDoors}};
}

inline QByteArray SiteJson(const QJsonArray& arrDevices)
{
    return QJsonDocument(QJsonObject{{"devices", arrDevices}}).toJson(QJsonDocument::Compact);
}

// A site whose services the host table holds while the fixture lives.
class BoardSite
{
public:
    explicit BoardSite(const QByteArray& json) : m_fixture(json)
    {
        m_fixture.Site()->SetReplyDelayMs(1);
        FillHostManagerTable(&m_fixture.Managers(), g_HostManagerTable);
    }
    ~BoardSite() { FillHostManagerTable(nullptr, g_HostManagerTable); }

    Sim::SimSite* Site() const { return m_fixture.Site(); }
    Sim::SimDeviceManager* Devices() const { return m_fixture.DeviceManager(); }
    Sim::SimTreeModelExpand* Tree() const { return m_fixture.Site()->TreeModelExpand(); }
    // Fills the table again, after a service was marked missing.
    void Refill() { FillHostManagerTable(&m_fixture.Managers(), g_HostManagerTable); }

private:
    SiteFixture m_fixture;
};

// The console's tile widget in a shown window, with its one board.
class BoardHost
{
public:
    // fnFirst runs right after the board is built, before any event is handled.
    explicit BoardHost(int iWidth = 1000, int iHeight = 600,
                       const std::function<void(EntranceGuardWidget*)>& fnFirst = {})
    {
        m_pWindow.reset(new QWidget);
        m_pWindow->resize(2000, 1200);
        m_pWidget = new EntranceGuardWidget(m_pWindow.get());
        m_pWidget->AddGraphics(GraphicsGeometry_t{QRectF(0, 0, 1, 1), true}, QStringLiteral("1"),
                               QVariant());
        m_pWidget->resize(iWidth, iHeight);
        if (fnFirst)
            fnFirst(m_pWidget);
        m_pWindow->show();
        if (!QTest::qWaitForWindowExposed(m_pWindow.get()))
            qFatal("board window not exposed");
        Board()->FlushLayout();
    }

    EntranceGuardWidget* Widget() const { return m_pWidget; }
    ACSGraphicsView* View() const { return m_pWidget->GetGraphicsView(); }
    QGraphicsScene* Scene() const { return View()->scene(); }
    EntranceGuardGraphics* Board() const { return View()->CurrentGraphics(); }
    const QList<EntranceGuard*>& Tiles() const { return Board()->GetEntranceGuards(); }
    EntranceGuard* Tile(int64_t iDevice, int iNo) const
    {
        return Board()->FindEntranceGuard(iDevice, iNo);
    }

    void Show(const QVector<int64_t>& vecIDs, bool bDevice = true)
    {
        m_pWidget->ShowDoors(vecIDs, bDevice);
        Board()->FlushLayout();
    }
    void SetState(int64_t iDevice, int iNo, DoorType_e eType, bool bScroll = false)
    {
        m_pWidget->SetDoorState(iNo, iDevice, bScroll, eType);
        Board()->FlushLayout();
    }
    // Deletes the window and everything in it now.
    void Destroy()
    {
        m_pWindow.reset();
        m_pWidget = nullptr;
    }

private:
    std::unique_ptr<QWidget> m_pWindow;
    EntranceGuardWidget* m_pWidget = nullptr;
};

// Sends a scene mouse event as a view would, at a scene position.
inline void SendSceneMouse(QGraphicsScene* pScene, QEvent::Type eType, const QPointF& ptScene,
                           Qt::MouseButtons buttons = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(eType);
    event.setScenePos(ptScene);
    event.setScreenPos(ptScene.toPoint());
    event.setButtonDownScenePos(Qt::LeftButton, ptScene);
    event.setButtonDownScreenPos(Qt::LeftButton, ptScene.toPoint());
    event.setLastScenePos(ptScene);
    event.setLastScreenPos(ptScene.toPoint());
    event.setButton(Qt::LeftButton);
    event.setButtons(eType == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : buttons);
    event.setAccepted(false);
    QApplication::sendEvent(pScene, &event);
}

inline void ClickScene(QGraphicsScene* pScene, const QPointF& ptPress,
                       const QPointF& ptRelease = QPointF(-1e9, -1e9))
{
    SendSceneMouse(pScene, QEvent::GraphicsSceneMousePress, ptPress);
    SendSceneMouse(pScene, QEvent::GraphicsSceneMouseRelease,
                   ptRelease.x() < -1e8 ? ptPress : ptRelease);
}

// A Skin/ tree of solid-colour pictures in a temporary folder made the working folder, so
// tests tell pictures apart by the colour painted.
class SkinFolder
{
public:
    SkinFolder() : m_strOldDir(QDir::currentPath())
    {
        const char* aStates[] = {"door_open.png",    "door_monitor_open.png",    "door_online.png",
                                 "door_monitor.png", "door_monitor_offline.png", "door_offline.png",
                                 "door_alarm.png",   "dooropen-alarm.png"};
        int iHue = 0;
        for (const char* szName : aStates) {
            Write(QStringLiteral("Skin/theme1/ACS/") + szName, QSize(90, 90),
                  QColor::fromHsv(iHue * 40, 255, 230));
            ++iHue;
        }
        int iButton = 0;
        for (const char* szSkin : {"theme1", "themeWhite"}) {
            for (const char* szName : {"door_open_n.png", "door_open_h.png", "door_close_n.png",
                                       "door_close_h.png", "door_live_n.png"}) {
                Write(QStringLiteral("Skin/%1/Pelmora/%2").arg(szSkin, szName), QSize(20, 20),
                      QColor::fromRgb(10 + 20 * iButton, 5 * iButton, 250));
                ++iButton;
            }
        }
        QImage imgSprite(140, 24, QImage::Format_ARGB32);
        imgSprite.fill(QColor(1, 2, 3));
        QPainter painter(&imgSprite);
        painter.fillRect(70, 0, 70, 24, QColor(4, 5, 6));
        painter.end();
        Save(QStringLiteral("Skin/theme1/common/button_imp.png"), imgSprite);
        QDir::setCurrent(m_dir.path());
    }
    ~SkinFolder() { QDir::setCurrent(m_strOldDir); }

    // The colour of a picture under "./Skin/theme1/ACS/".
    QColor StateColour(const QString& strName) const
    {
        return m_mapColours.value(QStringLiteral("Skin/theme1/ACS/") + strName);
    }
    QColor Colour(const QString& strPath) const { return m_mapColours.value(strPath); }

private:
    void Write(const QString& strPath, const QSize& size, const QColor& clr)
    {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(clr);
        Save(strPath, img);
        m_mapColours.insert(strPath, QColor(clr.rgb()));
    }
    void Save(const QString& strPath, const QImage& img)
    {
        const QString strFull = m_dir.filePath(strPath);
        QDir().mkpath(QFileInfo(strFull).path());
        img.save(strFull);
    }

    QTemporaryDir m_dir;
    QString m_strOldDir;
    QMap<QString, QColor> m_mapColours;
};

// The tile's own painting (no child items) into an image of its size.
inline QImage PaintTile(EntranceGuard* pGuard, bool bMouseOver = false)
{
    QImage img(180, 100, QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    QPainter painter(&img);
    QStyleOptionGraphicsItem option;
    option.rect = QRect(0, 0, 180, 100);
    option.state = QStyle::State_Enabled;
    if (bMouseOver)
        option.state |= QStyle::State_MouseOver;
    pGuard->paint(&painter, &option, nullptr);
    painter.end();
    return img;
}

// What the scene shows of a scene rectangle.
inline QImage RenderScene(QGraphicsScene* pScene, const QRectF& rcScene,
                          const QColor& clrBackground = Qt::white)
{
    QImage img(rcScene.size().toSize(), QImage::Format_ARGB32);
    img.fill(clrBackground);
    QPainter painter(&img);
    pScene->render(&painter, QRectF(QPointF(0, 0), rcScene.size()), rcScene);
    painter.end();
    return img;
}

} // namespace DoorBoardTest
