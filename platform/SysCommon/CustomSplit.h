#pragma once

#include <QWidget>

// Pop-up offering the standard, remembered and custom layouts of the video grid.
class CustomSplit : public QWidget
{
    Q_OBJECT

public:
    explicit CustomSplit(QWidget* parent = nullptr);

    // Window count of a layout code: codes 0 to 8 are the standard splits 1, 4, 6, 8, 9, 16, 25,
    // 36 and 64; any other code is a custom layout of 4 windows.
    static int GetLikeSplitNum(int iCode);
    int GetSelectIndex() const { return m_iSelectIndex; }
    void RefreshLikeSplit(bool bEdit);

public slots:
    void OnOKSplit(int iCode);

signals:
    void SignalLikeSplit(int iCode, int iWndCount);
    void SignalEditSplit();
    void SignalNormalSplit(int iWndCount);
    void SignalCustomSplit(int iCode);

private:
    int m_iSelectIndex = -1;
};
