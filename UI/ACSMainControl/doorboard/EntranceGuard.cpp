#include "EntranceGuard.h"

#include "BoardLayout.h"
#include "LumGUI/LumGUI.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

const QPointF k_ptOpenBtn(90, 65);
const QPointF k_ptCloseBtn(120, 65);
const QPointF k_ptLiveBtn(150, 65);
const QPointF k_ptCancelBtn(95, 80);
const QRect k_rcStatePicture(0, 5, 90, 90);

QString ButtonPicture(const char* szName)
{
    return QStringLiteral("./Skin/%1/Pelmora/%2")
        .arg(LumGUI::GetSkinVersion(), QLatin1String(szName));
}

QString StatePicture(const QString& strName)
{
    return QStringLiteral("./Skin/theme1/ACS/") + strName;
}

// Shows a picture on a button unless it shows it already: a new pixmap always asks the scene
// for a geometry change.
void ShowPicture(EntranceGuardButton* pButton, const QPixmap& pix)
{
    if (pButton->pixmap().cacheKey() != pix.cacheKey())
        pButton->setPixmap(pix);
}

// A state picture drawn once into the size it is shown at, as painting it scaled would draw
// it, so that a paint copies it without scaling.
QPixmap ScaledStatePicture(const QPixmap& pix)
{
    if (pix.isNull())
        return pix;
    const qreal dRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize size(qRound(k_rcStatePicture.width() * dRatio),
                     qRound(k_rcStatePicture.height() * dRatio));
    if (pix.size() == size && qFuzzyCompare(pix.devicePixelRatio(), dRatio))
        return pix;
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.drawPixmap(QRect(QPoint(0, 0), size), pix);
    painter.end();
    QPixmap pixScaled = QPixmap::fromImage(img);
    pixScaled.setDevicePixelRatio(dRatio);
    return pixScaled;
}

// Whether the shown buttons' pictures, normal and hovered, lie inside the tile.
bool ButtonsFitTile(const TilePictures_t& stuPictures)
{
    const QRectF rcTile(0, 0, BoardLayout::TILE_WIDTH, BoardLayout::TILE_HEIGHT);
    const QPair<QPointF, const QPixmap*> aShown[] = {{k_ptOpenBtn, &stuPictures.pixOpen},
                                                     {k_ptOpenBtn, &stuPictures.pixOpenHover},
                                                     {k_ptCloseBtn, &stuPictures.pixClose},
                                                     {k_ptCloseBtn, &stuPictures.pixCloseHover}};
    for (const auto& shown : aShown) {
        if (!rcTile.contains(QRectF(shown.first, QSizeF(shown.second->size()))))
            return false;
    }
    return true;
}

} // namespace

// The name's lines as the tile draws them, laid out as a text item of width 90 with a margin of
// 4 would lay them out, cut to two lines.
struct DoorNameLayout_t
{
    QStringList listLines;
    QList<QGlyphRun> listRuns;
    // Where the lines are drawn and hovered, and the area drawing is kept in.
    QRectF rcName;
    QRectF rcArea;
    bool bClip = false;
    // More text than two lines hold.
    bool bCut = false;
};

QSharedPointer<const TilePictures_t> TilePictures_t::Load()
{
    QSharedPointer<TilePictures_t> pPictures(new TilePictures_t);
    pPictures->pixOpen = QPixmap(ButtonPicture("door_open_n.png"));
    pPictures->pixOpenHover = QPixmap(ButtonPicture("door_open_h.png"));
    pPictures->pixClose = QPixmap(ButtonPicture("door_close_n.png"));
    pPictures->pixCloseHover = QPixmap(ButtonPicture("door_close_h.png"));
    pPictures->pixLive = QPixmap(ButtonPicture("door_live_n.png"));
    const QPixmap pixSprite(QStringLiteral("./Skin/theme1/common/button_imp.png"));
    if (!pixSprite.isNull()) {
        pPictures->pixCancel =
            pixSprite.copy(0, 0, EntranceGuard::CANCEL_WIDTH, EntranceGuard::CANCEL_HEIGHT);
        pPictures->pixCancelHover =
            pixSprite.copy(EntranceGuard::CANCEL_WIDTH, 0, EntranceGuard::CANCEL_WIDTH,
                           EntranceGuard::CANCEL_HEIGHT);
    }
    for (int i = 0; i < PICTURE_COUNT; ++i)
        pPictures->aState[i] =
            ScaledStatePicture(QPixmap(StatePicture(TilePictureFile(TilePicture_e(i)))));
    return pPictures;
}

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

