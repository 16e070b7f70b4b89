// hosted_bench.cpp: the hosted edition's device-rectangle update (the host sets "devicerects" on the
// window object of a patcher view, which lays the device out at once) beside the toolkit calls it comes
// down to, made straight on the same components, in the same run. Run on a display (xvfb-run) the device
// is a window over a host window and the update moves that window; headless there is no window, and
// both sides only move the components.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xatom.h>

#include <array>
#include <cstring>

#include "platform/x11_library.h"
#include "views_up.h"
#include "views/glue/patcherview_juce.h"
#include "views/hosted/zarn_device_component.h"
#include "views/hosted/zarn_device_rects.h"
#include "views/hosted/zarnwind.h"
#include "views/patcherview/patcherview.h"
#include "vorl/attribute.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::bench::views_up;
using vorl::views::DeviceRects;

// Two places of a device of the same visible size: what a host sends while its window scrolls.
constexpr std::array<DeviceRects, 2> kPlaces{{{100, 50, 400, 300, 20, 10, 200, 100},
                                              {140, 70, 400, 300, 40, 30, 200, 100}}};

// A patcher view shown by its "zarnwind" over a host window (a plain window of the toolkit's).
struct HostedDevice {
    HostedDevice()
    {
        views_up();
        zarnwind_initclass();
        host.setBounds(100, 100, 640, 480);
        if (vorl::views::has_display()) {
            host.addToDesktop(0);
            host.setVisible(true);
        }
        const char *json = R"({"patcher": {"rect": [0.0, 0.0, 400.0, 300.0], "boxes": []}})";
        patcher = lowload_jpatcher_frombuffer(json, static_cast<long>(std::strlen(json)));
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, gensym("zarnwind"));
        view = object_new_typed(gensym("nobox"), gensym("patcherview"), 2, args);
        window = reinterpret_cast<_zarnwind *>(reinterpret_cast<_patcherview *>(view)->holder);
        if (juce::ComponentPeer *peer = host.getPeer())
            object_attr_setobj(window, gensym("nativehandle"), static_cast<object *>(peer->getNativeHandle()));
        place(0);
        object_method(window, gensym("vis"));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    }
    ~HostedDevice()
    {
        object_free(view);
        object_free(patcher);
    }
    void place(size_t i)
    {
        DeviceRects r = kPlaces[i];
        object_attr_setlong_array(window, gensym("devicerects"), 8, reinterpret_cast<long *>(r.data()));
    }
    juce::Component &device() const { return *window->component; }

    juce::Component host;
    object *patcher = nullptr;
    object *view = nullptr;
    _zarnwind *window = nullptr;
};

// Serves the toolkit's events. The toolkit reads its display connection only when the socket has data,
// and its own round trips (each move asks for the window's frame) first pull the moves' notices into
// the X library's queue: left there they pile up, one per move, and destroying the window then takes
// them out one scan of the whole queue each (minutes after a long run). A property change on the host
// window, made from a connection of our own, brings data to the socket, and the toolkit serves the queue.
void serve_events(const juce::Component &host)
{
    const vorl::platform::X11Library *x11 = vorl::platform::x11_library();
    Display *display = x11 ? vorl::platform::x11_connection() : nullptr;
    if (juce::ComponentPeer *peer = host.getPeer(); peer && display) {
        static const Atom wake = x11->internAtom(display, "VORL_BENCH_WAKE", False);
        const long value = 0;
        x11->changeProperty(display, reinterpret_cast<Window>(peer->getNativeHandle()), wake, XA_INTEGER, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char *>(&value), 1);
        x11->sync(display, False);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

// On a display the toolkit's events (the windows' moves reported back) are served every 64 updates and
// at the end, outside the timing, on both sides alike: a host updates from its event loop.
template <typename Update>
void run(benchmark::State &state, const HostedDevice &hosted, Update update)
{
    const bool onDisplay = vorl::views::has_display();
    size_t n = 0;
    for (auto _ : state) {
        update(++n & 1);
        if (onDisplay && (n & 63) == 0) {
            state.PauseTiming();
            serve_events(hosted.host);
            state.ResumeTiming();
        }
    }
    if (onDisplay)
        serve_events(hosted.host);
    state.SetLabel(onDisplay ? "window" : "headless");
}

void BM_DeviceRectsUpdate(benchmark::State &state)
{
    HostedDevice hosted;
    run(state, hosted, [&](size_t i) { hosted.place(i); });
}
BENCHMARK(BM_DeviceRectsUpdate)->Unit(benchmark::kMicrosecond);

// The same moves made straight with the toolkit, on the same content (the patcher's frame) in plain
// components of the same shape: on a display a borderless window over the host with the device inside it
// at its own origin and the content beneath, the window moved to its place over the host and the content
// to its offset; headless the device itself.
void BM_JuceSetBounds(benchmark::State &state)
{
    HostedDevice hosted;
    juce::Component window, device;
    juce::Component &content = *hosted.window->component->getContent();
    const bool onDisplay = vorl::views::has_display();
    std::array<vorl::views::DeviceLayout, 2> layouts;
    for (size_t k = 0; k < 2; ++k) {
        layouts[k] = vorl::views::window_mode_layout(kPlaces[k]);
        if (onDisplay)
            layouts[k].device += hosted.host.getScreenPosition();
    }
    device.setBounds(layouts[0].device.withZeroOrigin());
    device.addAndMakeVisible(content);
    juce::Component &moved = onDisplay ? window : device;
    if (onDisplay) {
        window.setOpaque(true);
        window.setBounds(layouts[0].device);
        window.addAndMakeVisible(device);
        window.addToDesktop(0);
        window.setVisible(true);
    }
    run(state, hosted, [&](size_t i) {
        moved.setBounds(layouts[i].device);
        content.setBounds(layouts[i].content);
    });
}
BENCHMARK(BM_JuceSetBounds)->Unit(benchmark::kMicrosecond);

}  // namespace
