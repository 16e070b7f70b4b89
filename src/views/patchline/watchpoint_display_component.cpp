// watchpoint_display_component.cpp: the watchpoint bubble's settings and its showing.
#include "views/patchline/watchpoint_display_component.h"

#include "views/patchline/patchline_badge_component.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// The wiretap's "lastmessage" as text; empty when it has none.
juce::String lastMessage(object *wiretap)
{
    static symbol *const lastmessage = gensym("lastmessage");
    long ac = 0;
    atom *av = nullptr;
    juce::String text;
    // A non-zero return means the read failed. A null atom list also counts as no message, so both
    // give an empty string.
    if (object_attr_getvalueof(wiretap, lastmessage, &ac, &av) != 0 || !av)
        return text;
    long size = 0;
    char *chars = nullptr;
    if (ac > 0 && atom_gettext(ac, av, &size, &chars, ATOMTEXT_NO_ESCAPE) == 0 && chars) {
        text = juce::String::fromUTF8(chars);
        sysmem_freeptr(chars);
    }
    // fromUTF8 has copied the text by now, so both buffers can go. The atom list is freed here
    // even when it held no atoms.
    sysmem_freeptr(av);
    return text;
}

}  // namespace

WatchpointDisplayComponent::WatchpointDisplayComponent(PatchlineComponent &c) : cord(c)
{
    setInterceptsMouseClicks(true, true);
    // An indicator that is already set stays as it is.
    if (!getActivityIndicator())
        setActivityIndicator(std::make_unique<ActivityIndicator>(*this, juce::Colour(255, 230, 128),
                                                                 juce::Colour(153, 153, 153), false));
    setFadeTimes(0, 250);
    setDisplayTime(1500);
}

void WatchpointDisplayComponent::show()
{
    object *wiretap = jpatchline_get_wiretap(cord.getObject());
    const juce::String message = wiretap ? lastMessage(wiretap) : juce::String();
    // This returns before the window or its text is touched, so an empty message leaves a bubble
    // that is already up with its old text.
    if (message.isEmpty())
        return;
    // A bubble that is already on the desktop keeps its window and only gets new text. Ignoring
    // key presses leaves the keyboard focus where the user was typing.
    if (!isOnDesktop())
        addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    setText(message);
    if (showContentAt(cord.getBadge()))
        startActivityIndicator();
}

}  // namespace vorl::views
