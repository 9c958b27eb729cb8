/*
 * Gets a save path from the installed hook or, without one, from Qt's file dialog.
 */
#include "LumGUI/LumFileDialog.h"

#include <QFileDialog>

namespace LumGUI {

namespace {

SaveFileHook& Hook()
{
    // Starts out empty, which tests false, so the real dialog is the default.
    static SaveFileHook s_fnHook;
    return s_fnHook;
}

} // namespace

QString GetSaveFileName(QWidget* pParent, const QString& strCaption, const QString& strDir,
                        const QString& strFilter)
{
    if (Hook())
        return Hook()(pParent, strCaption, strDir, strFilter);
    return QFileDialog::getSaveFileName(pParent, strCaption, strDir, strFilter);
}

void SetSaveFileHook(SaveFileHook fnHook)
{
    // Passing an empty function removes the hook.
    Hook() = std::move(fnHook);
}

} // namespace LumGUI
