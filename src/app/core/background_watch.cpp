// background_watch.cpp: foreground and background transitions and the hiding of temporary windows.
#include "app/core/background_watch.h"

#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "kernel/sched/sched_ui.h"
#include "views/glue/patcherview_juce.h"

namespace vorl::app {

void BackgroundWatch::update(bool foreground)
{
    // The flag changes before the scheduler is told, so a nested update with the same state does
    // nothing. The reports false, false, true give one suspension and one resumption.
    if (foreground && in_background_) {
        in_background_ = false;
        sched_notifyappresumed();
    } else if (!foreground && !in_background_) {
        in_background_ = true;
        hide_all_temporary_windows();
        sched_notifyappsuspended();
    }
}

void hide_all_temporary_windows()
{
    if (!vorl::views::has_display())  // no display, no desktop: nothing to hide
        return;
    auto &desktop = juce::Desktop::getInstance();
    // The components are gathered first because hiding one may change the desktop's own list and
    // shift its indices.
    std::vector<juce::Component::SafePointer<juce::Component>> components;
    for (int i = desktop.getNumComponents(); --i >= 0;)
        components.emplace_back(desktop.getComponent(i));
    // A safe pointer turns null when its component is deleted. A component without a peer has no
    // native window and is passed over.
    for (auto &component : components)
        if (component)
            if (auto *peer = component->getPeer(); peer && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary))
                component->setVisible(false);
}

}  // namespace vorl::app
