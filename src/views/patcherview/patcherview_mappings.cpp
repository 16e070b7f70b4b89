// patcherview_mappings.cpp: the mapping commands of a patcher view and their enablers, the box that has
// the learning focus while a mapping is learned, which toolbar commands the view's window shows, and
// the progress strip of its frame. Mapping modes and mappings themselves are the parameter layer's;
// the view asks it and follows its "mappingenabled".
#include "views/patcherview/patcherview_mappings.h"

#include "kernel/base/method_cast.h"
#include "parameters/api/parameter_api.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_enablers.h"
#include "views/patcherview/patcherview_extensions.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_popupmenu.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/windows/toolbar_progress_component.h"
#include "desktop/menus/toolbar.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

symbol *midi() { return gensym("midi"); }
symbol *key() { return gensym("key"); }

// A null box gives a null object here, so callers can pass the result of a failed lookup straight
// in.
object *object_of(object *box) { return box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr; }

// The null test comes first, so callers may hand over a box that was never found and get false.
// The commands and enablers below rely on this instead of testing the box themselves.
bool mappable(_patcherview *x, object *box) { return box && parameter_api_objectismappable(x->patcher, box, 1) != 0; }

// The one selected box; null unless exactly one is selected.
object *single_selected_box(_patcherview *x)
{
    if (!x->patchercomponent || patcherview_selectedboxcount(x) != 1)
        return nullptr;
    long ac = 0;
    atom *av = nullptr;
    object *box = nullptr;
    // With a count of 0 and a null pointer going in, the call supplies the atom array, and this
    // function has to release it. The box pointer is therefore read out before the array is freed,
    // and the free also runs when the count is not 1.
    if (object_attr_getvalueof(&x->ob, gensym("selectedboxes"), &ac, &av) == 0 && ac == 1)
        box = static_cast<object *>(atom_getobj(av));
    sysmem_freeptr(av);
    return box;
}

// The patcher's mapping mode; null outside mapping mode.
symbol *mapping_mode(_patcherview *x)
{
    symbol *mode = nullptr;
    // The mode is filled in through the pointer and is used only when the layer reports that
    // mapping is on.
    return parameter_map_ismapping(x->patcher, &mode) ? mode : nullptr;
}

// The box of the mapping context menu when the patcher is in a mapping mode and the box can be mapped.
object *mapping_context_box(_patcherview *x, symbol **mode)
{
    *mode = mapping_mode(x);
    // The mode is handed back even when the box is refused, so callers test the returned box, not
    // the mode. Outside the context menu mapping_ctx_box is null and the answer is null.
    return *mode && mappable(x, x->mapping_ctx_box) ? x->mapping_ctx_box : nullptr;
}

// Commands and enablers.

long enablemidimapping(_patcherview *x, symbol *, long, atom *, atom *)
{
    patcherview_enablemapping(x, midi());
    return 0;
}

long enablekeymapping(_patcherview *x, symbol *, long, atom *, atom *)
{
    patcherview_enablemapping(x, key());
    return 0;
}

// Tests the same box with the same check that the two commands above end in, so the item is
// enabled just when the selection offers something to map.
long selection_mappable(_patcherview *x, symbol *) { return mappable(x, single_selected_box(x)) ? 1 : 0; }

// "midimap" and "keymap" toggle the mode whose bit the view holds, as the toolbar button shows it.
long map_fromtoolbar(_patcherview *x, symbol *command, long, atom *, atom *)
{
    const bool isMidi = command == gensym("midimap");
    const unsigned char bit = isMidi ? 1 : 2;
    // The new state comes from the view's own bits, while the change goes to the parameter layer.
    // With ismappingenabled at 2, "midimap" finds 2 & 1 = 0 and asks for 1 (on), while "keymap"
    // finds 2 & 2 = 2 and asks for 0 (off). The other mode's bit plays no part.
    parameter_map_mappingenabled(x->patcher, isMidi ? midi() : key(), (x->ismappingenabled & bit) ? 0 : 1);
    return 0;
}

// The command stays available in every state; only its check mark changes, from the same bit that
// map_fromtoolbar flips.
long map_enabled(_patcherview *x, symbol *command)
{
    const unsigned char bit = command == gensym("midimap") ? 1 : 2;
    jmenu_command_setstate(command, (x->ismappingenabled & bit) ? 1 : 0);
    return 1;
}

long enablemapping_ctx(_patcherview *x, symbol *, long, atom *, atom *)
{
    symbol *mode = nullptr;
    // State 3 counts as enabled, so the command passes false for it and turns the parameter off;
    // state 2 passes true. The enabler below admits only these two states, and the item's text
    // uses the same test for 3.
    if (object *box = mapping_context_box(x, &mode))
        patcherview_enablemapping_impl(x, mode, box, parameter_api_getparameterenablestate(x->patcher, box) != 3);
    return 0;
}

