// patcherview_slideouts.cpp: closing a view's slide-out browser.
#include "views/patcherview/patcherview_slideouts.h"

#include "desktop/keystate.h"
#include "views/filebrowser/patcherbrowser_instances.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

void patcherview_hideslideouts(object *view, long flags)
{
    static symbol *const shrink = gensym("shrink"), *const hasfocus = gensym("hasfocus");
    bool docked = false;
    object *browser = view ? patcherbrowser_instances_lookup(view, &docked) : nullptr;
    if (!browser || docked || cocoa_utils_shiftdown())
        return;
    if (flags & 1) {
        object_method(browser, shrink);
        return;
    }
    // The browser's own window taking the keyboard focus (to search) leaves it open.
    if (object_method(browser, hasfocus))
        return;
    // A browser leaves the table as it is freed; taking it out first keeps the table right even for
    // one that does not.
    patcherbrowser_instances_remove(view);
    object_free(browser);
}
