// patcherview_insert.cpp: new boxes made at a point of a view's canvas through the patcher's controller,
// and a box of the view opened for typing and closed again.
#include "views/patcherview/patcherview_insert.h"

#include <cmath>
#include <cstring>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "views/box/boxcomponent.h"
#include "views/settings/views_settings.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jmouse.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Made boxes are selected, fit their text, go to the front, into sight and into the recent objects.
constexpr long kInsertionFlags = NEWOBJECTS_RECENT | NEWOBJECTS_PLACE | NEWOBJECTS_SELECT | NEWOBJECTS_FIXWIDTH |
                                 NEWOBJECTS_FRONT;
// The bit tested in the current keyboard modifiers when patcherview_doinsert asks for its flags.
constexpr long kShiftKey = 2;

// The C interface passes views as plain objects. The cast relies on the object header being at the
// start of _patcherview.
_patcherview *asView(object *view) { return reinterpret_cast<_patcherview *>(view); }

object *controllerOf(object *view)
{
    // Null when there is no view, no patcher or no controller, so callers need a single test.
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    return patcher ? jpatcher_get_controller(patcher) : nullptr;
}

// Halves away from zero, as the patcher's whole-number coordinates round.
double rounded(double v) { return std::round(v); }

}  // namespace

namespace vorl::views {

long patcherview_insertionflags(bool presentation, bool shift, t_pt mouse)
{
    // One point for all views, starting at (0, 0). Insertions at (300, 200) twice in a row set
    // NEWOBJECTS_AVOID the second time, even when they go to different views, and a third at (301,
    // 200) does not.
    static t_pt remembered{0.0, 0.0};
    long flags = kInsertionFlags;
    if (vorl::views::views_settings().patching_mechanics_enabled && !presentation && shift)
        flags |= NEWOBJECTS_AUTOCONNECT;
    // A second insertion without moving the mouse would land on the first: it moves out of the way.
    if (mouse.x == remembered.x && mouse.y == remembered.y)
        flags |= NEWOBJECTS_AVOID;
    // Each call stores the point, so calling this merely to look at the flags makes the next
    // insertion at that point count as a repeat.
    remembered = mouse;
    return flags;
}

}  // namespace vorl::views

void patcherview_doinsert(object *view, _dictionary *box)
{
    object *controller = controllerOf(view);
    if (!controller || !box)
        return;
    int mx = 0, my = 0;
    jmouse_getposition_global(&mx, &my);
    // This comes after the null tests, so an insertion that cannot happen does not change the
    // remembered mouse point.
    const long flags = vorl::views::patcherview_insertionflags(asView(view)->presentation != 0,
                                                               (jkeyboard_getcurrentmodifiers() & kShiftKey) != 0,
                                                               t_pt{static_cast<double>(mx), static_cast<double>(my)});
    // The controller takes the box as an entry named s_box inside an outer dictionary, so a
    // temporary one is wrapped around it.
    _dictionary *holder = dictionary_new();
    dictionary_appenddictionary(holder, _common_symbols->s_box, &box->ob);
    atom a;
    atom_setobj(&a, holder);
    jpatchercontroller_setautoeditnextbox(controller, 1);
    // The controller knows the view only for the length of this call. It is taken away straight
    // after, so that later work of the controller is not tied to this view.
    jpatchercontroller_setpatcherview(controller, view);
    jpatchercontroller_newobjects(controller, flags, 1, &a);
    jpatchercontroller_setpatcherview(controller, nullptr);
    // The box dictionary stays the caller's.
    dictionary_chuckentry(holder, _common_symbols->s_box);
    // The entry has to be out of the holder by now: freeing the holder with the box still in it
    // would free the box too, and callers free it themselves afterwards.
    object_free(holder);
}