EntranceGuard::EntranceGuard(QGraphicsItem* pParent, QSharedPointer<const TilePictures_t> pPictures)
    : QGraphicsWidget(nullptr), m_pPictures(pPictures ? pPictures : TilePictures_t::Load())
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // Nothing of the tile shows outside it, and the scene skips the children of tiles outside
    // the view. Button pictures of the skin's size lie inside the tile and need no clipping at
    // every paint; larger ones are clipped.
    if (ButtonsFitTile(*m_pPictures))
        setFlag(QGraphicsItem::ItemContainsChildrenInShape, true);
    else
        setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    // Tiles are never translucent; without this every repaint request asks all children.
    setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren, true);
    setAcceptHoverEvents(true);
    // Shown once the board places it: an unplaced tile would sit on the board's origin.
    setVisible(false);

    const TilePictures_t& stuPictures = *m_pPictures;
    m_pOpenBtn = new EntranceGuardButton(stuPictures.pixOpen, QString(), this);
    m_pCloseBtn = new EntranceGuardButton(stuPictures.pixClose, QString(), this);
    m_pLiveBtn = new EntranceGuardButton(stuPictures.pixLive, QString(), this);
    m_pCancelBtn = new EntranceGuardButton(stuPictures.pixCancel, tr("Cancel"), this);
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

    m_rgbName =
        IsLightSkin(LumGUI::GetSkinVersion()) ? qRgb(0x23, 0x26, 0x29) : qRgb(238, 238, 238);

    // Parented last: the children built above join the scene with the tile, not one by one.
    if (pParent)
        setParentItem(pParent);
}

EntranceGuard::~EntranceGuard() = default;

void EntranceGuard::RequestPaint()
{
    QGraphicsScene* pScene = scene();
    if (!pScene || !isVisible())
        return;
    const QList<QGraphicsView*> listViews = pScene->views();
    // Without a view whoever renders the scene learns of the change as usual.
    if (listViews.isEmpty()) {
        update();
        return;
    }
    const QRectF rcTile = sceneBoundingRect();
    for (QGraphicsView* pView : listViews) {
        if (!pView->isVisible())
            continue;
        // The part of the scene the view shows; a scrolled view only translates.
        const QRectF rcViewport(pView->viewport()->rect());
        const QTransform transform = pView->viewportTransform();
        const QRectF rcSeen = transform.type() <= QTransform::TxTranslate
                                  ? rcViewport.translated(-transform.dx(), -transform.dy())
                                  : transform.inverted().mapRect(rcViewport);
        if (rcSeen.intersects(rcTile)) {
            update();
            return;
        }
    }
}

void EntranceGuard::SetOnline(bool bOnline)
{
    m_bOnline = bOnline;
    RequestPaint();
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
    RequestPaint();
}

void EntranceGuard::SetHighlight(bool bHighlight)
{
    m_bHighlight = bHighlight;
    RequestPaint();
}

void EntranceGuard::SetDoorName(const QString& strName)
{
    m_strName = strName;
    const QString strShown = ShortenDoorName(CleanDoorName(strName), &m_bNameElided);
    if (strShown == m_strShown)
        return;
    m_strShown = strShown;
    m_pNameLayout.reset();
    RequestPaint();
}

void EntranceGuard::SetPressed(bool bPressed)
{
    m_bPressed = bPressed;
    m_bPressChanged = true;
}

