#include "SysCommon/WaitingWidget.h"

#include <QPainter>

WaitingWidget::WaitingWidget(QWidget* parent) : QWidget(parent)
{
    // Twelve steps of 100 ms make one turn of the spinner in 1.2 seconds.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_iStep = (m_iStep + 1) % 12;
        update();
    });
}

void WaitingWidget::Start()
{
    // Covers the parent at its present size; raise() then puts the spinner above its siblings.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    m_timer.start();
}

void WaitingWidget::Stop()
{
    m_timer.stop();
    hide();
}

void WaitingWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect().center());
    for (int i = 0; i < 12; ++i) {
        QColor color(200, 200, 200);
        // The bar at m_iStep is opaque and each following one loses 18: 255, 237, down to 57.
        // Adding 12 keeps the remainder from going negative: bar 0 at step 11 gives 1, not -11.
        color.setAlpha(255 - ((i - m_iStep + 12) % 12) * 18);
        painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(0, -10, 0, -18);
        painter.rotate(30);
    }
}
