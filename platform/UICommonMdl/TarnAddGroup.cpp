#include "UICommonMdl/TarnAddGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>

namespace UICommonMdl {

namespace {

TarnAddGroup::ExecHook& Hook()
{
    static TarnAddGroup::ExecHook s_fnHook;
    return s_fnHook;
}

std::atomic<int> g_iLive{0};

} // namespace

TarnAddGroup::TarnAddGroup(QWidget* parent, Group_Type_e eType)
    : LumGUI::LumDialog(parent), m_eType(eType)
{
    ++g_iLive;
    SetTitle(eType == GROUP_TYPE_REGION ? tr("New Region") : tr("New Group"));
    auto* pLayout = new QVBoxLayout(GetCentralWidget());
    auto* pRow = new QHBoxLayout;
    auto* pLabel = new QLabel(tr("Name:"), GetCentralWidget());
    pLabel->setTextFormat(Qt::PlainText);
    m_pName = new QLineEdit(GetCentralWidget());
    m_pName->setObjectName(QStringLiteral("editName"));
    m_pName->setMaxLength(64);
    pRow->addWidget(pLabel);
    pRow->addWidget(m_pName, 1);
    pLayout->addLayout(pRow);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    m_pOk = new QPushButton(tr("OK"), GetCentralWidget());
    m_pSaveAndNew = new QPushButton(tr("Save and New"), GetCentralWidget());
    m_pCancel = new QPushButton(tr("Cancel"), GetCentralWidget());
    for (QPushButton* pButton : {m_pOk, m_pSaveAndNew, m_pCancel})
        pButtons->addWidget(pButton);
    pLayout->addLayout(pButtons);
    connect(m_pOk, &QPushButton::clicked, this, &TarnAddGroup::ClickOk);
    connect(m_pSaveAndNew, &QPushButton::clicked, this, &TarnAddGroup::ClickSaveAndNew);
    connect(m_pCancel, &QPushButton::clicked, this, &TarnAddGroup::ClickCancel);
    resize(360, 150);
}

TarnAddGroup::~TarnAddGroup()
{
    --g_iLive;
}

int TarnAddGroup::exec()
{
    if (Hook()) {
        QPointer<TarnAddGroup> pSelf(this);
        const int iResult = Hook()(this);
        if (!pSelf)
            return QDialog::Rejected;
        if (iResult != LEAVE_OPEN)
            return iResult;
    }
    return QDialog::exec();
}

void TarnAddGroup::SetName(const QString& strName)
{
    m_pName->setText(strName);
}

QString TarnAddGroup::GetName() const
{
    return m_pName->text();
}

void TarnAddGroup::ClickOk()
{
    QPointer<TarnAddGroup> pSelf(this);
    emit SignalNewName(m_pName->text());
    if (pSelf)
        done(QDialog::Accepted);
}

void TarnAddGroup::ClickSaveAndNew()
{
    const QString strName = m_pName->text();
    QPointer<TarnAddGroup> pSelf(this);
    emit SignalSaveAndNew(static_cast<long long>(m_iParentID), strName);
    if (pSelf)
        m_pName->clear();
}

void TarnAddGroup::ClickCancel()
{
    done(QDialog::Rejected);
}

void TarnAddGroup::SetExecHook(ExecHook fnHook)
{
    Hook() = std::move(fnHook);
}

int TarnAddGroup::LiveCount()
{
    return g_iLive.load();
}

} // namespace UICommonMdl