long enablemapping_ctx_enabled(_patcherview *x, symbol *command)
{
    symbol *mode = nullptr;
    object *box = mapping_context_box(x, &mode);
    const long state = box ? parameter_api_getparameterenablestate(x->patcher, box) : 0;
    // Without a context box the state is 0 and the item is disabled here, before its text is
    // touched.
    if (state != 2 && state != 3)
        return 0;
    jmenu_command_settext(command, gensym(patcherview_enableformapping_text(x).c_str()));
    return 1;
}

long deletemapping_ctx(_patcherview *x, symbol *, long, atom *, atom *)
{
    symbol *mode = nullptr;
    // The mapping is looked up by the box's parameter name and the current mode, so the request
    // concerns that one mode only. The enabler below asks with the same pair.
    if (object *box = mapping_context_box(x, &mode))
        parameter_map_deletemap_forsource(x->patcher, mode, parameter_api_getparamname(x->patcher, box));
    return 0;
}

long deletemapping_ctx_enabled(_patcherview *x, symbol *)
{
    symbol *mode = nullptr;
    object *box = mapping_context_box(x, &mode);
    return box && parameter_map_ismapped(x->patcher, mode, parameter_api_getparamname(x->patcher, box)) ? 1 : 0;
}

// Learning focus.

void *getlearningfocusbox(_patcherview *x)
{
    // Outside mapping mode no focus is reported, whatever the patcher component still holds.
    if (!x->patchercomponent || !x->ismappingenabled)
        return nullptr;
    BoxComponent *focus = x->patchercomponent->getLearningFocusBox();
    return focus ? focus->getObject() : nullptr;
}

// Outside mapping mode the message is ignored, even a null box that would clear the focus. In
// mapping mode null clears it, and a box without a view in this patcher component leaves the
// present focus as it is.
void setlearningfocusbox(_patcherview *x, object *box)
{
    PatcherComponent *pc = x->patchercomponent;
    if (!pc || !x->ismappingenabled)
        return;
    if (!box) {
        pc->setLearningFocusBox(nullptr, false);
        return;
    }
    if (BoxComponent *view = pc->boxComponentFromBox(box))
        pc->setLearningFocusBox(view, true);
}

// The box named by the learning focus may have been made anew: its view is looked up again.
void repaintlearningfocusbox(_patcherview *x)
{
    PatcherComponent *pc = x->patchercomponent;
    if (!pc)
        return;
    BoxComponent *focus = pc->getLearningFocusBox();
    // When the box no longer has a view, or there was no focus, this is null and the next line
    // clears the focus.
    BoxComponent *renewed = focus ? pc->boxComponentFromBox(focus->getObject()) : nullptr;
    pc->setLearningFocusBox(renewed, false);
    if (renewed)
        renewed->repaint();
}

// What the mapping overlay asks of the view of a box it was clicked on: the box made a parameter as an
// undoable edit (the learning focus when it is one), and the box's mapping menu, whose commands act on
// the box while it shows.
void enablemappingforbox(_patcherview *x, object *box)
{
    symbol *mode = mapping_mode(x);
    // Passes true whatever the present state is, so a click on the overlay never turns a parameter
    // off; only the context menu's toggle does that.
    if (box && mode)
        patcherview_enablemapping_impl(x, mode, box, true);
}

void showmappingcontextmenu(_patcherview *x, object *box, long screenX, long screenY)
{
    t_jmenu *menu = jmenu_lookup(gensym("boxmappingcontextmenu"));
    if (!menu || !box)
        return;
    // Set before the popup opens, because the enablers, the item text and the commands all find
    // their box through this field. Clearing it afterwards makes those commands do nothing when
    // they are run from elsewhere.
    x->mapping_ctx_box = box;
    patcherview_popupmenu(x, menu, screenX, screenY);
    x->mapping_ctx_box = nullptr;
}

// Toolbars and progress.

long toolbarcommandvisible(_patcherview *x, symbol *command, long checkLists)
{
    return patcherview_toolbarcommandvisible(x, command, checkLists);
}

void setprogress(_patcherview *x, double value)
{
    // A view without a toolbar frame drops the value; nothing is kept for a frame that appears
    // later.
    if (PatcherFrameComponent *frame = patcherview_toolbarframe(x))
        frame->getProgressComponent().setProgress(value);
}

