// jbox_drag.cpp: drops onto a box. Unlocked, a box offers to connect a message box for dragged
// attributes or messages, to apply a dragged prototype, or to set one of its colour attributes to a
// dragged colour; anything else, and everything while locked, is its object's to offer.
#include "views/box/jbox_drag.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_prototypes.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "prefs/translation/translation.h"

namespace {

// Per box while a drag is over it or a drop runs on it.
struct DropState {
    // Set by jbox_dragenter, cleared by jbox_dragexit and at the end of a drop; jbox_draghovered
    // reads it.
    bool hovered = false;
    // Non-null only while jbox_dragdrop runs its action, so it also marks a drop in progress.
    object *view = nullptr;
};

// The map is allocated on first use and not freed, so it outlives static destruction. Its keys
// serve as addresses only and are not dereferenced, which is why an entry must go when its box
// does: a later box at the same address would inherit the state.
std::unordered_map<const t_jbox *, DropState> &dropStates()
{
    static auto *states = new std::unordered_map<const t_jbox *, DropState>;
    return *states;
}

// Erases the entry only when neither hover nor drop still needs it. Callers clear their own field
// first, then call this, so an exit during a drop leaves the drop's view in place.
void forget(const t_jbox *box)
{
    auto &states = dropStates();
    if (auto it = states.find(box); it != states.end() && !it->second.hovered && !it->second.view)
        states.erase(it);
}

symbol *sym(const char *text) { return gensym(text); }

// The view of a running drop wins over the view passed in, and the patcher's own state decides
// only when there is neither. Two views of one patcher can differ in lock state, so the order
// matters.
bool lockedIn(t_jbox *box, object *view)
{
    if (object *dropping = vorl::views::jbox_dropview(box))
        return patcherview_get_locked(dropping);
    if (view)
        return patcherview_get_locked(view);
    return vorl::views::jbox_patcherlocked(box);
}

bool isAttributeOf(object *x, symbol *name) { return x && object_attr_get(x, name) != nullptr; }

// The drag's attribute names: all attributes of the target (or of the box) offer an attribute control,
// else a first name that is a message of the target a message box.
bool offerConnection(t_jbox *box, t_jdrag *drag, object *target)
{
    long count = 0;
    atom *names = nullptr;
    // The call hands over the name array, which is freed below on the single way out; the branches
    // in between must not return early.
    jdrag_attribute_getnames(drag, &count, &names);
    const char *text = str_tr("Connect a message box to this object");
    symbol *failed = nullptr;
    bool offered = false;
    // With no names the test below would hold for any object, since its loop finds nothing to
    // reject, so an empty drag has to be stopped here.
    if (count > 0) {
        auto allAttributesOf = [&](object *x) {
            for (long i = 0; i < count; ++i)
                if (!isAttributeOf(x, atom_getsym(names + i))) {
                    // Keeps the first name that failed across both passes. With names a and b, a
                    // target that has only a sets it to b, and the later pass over the box does
                    // not replace it.
                    if (!failed)
                        failed = atom_getsym(names + i);
                    return false;
                }
            return true;
        };
        // The box is tested second, and only when the target is another object. The target goes
        // along as the action's data and arrives as the last parameter of
        // drag_attr_connectmessage.
        if (allAttributesOf(target) || (target != &box->b_ob && allAttributesOf(&box->b_ob))) {
            jdrag_add(drag, &box->b_ob, sym("drag_attr_connectmessage"), text, target);
            offered = true;
        } else if (failed && zgetfn(target, failed)) {
            jdrag_add(drag, &box->b_ob, sym("drag_connectmessage"), text, target);
            offered = true;
        }
    }
    sysmem_freeptr(names);
    return offered;
}

// Looks at the drag's first item only. The prototype is sought under the class of the target,
// which may be the object the box holds, while the action itself is registered on the box.
bool offerPrototype(t_jbox *box, t_jdrag *drag, object *target)
{
    symbol *name = jdrag_getitemsymbol(drag, 0);
    if (!prototype_getnamed(object_classname(target), name))
        return false;
    jdrag_add(drag, &box->b_ob, sym("drag_applyprototype"), str_tr("Apply the %s prototype to this object"), nullptr);
    return true;
}

// One action per visible, non-alias colour attribute of the box; the one the colour's label names
// comes first and is applied without asking, else the drop asks.
bool offerColours(t_jbox *box, t_jdrag *drag)
{
    // Symbols are unique for each text, so they are looked up once and compared by pointer below.
    static symbol *const label = sym("label"), *const style = sym("style"), *const rgba = sym("rgba"),
                         *const alias = sym("alias");
    object *source = jdrag_getobject(drag, 0);
    symbol *preferred = source ? object_attr_getsym(source, label) : nullptr;
    // An empty label counts as no label, so no attribute is preferred and the drop asks.
    if (preferred && !preferred->name[0])
        preferred = nullptr;
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(box, &count, &names);
    // Copies the symbol pointers so that the array can be freed at once; the symbols themselves
    // stay valid.
    std::vector<symbol *> order(names, names + count);
    sysmem_freeptr(names);
    auto found = preferred ? std::find(order.begin(), order.end(), preferred) : order.end();
    // Moves the preferred attribute to the front and keeps the others in order: a b c d with c
    // preferred becomes c a b d.
    if (found != order.end())
        std::rotate(order.begin(), found, found + 1);
    else
        drag->forcemenu = 1;
    bool offered = false;
    for (symbol *name : order) {
        // An attribute is offered only if its style is rgba, it is visible and it has no alias
        // entry, so one colour does not show up twice under an old name.
        if (object_attr_attr_getsym(box, name, style) != rgba || object_attr_getinvisible(box, name) ||
            object_attr_attr_getsym(box, name, alias))
            continue;
        symbol *shown = object_attr_attr_getsym(box, name, label);
        char text[512];
        // The label is shown if there is one, else the attribute's name; text beyond 511
        // characters is cut. The name, not the label, is the data that drag_applycolor gets.
        std::snprintf(text, sizeof text, str_tr("Set %s"), shown && shown->name[0] ? shown->name : name->name);
        jdrag_add(drag, &box->b_ob, sym("drag_applycolor"), text, name);
        offered = true;
    }
    return offered;
}

// Asks the object itself. A null target or one without the method counts as a refusal, 0; the
// callers here only test the answer against zero.
long answerOf(object *target, symbol *message, t_jdrag *drag, object *view)
{
    method m = target ? zgetfn(target, message) : nullptr;
    return m ? reinterpret_cast<long>(vorl::as_fn<void *(*)(object *, t_jdrag *, object *)>(m)(target, drag, view)) : 0;
}

// The box is still in its patcher: a drop's action may have deleted it.
bool stillThere(object *patcher, const t_jbox *box)
{
    // Walks the patcher's list and compares addresses, so a box that has been freed is not read. A
    // null patcher gives false.
    for (object *b = patcher ? jpatcher_get_firstobject(patcher) : nullptr; b;
         b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        if (b == &box->b_ob)
            return true;
    return false;
}

// Makes the message box through the patcher's message of that name and connects it to the box.
void connectMessageBox(t_jbox *box, const std::function<t_jbox *()> &make)
{
    object *controller = box->patcher ? jpatcher_get_controller(box->patcher) : nullptr;
    if (!controller)
        return;
    jpatchercontroller_begintransaction_localized(controller, sym("insertobject"));
    // A null from make skips the connection, but the transaction is still closed below, as each
    // begin needs its end.
    if (t_jbox *made = make()) {
        // The controller works in the view of the running drop for the connection only and is
        // reset right after. The connection runs from the new box's outlet 0 to this box's inlet
        // 0.
        jpatchercontroller_setpatcherview(controller, vorl::views::jbox_dropview(box));
        jpatchercontroller_connectobjects(controller, made, 0, box, 0, nullptr);
        jpatchercontroller_setpatcherview(controller, nullptr);
    }
    jpatchercontroller_endtransaction(controller);
}

// Leaves the making of the new box to a method of the patcher, named by message, and takes the box
// that method returns. A patcher without the method yields null, so nothing is connected.
void drag_viapatcher(t_jbox *box, t_jdrag *drag, long index, object *view, symbol *message)
{
    connectMessageBox(box, [&]() -> t_jbox * {
        // The location must be in the drag before the patcher's method runs, since the drag is
        // what that method receives.
        jdrag_setboxlocation(drag, box);
        if (!zgetfn(box->patcher, message))
            return nullptr;
        return static_cast<t_jbox *>(object_method(box->patcher, message, drag, reinterpret_cast<void *>(index), view));
    });
}

void drag_attr_connectmessage(t_jbox *box, t_jdrag *drag, long index, object *view, object *target)
{
    static symbol *const nolt = sym("nolt");
    // Only the namespace of the target's class picks the patcher method; a null target takes the
    // ordinary one.
    const bool inNolt = target && class_namespace(object_class(target)) == nolt;
    drag_viapatcher(box, drag, index, view, sym(inNolt ? "drag_nolt_attrset" : "drag_attr_attrui"));
}

void drag_connectmessage(t_jbox *box, t_jdrag *drag, long index, object *view, object *)
{
    drag_viapatcher(box, drag, index, view, sym("drag_message"));
}

// Unlike drag_viapatcher, this makes the message box straight from the drag, with the message and
// atoms the caller gives.
void drag_generic_connectmessage(t_jbox *box, t_jdrag *drag, long index, object *view, symbol *message, long count,
                                 atom *atoms)
{
    connectMessageBox(box, [&] {
        jdrag_setboxlocation(drag, box);
        return jdrag_createmessage(drag, view, message, count, atoms, index);
    });
}

// The item's name as one symbol.
atom itemAtom(t_jdrag *drag, long item)
{
    atom a;
    // The string becomes one symbol even if it holds spaces, so "my file" stays a single argument.
    atom_setsym(&a, sym(jdrag_getitemstring(drag, item, 0, 0)));
    return a;
}

// Makes and connects one message box for each dragged item, each in its own transaction. The index
// passed in is ignored; the item's own number takes its place.
void drag_jbox_connect(t_jbox *box, t_jdrag *drag, long, object *view, symbol *message)
{
    for (long i = 0; i < jdrag_itemcount(drag); ++i) {
        atom item = itemAtom(drag, i);
        drag_generic_connectmessage(box, drag, i, view, message, 1, &item);
    }
}

// Sends the message to the box itself once for each item, with the item's name as the one
// argument; no new box is made.
void drag_jbox_message(t_jbox *box, t_jdrag *drag, long, object *, symbol *message)
{
    for (long i = 0; i < jdrag_itemcount(drag); ++i) {
        atom item = itemAtom(drag, i);
        typedmess(box, message, 1, &item);
    }
}

void drag_applyprototype(t_jbox *box, t_jdrag *drag, long index, object *, void *)
{
    std::string name = jdrag_getitemsymbol(drag, index)->name;
    // The ending is cut only from a longer name: "warm.vorlproto" has 14 characters, the ending
    // 10, so "warm" is left. A name that is just the ending stays whole.
    constexpr std::string_view suffix = ".vorlproto";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    if (object *controller = box->patcher ? jpatcher_get_controller(box->patcher) : nullptr)
        jpatchercontroller_applyboxprototype(controller, box, sym(name.c_str()), 0);
}

}  // namespace

// The names of the drop actions here must match the symbols given to jdrag_add in the offer
// functions; change both together.
void jbox_register_drag(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jbox_acceptsdrag), "acceptsdrag", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_dragenter), "dragenter", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_dragexit), "dragexit", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_dragmove), "dragmove", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_dragdrop), "dragdrop", AT_DIRECT, 0);
    class_addmethod(c, as_method(drag_attr_connectmessage), "drag_attr_connectmessage", AT_DIRECT, 0);
    class_addmethod(c, as_method(drag_connectmessage), "drag_connectmessage", AT_DIRECT, 0);
    class_addmethod(c, as_method(drag_generic_connectmessage), "drag_generic_connectmessage", AT_DIRECT, 0);
    class_addmethod(c, as_method(drag_applyprototype), "drag_applyprototype", AT_DIRECT, 0);
    class_addmethod(c, as_method(drag_jbox_message), "drag_jbox_message", AT_DIRECT, 0);
    class_addmethod(c, as_method(drag_jbox_connect), "drag_jbox_connect", AT_DIRECT, 0);
    class_addmethod(c, as_method(drag_applycolor), "drag_applycolor", AT_DIRECT, 0);
}

