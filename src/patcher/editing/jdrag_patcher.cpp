// jdrag_patcher.cpp: the drag's calls that need the patcher: the standard actions offered for an object
// or box, and the boxes made at the drop point as one edit.
#include "patcher/editing/jdrag_patcher.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/drag/jdrag_record.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

// Boxes made for the items of one drop step down and right by this much for each item.
constexpr double item_step = 25.0;
// Above the box location by this much.
constexpr double above_box = 40.0;

// Builds the text in a fixed buffer: snprintf cuts anything past 2047 characters and still ends
// the string. The text must hold one %s when b is null and two when it is given, because b alone
// decides how many arguments are passed.
std::string format(const char *text, const char *a, const char *b = nullptr)
{
    char buffer[2048];
    if (b)
        std::snprintf(buffer, sizeof buffer, text, a, b);
    else
        std::snprintf(buffer, sizeof buffer, text, a);
    return buffer;
}

void add_connect(t_jdrag *x, t_jbox *box, symbol *message)
{
    object *patcher = jbox_get_patcher(box);
    // A box in no patcher, or in a locked one, gets no connect action, since connecting would edit
    // the patcher.
    if (!patcher || jpatcher_get_locked(patcher))
        return;
    // With the message "read" and the item string "a.wav" the label is "Connect a message box
    // containing read a.wav to this object". The formatted string lives only until this statement
    // ends.
    jdrag_add(x, &box->b_ob, gensym("drag_jbox_connect"),
              format("Connect a message box containing %s %s to this object", message->name,
                     jdrag_getitemstring(x, 0, 0, 0))
                  .c_str(),
              message);
}

// Rounds halves outward on both sides of zero: 2.5 gives 3 and -2.5 gives -3, where a plain
// floor(v + 0.5) would give -2.
double away_from_zero(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// The shared end of every creation call here. It frees d itself when the drag or the controller is
// missing; otherwise d goes to the controller, so callers must not use d after the call.
t_jbox *create(t_jdrag *x, object *view, _dictionary *d, long index, long options)
{
    object *patcher = patcherview_get_patcher(view);
    object *controller = patcher ? jpatcher_get_controller(patcher) : nullptr;
    if (!x || !controller) {
        object_free(d);
        return nullptr;
    }
    // Item 0 lands on the drop point itself, item 2 lands 50 down and right of it.
    const double offset = item_step * static_cast<double>(index);
    double px = static_cast<double>(x->locx) + offset;
    double py = static_cast<double>(x->locy) + offset;
    options |= NEWOBJECTS_FRONT;
    t_rect r{};
    // A box location replaces the drop point. With that box at (100, 200), item 1 goes to x = 100
    // + 25 = 125 and y = 200 + 25 - 40 = 185. Only this case asks for the new box to be moved off
    // others.
    if (x->boxlocation && jbox_get_rect_for_view(x->boxlocation, view, &r) == 0) {
        px = r.x + offset;
        py = r.y + offset - above_box;
        options |= NEWOBJECTS_AVOID;
    }
    // Good for one creation only: the next call with this drag starts from locx and locy unless
    // the location is set again.
    x->boxlocation = nullptr;
    jpatchercontroller_setpatcherview(controller, view);
    // A dictionary that brings its own patching rectangle keeps it, and the position worked out
    // above is then not used.
    if (!dictionary_hasentry(d, _common_symbols->s_patching_rect)) {
        if (object_attr_getlong(patcher, gensym("integercoordinates"))) {
            px = away_from_zero(px);
            py = away_from_zero(py);
        }
        atom at[2];
        atom_setfloat(at, px);
        atom_setfloat(at + 1, py);
        dictionary_appendatoms(d, _common_symbols->s_patching_position, 2, at);
    }
    if (x->selectdropped)
        options |= NEWOBJECTS_RECENT | NEWOBJECTS_SELECT;
    // The transaction spans both the creation and the item's "dragobjectcreated" message, so what
    // the item changes in reply belongs to the same edit. Nothing returns in between, so begin and
    // end stay paired even when no box is made.
    jpatchercontroller_begintransaction_localized(controller, gensym("insertobject"));
    t_jbox *box = jpatchercontroller_createobject(controller, d, options);
    jpatchercontroller_setpatcherview(controller, nullptr);
    if (object *item = box ? jdrag_getobject(x, index) : nullptr)
        object_method(item, gensym("dragobjectcreated"), box);
    jpatchercontroller_endtransaction(controller);
    return box;
}

}  // namespace

