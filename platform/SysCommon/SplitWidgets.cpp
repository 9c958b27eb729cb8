#include "SysCommon/CustomSplit.h"
#include "SysCommon/QCustomSplitDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const int s_iNormalCounts[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
} // namespace

CustomSplit::CustomSplit(QWidget* parent) : QWidget(parent)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    auto* pNormal = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        auto* pButton = new QPushButton(QString::number(s_iNormalCounts[i]), this);
        pButton->setObjectName(QStringLiteral("btnNormal%1").arg(i));
        connect(pButton, &QPushButton::clicked, this, [this, i] { ChooseNormal(i); });
        pNormal->addWidget(pButton, i / 3, i % 3);
    }
    pLayout->addLayout(pNormal);
    auto* pCustom = new QGridLayout;
    for (int i = 0; i < WndSplitInfo::k_iLayouts; ++i) {
        const int iIndex = WndSplitInfo::k_iFirstCustom + i;
        auto* pButton = new QPushButton(QStringLiteral("C%1").arg(i + 1), this);
        pButton->setObjectName(QStringLiteral("btnCustom%1").arg(iIndex));
        connect(pButton, &QPushButton::clicked, this, [this, iIndex] { ChooseCustom(iIndex); });
        pCustom->addWidget(pButton, i / 4, i % 4);
    }
    pLayout->addLayout(pCustom);
    auto* pEdit = new QPushButton(QStringLiteral("..."), this);
    pEdit->setObjectName(QStringLiteral("btnEdit"));
    connect(pEdit, &QPushButton::clicked, this, &CustomSplit::SignalEditSplit);
    pLayout->addWidget(pEdit);
}

int CustomSplit::GetLikeSplitNum(int iCode)
{
    if (iCode >= 0 && iCode < 9)
        return s_iNormalCounts[iCode];
    if (const int iCount = WndSplitInfo::CustomDefaultCount(iCode))
        return iCount;
    return 4;
}

void CustomSplit::RefreshLikeSplit(bool)
{
    ++m_iRefreshes;
    update();
}

void CustomSplit::ChooseNormal(int iCode)
{
    if (iCode < 0 || iCode >= 9)
        return;
    hide();
    emit SignalNormalSplit(s_iNormalCounts[iCode]);
    emit SignalLikeSplit(iCode, s_iNormalCounts[iCode]);
}

void CustomSplit::ChooseCustom(int iIndex)
{
    if (!WndSplitInfo::CustomDefaultCount(iIndex))
        return;
    m_iSelectIndex = iIndex;
    hide();
    emit SignalCustomSplit(iIndex);
    emit SignalLikeSplit(iIndex, GetLikeSplitNum(iIndex));
}

void CustomSplit::OnOKSplit(int iCode)
{
    if (WndSplitInfo::CustomDefaultCount(iCode))
        m_iSelectIndex = iCode;
    RefreshLikeSplit(true);
}

QCustomSplitDlg::QCustomSplitDlg(WndSplitInfo* pSplitInfo, QWidget* parent)
    : LumGUI::LumDialog(parent), m_pSplitInfo(pSplitInfo)
{
    setObjectName(QStringLiteral("QCustomSplitDlg"));
    auto* pLayout = new QVBoxLayout(GetCentralWidget());
    m_pIndexBox = new QComboBox(GetCentralWidget());
    for (int i = 0; i < WndSplitInfo::k_iLayouts; ++i)
        m_pIndexBox->addItem(QStringLiteral("C%1").arg(i + 1), WndSplitInfo::k_iFirstCustom + i);
    pLayout->addWidget(m_pIndexBox);
    auto* pPresets = new QHBoxLayout;
    const std::pair<int, void (QCustomSplitDlg::*)()> presets[] = {
        {1, &QCustomSplitDlg::OnSplit_1},   {4, &QCustomSplitDlg::OnSplit_4},
        {6, &QCustomSplitDlg::OnSplit_6},   {8, &QCustomSplitDlg::OnSplit_8},
        {9, &QCustomSplitDlg::OnSplit_9},   {16, &QCustomSplitDlg::OnSplit_16},
        {25, &QCustomSplitDlg::OnSplit_25}, {36, &QCustomSplitDlg::OnSplit_36},
        {64, &QCustomSplitDlg::OnSplit_64}};
    for (const auto& preset : presets) {
        auto* pButton = new QPushButton(QString::number(preset.first), GetCentralWidget());
        connect(pButton, &QPushButton::clicked, this, preset.second);
        pPresets->addWidget(pButton);
    }
    pLayout->addLayout(pPresets);
    m_pPreview = new QLabel(GetCentralWidget());
    pLayout->addWidget(m_pPreview);
    auto* pOk = new QPushButton(QStringLiteral("OK"), GetCentralWidget());
    pOk->setObjectName(QStringLiteral("btnOK"));
    connect(pOk, &QPushButton::clicked, this, &QCustomSplitDlg::OnOK);
    pLayout->addWidget(pOk);
    Preset(1);
}

int QCustomSplitDlg::EditIndex() const
{
    return m_pIndexBox->currentData().toInt();
}

void QCustomSplitDlg::SetEditIndex(int iIndex)
{
    const int iRow = m_pIndexBox->findData(iIndex);
    if (iRow >= 0)
        m_pIndexBox->setCurrentIndex(iRow);
}

void QCustomSplitDlg::Preset(int iWndCount)
{
    m_stuEdit = SplitLayout::MakeForCount(iWndCount);
    // A preset edits the custom layout that starts with that grid.
    for (int i = 0; i < WndSplitInfo::k_iLayouts; ++i) {
        const int iIndex = WndSplitInfo::k_iFirstCustom + i;
        if (WndSplitInfo::CustomDefaultCount(iIndex) == iWndCount) {
            SetEditIndex(iIndex);
            break;
        }
    }
    m_pPreview->setText(QStringLiteral("%1 x %2, %3")
                            .arg(m_stuEdit.iColumns)
                            .arg(m_stuEdit.iRows)
                            .arg(m_stuEdit.iWndCount));
}

void QCustomSplitDlg::OnSplit_1()
{
    Preset(1);
}
void QCustomSplitDlg::OnSplit_4()
{
    Preset(4);
}
void QCustomSplitDlg::OnSplit_6()
{
    Preset(6);
}
void QCustomSplitDlg::OnSplit_8()
{
    Preset(8);
}
void QCustomSplitDlg::OnSplit_9()
{
    Preset(9);
}
void QCustomSplitDlg::OnSplit_16()
{
    Preset(16);
}
void QCustomSplitDlg::OnSplit_25()
{
    Preset(25);
}
void QCustomSplitDlg::OnSplit_36()
{
    Preset(36);
}
void QCustomSplitDlg::OnSplit_64()
{
    Preset(64);
}

void QCustomSplitDlg::OnOK()
{
    const int iIndex = EditIndex();
    if (m_pSplitInfo && WndSplitInfo::CustomDefaultCount(iIndex))
        m_pSplitInfo->m_stuCustomSplit[iIndex - WndSplitInfo::k_iFirstCustom] = m_stuEdit;
    emit sgnOnCustomSplit(iIndex);
    emit sgnOnOK(iIndex);
    accept();
}
