#pragma once

#include <QGraphicsScene>

// The scene of the tile board; its background is the default one.
class ACSGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ACSGraphicsScene(QObject* parent = nullptr);

protected:
    void drawBackground(QPainter* pPainter, const QRectF& rcExposed) override;
};
