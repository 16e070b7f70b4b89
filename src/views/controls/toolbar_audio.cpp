// toolbar_audio.cpp: the audio controls' mixer owner, locality and colours.
#include "views/controls/toolbar_audio.h"

#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Answers questions about a toolbar item's audio by walking from the item to its active view and
// on to the patcher or its mixer owner. A null at any step ends the walk with null or false, so
// callers may pass an item that has no view.
object *toolbaraudio_view(const PatcherToolbarItemComponent *item)
{
    return item ? item->getActivePatcherview() : nullptr;
}

object *toolbaraudio_findmixerowner(const PatcherToolbarItemComponent *item)
{
    object *view = toolbaraudio_view(item);
    return view ? patcherview_getmixerpatcherowner(view) : nullptr;
}

bool toolbaraudio_islocal(const PatcherToolbarItemComponent *item, object *owner)
{
    static symbol *const isolateaudio = gensym("isolateaudio"), *const exclusivepatcher = gensym("exclusivepatcher");
    object *view = toolbaraudio_view(item);
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    object *top = patcher ? jpatcher_get_toppatcher(patcher) : nullptr;
    // The top-level patcher is asked, so a nested patcher follows its setting; the owner counts
    // when this gives no answer.
    if (top && object_attr_getlong(top, isolateaudio))
        return true;
    return owner && object_attr_getlong(owner, exclusivepatcher);
}

juce::Colour toolbaraudio_colour(bool local) { return theme_colour(local ? "local_audiocolor" : "audiocolor"); }

}  // namespace vorl::views
