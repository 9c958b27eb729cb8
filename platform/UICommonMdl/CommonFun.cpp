/*
 * Styles a widget from the first skin file that opens, or with the extra rules alone when none
 * does.
 */
#include "UICommonMdl/CommonFun.h"
#include "LumGUI/LumGUI.h"

#include <QFile>
#include <QWidget>

namespace UICommonMdl {

bool CommonFun::SetStyleSheet(QWidget* pWidget, const QString& strExtra, const QString& strFile,
                              const QString& strModule)
{
    if (!pWidget)
        return false;
    // With neither a file name nor an object name, strName stays empty and the loop ends before
    // trying a bare folder path.
    const QString strName = strFile.isEmpty() && !pWidget->objectName().isEmpty()
                                ? pWidget->objectName() + QStringLiteral(".css")
                                : strFile;
    const QStringList listSkins = {LumGUI::GetSkinVersion(), QStringLiteral("theme1")};
    for (const QString& strSkin : listSkins) {
        if (strName.isEmpty())
            break;
        QFile file(QStringLiteral("./Skin/%1/%2/%3").arg(strSkin, strModule, strName));
        if (file.open(QIODevice::ReadOnly)) {
            // strExtra comes last, so its rules win over file rules of equal specificity.
            pWidget->setStyleSheet(QString::fromUtf8(file.readAll()) + strExtra);
            return true;
        }
    }
    pWidget->setStyleSheet(strExtra);
    return false;
}

} // namespace UICommonMdl
