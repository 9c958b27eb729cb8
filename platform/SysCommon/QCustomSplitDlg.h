#pragma once

#include "LumGUI/LumDialog.h"
#include "SysCommon/WndSplitInfo.h"

class QComboBox;
class QLabel;

// The host's editor of the custom layouts: pick a custom layout (100 to 111), start it from a
// grid of 1 to 64 windows, and OK stores it into the split configuration.
class QCustomSplitDlg : public LumGUI::LumDialog
{
    Q_OBJECT

public:
    QCustomSplitDlg(WndSplitInfo* pSplitInfo, QWidget* parent = nullptr);

    int EditIndex() const;
    void SetEditIndex(int iIndex);
    const tagSplitInfo& EditedSplit() const { return m_stuEdit; }

public slots:
    void OnSplit_1();
    void OnSplit_4();
    void OnSplit_6();
    void OnSplit_8();
    void OnSplit_9();
    void OnSplit_16();
    void OnSplit_25();
    void OnSplit_36();
    void OnSplit_64();
    // Stores the edited layout, reports it and closes.
    void OnOK();

signals:
    void sgnOnCustomSplit(int iIndex);
    void sgnOnOK(int iIndex);

private:
    void Preset(int iWndCount);

    WndSplitInfo* m_pSplitInfo;
    tagSplitInfo m_stuEdit;
    QComboBox* m_pIndexBox = nullptr;
    QLabel* m_pPreview = nullptr;
};
