#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace LumGUI {

// The host's framed dialog: a title bar (title and close button) above a central widget that
// the dialog's form is built on.
class LumDialog : public QDialog
{
    Q_OBJECT

public:
    // iFlags 1 is the host's ordinary dialog frame; no other value is used.
    explicit LumDialog(QWidget* parent = nullptr, int iFlags = 1);
    ~LumDialog() override;

    QWidget* GetCentralWidget() const { return m_pCentralWidget; }
    void SetTitle(const QString& strTitle);
    QString GetTitle() const;
    // The host fades a dialog out on close unless this is switched off.
    void SetCloseAnimaEnable(bool bEnable) { m_bCloseAnima = bEnable; }
    bool IsCloseAnimaEnable() const { return m_bCloseAnima; }
    // The title bar's close button (for tests and scripted demos).
    QPushButton* GetCloseButton() const { return m_pCloseButton; }

public slots:
    // The title bar's close button; closes the dialog unless overridden.
    virtual void OnCloseBtmClicked();

protected:
    // The dialog's own rows below the central widget (button rows of derived dialogs).
    QVBoxLayout* FrameLayout() const { return m_pFrameLayout; }

private:
    QLabel* m_pTitle = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QWidget* m_pCentralWidget = nullptr;
    QVBoxLayout* m_pFrameLayout = nullptr;
    bool m_bCloseAnima = true;
};

// A framed dialog with a row of standard buttons under its central widget.
class LumCustomDialog : public LumDialog
{
    Q_OBJECT

public:
    enum Button_e
    {
        BUTTON_OK = 0x400,
        BUTTON_OTHER = 0x2000,
        BUTTON_CANCEL = 0x400000,
    };

    // iButtons is a combination of Button_e; the row shows them as OK, Other, Cancel.
    explicit LumCustomDialog(int iButtons, QWidget* parent = nullptr, int iFlags = 1);
    ~LumCustomDialog() override;

    void SetButtonText(int iButton, const QString& strText);
    // Null for a button the dialog was not given.
    QPushButton* GetButton(int iButton) const { return m_mapButtons.value(iButton, nullptr); }

signals:
    void SignalOkButtonClicked();
    void SignalOtherButtonClicked();
    void SignalCancelButtonClicked();

private:
    QMap<int, QPushButton*> m_mapButtons;
};

} // namespace LumGUI
