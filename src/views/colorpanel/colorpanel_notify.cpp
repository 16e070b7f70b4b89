// colorpanel_notify.cpp: reading the selection's colour into an open colour panel.
#include "views/colorpanel/colorpanel_notify.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "desktop/desktop.h"
#include "vorl/attribute.h"
#include "vorl/jdrag.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

// Asks the view for its selected boxes and gives the panel the first colour it can read from them.
// If no box yields one, the panel keeps its colour.
void colorpanel_notify_selection_changed(object *patcherView)
{
    static symbol *const selectedboxes = gensym("selectedboxes"), *const color = gensym("color");
    const juce::Component *panel = vorl::graphics::colorpanel_window();
    if (!panel || !panel->isVisible() || !patcherView)
        return;
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(patcherView, selectedboxes, &ac, &av) != 0)
        return;
    for (long i = 0; i < ac; ++i) {
        t_jrgba c{};
        // The type is checked before the atom is read as an object; boxes without a readable
        // colour are passed over.
        if (atom_gettype(av + i) == AT_OBJECT && object_attr_getjrgba(atom_getobj(av + i), color, &c) == 0) {
            cocoa_utils_colorpanel_setcolor(&c);
            // Leaving the loop rather than the function makes sure the atoms are freed below.
            break;
        }
    }
    sysmem_freeptr(av);
}

}  // namespace vorl::views
