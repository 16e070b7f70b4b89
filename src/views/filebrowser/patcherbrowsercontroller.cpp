// patcherbrowsercontroller.cpp: the browser side bar's controller class: made for a view, following the
// view the bar opens for, forgetting a view that goes, and answering the active browse command (none
// while no browser is open).
#include "views/filebrowser/patcherbrowsercontroller.h"

#include "kernel/base/method_cast.h"
#include "views/filebrowser/patcherbrowser.h"
#include "vorl/command.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

struct t_patcherbrowsercontroller {
    object ob;
    object *patcherview;  // the view followed, attached to; null once it has gone
};

vorlclass *s_class = nullptr;

void follow(t_patcherbrowsercontroller *x, object *view)
{
    if (view == x->patcherview)
        return;
    if (x->patcherview)
        object_detach_byptr(&x->ob, x->patcherview);
    x->patcherview = view;
    if (view)
        object_attach_byptr_register(&x->ob, view, _common_symbols->s_nobox);
}

void *patcherbrowsercontroller_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_patcherbrowsercontroller *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->patcherview = nullptr;
    if (argc > 0 && argv && atom_gettype(argv) == AT_OBJECT)
        follow(x, static_cast<object *>(atom_getobj(argv)));
    return x;
}

void patcherbrowsercontroller_free(t_patcherbrowsercontroller *x) { follow(x, nullptr); }

// The browse command of the browser open for the view followed, whether or not the side bar shows (the
// frame passes that as the flag): none while no browser is open.
void *patcherbrowsercontroller_getactivecommand(t_patcherbrowsercontroller *x, long)
{
    symbol *command = patcherbrowser_getcategory(patcherbrowser_of(x->patcherview));
    return command ? command : _common_symbols->s_empty;
}

// The side bar has opened for the view, which the controller follows from now on; the width stays.
void patcherbrowsercontroller_browserbaropened(t_patcherbrowsercontroller *x, object *view, long *)
{
    follow(x, view);
}

// The side bar has closed: it held no browser to free, so nothing changes.
void patcherbrowsercontroller_browserbarclosed(t_patcherbrowsercontroller *, object *) {}

void patcherbrowsercontroller_notify(t_patcherbrowsercontroller *x, symbol *, symbol *message, object *sender, void *)
{
    if (message == _common_symbols->s_free && sender == x->patcherview)
        follow(x, nullptr);
}

// A browse command chosen for a patcher view (its toolbar button or menu item): its browser opens, or
// closes when it is open. It can always be chosen.
long patcherview_browsecommand(object *view, symbol *command, long, atom *, atom *)
{
    patcherbrowser_show(view, command);
    return 0;
}
long patcherview_browsecommand_enabled(object *, symbol *) { return 1; }

}  // namespace

void patcherbrowser_initclass()
{
    if (s_class)
        return;
    using vorl::as_method;
    patcherbrowser_classes_initclass();
    if (vorlclass *views = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_patcherview))
        class_addcommand(views, as_method(patcherview_browsecommand), as_method(patcherview_browsecommand_enabled),
                         nullptr, "browser_objects");
    s_class = class_new("patcherbrowsercontroller", as_method(patcherbrowsercontroller_new),
                        as_method(patcherbrowsercontroller_free), sizeof(t_patcherbrowsercontroller), nullptr,
                        AT_VARARGS, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_getactivecommand), "getactivecommand", AT_DIRECT, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_browserbaropened), "browserbaropened", AT_DIRECT, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_browserbarclosed), "browserbarclosed", AT_DIRECT, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_class);
}
