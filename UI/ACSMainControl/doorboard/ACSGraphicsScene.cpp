#include "ACSGraphicsScene.h"

ACSGraphicsScene::ACSGraphicsScene(QObject* parent) : QGraphicsScene(parent)
{
    // Every tile is a child of the one board, so a spatial index can only ever answer "the
    // board" and then the scene walks its children anyway; keeping the index up to date as
    // thousands of tiles come, move and go costs far more than it saves.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

void ACSGraphicsScene::drawBackground(QPainter* pPainter, const QRectF& rcExposed)
{
    QGraphicsScene::drawBackground(pPainter, rcExposed);
}