const DoorNameLayout_t& EntranceGuard::NameLayout() const
{
    if (m_pNameLayout)
        return *m_pNameLayout;
    m_pNameLayout.reset(new DoorNameLayout_t);
    DoorNameLayout_t& stuLayout = *m_pNameLayout;

    QFont font = this->font();
    font.setPointSize(10);
    const QFontMetricsF metrics(font);
    const qreal dWidth = NAME_WIDTH - 2 * NAME_MARGIN;
    const QPointF ptOrigin(NAME_X + NAME_MARGIN, NAME_Y + NAME_MARGIN);
    // A text item's lines: each the font's line spacing below the one before.
    const qreal dLineStep = metrics.lineSpacing();
    qreal dTextHeight = metrics.height();

    if (!m_strShown.isEmpty()) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(m_strShown, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        int iLines = 0;
        int iNext = 0;
        qreal dY = 0;
        while (iLines < NAME_LINES) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(dWidth);
            line.setPosition(QPointF(0, dY));
            dTextHeight = dY + line.height();
            dY += line.height() + line.leading();
            iNext = line.textStart() + line.textLength();
            ++iLines;
        }
        layout.endLayout();
        const bool bCut = iNext < m_strShown.size();
        stuLayout.bCut = bCut;
        // A name that needs more lines keeps the first line and ends the last in an ellipsis.
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (bCut && i == layout.lineCount() - 1)
                break;
            stuLayout.listLines.append(m_strShown.mid(line.textStart(), line.textLength()));
            stuLayout.listRuns.append(line.glyphRuns());
        }
        if (bCut) {
            const QTextLine lineLast = layout.lineAt(layout.lineCount() - 1);
            const QString strLast = QFontMetrics(font).elidedText(
                m_strShown.mid(lineLast.textStart()), Qt::ElideRight, int(dWidth));
            QTextLayout layoutLast(strLast, font);
            QTextOption optionLast;
            optionLast.setWrapMode(QTextOption::NoWrap);
            layoutLast.setTextOption(optionLast);
            layoutLast.beginLayout();
            QTextLine line = layoutLast.createLine();
            line.setLineWidth(dWidth);
            line.setPosition(lineLast.position());
            layoutLast.endLayout();
            stuLayout.listLines.append(strLast);
            stuLayout.listRuns.append(line.glyphRuns());
        }
    }

    stuLayout.rcName = QRectF(NAME_X, NAME_Y, NAME_WIDTH, std::ceil(dTextHeight) + 2 * NAME_MARGIN);
    // Room for two lines and never down to the buttons, whatever the font holds.
    const qreal dAreaHeight = std::min(NAME_MARGIN + dLineStep + metrics.height() + NAME_MARGIN,
                                       k_ptOpenBtn.y() - 2 - NAME_Y);
    stuLayout.rcArea = QRectF(NAME_X, NAME_Y, NAME_WIDTH, dAreaHeight);
    QRectF rcInk;
    for (const QGlyphRun& run : qAsConst(stuLayout.listRuns))
        rcInk |= run.boundingRect().translated(ptOrigin);
    // Glyph runs measure by advance and line height; stacked marks can reach beyond that.
    const bool bMarks = std::any_of(m_strShown.cbegin(), m_strShown.cend(), [](QChar ch) {
        return ch.category() == QChar::Mark_NonSpacing || ch.category() == QChar::Mark_Enclosing;
    });
    stuLayout.bClip = bMarks || !stuLayout.rcArea.contains(rcInk);
    return stuLayout;
}

bool EntranceGuard::IsNameShortened() const
{
    return m_bNameElided || NameLayout().bCut;
}

QStringList EntranceGuard::GetNameLines() const
{
    return NameLayout().listLines;
}

QRectF EntranceGuard::GetNameRect() const
{
    return NameLayout().rcName;
}

