/*
 * Shows a modal message box and reports the button that ended it, with hooks able to answer
 * instead. ShowInformation asks the answer hook first and creates no box if there is one;
 * otherwise exec asks the box hook and runs the dialog only without a hook or on LEAVE_OPEN. The
 * box's buttons all lead to Click, which records the code and ends the run.
 */
#include "LumGUI/LumMessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace LumGUI {

namespace {

LumMessageBox::AnswerHook& AnswerHookRef()
{
    static LumMessageBox::AnswerHook s_fnHook;
    return s_fnHook;
}

LumMessageBox::BoxHook& BoxHookRef()
{
    static LumMessageBox::BoxHook s_fnHook;
    return s_fnHook;
}

QList<LumMessageBox*>& Open()
{
    static QList<LumMessageBox*> s_listOpen;
    return s_listOpen;
}

} // namespace

LumMessageBox::LumMessageBox(int iIcon, const QString& strTitle, const QString& strText,
                             int iButtons, QWidget* pParent, int /*iFlags*/)
    : QDialog(pParent), m_iIcon(iIcon), m_strTitle(strTitle), m_strText(strText),
      m_iButtons(iButtons)
{
    setWindowTitle(strTitle);
    auto* pLayout = new QVBoxLayout(this);
    auto* pText = new QLabel(strText, this);
    pText->setObjectName(QStringLiteral("LumMessageBoxText"));
    pText->setTextFormat(Qt::PlainText);
    pText->setWordWrap(true);
    pLayout->addWidget(pText, 1);

    auto* pButtons = new QDialogButtonBox(this);
    const struct
    {
        int iButton;
        QDialogButtonBox::StandardButton eStandard;
    } buttons[] = {
        {BUTTON_OK, QDialogButtonBox::Ok},
        {BUTTON_CLOSE, QDialogButtonBox::Close},
        {BUTTON_CANCEL, QDialogButtonBox::Cancel},
    };
    for (const auto& button : buttons) {
        if (!(iButtons & button.iButton))
            continue;
        // Copied for the lambda, because the table is gone by the time of a click.
        const int iButton = button.iButton;
        QPushButton* pButton = pButtons->addButton(button.eStandard);
        connect(pButton, &QPushButton::clicked, this, [this, iButton] { Click(iButton); });
    }
    // A mask with no known bit, such as 0, would leave a box without buttons, so it gets Cancel.
    // GetButtons still returns the mask as given.
    if (pButtons->buttons().isEmpty()) {
        QPushButton* pButton = pButtons->addButton(QDialogButtonBox::Cancel);
        connect(pButton, &QPushButton::clicked, this, [this] { Click(BUTTON_CANCEL); });
    }
    pLayout->addWidget(pButtons);
}

LumMessageBox::~LumMessageBox()
{
    Open().removeAll(this);
}

int LumMessageBox::exec()
{
    // Cleared for each run, or a box run again and closed without a button would report its
    // earlier answer.
    m_bClicked = false;
    if (BoxHookRef()) {
        const int iAnswer = BoxHookRef()(this);
        // An answer of 0 or more counts as a pressed button and is returned, such as 0x400 for OK.
        // Negative answers other than LEAVE_OPEN return -1 and leave the last button unchanged.
        if (iAnswer != LEAVE_OPEN) {
            if (iAnswer >= 0) {
                m_iClickBtn = iAnswer;
                m_bClicked = true;
            }
            return iAnswer >= 0 ? iAnswer : -1;
        }
    }
    QPointer<LumMessageBox> pSelf(this);
    Open().append(this);
    QDialog::exec();
    // Once the box is deleted its members must not be read; the destructor has already taken it
    // off the open list.
    if (!pSelf)
        return -1;
    Open().removeAll(this);
    return m_bClicked ? m_iClickBtn : -1;
}

void LumMessageBox::Click(int iButton)
{
    // Recorded before done(), which ends the modal loop, so that exec finds the answer. Close and
    // Cancel both give Rejected; exec's return value tells them apart.
    m_iClickBtn = iButton;
    m_bClicked = true;
    done(iButton == BUTTON_OK ? QDialog::Accepted : QDialog::Rejected);
}

int LumMessageBox::ShowInformation(QWidget* pParent, const QString& strTitle,
                                   const QString& strText, int iButtons)
{
    if (AnswerHookRef())
        return AnswerHookRef()(strTitle, strText, iButtons);
    // On the heap: the parent may die during the run and take the box with it.
    QPointer<LumMessageBox> pBox = new LumMessageBox(1, strTitle, strText, iButtons, pParent);
    const int iAnswer = pBox->exec();
    // The QPointer is null if the parent took the box with it, and deleting null does nothing.
    delete pBox.data();
    // A box closed without a button returns -1 from exec, which callers see as BUTTON_CANCEL.
    return iAnswer < 0 ? BUTTON_CANCEL : iAnswer;
}

void LumMessageBox::SetAnswerHook(AnswerHook fnHook)
{
    AnswerHookRef() = std::move(fnHook);
}

void LumMessageBox::SetBoxHook(BoxHook fnHook)
{
    BoxHookRef() = std::move(fnHook);
}

QList<LumMessageBox*> LumMessageBox::OpenBoxes()
{
    return Open();
}

} // namespace LumGUI