// The first matching role decides. If its offer function finds nothing to offer, the answer is 0
// and the later roles and the object are not tried.
long jbox_acceptsdrag(t_jbox *box, t_jdrag *drag, object *view)
{
    static symbol *const attribute = sym("attribute"), *const message = sym("message"),
                         *const prototype = sym("prototype"), *const color = sym("color");
    if (!box || !drag)
        return 0;
    const bool locked = lockedIn(box, view);
    // The lock state comes first because the target depends on it.
    object *target = jbox_get_dragtarget(box, locked);
    if (!target)
        return 0;
    if (locked)
        return answerOf(target, _common_symbols->s_acceptsdrag_locked, drag, view) != 0;
    if (jdrag_matchdragrole(drag, attribute, 0) || jdrag_matchdragrole(drag, message, 0))
        return offerConnection(box, drag, target);
    if (jdrag_matchdragrole(drag, prototype, 0))
        return offerPrototype(box, drag, target);
    if (jdrag_matchdragrole(drag, color, 0))
        return offerColours(box, drag);
    return answerOf(target, _common_symbols->s_acceptsdrag_unlocked, drag, view) != 0;
}

void jbox_dragenter(t_jbox *box, t_jdrag *, object *)
{
    dropStates()[box].hovered = true;
    jbox_redraw(box);
}

