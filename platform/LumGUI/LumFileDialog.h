#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace LumGUI {

// The host's save-file dialog: QFileDialog::getSaveFileName unless a hook answers for the
// operator (tests and scripted demos). GUI thread only.
QString GetSaveFileName(QWidget* pParent, const QString& strCaption, const QString& strDir,
                        const QString& strFilter);

using SaveFileHook = std::function<QString(QWidget* pParent, const QString& strCaption,
                                           const QString& strDir, const QString& strFilter)>;
void SetSaveFileHook(SaveFileHook fnHook);

} // namespace LumGUI
