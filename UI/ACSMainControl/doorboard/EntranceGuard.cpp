#include "EntranceGuard.h"

#include "BoardLayout.h"
#include "LumGUI/LumGUI.h"

#include <QFont>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>

namespace {

const QPointF k_ptOpenBtn(90, 65);
const QPointF k_ptCloseBtn(120, 65);
const QPointF k_ptLiveBtn(150, 65);
const QPointF k_ptCancelBtn(95, 80);

QString ButtonPicture(const char* szName)
{
    return QStringLiteral("./Skin/%1/Pelmora/%2")
        .arg(LumGUI::GetSkinVersion(), QLatin1String(szName));
}

QString StatePicture(const QString& strName)
{
    return QStringLiteral("./Skin/theme1/ACS/") + strName;
}

} // namespace

TilePictures_t TilePictures_t::Load()
{
    TilePictures_t stuPictures;
    stuPictures.pixOpen = QPixmap(ButtonPicture("door_open_n.png"));
    stuPictures.pixClose = QPixmap(ButtonPicture("door_close_n.png"));
    stuPictures.pixLive = QPixmap(ButtonPicture("door_live_n.png"));
    const QPixmap pixSprite(QStringLiteral("./Skin/theme1/common/button_imp.png"));
    if (!pixSprite.isNull()) {
        stuPictures.pixCancel =
            pixSprite.copy(0, 0, EntranceGuard::CANCEL_WIDTH, EntranceGuard::CANCEL_HEIGHT);
        stuPictures.pixCancelHover =
            pixSprite.copy(EntranceGuard::CANCEL_WIDTH, 0, EntranceGuard::CANCEL_WIDTH,
                           EntranceGuard::CANCEL_HEIGHT);
    }
    return stuPictures;
}

// The tile's name. Its hover-enter events go to the tile the way a scene event filter would
// see them; a real scene event filter per tile makes every item removal walk all filters of the
// scene.
class DoorNameItem : public QGraphicsTextItem
{
public:
    explicit DoorNameItem(EntranceGuard* pGuard) : QGraphicsTextItem(pGuard), m_pGuard(pGuard) {}

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* pEvent) override
    {
        if (!m_pGuard->sceneEventFilter(this, pEvent))
            QGraphicsTextItem::hoverEnterEvent(pEvent);
    }

private:
    EntranceGuard* m_pGuard;
};

EntranceGuardButton::EntranceGuardButton(const QPixmap& pixNormal, const QString& strText,
                                         QGraphicsItem* pParent)
    : QObject(nullptr), QGraphicsPixmapItem(pixNormal, pParent), m_strText(strText)
{
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setAcceptHoverEvents(false);
}

void EntranceGuardButton::paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption,
                                QWidget* pWidget)
{
    QGraphicsPixmapItem::paint(pPainter, pOption, pWidget);
    if (m_strText.isEmpty())
        return;
    pPainter->setPen(QColor(238, 238, 238));
    const QFontMetrics metrics(pPainter->font());
    const QString strShown = metrics.elidedText(m_strText, Qt::ElideRight,
                                                int(boundingRect().width()), Qt::TextShowMnemonic);
    pPainter->drawText(QPointF(2, 15), strShown);
}

void EntranceGuardButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* pEvent)
{
    QGraphicsPixmapItem::mouseReleaseEvent(pEvent);
    emit SignalClicked();
}

