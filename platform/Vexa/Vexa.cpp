#include "Vexa/VexaComponents.h"

namespace Vexa {

IRenderComponent::~IRenderComponent() = default;
IRealStreamComponent::~IRealStreamComponent() = default;
ITalkStreamComponent::~ITalkStreamComponent() = default;
IIvsDrawComponent::~IIvsDrawComponent() = default;
IPlaybackComponent::~IPlaybackComponent() = default;
CQueryComponent::~CQueryComponent() = default;

} // namespace Vexa
