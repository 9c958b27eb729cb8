/*
 * Implements a button painted from five state pictures and a table view that reports clicks on
 * cells carrying pictures. The button's load calls store the pictures and request a repaint, while
 * enter and leave events keep the hover flag that paintEvent reads. The table view goes by the
 * data of the clicked cell, not by where in the cell the click fell.
 */
#include "LumGUI/LumTableView.h"
#include "LumGUI/PixmapButtonEx.h"

#include <QMouseEvent>
#include <QPainter>

PixmapButtonEx::PixmapButtonEx(QWidget* parent) : QPushButton(parent) {}

void PixmapButtonEx::load(const QPixmap& pixNormal, const QPixmap& pixHover,
                          const QPixmap& pixPressed, const QPixmap& pixDisabled,
                          const QPixmap& pixChecked)
{
    m_pix[0] = pixNormal;
    m_pix[1] = pixHover;
    m_pix[2] = pixPressed;
    m_pix[3] = pixDisabled;
    m_pix[4] = pixChecked;
    update();
}

void PixmapButtonEx::load(const QString& strNormal, const QString& strHover,
                          const QString& strPressed, const QString& strDisabled,
                          const QString& strChecked)
{
    const auto fnLoad = [](const QString& strPath) {
        // An empty path gives a null picture without trying a file; paintEvent then falls back to
        // the normal one.
        return strPath.isEmpty() ? QPixmap() : QPixmap(strPath);
    };
    load(fnLoad(strNormal), fnLoad(strHover), fnLoad(strPressed), fnLoad(strDisabled),
         fnLoad(strChecked));
}

QPixmap PixmapButtonEx::Picture(int iState) const
{
    return iState >= 0 && iState < 5 ? m_pix[iState] : QPixmap();
}

void PixmapButtonEx::paintEvent(QPaintEvent* pEvent)
{
    // The order of the tests is the precedence: disabled, pressed, checked, hover. A checked
    // button without a checked picture goes on to the hover test, so it can still react to the
    // mouse.
    int iState = 0;
    if (!isEnabled())
        iState = 3;
    else if (isDown())
        iState = 2;
    else if (isChecked() && !m_pix[4].isNull())
        iState = 4;
    else if (m_bHover)
        iState = 1;
    // A state without a picture uses the normal one. If that is missing too, the standard button
    // is drawn.
    const QPixmap& pix = m_pix[iState].isNull() ? m_pix[0] : m_pix[iState];
    if (pix.isNull()) {
        QPushButton::paintEvent(pEvent);
        return;
    }
    QPainter painter(this);
    // Stretches the picture to the whole button whatever its proportions; the button's text and
    // icon are not drawn.
    painter.drawPixmap(rect(), pix);
}

void PixmapButtonEx::enterEvent(QEvent* pEvent)
{
    m_bHover = true;
    update();
    QPushButton::enterEvent(pEvent);
}

void PixmapButtonEx::leaveEvent(QEvent* pEvent)
{
    m_bHover = false;
    update();
    QPushButton::leaveEvent(pEvent);
}

namespace LumGUI {

LumTableView::LumTableView(QWidget* parent) : QTableView(parent) {}

void LumTableView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // Looked up before the base handler runs, because slots it triggers may scroll the table under
    // the cursor.
    const QModelIndex index = indexAt(pEvent->pos());
    QTableView::mouseReleaseEvent(pEvent);
    if (!index.isValid() || pEvent->button() != Qt::LeftButton)
        return;
    // The lowest role with data wins and one click gives one signal: a cell with data under
    // PixmapRole2 and PixmapRole3 reports PixmapRole2. The loop relies on the roles being
    // consecutive.
    for (int iRole = struTreeViewData::PixmapRole1; iRole <= struTreeViewData::PixmapRole3;
         ++iRole) {
        if (index.data(iRole).isValid()) {
            emit SignalPixmapClicked(index, static_cast<struTreeViewData::LumItemDataRole>(iRole));
            return;
        }
    }
}

} // namespace LumGUI