EntranceGuard::EntranceGuard(QGraphicsItem* pParent, const TilePictures_t* pPictures)
    : QGraphicsWidget(nullptr)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Nothing of the tile, a long name included, shows outside it; the scene also skips the
    // children of tiles outside the view.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    // Tiles are never translucent; without this every repaint request asks all children.
    setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren, true);
    setAcceptHoverEvents(true);
    // Shown once the board places it: an unplaced tile would sit on the board's origin.
    setVisible(false);

    const TilePictures_t stuOwn = pPictures ? TilePictures_t() : TilePictures_t::Load();
    const TilePictures_t& stuPictures = pPictures ? *pPictures : stuOwn;
    m_pixCancel = stuPictures.pixCancel;
    m_pixCancelHover = stuPictures.pixCancelHover;

    m_pOpenBtn = new EntranceGuardButton(stuPictures.pixOpen, QString(), this);
    m_pCloseBtn = new EntranceGuardButton(stuPictures.pixClose, QString(), this);
    m_pLiveBtn = new EntranceGuardButton(stuPictures.pixLive, QString(), this);
    m_pCancelBtn = new EntranceGuardButton(m_pixCancel, tr("Cancel"), this);
    connect(m_pOpenBtn, &EntranceGuardButton::SignalClicked, this,
            &EntranceGuard::OnOpenBtnClicked);
    connect(m_pCloseBtn, &EntranceGuardButton::SignalClicked, this,
            &EntranceGuard::OnCloseBtnClicked);
    connect(m_pLiveBtn, &EntranceGuardButton::SignalClicked, this,
            &EntranceGuard::OnLiveBtnClicked);
    connect(m_pCancelBtn, &EntranceGuardButton::SignalClicked, this,
            &EntranceGuard::OnCancelBtnClicked);
    // The buttons keep these places for the tile's whole life; the hit boxes rely on them
    // whether or not the tile has been painted yet.
    m_pOpenBtn->setPos(k_ptOpenBtn);
    m_pCloseBtn->setPos(k_ptCloseBtn);
    m_pLiveBtn->setPos(k_ptLiveBtn);
    m_pLiveBtn->setVisible(false);
    m_pCancelBtn->setPos(k_ptCancelBtn);
    m_pCancelBtn->setVisible(false);

    m_pNameItem = new DoorNameItem(this);
    m_pNameItem->setDefaultTextColor(IsLightSkin(LumGUI::GetSkinVersion()) ? QColor(0x232629)
                                                                           : QColor(238, 238, 238));
    QFont font = this->font();
    font.setPointSize(10);
    m_pNameItem->setFont(font);
    m_pNameItem->setPos(90, 10);
    m_pNameItem->setTextWidth(90);
    // Long words wrap too, so the name never leaves the tile.
    QTextOption option = m_pNameItem->document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_pNameItem->document()->setDefaultTextOption(option);

    // Parented last: the children built above join the scene with the tile, not one by one.
    if (pParent)
        setParentItem(pParent);
}

EntranceGuard::~EntranceGuard()
{
    delete m_pNameItem;
    m_pNameItem = nullptr;
}

void EntranceGuard::SetOnline(bool bOnline)
{
    m_bOnline = bOnline;
    update();
}

void EntranceGuard::SetState(DoorTileState_e eState)
{
    m_iState = eState;
    // The alarm picture depends on the states applied, whether or not a paint came between.
    if (eState == TILE_MONITOR_OPEN)
        m_bWasOpen = true;
    else if (eState == TILE_MONITOR)
        m_bWasOpen = false;
    // Nothing of a hidden door is drawn or clickable; the board shows the tile again when it
    // places it.
    if (eState == TILE_HIDDEN)
        setVisible(false);
    update();
}

void EntranceGuard::SetHighlight(bool bHighlight)
{
    m_bHighlight = bHighlight;
    update();
}

void EntranceGuard::SetDoorName(const QString& strName)
{
    m_strName = strName;
    m_pNameItem->setPlainText(ShortenDoorName(strName, &m_bNameElided));
}

void EntranceGuard::SetPressed(bool bPressed)
{
    m_bPressed = bPressed;
    m_bPressChanged = true;
}

QString EntranceGuard::GetShownName() const
{
    return m_pNameItem->toPlainText();
}

void EntranceGuard::paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption, QWidget*)
{
    const bool bLight = IsLightSkin(LumGUI::GetSkinVersion());
    const bool bLit = (pOption && (pOption->state & QStyle::State_MouseOver)) || m_bHighlight;
    QColor clrFrame;
    if (bLight)
        clrFrame = bLit ? QColor(0x3598DB) : QColor(0xC5C5C5);
    else
        clrFrame = bLit ? QColor(0x4E79A5) : QColor(0x181A1C);

    const QRect rcTile(0, 0, BoardLayout::TILE_WIDTH, BoardLayout::TILE_HEIGHT);
    pPainter->fillRect(rcTile, bLight ? QColor(0xFFFFFF) : QColor(42, 46, 51));
    QPen pen(clrFrame, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pPainter->setPen(pen);
    pPainter->setBrush(Qt::NoBrush);
    // The outline's last pixel column and row stay inside the tile, so neighbours never share a
    // pixel.
    pPainter->drawRect(rcTile.adjusted(0, 0, -1, -1));

    const QString strPicture = TilePictureName(m_iState, m_bOnline, m_bWasOpen);
    if (!strPicture.isEmpty()) {
        const QPixmap pix(StatePicture(strPicture));
        if (!pix.isNull())
            pPainter->drawPixmap(QRect(0, 5, 90, 90), pix);
    }
}

void EntranceGuard::OnOpenBtnClicked()
{
    emit SignalOpenBtnClicked();
}

void EntranceGuard::OnCloseBtnClicked()
{
    emit SignalCloseBtnClicked();
}

void EntranceGuard::OnLiveBtnClicked()
{
    emit SignalLiveBtnClicked();
}

void EntranceGuard::OnCancelBtnClicked()
{
    emit SignalCancelBtnClicked();
}

bool EntranceGuard::sceneEventFilter(QGraphicsItem* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pNameItem && pEvent->type() == QEvent::GraphicsSceneHoverEnter &&
        m_bNameElided) {
        const auto* pHover = static_cast<QGraphicsSceneHoverEvent*>(pEvent);
        // Rich text with the name escaped: the tool tip shows the name exactly as it is.
        QToolTip::showText(
            pHover->screenPos(),
            QStringLiteral("<p style='white-space:pre'>%1</p>").arg(m_strName.toHtmlEscaped()));
    }
    return false;
}

