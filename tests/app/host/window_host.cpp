// window_host.cpp: the application with its whole start-up, run as the vorl executable runs it, which
// also says where each window's canvas lies, read off the toolkit's component tree: whenever the
// outermost patcher canvas of a shown window takes another place or size (or first shows), one line
//
//   window host: canvas <window id> <x> <y> <width> <height>
//
// in the window's own pixels (the id is the display's, as xdotool names the window). The window tests
// place their clicks and pictures by it, so that whatever the frame puts beside the canvas (toolbars,
// bars, a drawer) moves them with it instead of breaking them.
//
//   vorl_window_host --log <patcher>
#include <cstdint>
#include <cstdio>
#include <map>

#include "app/core/quit_signals.h"
#include "app/startup/leak_suppressions.h"
#include "app/startup/vorl_application.h"
#include "views/patchercomponent/patchercomponent.h"

namespace {

// The first patcher canvas in the component's tree, not looking inside one found (the canvases of
// patchers shown in boxes lie inside their patcher's).
const juce::Component *outermost_canvas(const juce::Component &c)
{
    if (dynamic_cast<const vorl::views::PatcherComponent *>(&c))
        return &c;
    for (const juce::Component *child : c.getChildren())
        if (const juce::Component *found = outermost_canvas(*child))
            return found;
    return nullptr;
}

class WindowHost final : public vorl::app::VorlApplication, private juce::Timer {
public:
    void initialise(const juce::String &commandLine) override
    {
        VorlApplication::initialise(commandLine);
        startTimer(50);
    }

    void shutdown() override
    {
        stopTimer();
        VorlApplication::shutdown();
    }

private:
    void timerCallback() override
    {
        juce::Desktop &desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i) {
            const juce::Component *window = desktop.getComponent(i);
            juce::ComponentPeer *peer = window ? window->getPeer() : nullptr;
            const juce::Component *canvas = window && window->isShowing() ? outermost_canvas(*window) : nullptr;
            if (!peer || !canvas || !canvas->isShowing())
                continue;
            const auto id = reinterpret_cast<std::uintptr_t>(peer->getNativeHandle());
            const juce::Rectangle<int> area = window->getLocalArea(canvas, canvas->getLocalBounds());
            auto &said = said_[id];
            if (said == area)
                continue;
            said = area;
            std::printf("window host: canvas %lu %d %d %d %d\n", static_cast<unsigned long>(id), area.getX(),
                        area.getY(), area.getWidth(), area.getHeight());
            std::fflush(stdout);
        }
    }

    std::map<std::uintptr_t, juce::Rectangle<int>> said_;
};

juce::JUCEApplicationBase *make_host() { return new WindowHost; }

}  // namespace

int main(int argc, char **argv)
{
    vorl::app::block_quit_signals();
    juce::JUCEApplicationBase::createInstance = &make_host;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char **>(argv));
}