void patcherview_insertobj_withdictionary(object *view, long count, atom *atoms, t_pt point, _dictionary *extra)
{
    if (!view || count < 1 || !atoms)
        return;
    // Text still being typed into another box is entered before the new box is made.
    patcherview_endeditbox(view);
    char *text = nullptr;
    long size = 0;
    atom_gettext(count, atoms, &size, &text, 0);
    _dictionary *d = text ? dictionary_fromboxtext(text) : nullptr;
    // The text buffer was allocated by atom_gettext and is freed before the test of d, so the
    // early return does not leak it.
    sysmem_freeptr(text);
    if (!d)
        return;
    // A position written in the text wins: "button @patching_position 10 20" stays at (10, 20)
    // whatever the point is.
    if (!dictionary_hasentry(d, _common_symbols->s_patching_position)) {
        atom position[2];
        atom_setfloat(position, point.x);
        atom_setfloat(position + 1, point.y);
        dictionary_appendatoms(d, _common_symbols->s_patching_position, 2, position);
    }
    if (extra)
        dictionary_merge_to_existing(extra, d);
    // The dictionary comes back still owned here, so it is freed below. The extra one was only
    // merged from and stays the caller's.
    patcherview_doinsert(view, d);
    object_free(d);
}

t_jbox *patcherview_inserttextobj_autocomplete(object *view, long count, atom *atoms, t_pt point, long autocomplete)
{
    object *controller = controllerOf(view);
    if (!controller)
        return nullptr;
    patcherview_endeditbox(view);
    // A point of (10.5, 20) is written as "@patching_position 10.50 20.00". The box text is left
    // out here and added as its own entry, so that signs such as @ in it are not read as
    // attributes of the box.
    _dictionary *d = dictionary_sprintf("@patching_position %.2f %.2f @vorlclass newobj @orderfront 1", point.x,
                                        point.y);
    if (!d)
        return nullptr;
    // Every atom goes into the text: "+ 5" keeps its argument.
    char *text = nullptr;
    long size = 0;
    if (count > 0 && atoms)
        atom_gettext(count, atoms, &size, &text, 0);
    // Without atoms the text is empty, which makes the blank object box that "newobj" asks for.
    dictionary_appendsym(d, _common_symbols->s_text, gensym(text ? text : ""));
    sysmem_freeptr(text);
    auto *p = reinterpret_cast<_jpatcher *>(patcherview_get_patcher(view));
    // The patcher keeps a list of the boxes made between these two calls. That list is how the new
    // box is found, since patcherview_doinsert returns nothing.
    jpatchercontroller_setkeepnewobjects(controller, 1);
    patcherview_doinsert(view, d);
    jpatchercontroller_setkeepnewobjects(controller, 0);
    object_free(d);
    long made = 0;
    atom *boxes = nullptr;
    t_jbox *box = nullptr;
    // The first box of the list is the result. If none was made, box stays null and so does the
    // return value.
    if (jpatcher_getnewobjects(p, &made, &boxes) == 0 && made > 0)
        box = static_cast<t_jbox *>(atom_getobj(boxes));
    sysmem_freeptr(boxes);
    auto *pc = asView(view)->patchercomponent;
    // Autocompletion needs the box's component in this view, so it is skipped when the box was not
    // made or is not shown here.
    if (auto *shown = box && autocomplete && pc ? pc->boxComponentFromBox(&box->b_ob) : nullptr)
        shown->showAutocompletion();
    // Ends the record of new boxes even when none was made.
    jpatcher_endlognewobjects(p);
    return box;
}

void patcherview_insertobjectat(object *view, long count, atom *atoms, t_pt point)
{
    if (!view || count < 1 || !atoms)
        return;
    object *patcher = patcherview_get_patcher(view);
    if (patcher && object_attr_getchar(patcher, gensym("integercoordinates"))) {
        // For example, 10.5 becomes 11 and -2.5 becomes -3.
        point.x = rounded(point.x);
        point.y = rounded(point.y);
    }
    symbol *name = atom_getsym(atoms);
    // Atoms after "newobj" are ignored, and autocompletion opens on the empty box.
    if (name == _common_symbols->s_newobj) {
        patcherview_inserttextobj_autocomplete(view, 0, nullptr, point, 1);
        return;
    }
    // An unknown name and a class without its own interface both end as an object box, so "metro
    // 100" keeps its whole text.
    vorlclass *c = class_findbyname(_common_symbols->s_box, name);
    if (c && class_is_ui(c))
        patcherview_insertobj_withdictionary(view, count, atoms, point, nullptr);
    else
        patcherview_inserttextobj_autocomplete(view, count, atoms, point, 0);
}

