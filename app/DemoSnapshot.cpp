#include "DemoSnapshot.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace DemoSnapshot {

bool Write(QWidget* pWindow, const QString& strPath, QStringList* pOver, QString* pError)
{
    QPixmap picture = pWindow->grab();
    {
        QPainter painter(&picture);
        const QPoint origin = pWindow->geometry().topLeft();
        // Modal dialogs last, so that they lie on top as they do on screen.
        QList<QWidget*> listShown;
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (pWidget == pWindow || !pWidget->isVisible() ||
                pWidget->windowType() == Qt::ToolTip || pWidget->windowType() == Qt::Popup)
                continue;
            if (pWidget->isModal())
                listShown.append(pWidget);
            else
                listShown.prepend(pWidget);
        }
        pOver->clear();
        for (QWidget* pWidget : listShown) {
            painter.drawPixmap(pWidget->geometry().topLeft() - origin, pWidget->grab());
            *pOver << QString::fromLatin1(pWidget->metaObject()->className());
        }
    }
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        *pError = QStringLiteral("cannot write %1: %2").arg(strPath, file.errorString());
        return false;
    }
    if (!picture.save(&file, "PNG")) {
        *pError = QStringLiteral("cannot write %1: %2").arg(strPath, file.errorString());
        file.remove();
        return false;
    }
    return true;
}

} // namespace DemoSnapshot