// Clears the hover alone. Without an entry the lookup creates one, which forget then removes
// again.
void jbox_dragexit(t_jbox *box, t_jdrag *, object *)
{
    dropStates()[box].hovered = false;
    forget(box);
    jbox_redraw(box);
}

void jbox_dragmove(t_jbox *, t_jdrag *, object *) {}

void jbox_dragdrop(t_jbox *box, t_jdrag *drag, object *view, double x, double y)
{
    // Read before the drop, because the box may no longer exist once the action returns.
    object *patcher = box->patcher;
    // Must be set before the action runs: the connecting actions, the lock test and the "droprole"
    // attribute all look up this view while the drop is under way.
    dropStates()[box].view = view;
    jdrag_process_drop(drag, &box->b_ob, view, sym("dropaction"), nullptr, x, y);
    // From here the box may be touched only if the patcher still lists it. Otherwise its address
    // is used just as a key to remove the entry.
    if (!stillThere(patcher, box)) {
        dropStates().erase(box);
        return;
    }
    // Clears hover and view together, so the forget that follows does remove the entry.
    dropStates()[box] = DropState{};
    forget(box);
    jbox_redraw(box);
}

// Reads the colour from the first dragged object and sets it through the controller rather than on
// the box directly. Without a source, a controller or any values it changes nothing.
void drag_applycolor(t_jbox *box, t_jdrag *drag, long, object *, symbol *attribute)
{
    static symbol *const dynamic_mode = sym("dynamic_mode"), *const dynamic_name = sym("dynamic_name"),
                         *const dynamic_on = sym("dynamic_on"), *const color = sym("color");
    object *source = jdrag_getobject(drag, 0);
    object *controller = box->patcher ? jpatcher_get_controller(box->patcher) : nullptr;
    if (!source || !controller)
        return;
    long count = 0;
    atom *values = nullptr;
    object_attr_getvalueof(source, color, &count, &values);
    // The colour's four values, and with a dynamic colour its name and whether it is on.
    atom value[6]{};
    // Takes at most four values, whatever the source reports; slots that are not filled stay
    // zeroed.
    const long given = std::min(count, 4L);
    for (long i = 0; i < given; ++i)
        value[i] = values[i];
    // The values have been copied, so the array is freed before the early return below.
    sysmem_freeptr(values);
    if (given == 0)
        return;
    long total = given;
    // The dynamic colour's name and switch have fixed places, slots 4 and 5, so the total is then
    // 6. A plain colour with four values sends 4.
    if (object_attr_getlong(source, dynamic_mode)) {
        atom_setsym(&value[4], object_attr_getsym(source, dynamic_name));
        atom_setlong(&value[5], object_attr_getlong(source, dynamic_on));
        total = 6;
    }
    atom target;
    atom_setobj(&target, box);
    jpatchercontroller_setattr(controller, 1, &target, attribute, -1, total, value);
}

namespace vorl::views {

bool jbox_patcherlocked(t_jbox *box)
{
    // A box that is null or in no patcher counts as unlocked.
    if (!box || !box->patcher)
        return false;
    // The patcher's own flag is only its state before it has views; once shown, its views hold it.
    if (object *first = jpatcher_get_firstview(box->patcher))
        return patcherview_get_locked(first);
    return jpatcher_get_locked(box->patcher);
}

bool jbox_draghovered(t_jbox *box)
{
    // Uses find rather than indexing, so that asking about a box does not add an entry for it.
    auto it = dropStates().find(box);
    return it != dropStates().end() && it->second.hovered;
}

object *jbox_dropview(t_jbox *box)
{
    auto it = dropStates().find(box);
    return it != dropStates().end() ? it->second.view : nullptr;
}

}  // namespace vorl::views
