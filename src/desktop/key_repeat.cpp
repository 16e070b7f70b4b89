// key_repeat.cpp: the toolkit's X connection told to receive a held key's repeats as presses alone.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "desktop/key_repeat.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/x11_library.h"

namespace vorl::desktop {

bool report_key_repeats_as_presses()
{
    const platform::X11Library *x11 = platform::x11_library();
    auto *windows = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display *display = windows ? windows->getDisplay() : nullptr;
    if (!x11 || !display)
        return false;
    Bool supported = False;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return x11->setDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace vorl::desktop
