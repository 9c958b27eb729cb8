#pragma once

#include "DoorBoardTypes.h"

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QGraphicsWidget>
#include <QObject>
#include <QPixmap>
#include <QRgb>
#include <QSharedPointer>
#include <QStringList>
#include <cstdint>
#include <memory>

struct DoorNameLayout_t;

// The pictures of a tile, loaded by file name from the current skin. The board loads one set
// per batch of tiles it builds and shares it among them, so that a paint or a hover move opens
// no file.
struct TilePictures_t
{
    QPixmap pixOpen;
    QPixmap pixOpenHover;
    QPixmap pixClose;
    QPixmap pixCloseHover;
    QPixmap pixLive;
    QPixmap pixCancel;      // normal frame of the cancel sprite
    QPixmap pixCancelHover; // hovered frame
    QPixmap aState[PICTURE_COUNT];

    static QSharedPointer<const TilePictures_t> Load();
};

// A picture button inside a tile. It never takes a press, so clicks on it reach the tile, which
// tells the buttons apart by their boxes.
class EntranceGuardButton : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    EntranceGuardButton(const QPixmap& pixNormal, const QString& strText, QGraphicsItem* pParent);

    QString GetText() const { return m_strText; }

    void paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption,
               QWidget* pWidget) override;

signals:
    void SignalClicked();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* pEvent) override;

private:
    QString m_strText;
};

// One door on the tile board: state picture, name and open and close buttons.
class EntranceGuard : public QGraphicsWidget
{
    Q_OBJECT

public:
    static constexpr int BUTTON_BOX = 20;
    static constexpr int CANCEL_WIDTH = 70;
    static constexpr int CANCEL_HEIGHT = 24;
    // The name's area: its top left corner and width; the text inside keeps a margin of 4.
    static constexpr int NAME_X = 90;
    static constexpr int NAME_Y = 10;
    static constexpr int NAME_WIDTH = 90;
    static constexpr int NAME_MARGIN = 4;
    static constexpr int NAME_LINES = 2;

    // Without pictures the tile loads its own. The board gives the item the tile goes under.
    explicit EntranceGuard(QGraphicsItem* pParent = nullptr,
                           QSharedPointer<const TilePictures_t> pPictures = {});
    ~EntranceGuard() override;

    void SetNo(int iNo) { m_iNo = iNo; }
    void SetUniqueID(int64_t iUniqueID) { m_iUniqueID = iUniqueID; }
    void SetOnline(bool bOnline);
    void SetState(DoorTileState_e eState);
    void SetHighlight(bool bHighlight);
    void SetDoorName(const QString& strName);
    // Marks a press; the next hover move shows the open button's normal picture once.
    void SetPressed(bool bPressed);
    // Position in the list of whoever holds the tile (-1: none), so that finding it there
    // needs no search.
    void SetListIndex(int iIndex) { m_iListIndex = iIndex; }

    int GetNo() const { return m_iNo; }
    int64_t GetUniqueID() const { return m_iUniqueID; }
    int GetState() const { return m_iState; }
    bool IsOnline() const { return m_bOnline; }
    bool IsHighlight() const { return m_bHighlight; }
    QString GetDoorName() const { return m_strName; }
    // The name's text before it is fitted into two lines.
    QString GetShownName() const { return m_strShown; }
    // The lines the tile draws for the name, at most two; the last ends in an ellipsis when the
    // text did not fit.
    QStringList GetNameLines() const;
    // Where the name is drawn and hovered, in tile coordinates: as wide as the name's area and
    // as tall as its lines with their margins.
    QRectF GetNameRect() const;
    QColor GetNameColour() const { return QColor(m_rgbName); }
    bool IsNameElided() const { return m_bNameElided; }
    // Whether the tile shows less than the whole name, by the 18-character rule or because two
    // lines do not hold it; hovering the name then shows it whole.
    bool IsNameShortened() const;
    bool WasOpen() const { return m_bWasOpen; }
    bool IsPressed() const { return m_bPressed; }
    // A press mark the next hover move has not shown yet.
    bool IsPressChanged() const { return m_bPressChanged; }
    int GetListIndex() const { return m_iListIndex; }
    EntranceGuardButton* GetOpenButton() const { return m_pOpenBtn; }
    EntranceGuardButton* GetCloseButton() const { return m_pCloseBtn; }
    EntranceGuardButton* GetLiveButton() const { return m_pLiveBtn; }
    EntranceGuardButton* GetCancelButton() const { return m_pCancelBtn; }

    void paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption,
               QWidget* pWidget) override;

signals:
    void SignalOpenBtnClicked();
    void SignalCloseBtnClicked();
    void SignalLiveBtnClicked();
    void SignalCancelBtnClicked();
    void SignalACSClicked();
    void SignalACSDouBleClicked();

public slots:
    void OnOpenBtnClicked();
    void OnCloseBtnClicked();
    void OnLiveBtnClicked();
    void OnCancelBtnClicked();

protected:
    bool sceneEventFilter(QGraphicsItem* pWatched, QEvent* pEvent) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* pEvent) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* pEvent) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* pEvent) override;
    QVariant itemChange(GraphicsItemChange eChange, const QVariant& value) override;

private:
    static bool InBox(const QPointF& pt, const QPointF& ptBox, int iWidth, int iHeight);
    // Marks the tile for repaint only when some view shows it; a tile scrolled in later paints
    // its state as it is then.
    void RequestPaint();
    const DoorNameLayout_t& NameLayout() const;
    void PaintName(QPainter* pPainter) const;

    int m_iNo = -1;
    int64_t m_iUniqueID = -1;
    QString m_strName;
    bool m_bNameElided = false;
    bool m_bOnline = true;
    int m_iState = TILE_MONITOR;
    bool m_bHighlight = false;
    bool m_bWasOpen = false;
    bool m_bPressed = false;
    bool m_bPressChanged = false;
    EntranceGuardButton* m_pOpenBtn = nullptr;
    EntranceGuardButton* m_pCloseBtn = nullptr;
    EntranceGuardButton* m_pLiveBtn = nullptr;
    EntranceGuardButton* m_pCancelBtn = nullptr;
    QSharedPointer<const TilePictures_t> m_pPictures;
    // The name is drawn by the tile: a text item per tile costs more than the rest of the tile.
    QString m_strShown;
    QRgb m_rgbName = 0;
    bool m_bNameHovered = false;
    // Laid out at the first paint after the name changes.
    mutable std::unique_ptr<DoorNameLayout_t> m_pNameLayout;
    int m_iListIndex = -1;
};
