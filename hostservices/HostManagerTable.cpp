/*
 * Defines the single global table of host services and passes notifications on to the
 * LumMessageNotify singleton, with eType choosing the kind.
 */
#include "hostservices/HostManagerTable.h"

#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"

HostManagerTable g_HostManagerTable;

void HostManagerTable::ShowHostNotification(const QString& strTitle, const QString& strContext,
                                            int eType) const
{
    LumGUI::LumMessageNotify* pNotify = LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance();
    switch (eType) {
    case NOTIFY_PICTURE:
        pNotify->AddPictureNotification(strTitle, strContext);
        break;
    case NOTIFY_RECORD:
        pNotify->AddRecordNotification(strTitle, strContext);
        break;
    case NOTIFY_FILE:
        pNotify->AddFileNotification(strTitle, strContext);
        break;
    default:
        // NOTIFY_TEXT and every value without a case of its own end here; strTitle is dropped.
        pNotify->AddTextNotification(strContext);
        break;
    }
}
