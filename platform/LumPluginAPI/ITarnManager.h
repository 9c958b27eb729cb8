/*
 * Gives plug-ins one object from which to fetch the host's services, from SDK access and device
 * management to stream, record and playback components and the main window. The service types are
 * only forward-declared, so a user includes the headers of just those it calls.
 */
#pragma once

#include <QObject>

namespace MirrSdk {
class IMirrSDKEntity;
}
namespace KorvLogic {
class IDeviceManager;
}
namespace KorvModel {
class ACSTreeModelExpand;
class ACSUserDataManager;
} // namespace KorvModel
namespace Vexa {
class IRenderComponent;
class IRealStreamComponent;
class ITalkStreamComponent;
class IIvsDrawComponent;
class IPlaybackComponent;
class CQueryComponent;
} // namespace Vexa
// These types live at global scope, unlike those above. A forward declaration in the wrong
// namespace would name a different, incomplete type.
class IACSLogicManager;
class IStreamTypeManager;
class IRecordComponent;
class IRecordService;
class IPresetManager;
class WndSplitInfo;
class QPicAccessCtrl;

namespace LumPluginAPI {

// The host's plug-in manager; registered as a resource manager named "TarnPluginManager".
class ITarnManager
{
public:
    virtual ~ITarnManager();
    // The order of these virtual functions fixes the vtable layout. Inserting or moving one means
    // that host and plug-ins must be rebuilt together.
    virtual MirrSdk::IMirrSDKEntity* GetMirrSDKEntity() = 0;
    virtual KorvLogic::IDeviceManager* GetDeviceManager() = 0;
    virtual IACSLogicManager* GetACSLogicManager() = 0;
    virtual IStreamTypeManager* GetStreamTypeManager() = 0;
    virtual KorvModel::ACSTreeModelExpand* GetACSTreeModelExpand() = 0;
    virtual KorvModel::ACSUserDataManager* GetACSUserDataManager() = 0;
    virtual Vexa::IRenderComponent* GetRenderComponent() = 0;
    virtual Vexa::IRealStreamComponent* GetRealStreamComponent() = 0;
    virtual Vexa::ITalkStreamComponent* GetTalkStreamComponent() = 0;
    virtual IRecordComponent* GetRecordComponent() = 0;
    virtual IRecordService* GetRecordService() = 0;
    virtual Vexa::IIvsDrawComponent* GetIvsDrawComponent() = 0;
    virtual Vexa::IPlaybackComponent* GetPlaybackComponent() = 0;
    virtual Vexa::CQueryComponent* GetQueryComponent() = 0;
    virtual IPresetManager* GetPresetManager() = 0;
    virtual WndSplitInfo* GetWndSplitInfo() = 0;
    virtual QPicAccessCtrl* GetPicAccessCtrl() = 0;
    // Typed as QObject, so a caller that needs window functions has to cast it first.
    virtual QObject* GetMainWindow() = 0;
};

} // namespace LumPluginAPI