void patcherview_insertmessageat(object *view, long, atom *atoms, t_pt point)
{
    if (!view || !atoms)
        return;
    atom message;
    atom_setsym(&message, _common_symbols->s_message);
    patcherview_insertobj_withdictionary(view, 1, &message, point, nullptr);
    object *patcher = patcherview_get_patcher(view);
    // The insertion returns nothing, so the new box is looked up as the patcher's last object. The
    // class test keeps a box of another kind from being sent "set".
    object *last = patcher ? jpatcher_get_lastobject(patcher) : nullptr;
    if (!last || jbox_getclassname(reinterpret_cast<t_jbox *>(last)) != _common_symbols->s_message)
        return;
    // Only the first atom is read, and it must be a symbol. The count is not used, which lets
    // insertMessage pass 0.
    const char *text = atom_getsym(atoms)->name;
    if (!std::strchr(text, ' ')) {
        typedmess(last, _common_symbols->s_set, 1, atoms);
        return;
    }
    long ac = 0;
    atom *av = nullptr;
    // The text "1 2 3" becomes three atoms, so the message box gets numbers and not one symbol
    // containing blanks.
    if (atom_setparse(&ac, &av, text) == 0)
        typedmess(last, _common_symbols->s_set, ac, av);
    sysmem_freeptr(av);
}

void patcherview_insertobj(object *view, long count, atom *atoms, t_pt point)
{
    patcherview_insertobjectat(view, count, atoms, point);
}

void patcherview_begineditbox(object *view, t_jbox *box)
{
    auto *pc = view && box ? reinterpret_cast<_patcherview *>(view)->patchercomponent : nullptr;
    // Nothing happens when the box has no component in this view.
    if (auto *shown = pc ? pc->boxComponentFromBox(&box->b_ob) : nullptr)
        shown->beginEdit(nullptr);
}

object *patcherview_endeditbox(object *view)
{
    // The insertion functions call this whether or not a box is open, so a null view or a canvas
    // without an edited box just gives null.
    auto *pc = view ? reinterpret_cast<_patcherview *>(view)->patchercomponent : nullptr;
    vorl::views::BoxComponent *edited = pc ? pc->endEditBox() : nullptr;
    return edited ? edited->getObject() : nullptr;
}

void patcherview_seteditboxcaretposition(object *view, long position)
{
    auto *pc = view ? asView(view)->patchercomponent : nullptr;
    if (auto *edited = pc ? pc->getCurrentEditBox() : nullptr)
        edited->setTextCaretPosition(static_cast<int>(position));
}

void patcherview_seteditboxhighlightedregion(object *view, long start, long length)
{
    auto *pc = view ? asView(view)->patchercomponent : nullptr;
    if (auto *edited = pc ? pc->getCurrentEditBox() : nullptr)
        edited->setTextHighlightedRegion(static_cast<int>(start), static_cast<int>(length));
}

namespace vorl::views {

void declare_patcherview_insert_messages(vorlclass *c)
{
    // AT_DIRECT because these methods take plain C arguments, such as a t_pt or a box pointer, and
    // not a checked list of atoms.
    class_addmethod(c, vorl::as_method(patcherview_seteditboxcaretposition), "seteditboxcaretposition", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_seteditboxhighlightedregion), "seteditboxhighlightedregion",
                    AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_insertobj), "insertobj", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_begineditbox), "begineditbox", AT_DIRECT, 0);
}

}  // namespace vorl::views
