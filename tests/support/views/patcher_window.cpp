// patcher_window.cpp: a patcher's first view and its window, read through the view's holder.
#include "support/views/patcher_window.h"

#include <string>

#include "support/graphics/tool_run.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/windows/jwind.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {

// Each helper goes one step further from the patcher: to its first view, from the view through its
// holder to the window, then to the focus of the view's canvas, which is asked for again and again
// while messages are handled.
_patcherview *first_view(object *patcher)
{
    return reinterpret_cast<_patcherview *>(jpatcher_get_firstview(patcher));
}

views::VorlTopLevelWindow *window_of(const _patcherview *view)
{
    return view && view->holder ? reinterpret_cast<_jwind *>(view->holder)->component : nullptr;
}

bool within_five_seconds(const std::function<bool()> &condition)
{
    // A hundred turns of 50 ms make the five seconds; the time the condition itself takes is
    // added.
    for (int i = 0; i < 100; ++i) {
        if (condition())
            return true;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    }
    return false;
}

bool focus_canvas(_patcherview *view)
{
    views::VorlTopLevelWindow *window = window_of(view);
    if (!window || !view->patchercomponent)
        return false;
    const std::string id = std::to_string(reinterpret_cast<juce::pointer_sized_uint>(window->getWindowHandle()));
    juce::Component &canvas = *view->patchercomponent->getContentComponent();
    return within_five_seconds([&] {
        // Both requests are made anew at each try, so focus refused or arriving late is picked up
        // by a later one.
        run_tool({"xdotool", "windowactivate", "--sync", id});
        canvas.grabKeyboardFocus();
        return canvas.hasKeyboardFocus(false);
    });
}

}  // namespace vorl::test