void setprogresscolor(_patcherview *x, symbol *name)
{
    if (PatcherFrameComponent *frame = patcherview_toolbarframe(x))
        frame->getProgressComponent().setColourName(name);
}

// A view that shows no toolbars leaves its window's alone.
void refreshtoolbars(_patcherview *x)
{
    if (x->toolbarvisible)
        patcherview_refreshtoolbars(x);
}

// A patcher that holds no list under the name counts as having an empty one, so nothing is added
// or excluded. The atoms still belong to the array and are not freed here. Symbols are compared by
// pointer, which works because gensym gives one symbol per name.
bool in_list(object *patcher, const char *name, symbol *command)
{
    object *held = nullptr;
    if (object_obex_lookup(patcher, gensym(name), &held) != VORL_ERR_NONE || !held)
        return false;
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(held), &count, &atoms);
    for (long i = 0; i < count; ++i)
        if (atom_getsym(atoms + i) == command)
            return true;
    return false;
}

bool in_group(const char *group, symbol *command) { return jcommandgroup_contains(gensym(group), command) != 0; }

}  // namespace

void patcherview_enablemapping(_patcherview *x, symbol *mode)
{
    if (!x->patchercomponent)
        return;
    if (object *box = single_selected_box(x))
        patcherview_enablemapping_impl(x, mode, box, true);
}

void patcherview_enablemapping_impl(_patcherview *x, symbol *mode, object *box, bool on)
{
    if (!mappable(x, box))
        return;
    symbol *const enable = _common_symbols->s_parameter_enable;
    object *obj = object_of(box);
    // The stored value is reduced to a bool before comparing, so any nonzero value equals "on" and
    // a box already in the wanted state makes no undo step. Mode and focus below are still handled
    // in that case.
    if ((object_attr_getlong(obj, enable) != 0) != on) {
        eventcontext_begin(16, 4096, 0, nullptr);
        atom boxes, value;
        atom_setobj(&boxes, box);
        atom_setlong(&value, on ? 1 : 0);
        // Both the view and the change go through the patcher's controller, the view first.
        // Without a controller the attribute stays as it was, but the event context opened above
        // is still closed.
        if (object *controller = jpatcher_get_controller(x->patcher)) {
            jpatchercontroller_setpatcherview(controller, &x->ob);
            jpatchercontroller_setattr(controller, 1, &boxes, enable, -1, 1, &value);
        }
        eventcontext_end_checked();
    }
    PatcherComponent *pc = x->patchercomponent;
    // Has to come before the test of ismappingenabled below: the view follows the layer's mode, so
    // a patcher that was not mapping can gain its bit here and then give the box the focus.
    // Turning a box off leaves the mode on for the others.
    if (on)
        parameter_map_mappingenabled(x->patcher, mode, 1);
    if (!pc || !x->ismappingenabled)
        return;
    BoxComponent *view = on ? pc->boxComponentFromBox(box) : nullptr;
    // A view that was found gets the focus with true; turning off, or a box without a view, passes
    // null and false, which clears it.
    pc->setLearningFocusBox(view, view != nullptr);
}

std::string patcherview_enableformapping_text(_patcherview *x)
{
    symbol *mode = nullptr;
    object *box = mapping_context_box(x, &mode);
    // Without a context box the text falls back to "Enable for Mapping".
    const bool enabled = box && parameter_api_getparameterenablestate(x->patcher, box) == 3;
    return gensym_tr(enabled ? "Disable for Mapping" : "Enable for Mapping")->name;
}