bool EntranceGuard::InBox(const QPointF& pt, const QPointF& ptBox, int iWidth, int iHeight)
{
    return pt.x() >= ptBox.x() && pt.x() <= ptBox.x() + iWidth && pt.y() >= ptBox.y() &&
           pt.y() <= ptBox.y() + iHeight;
}

void EntranceGuard::hoverMoveEvent(QGraphicsSceneHoverEvent* pEvent)
{
    const QPointF pt = pEvent->pos();
    if (InBox(pt, m_pOpenBtn->pos(), BUTTON_BOX, BUTTON_BOX)) {
        m_pOpenBtn->setPixmap(QPixmap(ButtonPicture("door_open_h.png")));
        QToolTip::showText(pEvent->lastScreenPos(), tr("Open Door"), nullptr, QRect(), 1000);
    } else {
        m_pOpenBtn->setPixmap(QPixmap(ButtonPicture("door_open_n.png")));
    }
    if (InBox(pt, m_pCloseBtn->pos(), BUTTON_BOX, BUTTON_BOX)) {
        m_pCloseBtn->setPixmap(QPixmap(ButtonPicture("door_close_h.png")));
        QToolTip::showText(pEvent->lastScreenPos(), tr("Close Door"), nullptr, QRect(), 1000);
    } else {
        m_pCloseBtn->setPixmap(QPixmap(ButtonPicture("door_close_n.png")));
    }
    m_pCancelBtn->setPixmap(InBox(pt, m_pCancelBtn->pos(), CANCEL_WIDTH, CANCEL_HEIGHT)
                                ? m_pixCancelHover
                                : m_pixCancel);
    if (m_bPressChanged) {
        m_bPressChanged = false;
        m_pOpenBtn->setPixmap(QPixmap(ButtonPicture("door_open_n.png")));
    }
    update();
}

void EntranceGuard::hoverLeaveEvent(QGraphicsSceneHoverEvent* pEvent)
{
    QGraphicsWidget::hoverLeaveEvent(pEvent);
    m_pOpenBtn->setPixmap(QPixmap(ButtonPicture("door_open_n.png")));
    m_pCloseBtn->setPixmap(QPixmap(ButtonPicture("door_close_n.png")));
    m_pLiveBtn->setPixmap(QPixmap(ButtonPicture("door_live_n.png")));
    m_pCancelBtn->setPixmap(m_pixCancel);
    update();
}

void EntranceGuard::mouseReleaseEvent(QGraphicsSceneMouseEvent* pEvent)
{
    QGraphicsWidget::mouseReleaseEvent(pEvent);
    if (!scene() || scene()->views().isEmpty())
        return;
    if (!m_bOnline)
        return;
    // The tile holds the mouse, so a release outside it still lands here and matches no box.
    const QPointF pt = pEvent->pos();
    if (InBox(pt, m_pOpenBtn->pos(), BUTTON_BOX, BUTTON_BOX))
        emit SignalOpenBtnClicked();
    else if (InBox(pt, m_pCloseBtn->pos(), BUTTON_BOX, BUTTON_BOX))
        emit SignalCloseBtnClicked();
    else if (InBox(pt, m_pLiveBtn->pos(), BUTTON_BOX, BUTTON_BOX))
        emit SignalLiveBtnClicked();
    else if (InBox(pt, m_pCancelBtn->pos(), CANCEL_WIDTH, CANCEL_HEIGHT))
        emit SignalCancelBtnClicked();
    else
        emit SignalACSClicked();
    update();
}

void EntranceGuard::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* pEvent)
{
    pEvent->accept();
    emit SignalACSDouBleClicked();
}

QVariant EntranceGuard::itemChange(GraphicsItemChange eChange, const QVariant& value)
{
    return QGraphicsWidget::itemChange(eChange, value);
}
