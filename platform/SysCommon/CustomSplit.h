#pragma once

#include <QWidget>

class QPushButton;

// Pop-up offering the standard and custom layouts of the video grid and the layout editor.
// A standard choice is reported as SignalNormalSplit (window count), a custom one as
// SignalCustomSplit (index 100 to 111); both also as SignalLikeSplit (code, window count).
class CustomSplit : public QWidget
{
    Q_OBJECT

public:
    explicit CustomSplit(QWidget* parent = nullptr);

    // Window count of a layout code: codes 0 to 8 are the standard splits 1, 4, 6, 8, 9, 16, 25,
    // 36 and 64, codes 100 to 111 the custom layouts; any other code counts 4 windows.
    static int GetLikeSplitNum(int iCode);
    // The custom layout chosen last (100 to 111), -1 before any.
    int GetSelectIndex() const { return m_iSelectIndex; }
    void RefreshLikeSplit(bool bEdit);
    int RefreshCount() const { return m_iRefreshes; }

    // The operator's choices, as the buttons make them.
    void ChooseNormal(int iCode);
    void ChooseCustom(int iIndex);

public slots:
    void OnOKSplit(int iCode);

signals:
    void SignalLikeSplit(int iCode, int iWndCount);
    void SignalEditSplit();
    void SignalNormalSplit(int iWndCount);
    void SignalCustomSplit(int iCode);

private:
    int m_iSelectIndex = -1;
    int m_iRefreshes = 0;
};