// Offers reading the item into the object, with no box attached to the action. The connect action
// follows only when a box is stored on the object under "#B"; obj may be null, which leaves just
// the first.
void jdrag_object_add(t_jdrag *x, object *obj, symbol *message)
{
    if (!x || !message)
        return;
    jdrag_add(x, nullptr, gensym("drag_newobj_message"), format("Read %s into this object", jdrag_getitemstring(x, 0, 0, 0)).c_str(), message);
    object *box = nullptr;
    if (obj && object_obex_lookup(obj, gensym("#B"), &box) == 0 && box)
        add_connect(x, reinterpret_cast<t_jbox *>(box), message);
}

void jdrag_box_add(t_jdrag *x, t_jbox *box, symbol *message)
{
    if (!x || !box || !message)
        return;
    jdrag_add(x, &box->b_ob, gensym("drag_jbox_message"),
              format("Read %s into this object (using message %s)", jdrag_getitemstring(x, 0, 0, 0), message->name)
                  .c_str(),
              message);
    add_connect(x, box, message);
}

t_jbox *jdrag_createobject_flags(t_jdrag *x, object *view, _dictionary *d, long index, long options)
{
    return create(x, view, d, index, options);
}

t_jbox *jdrag_createobject(t_jdrag *x, object *view, _dictionary *d, long index)
{
    return create(x, view, d, index, 0);
}

// Joins class name and arguments with one space: "metro" and "500" give "metro 500". Null strings
// count as empty.
t_jbox *jdrag_createnewobj(t_jdrag *x, object *view, const char *classname, const char *args, long index)
{
    _dictionary *d = dictionary_sprintf("@vorlclass newobj");
    if (!d)
        return nullptr;
    const std::string text = std::string(classname ? classname : "") + " " + (args ? args : "");
    dictionary_appendsym(d, _common_symbols->s_text, gensym(text.c_str()));
    object *patcher = patcherview_get_patcher(view);
    symbol *space = patcher ? object_attr_getsym(patcher, gensym("classnamespace")) : nullptr;
    // The class is looked up in the patcher's own namespace when it has one, otherwise among the
    // box classes.
    vorlclass *c = class_findbyname(space ? space : _common_symbols->s_box, gensym(classname ? classname : ""));
    // A class that has a "defaultvisibility" method is left out of the automatic width fitting,
    // even with the preference on.
    const bool visible_default = c && class_getmethod_object(c, gensym("defaultvisibility"));
    const long options = interface_preferences_getlong(_common_symbols->s_autofixwidth) && !visible_default ? NEWOBJECTS_FIXWIDTH : 0;
    return create(x, view, d, index, options);
}

t_jbox *jdrag_createmessage(t_jdrag *x, object *view, symbol *selector, long ac, atom *av, long index)
{
    _dictionary *d = dictionary_sprintf("@vorlclass message");
    if (!d)
        return nullptr;
    std::string text = selector ? selector->name : "";
    char *values = nullptr;
    long size = 0;
    // Without arguments, or when they can't be turned into text, the message box holds the
    // selector alone.
    if (ac > 0 && atom_gettext(ac, av, &size, &values, ATOMTEXT_PRECISION_2) == 0 && values) {
        text += " ";
        text += values;
    }
    sysmem_freeptr(values);
    dictionary_appendsym(d, _common_symbols->s_text, gensym(text.c_str()));
    return create(x, view, d, index, 0);
}
