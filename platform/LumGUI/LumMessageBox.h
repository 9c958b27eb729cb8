#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace LumGUI {

// The host's modal message box.
class LumMessageBox
{
public:
    enum Button_e
    {
        BUTTON_OK = 0x400,
        BUTTON_CANCEL = 0x2000,
        BUTTON_CLOSE = 0x4000,
    };

    // iButtons is a combination of Button_e; returns the button pressed (BUTTON_CANCEL when
    // the box is closed otherwise). The text is shown as plain text.
    static int ShowInformation(QWidget* pParent, const QString& strTitle, const QString& strText,
                               int iButtons);

    // While a hook is set no box is shown: the hook answers for the operator. Lets tests and
    // scripted demos drive confirmations; GUI thread only.
    using AnswerHook =
        std::function<int(const QString& strTitle, const QString& strText, int iButtons)>;
    static void SetAnswerHook(AnswerHook fnHook);
};

} // namespace LumGUI
