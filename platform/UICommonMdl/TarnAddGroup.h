#pragma once

#include "LumGUI/LumDialog.h"

#include <QString>
#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;

// What a new-folder dialog creates.
enum Group_Type_e
{
    GROUP_TYPE_GROUP = 0,
    GROUP_TYPE_REGION = 1,
};

namespace UICommonMdl {

// The host's dialog that asks for the name of a new group or region. OK reports the typed name
// through SignalNewName before the modal run ends; "Save and New" reports it through
// SignalSaveAndNew with the parent id it was given and stays open for the next name.
class TarnAddGroup : public LumGUI::LumDialog
{
    Q_OBJECT

public:
    TarnAddGroup(QWidget* parent, Group_Type_e eType);
    ~TarnAddGroup() override;

    void SetParentGroupID(int64_t iParentID) { m_iParentID = iParentID; }
    int64_t GetParentGroupID() const { return m_iParentID; }
    Group_Type_e GetGroupType() const { return m_eType; }

    // The modal run; QDialog::Accepted after OK. While a hook is set it answers first.
    int exec() override;

    // What the operator does, for hooks and scripted demos.
    void SetName(const QString& strName);
    QString GetName() const;
    void ClickOk();
    void ClickSaveAndNew();
    void ClickCancel();

    // A hook returns the run's result without showing the dialog (it may first type names and
    // press buttons, run the event loop or change the world), or LEAVE_OPEN to run it modally.
    static constexpr int LEAVE_OPEN = -2;
    using ExecHook = std::function<int(TarnAddGroup* pDialog)>;
    // GUI thread only.
    static void SetExecHook(ExecHook fnHook);
    // Dialogs alive right now.
    static int LiveCount();

signals:
    void SignalNewName(QString strName);
    void SignalSaveAndNew(long long iParentID, QString strName);

private:
    Group_Type_e m_eType;
    int64_t m_iParentID = -1;
    QLineEdit* m_pName = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pSaveAndNew = nullptr;
    QPushButton* m_pCancel = nullptr;
};

} // namespace UICommonMdl

// The host's new-group dialog as the pages create it.
class AddGroup : public UICommonMdl::TarnAddGroup
{
    Q_OBJECT

public:
    AddGroup(QWidget* parent, Group_Type_e eType) : UICommonMdl::TarnAddGroup(parent, eType) {}
};
