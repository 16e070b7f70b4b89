// patchercomponent_listeners.cpp: the six listeners every patcher component makes, in the order that
// has the event probe hear everything first and the assistance last.
#include "views/listeners/assistance_listener.h"
#include "views/listeners/hover_listeners.h"
#include "views/listeners/probe_listeners.h"
#include "views/listeners/sizing_listener.h"
#include "views/patchercomponent/patchercomponent.h"

namespace vorl::views {

void PatcherComponent::addOwnListeners()
{
    addListener(std::make_unique<AssistancePatcherComponentListener>());
    addListener(std::make_unique<SizingPatcherComponentListener>(*this));
    addListener(std::make_unique<SignalProbePatcherComponentListener>());
    addListener(std::make_unique<PatchlinePatcherComponentListener>());
    addListener(std::make_unique<BoxIOComponentListener>());
    addListener(std::make_unique<EventProbePatcherComponentListener>());
}

}  // namespace vorl::views
