/*
 * Shows a modal information box and maps the pressed button back to a Button_e flag, unless an
 * installed hook answers in its place.
 */
#include "LumGUI/LumMessageBox.h"

#include <QPushButton>
#include <QMessageBox>

namespace LumGUI {

namespace {

LumMessageBox::AnswerHook& Hook()
{
    // Constructed on first use, so the hook can be set even during static initialisation
    // elsewhere.
    static LumMessageBox::AnswerHook s_fnHook;
    return s_fnHook;
}

} // namespace

int LumMessageBox::ShowInformation(QWidget* pParent, const QString& strTitle,
                                   const QString& strText, int iButtons)
{
    if (Hook())
        return Hook()(strTitle, strText, iButtons);
    QMessageBox box(QMessageBox::Information, strTitle, strText, QMessageBox::NoButton, pParent);
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* pOk = nullptr;
    QAbstractButton* pClose = nullptr;
    if (iButtons & BUTTON_OK)
        pOk = box.addButton(QMessageBox::Ok);
    if (iButtons & BUTTON_CLOSE)
        pClose = box.addButton(QMessageBox::Close);
    // Cancel is also added when neither OK nor Close was requested, so iButtons of 0 still gives a
    // box with a button.
    if ((iButtons & BUTTON_CANCEL) || (!pOk && !pClose))
        box.addButton(QMessageBox::Cancel);
    box.exec();
    // The null test matters: a button that was not requested must not match a null clickedButton.
    if (pOk && box.clickedButton() == pOk)
        return BUTTON_OK;
    if (pClose && box.clickedButton() == pClose)
        return BUTTON_CLOSE;
    return BUTTON_CANCEL;
}

void LumMessageBox::SetAnswerHook(AnswerHook fnHook)
{
    Hook() = std::move(fnHook);
}

} // namespace LumGUI
