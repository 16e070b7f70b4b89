// browserextension.cpp: the browser extension box. "bang" registers it with its patcher under its
// command, enters the extension category as the command's browse category, adds the command to the
// patcher views and its button to the left toolbar. Freed, it closes the side bar showing it and takes
// its button and registration back.
#include "views/barextensions/browserextension.h"

#include <cstddef>

#include "database/browser/categoryowner.h"
#include "desktop/menus/toolbar.h"
#include "kernel/base/method_cast.h"
#include "views/barextensions/barextension_box.h"
#include "views/barextensions/extension_categoryowner.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/patcherview/patcherview_extensions.h"
#include "views/windows/patcher_window_frame.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace {

using vorl::as_method;
namespace views = vorl::views;

// Gives a patcher a command and toolbar button that show the box's file in the file browser's side
// bar. The class must be set up first, since instances are made from this pointer. "bang" does the
// installing and records in the instance what it added; freeing reads those records to undo just
// that. The command symbol ties the parts together: the registration, the browse category, the
// button and the open browser are all found by it. The patcher on show belongs to the category, so
// the box reaches it through extension_categoryowner_open instead of holding it.
vorlclass *g_browserextension_class = nullptr;

bool browserext_named(symbol *s) { return s && s->name[0]; }

void *browserextension_new(symbol *, long argc, atom *argv)
{
    // The 0 makes "no spacer after the button" this class's default; the attribute arguments are
    // applied after it and can change it.
    return views::barextension_box_new(g_browserextension_class, argc, argv, 0);
}

// The side bar of the view's window while it shows the command's browser.
views::PatcherWindowFrame *frame_showing(object *view, symbol *command)
{
    static symbol *const getframecomponent = gensym("getframecomponent"), *const getactivecommand =
                                                                              gensym("getactivecommand");
    juce::Component *component = nullptr;
    if (view)
        object_method(view, getframecomponent, &component);
    views::PatcherWindowFrame *frame = views::PatcherWindowFrame::of(component);
    // A window whose browser bar has not been made has nothing to close.
    if (!frame || !frame->getBrowserBarComponent())
        return nullptr;
    object *controller = frame->getBrowserController();
    auto *active = controller ? static_cast<symbol *>(object_method(controller, getactivecommand,
                                                                    reinterpret_cast<void *>(1L)))
                              : nullptr;
    // A side bar that shows another command's browser gives null, so freeing this box leaves it
    // open.
    return active == command ? frame : nullptr;
}

void browserextension_free(_barextension *x)
{
    // Needs x->owner to reach the window, so it has to run before barextension_box_detach lets go
    // of the owner.
    if (views::PatcherWindowFrame *frame = frame_showing(x->owner, x->cmd))
        frame->setBrowserBarVisible(false);
    barextension_freeattrs(&x->attrcount, &x->attrs);
    views::barextension_box_detach(x);
    // Buttons are removed by command, so a box whose registration was refused must not get here:
    // it would take away the button of the box that holds the command.
    if (x->installed)
        barextension_deletefromtoolbar(x->parentpatcher, jtoolbar_patcherlefttoolbar(), x->cmd, x->spacerinserted != 0);
    // No patcher is handed over to be freed, because the one in the browser is freed by its
    // category owner.
    barextension_delete(x->parentpatcher, x->cmd, &x->ob, nullptr);
}

void browserextension_bang(_barextension *x)
{
    // The registration is tried last, once both names are known to be there; if it is refused,
    // nothing has been added and installed is not set.
    if (!browserext_named(x->name) || !browserext_named(x->cmd) || !barextension_store(x->parentpatcher, x->cmd, &x->ob))
        return;
    categoryowner_registercreator(x->cmd, extension_categoryowner_create);
    views::patcherview_addcommand_dynamic(as_method(patcherview_browser), as_method(patcherview_browser_enable), x->cmd);
    // The button goes in front of this entry; if the toolbar has no such entry, it is appended at
    // the end, without a spacer.
    symbol *before = browserext_named(x->before) ? x->before : gensym("*");
    // The result tells whether a spacer was inserted, not whether the button was made;
    // browserextension_free passes it on so that the spacer goes with the button.
    x->spacerinserted = barextension_maketoolbaritem(x, x->parentpatcher, x->cmd, x->toolbaricon, x->label,
                                                     jtoolbar_patcherlefttoolbar(), before, gensym("parchment"),
                                                     x->spaceafter != 0)
                            ? 1
                            : 0;
    x->installed = 1;
}

// A new file name shows in the browser of the command while its category is open.
long browserextension_setname(_barextension *x, void *, long ac, atom *av)
{
    x->name = ac > 0 && av && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : _common_symbols->s_empty;
    // While no category is open, or its patcher is not there yet, this gives null and the new name
    // just waits for the next browser, which reads it from the box.
    if (object *patcher = extension_categoryowner_patcher(extension_categoryowner_open(x->cmd)))
        barextension_load(patcher, x->name, x->attrcount, x->attrs, x->scrollbars);
    return 0;
}

long browserextension_getattrs(_barextension *x, void *, long *ac, atom **av)
{
    return barextension_getattrs(x->attrcount, x->attrs, ac, av);
}

long browserextension_setattrs(_barextension *x, void *, long ac, atom *av)
{
    // Only stores the list; it takes effect the next time a file is loaded.
    barextension_setattrs(&x->attrcount, &x->attrs, ac, av);
    return 0;
}

}  // namespace

void browserextension_initclass()
{
    if (g_browserextension_class)
        return;
    extension_categoryowner_initclass();
    // The name setter is given here so that a new name goes to the open category's patcher;
    // without one, the shared code would reload the extension's own patcher.
    views::BarExtensionClass shape{"browserextension",
                                   as_method(browserextension_new),
                                   as_method(browserextension_free),
                                   "width",
                                   offsetof(_barextension, width),
                                   as_method(browserextension_getattrs),
                                   as_method(browserextension_setattrs),
                                   as_method(browserextension_setname)};
    vorlclass *c = views::barextension_class_new(shape);
    class_addmethod(c, as_method(browserextension_bang), "bang", 0);
    class_register(_common_symbols->s_box, c);
    g_browserextension_class = c;
}
