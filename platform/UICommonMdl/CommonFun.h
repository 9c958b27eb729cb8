#pragma once

#include <QString>

class QWidget;

namespace UICommonMdl {

class CommonFun
{
public:
    // Gives pWidget the style of "./Skin/<skin>/<strModule>/<strFile>" (the "theme1" folder when
    // the current skin has no such file), followed by strExtra. An empty strFile names the
    // widget's own sheet, "<object name>.css". False when no file was found.
    static bool SetStyleSheet(QWidget* pWidget, const QString& strExtra, const QString& strFile,
                              const QString& strModule);
};

} // namespace UICommonMdl