void EntranceGuard::PaintName(QPainter* pPainter) const
{
    if (m_strShown.isEmpty())
        return;
    const DoorNameLayout_t& stuLayout = NameLayout();
    const QPointF ptOrigin(NAME_X + NAME_MARGIN, NAME_Y + NAME_MARGIN);
    if (stuLayout.bClip) {
        pPainter->save();
        pPainter->setClipRect(stuLayout.rcArea, Qt::IntersectClip);
    }
    pPainter->setPen(QColor(m_rgbName));
    for (const QGlyphRun& run : stuLayout.listRuns)
        pPainter->drawGlyphRun(ptOrigin, run);
    if (stuLayout.bClip)
        pPainter->restore();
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

    // A 1-pixel outline inside the tile's 180 x 100, so neighbours never share a pixel: the
    // pixels a square-capped pen draws around (0, 0, 179, 99), filled rather than stroked.
    const QRect rcTile(0, 0, BoardLayout::TILE_WIDTH, BoardLayout::TILE_HEIGHT);
    pPainter->fillRect(rcTile, clrFrame);
    pPainter->fillRect(rcTile.adjusted(1, 1, -1, -1),
                       bLight ? QColor(0xFFFFFF) : QColor(42, 46, 51));

    const TilePicture_e ePicture = TilePictureFor(m_iState, m_bOnline, m_bWasOpen);
    if (ePicture != PICTURE_NONE) {
        const QPixmap& pix = m_pPictures->aState[ePicture];
        if (!pix.isNull())
            pPainter->drawPixmap(k_rcStatePicture, pix);
    }
    PaintName(pPainter);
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
    return QGraphicsWidget::sceneEventFilter(pWatched, pEvent);
}

bool EntranceGuard::InBox(const QPointF& pt, const QPointF& ptBox, int iWidth, int iHeight)
{
    return pt.x() >= ptBox.x() && pt.x() <= ptBox.x() + iWidth && pt.y() >= ptBox.y() &&
           pt.y() <= ptBox.y() + iHeight;
}

void EntranceGuard::hoverMoveEvent(QGraphicsSceneHoverEvent* pEvent)
{
    const QPointF pt = pEvent->pos();
    // The name behaves as an item of its own: entering it shows the full name of a shortened
    // name, and moves over it leave the buttons as they are.
    if (GetNameRect().contains(pt)) {
        if (!m_bNameHovered) {
            m_bNameHovered = true;
            if (IsNameShortened())
                QToolTip::showText(pEvent->screenPos(), DoorNameToolTip(m_strName));
        }
        return;
    }
    m_bNameHovered = false;

    const TilePictures_t& stuPictures = *m_pPictures;
    if (InBox(pt, m_pOpenBtn->pos(), BUTTON_BOX, BUTTON_BOX)) {
        ShowPicture(m_pOpenBtn, stuPictures.pixOpenHover);
        QToolTip::showText(pEvent->lastScreenPos(), tr("Open Door"), nullptr, QRect(), 1000);
    } else {
        ShowPicture(m_pOpenBtn, stuPictures.pixOpen);
    }
    if (InBox(pt, m_pCloseBtn->pos(), BUTTON_BOX, BUTTON_BOX)) {
        ShowPicture(m_pCloseBtn, stuPictures.pixCloseHover);
        QToolTip::showText(pEvent->lastScreenPos(), tr("Close Door"), nullptr, QRect(), 1000);
    } else {
        ShowPicture(m_pCloseBtn, stuPictures.pixClose);
    }
    ShowPicture(m_pCancelBtn, InBox(pt, m_pCancelBtn->pos(), CANCEL_WIDTH, CANCEL_HEIGHT)
                                  ? stuPictures.pixCancelHover
                                  : stuPictures.pixCancel);
    if (m_bPressChanged) {
        m_bPressChanged = false;
        ShowPicture(m_pOpenBtn, stuPictures.pixOpen);
    }
    update();
}

void EntranceGuard::hoverLeaveEvent(QGraphicsSceneHoverEvent* pEvent)
{
    QGraphicsWidget::hoverLeaveEvent(pEvent);
    m_bNameHovered = false;
    const TilePictures_t& stuPictures = *m_pPictures;
    ShowPicture(m_pOpenBtn, stuPictures.pixOpen);
    ShowPicture(m_pCloseBtn, stuPictures.pixClose);
    ShowPicture(m_pLiveBtn, stuPictures.pixLive);
    ShowPicture(m_pCancelBtn, stuPictures.pixCancel);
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