long patcherview_toolbarcommandvisible(_patcherview *x, symbol *command, long checkLists)
{
    static symbol *const ask = gensym("toolbarcommandvisible");
    // An owner that answers this message decides alone; the patcher, its groups and its lists are
    // then not looked at.
    if (x->owner && zgetfn(x->owner, ask))
        return reinterpret_cast<long>(
            object_method(x->owner, ask, command, reinterpret_cast<void *>(checkLists)));
    object *p = x->patcher;
    if (!p || !command)
        return 0;
    const bool readOnly = object_attr_getlong(p, gensym("abstraction")) && !object_attr_getlong(p, gensym("cansave"));
    const bool joxa = jpatcher_is_joxa_patcher(p) != 0;
    const bool nolt = jpatcher_is_nolt_patcher(p) != 0;
    // The first pass collects reasons to hide. One matching group is enough, and the groups for
    // read-only, joxa and nolt patchers count only for a patcher of that kind.
    bool hidden = in_group("patchereditor_hidden", command);
    if (!hidden && readOnly)
        hidden = in_group("readonlypatcher_hidden", command);
    if (!hidden && joxa)
        hidden = in_group("joxaeditor_hidden", command);
    if (!hidden && nolt)
        hidden = in_group("noltpatcher_hidden", command);
    // Membership in "readonlypatcher" brings a command back for a read-only patcher, even one
    // hidden by the general "patchereditor_hidden" group.
    if (hidden && readOnly && in_group("readonlypatcher", command))
        hidden = false;
    // The second pass can only bring hidden commands back. A patcher with a project is judged by
    // "projecteditor" alone, and the other editor groups are not consulted for it.
    if (hidden) {
        static symbol *const isinzarn = gensym("isinzarn");
        if (object_attr_getobj(p, gensym("project"))) {
            hidden = !in_group("projecteditor", command);
        } else {
            // The group depends on the patcher's namespace: with classnamespace "abc" the name
            // becomes "joxaeditor_abc".
            const std::string joxaGroup =
                std::string("joxaeditor_") + object_attr_getsym(p, gensym("classnamespace"))->name;
            if (zgetfn(p, isinzarn) && object_method(p, isinzarn) && in_group("zarneditor", command))
                hidden = false;
            else if (joxa && in_group(joxaGroup.c_str(), command))
                hidden = false;
            else if (nolt && in_group("noltpatcher", command))
                hidden = false;
        }
    }
    if (!checkLists)
        return hidden ? 0 : 1;
    // Applied after the groups and only when the lists count, so a command in "default_excluded"
    // gives 1 with checkLists 0 but counts as hidden with checkLists 1, where "toolbaradditions"
    // can still show it. Joxa and nolt patchers skip this group.
    if (!hidden && !joxa && !nolt && in_group("default_excluded", command))
        hidden = true;
    // Only one list is read, depending on the result so far. A command named in both lists is
    // therefore shown if it was hidden, and left out if it was visible.
    return hidden ? (in_list(p, "toolbaradditions", command) ? 1 : 0)
                  : (in_list(p, "toolbarexclusions", command) ? 0 : 1);
}

void declare_patcherview_mapping_messages(vorlclass *c)
{
    using vorl::as_method;
    // Where two names share a function, as "midimap" and "keymap" do, that function tells them
    // apart by the command symbol it receives, so a new name sharing it needs its own case there.
    const struct {
        const char *name;
        method run;
        method enabled;
    } commands[] = {
        {"enablemidimapping", as_method(enablemidimapping), as_method(selection_mappable)},
        {"enablekeymapping", as_method(enablekeymapping), as_method(selection_mappable)},
        {"midimap", as_method(map_fromtoolbar), as_method(map_enabled)},
        {"keymap", as_method(map_fromtoolbar), as_method(map_enabled)},
        {"enableformapping", as_method(enablemapping_ctx), as_method(enablemapping_ctx_enabled)},
        {"deletemapping", as_method(deletemapping_ctx), as_method(deletemapping_ctx_enabled)},
        {"showmappings", as_method(patcherview_showmappings), as_method(patcherview_showmappings_enable)},
        {"showsidebarsearch", as_method(patcherview_showsidebarsearch), as_method(patcherview_showsidebarsearch_enable)},
    };
    for (const auto &command : commands)
        class_addcommand(c, command.run, command.enabled, as_method(patcherview_command), command.name);
    class_addmethod(c, as_method(getlearningfocusbox), "getlearningfocusbox", AT_DIRECT, 0);
    class_addmethod(c, as_method(setlearningfocusbox), "setlearningfocusbox", AT_DIRECT, 0);
    class_addmethod(c, as_method(repaintlearningfocusbox), "repaintlearningfocusbox", 0);
    class_addmethod(c, as_method(enablemappingforbox), "enablemappingforbox", AT_DIRECT, 0);
    class_addmethod(c, as_method(showmappingcontextmenu), "showmappingcontextmenu", AT_DIRECT, 0);
    class_addmethod(c, as_method(toolbarcommandvisible), "toolbarcommandvisible", AT_DIRECT, 0);
    // The argument types listed before the closing 0 have to match the function's parameters after
    // the view: a double for AT_FLOAT, a symbol for AT_SYMBOL, none for the messages that take
    // only the view.
    class_addmethod(c, as_method(setprogress), "setprogress", AT_FLOAT, 0);
    class_addmethod(c, as_method(setprogresscolor), "setprogresscolor", AT_SYMBOL, 0);
    class_addmethod(c, as_method(refreshtoolbars), "refreshtoolbars", 0);
    class_addmethod(c, as_method(patcherview_update_toolbars_unpinned_last_save),
                    "update_jpatcher_toolbars_unpinned_last_save_attr", 0);
}

}  // namespace vorl::views
