#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;

namespace LumGUI {

// The host's modal message box. Its text is shown as plain text.
class LumMessageBox : public QDialog
{
    Q_OBJECT

public:
    enum Button_e
    {
        BUTTON_OK = 0x400,
        BUTTON_CANCEL = 0x2000,
        BUTTON_CLOSE = 0x4000,
    };

    // iIcon 1 is the information icon; iButtons a combination of Button_e.
    LumMessageBox(int iIcon, const QString& strTitle, const QString& strText, int iButtons,
                  QWidget* pParent = nullptr, int iFlags = 1);
    ~LumMessageBox() override;

    // The modal run: the button pressed, or -1 when the box was closed without one (or deleted
    // during its run).
    int exec() override;
    // The button pressed last; BUTTON_CANCEL when none was.
    int GetClickBtn() const { return m_iClickBtn; }

    QString GetTitle() const { return m_strTitle; }
    QString GetText() const { return m_strText; }
    int GetButtons() const { return m_iButtons; }
    int GetIcon() const { return m_iIcon; }
    // Presses a button as the operator would: ends the modal run with it.
    void Click(int iButton);

    // iButtons is a combination of Button_e; returns the button pressed (BUTTON_CANCEL when
    // the box is closed otherwise).
    static int ShowInformation(QWidget* pParent, const QString& strTitle, const QString& strText,
                               int iButtons);

    // While an answer hook is set ShowInformation shows no box: the hook answers for the
    // operator. GUI thread only.
    using AnswerHook =
        std::function<int(const QString& strTitle, const QString& strText, int iButtons)>;
    static void SetAnswerHook(AnswerHook fnHook);

    // While a box hook is set, every modal run of a box (ShowInformation's too, when no answer
    // hook is set) first asks it: a button answers at once without showing the box; LEAVE_OPEN
    // runs the box modally until somebody presses a button (Click), closes or deletes it.
    static constexpr int LEAVE_OPEN = -2;
    using BoxHook = std::function<int(LumMessageBox* pBox)>;
    static void SetBoxHook(BoxHook fnHook);
    // Boxes in their modal run right now, innermost last.
    static QList<LumMessageBox*> OpenBoxes();

private:
    int m_iIcon = 1;
    QString m_strTitle;
    QString m_strText;
    int m_iButtons = 0;
    int m_iClickBtn = BUTTON_CANCEL;
    bool m_bClicked = false;
};

} // namespace LumGUI
