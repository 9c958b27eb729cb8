#pragma once

// Reading a grab as an operator does: where text was drawn and how it stands out. Thresholds are
// wide, so that anti-aliasing and the CPU's rounding never decide a result.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTransform>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>

// The bounds of the pixels in rcArea that differ from clrBackground by more than iThreshold in
// some channel; empty when none.
inline QRect InkBounds(const QImage& image, const QRect& rcArea, const QColor& clrBackground,
                       int iThreshold = 64)
{
    QRect rcInk;
    const QRect rc = rcArea & image.rect();
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            const QColor clr = image.pixelColor(x, y);
            const int iDiff = std::max({std::abs(clr.red() - clrBackground.red()),
                                        std::abs(clr.green() - clrBackground.green()),
                                        std::abs(clr.blue() - clrBackground.blue())});
            if (iDiff > iThreshold)
                rcInk |= QRect(x, y, 1, 1);
        }
    }
    return rcInk;
}

// The colour most pixels of rcArea have.
inline QColor DominantColour(const QImage& image, const QRect& rcArea)
{
    QHash<QRgb, int> hashCounts;
    const QRect rc = rcArea & image.rect();
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x)
            ++hashCounts[image.pixel(x, y) | 0xff000000u];
    }
    QRgb rgbBest = 0;
    int iBest = -1;
    for (auto it = hashCounts.cbegin(); it != hashCounts.cend(); ++it) {
        if (it.value() > iBest) {
            iBest = it.value();
            rgbBest = it.key();
        }
    }
    return QColor(rgbBest);
}

// The texts a widget draws, each with where it starts, recorded from its own paint path: what
// the operator reads, whatever the style did to it.
struct DrawnText_t
{
    QPointF ptStart;
    QString strText;
};

class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(const QSize& size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QVector<DrawnText_t>& Texts() const { return m_engine.m_vecTexts; }

protected:
    int metric(PaintDeviceMetric eMetric) const override
    {
        switch (eMetric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& pt, const QTextItem& item) override
        {
            m_vecTexts.append({m_transform.map(pt), item.text()});
        }
        Type type() const override { return QPaintEngine::User; }

        QTransform m_transform;
        QVector<DrawnText_t> m_vecTexts;
    };
    QSize m_size;
    mutable Engine m_engine;
};

// What pWidget draws, in its own coordinates.
inline QVector<DrawnText_t> DrawnTexts(QWidget* pWidget)
{
    TextRecordingDevice device(pWidget->size());
    pWidget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.Texts();
}
