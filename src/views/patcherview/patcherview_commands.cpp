// patcherview_commands.cpp: the menu and key commands a patcher view runs for its window. The window's
// commands with the target "owner" reach the view (the window's assoc); the view lets its owner take a
// command over, else runs its own: undo and redo of its patcher's history, and saving and saving as
// through its window, and saving its patcher as a template through a popup.
#include "views/patcherview/patcherview_commands.h"

#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/glue/interface_calendar.h"
#include "views/canvas/patcherview_controllerview.h"
#include "views/patcherview/patcherview_document.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_refresh.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

object *controller_of(_patcherview *x) { return x->patcher ? jpatcher_get_controller(x->patcher) : nullptr; }

// The owner's "activeview" names the view while the owner acts or answers for it.
class ActiveView {
public:
    ActiveView(object *owner, object *view) : owner_(owner) { set(view); }
    ~ActiveView() { set(nullptr); }
    ActiveView(const ActiveView &) = delete;
    ActiveView &operator=(const ActiveView &) = delete;

private:
    void set(object *view)
    {
        static symbol *const activeview = gensym("activeview");
        if (object_attr_get(owner_, activeview))
            object_attr_setobj(owner_, activeview, view);
    }
    object *owner_;
};

// Undo and redo end any typing first, which enters its text as a step of its own: the history never
// takes away the box being typed into. The view is the controller's while the step is replayed, so what
// it brings back is selected there.
long replay(_patcherview *x, long (*step)(object *))
{
    patcherview_endeditbox(&x->ob);
    object *controller = controller_of(x);
    if (!controller)
        return 0;
    const ControllerView scope(controller, &x->ob);
    step(controller);
    return 0;
}

long undo(_patcherview *x, symbol *, long, atom *, atom *) { return replay(x, jpatchercontroller_undo); }
long redo(_patcherview *x, symbol *, long, atom *, atom *) { return replay(x, jpatchercontroller_redo); }

long can_replay(_patcherview *x, const char *question)
{
    object *controller = controller_of(x);
    return controller && object_method(controller, gensym(question)) ? 1 : 0;
}

long undo_enabled(_patcherview *x, symbol *) { return can_replay(x, "canundo"); }
long redo_enabled(_patcherview *x, symbol *) { return can_replay(x, "canredo"); }

// Saving goes through the window, which asks for a file when the patcher has none.
long windsave(_patcherview *x, symbol *, long, atom *, atom *)
{
    patcherview_rawwindsave(x);
    return 0;
}

long windsaveas(_patcherview *x, symbol *, long, atom *, atom *)
{
    patcherview_rawwindsaveas(x);
    return 0;
}

long saving_enabled(_patcherview *x, symbol *) { return x->holder ? 1 : 0; }

// A template is saved from the editor only, through a popup beside the window's view.
long saveastemplate(_patcherview *x, symbol *, long, atom *, atom *)
{
    saveastemplatewindow_show(&x->ob);
    return 0;
}

long saveastemplate_enabled(_patcherview *x, symbol *) { return x->holder && vorl_core_is_vorl_target_editor() ? 1 : 0; }


std::unordered_map<symbol *, long> &command_flags()
{
    static std::unordered_map<symbol *, long> flags;
    return flags;
}

}  // namespace

void patcherview_setcommandflags(symbol *command, long flags)
{
    if (command)
        command_flags()[command] = flags;
}

long patcherview_commandflags(symbol *command)
{
    const auto found = command_flags().find(command);
    return found == command_flags().end() ? 0 : found->second;
}

_patcherview *patcherview_commandtarget(_patcherview *x, symbol *command)
{
    static symbol *const currenttabpatcherview = gensym("currenttabpatcherview");
    const long flags = patcherview_commandflags(command);
    if (flags & kCommandOnRootView)
        x = patcherview_rootview(x);
    if (flags & kCommandOnCurrentTab) {
        object *tab = nullptr;
        if (zgetfn(&x->ob, currenttabpatcherview))
            object_method(&x->ob, currenttabpatcherview, &tab);
        if (tab)
            x = reinterpret_cast<_patcherview *>(tab);
    }
    return x;
}

long patcherview_command(_patcherview *x, symbol *command, long ac, atom *av, atom *result)
{
    object *controller = controller_of(x);
    if (!x || !command || (controller && jpatchercontroller_insidetransaction(controller)))
        return 0;
    x = patcherview_commandtarget(x, command);
    bool handled = false;
    if (x->owner && zgetfn(x->owner, command)) {
        const ActiveView active(x->owner, &x->ob);
        atom answer{};
        handled = object_method_typed(x->owner, command, ac, av, &answer) == 0 && atom_getlong(&answer) != 0;
    }
    if (!handled)
        object_handlecommand(&x->ob, command, ac, av, result);
    patcherview_commandupdate(x);
    return 0;
}

long patcherview_updatecommand(_patcherview *x, symbol *command, long *handled)
{
    static symbol *const updatecommand = gensym("updatecommand");
    x = patcherview_commandtarget(x, command);
    if (method fn = x->owner ? zgetfn(x->owner, updatecommand) : nullptr) {
        const ActiveView active(x->owner, &x->ob);
        long owner_handled = 0;
        const long answer = vorl::as_fn<long (*)(object *, symbol *, long *)>(fn)(x->owner, command, &owner_handled);
        if (owner_handled) {
            if (handled)
                *handled = 1;
            return answer;
        }
    }
    return object_commandenabled(&x->ob, command);
}

void declare_view_commands(vorlclass *c, std::initializer_list<ViewCommand> commands)
{
    for (const ViewCommand &command : commands)
        class_addcommand(c, command.run, command.enabled, vorl::as_method(patcherview_command), command.name);
}

void declare_view_messages(vorlclass *c, std::initializer_list<ViewMessage> messages)
{
    for (const ViewMessage &message : messages)
        class_addmethod(c, message.run, message.name, AT_DIRECT, 0);
}

void declare_patcherview_commands(vorlclass *c)
{
    using vorl::as_method;
    declare_view_commands(c, {
                                 {"undo", as_method(undo), as_method(undo_enabled)},
                                 {"redo", as_method(redo), as_method(redo_enabled)},
                                 {"windsave", as_method(windsave), as_method(saving_enabled)},
                                 {"windsaveas", as_method(windsaveas), as_method(saving_enabled)},
                                 {"saveastemplate", as_method(saveastemplate), as_method(saveastemplate_enabled)},
                             });
    class_addmethod(c, as_method(patcherview_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_addmethod(c, as_method(patcherview_command), "command", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(patcherview_command), "anything", AT_VARARGS_RESULT, 0);
    for (const char *name : {"showmappings", "showsidebarsearch"})
        patcherview_setcommandflags(gensym(name), kCommandOnRootView);
}

}  // namespace vorl::views
