/*
 * Lays out a framed dialog from top to bottom: the title bar, the central widget for the form,
 * then the rows a derived dialog adds through FrameLayout. LumCustomDialog uses this to append a
 * row of buttons picked by a bit mask and forwards their clicks as its own signals. Those buttons
 * do not close the dialog here, whereas the title bar's button runs OnCloseBtmClicked, which
 * rejects unless overridden.
 */
#include "LumGUI/LumDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace LumGUI {

LumDialog::LumDialog(QWidget* parent, int /*iFlags*/) : QDialog(parent)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);

    auto* pTitleBar = new QWidget(this);
    pTitleBar->setObjectName(QStringLiteral("LumDialogTitleBar"));
    auto* pTitleLayout = new QHBoxLayout(pTitleBar);
    pTitleLayout->setContentsMargins(10, 4, 4, 4);
    m_pTitle = new QLabel(pTitleBar);
    m_pTitle->setObjectName(QStringLiteral("LumDialogTitle"));
    // Keeps a title containing markup, such as "<b>", literal instead of rendered.
    m_pTitle->setTextFormat(Qt::PlainText);
    m_pCloseButton = new QPushButton(QStringLiteral("\u2715"), pTitleBar);
    m_pCloseButton->setObjectName(QStringLiteral("LumDialogCloseButton"));
    m_pCloseButton->setFixedSize(24, 24);
    m_pCloseButton->setFlat(true);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a form field
    // could press the close button.
    m_pCloseButton->setAutoDefault(false);
    pTitleLayout->addWidget(m_pTitle, 1);
    pTitleLayout->addWidget(m_pCloseButton);
    pLayout->addWidget(pTitleBar);

    m_pCentralWidget = new QWidget(this);
    m_pCentralWidget->setObjectName(QStringLiteral("LumDialogCentralWidget"));
    // The stretch gives spare height to the central widget; rows added below without one keep
    // their natural height.
    pLayout->addWidget(m_pCentralWidget, 1);
    m_pFrameLayout = pLayout;

    // Queued: the override may delete the dialog.
    connect(m_pCloseButton, &QPushButton::clicked, this, &LumDialog::OnCloseBtmClicked,
            Qt::QueuedConnection);
}

LumDialog::~LumDialog() = default;

void LumDialog::SetTitle(const QString& strTitle)
{
    m_pTitle->setText(strTitle);
    setWindowTitle(strTitle);
}

QString LumDialog::GetTitle() const
{
    return m_pTitle->text();
}

void LumDialog::OnCloseBtmClicked()
{
    reject();
}

LumCustomDialog::LumCustomDialog(int iButtons, QWidget* parent, int iFlags)
    : LumDialog(parent, iFlags)
{
    auto* pRow = new QWidget(this);
    pRow->setObjectName(QStringLiteral("LumCustomDialogButtons"));
    auto* pRowLayout = new QHBoxLayout(pRow);
    pRowLayout->setContentsMargins(10, 6, 10, 10);
    pRowLayout->addStretch(1);
    // The table's order fixes the order on screen, whatever the mask: 0x400400 holds 0x400 and
    // 0x400000, giving OK, then Cancel.
    const struct
    {
        int iButton;
        const char* szText;
        void (LumCustomDialog::*pSignal)();
    } buttons[] = {
        {BUTTON_OK, "OK", &LumCustomDialog::SignalOkButtonClicked},
        {BUTTON_OTHER, "Other", &LumCustomDialog::SignalOtherButtonClicked},
        {BUTTON_CANCEL, "Cancel", &LumCustomDialog::SignalCancelButtonClicked},
    };
    for (const auto& button : buttons) {
        if (!(iButtons & button.iButton))
            continue;
        auto* pButton = new QPushButton(QString::fromLatin1(button.szText), pRow);
        pButton->setAutoDefault(false);
        pButton->setMinimumWidth(80);
        pRowLayout->addWidget(pButton);
        connect(pButton, &QPushButton::clicked, this, button.pSignal);
        m_mapButtons.insert(button.iButton, pButton);
    }
    FrameLayout()->addWidget(pRow);
}

LumCustomDialog::~LumCustomDialog() = default;

void LumCustomDialog::SetButtonText(int iButton, const QString& strText)
{
    // A button left out of the mask has no map entry, so setting its text does nothing.
    if (QPushButton* pButton = GetButton(iButton))
        pButton->setText(strText);
}

} // namespace LumGUI
