// jbox_quickref.cpp: quick reference: a box made to drive one message or attribute of another box and
// connected to it. A message box made this way holds a "$n" placeholder per argument of the message, and
// opens for typing with them selected so that the user types the values over them.
#include "views/box/jbox_quickref.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr double kAbove = 30.0;
// The most entries of a message's argument type list that argumentText reads.
constexpr int kMostArguments = 5;
// Limits how much of an attribute's format is turned into text.
constexpr long kMostFormatAtoms = 20;
// The new box moves out of the way of others; without typing to follow it is also selected.
constexpr long kEditingFollows = 0x20;
// 0x30 is the 0x20 of the other flag value plus the bit 0x10.
constexpr long kNoEditing = 0x30;

symbol *sym(const char *text) { return gensym(text); }

// Results longer than 2047 characters are cut. The formats must be literals that match the values,
// as snprintf does not check them.
std::string printf_text(const char *format, auto... values)
{
    char text[2048];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The object whose attribute the item names: the object (or what its "attr_target" names), else the
// box itself; null when neither has it.
object *attributeOwner(t_jbox *box, symbol *item, bool &ofBox)
{
    static symbol *const attr_target = sym("attr_target");
    object *obj = jbox_get_object(box);
    // A null answer from "attr_target" is ignored, and the object itself stays the one to search.
    if (method m = obj ? zgetfn(obj, attr_target) : nullptr)
        if (auto *target = static_cast<object *>(vorl::as_fn<void *(*)(object *)>(m)(obj)))
            obj = target;
    ofBox = false;
    if (obj && object_attr_get(obj, item))
        return obj;
    // Set before the box is searched, so it is also true when null is returned; it means something
    // only with a non-null result.
    ofBox = true;
    return object_attr_get(box, item) ? &box->b_ob : nullptr;
}

// "$1 $2 ..." as the attribute's "getformat" gives them, "$1" without.
std::string attributeFormat(object *owner, symbol *name)
{
    static symbol *const getformat = sym("getformat");
    auto *attr = static_cast<object *>(object_attr_get(owner, name));
    method m = attr ? zgetfn(attr, getformat) : nullptr;
    long ac = 0;
    atom *av = nullptr;
    if (m)
        vorl::as_fn<long (*)(object *, object *, long *, atom **)>(m)(attr, owner, &ac, &av);
    // The fallback holds when the attribute has no "getformat", when that gives no atoms, or when
    // their text is empty.
    std::string format = "$1";
    if (ac > 0 && av) {
        char *text = nullptr;
        long size = 0;
        // Only the first 20 atoms are turned into text; the call allocates the buffer, which is
        // freed after copying.
        atom_gettext(std::min(ac, kMostFormatAtoms), av, &size, &text, 0);
        if (text && text[0])
            format = text;
        sysmem_freeptr(text);
    }
    sysmem_freeptr(av);
    return format;
}

// The placeholders of the message's arguments: "$1" unless the object's own method table knows the
// message, whose argument flags then give one placeholder each.
std::string argumentText(object *obj, symbol *message)
{
    object *table = nullptr;
    object *entry = nullptr;
    if (!obj || object_obex_lookup(obj, _common_symbols->s_methods, &table) != 0 || !table ||
        hashtab_lookup(reinterpret_cast<_hashtab *>(table), message, &entry) != 0 || !entry)
        return "$1";
    const messlist *m = method_object_getmesslist(entry);
    std::string text;
    // Stops at the first zero type or after five. Three types give "$1 $2 $3".
    for (int i = 0; m && i < kMostArguments && m->type[i]; ++i)
        text += (i ? " $" : "$") + std::to_string(i + 1);
    return text;
}

// A tie goes away from zero: 2.5 becomes 3 and -2.5 becomes -3.
double halfAwayFromZero(double v) { return std::round(v); }

}  // namespace

namespace vorl::views {

// Returns two texts: the description of the box to create, and the text to edit in it, which is
// empty when no typing should follow. The basic messages are tested first, then attributes, then
// other messages.
QuickrefBox quickref_box(t_jbox *box, symbol *item, double x, double y)
{
    static symbol *const msgattrname = sym("msgattrname");
    if (item == _common_symbols->s_bang)
        return {printf_text("@vorlclass button @patching_position %.6f %.6f", x, y), ""};
    if (item == _common_symbols->s_int)
        return {printf_text("@vorlclass number @patching_position %.6f %.6f", x, y), ""};
    if (item == _common_symbols->s_float)
        return {printf_text("@vorlclass flonum @patching_position %.6f %.6f", x, y), ""};
    bool ofBox = false;
    if (object *owner = attributeOwner(box, item, ofBox)) {
        // An alias replaces only the name that is written out; the format is still read from the
        // attribute under its original name.
        symbol *alias = object_attr_attr_getsym(owner, item, msgattrname);
        symbol *name = alias && alias->name[0] ? alias : item;
        // For an attribute "bgcolor" found on the box, with format "$1 $2 $3 $4", the edited text
        // is "sendbox bgcolor $1 $2 $3 $4". If the object owns it, "sendbox " is left out.
        return {printf_text("@vorlclass attrui @patching_position %.6f %.6f @attr %s", x, y, name->name),
                printf_text("%s%s %s", ofBox ? "sendbox " : "", name->name, attributeFormat(owner, item).c_str())};
    }
    const std::string arguments = argumentText(jbox_get_object(box), item);
    // The message "anything" has no name of its own to send, so the text is just a space and the
    // placeholders.
    const char *name = item == _common_symbols->s_anything ? "" : item->name;
    if (arguments.empty())
        return {printf_text("@vorlclass message @patching_position %.6f %.6f @text %s", x, y, name), ""};
    // This text holds spaces, so the description puts it in quotes to keep it one value.
    const std::string text = printf_text("%s %s", name, arguments.c_str());
    return {printf_text("@vorlclass message @patching_position %.6f %.6f @text \"%s\"", x, y, text.c_str()), text};
}

}  // namespace vorl::views

// Works out a position above the inlet, creates the box there in a transaction, connects it, and
// opens it for typing if there is text to edit. A null box, view or item, or a patcher without a
// controller, ends it early.
void jbox_quickref_makeobject(t_jbox *box, object *view, long inlet, symbol *item)
{
    static symbol *const quickref_attribute = sym("quickref_attribute"), *const classnamespace = sym("classnamespace"),
                         *const quantizetozoom = sym("quantizetozoom"), *const begineditbox = sym("begineditbox"),
                         *const caret = sym("seteditboxcaretposition"),
                         *const highlight = sym("seteditboxhighlightedregion");
    object *patcher = box && view ? box->patcher : nullptr;
    object *controller = patcher ? jpatcher_get_controller(patcher) : nullptr;
    if (!controller || !item)
        return;
    symbol *name_space = object_attr_getsym(patcher, classnamespace);
    // In another namespace the patcher's associated object may take over the whole job, receiving
    // view, item and box in that order. If it lacks the method, the ordinary path below goes on.
    if (name_space && name_space->name[0] && name_space != _common_symbols->s_box) {
        object *assoc = nullptr;
        if (method getassoc = zgetfn(patcher, _common_symbols->s_getassoc))
            assoc = static_cast<object *>(vorl::as_fn<void *(*)(object *)>(getassoc)(patcher));
        if (assoc && zgetfn(assoc, quickref_attribute)) {
            atom args[3];
            atom_setobj(args, view);
            atom_setsym(args + 1, item);
            atom_setobj(args + 2, box);
            typedmess(assoc, quickref_attribute, 3, args);
            return;
        }
    }
    t_rect r{};
    jbox_get_rect_for_view(box, view, &r);
    double x = r.x;
    t_rect io{};
    // Lines the box up with the inlet, but not left of the target box. With r.x 100 and an inset
    // of 5, io.x 40 gives 135, while io.x 3 gives 98 and is raised to 100.
    if (inlet > 0 && jbox_ioplacement(box, 0, inlet, &io, nullptr, 0) == 0)
        x = std::max(r.x, r.x + io.x - reinterpret_cast<_jpatcher *>(patcher)->inletinset);
    double y = r.y - kAbove;
    // The view changes x and y in place through the pointers, so this comes before the grid and
    // whole-number rounding of y.
    if (zgetfn(view, quantizetozoom))
        object_method(view, quantizetozoom, &x, &y);
    double gx = 0.0, gy = 0.0;
    jpatcher_get_gridsize(patcher, &gx, &gy);
    // A grid height of zero would divide by zero, hence the test. With y 52 and a height of 15, 52
    // / 15 rounds to 3 and y becomes 45.
    if (object_attr_getlong(view, _common_symbols->s_gridsnap) && gy > 0.0)
        y = halfAwayFromZero(y / gy) * gy;
    if (object_attr_getlong(patcher, sym("integercoordinates")))
        y = halfAwayFromZero(y);

    const vorl::views::QuickrefBox made = vorl::views::quickref_box(box, item, x, y);
    // Built before the transaction is opened, so a failure can simply return.
    _dictionary *d = dictionary_sprintf("%s", made.dictionary.c_str());
    if (!d)
        return;
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    _dictionary *holder = dictionary_new();
    // The holder takes over the box's dictionary, so freeing the holder at the end releases both
    // and d must not be freed separately.
    dictionary_appenddictionary(holder, _common_symbols->s_box, &d->ob);
    atom a;
    atom_setobj(&a, holder);
    jpatchercontroller_begintransaction_localized(controller, sym("insertobject"));
    jpatchercontroller_setpatcherview(controller, view);
    // Keeping new objects must be on before they are created, as the list read just below is how
    // the new box is found. It is switched off and the log ended before the transaction closes.
    jpatchercontroller_setkeepnewobjects(controller, 1);
    jpatchercontroller_newobjects(controller, made.edited.empty() ? kNoEditing : kEditingFollows, 1, &a);
    long count = 0;
    atom *boxes = nullptr;
    t_jbox *newbox = nullptr;
    if (jpatcher_getnewobjects(p, &count, &boxes) == 0 && count > 0)
        newbox = static_cast<t_jbox *>(atom_getobj(boxes));
    sysmem_freeptr(boxes);
    jpatchercontroller_setkeepnewobjects(controller, 0);
    jpatcher_endlognewobjects(p);
    jpatchercontroller_setpatcherview(controller, nullptr);
    jpatchercontroller_endtransaction(controller);
    object_free(holder);
    if (!newbox)
        return;
    // Runs from the new box's outlet 0 to the requested inlet of the target box.
    jpatchercontroller_connectobjects(controller, newbox, 0, box, inlet, sym("connect"));
    if (made.edited.empty())
        return;
    // Editing has to begin before the caret and the selection can be set, since both act on the
    // box being edited.
    object_method(view, begineditbox, newbox);
    object_method(view, caret, reinterpret_cast<void *>(static_cast<long>(made.edited.size())));
    // Selects from the first placeholder to the end: "set $1 $2" has 9 characters and its first
    // "$" at 4, so 5 are selected. Without a placeholder the caret just stays at the end.
    if (const size_t dollar = made.edited.find(" $"); dollar != std::string::npos) {
        const long start = static_cast<long>(made.edited.find('$'));
        object_method(view, highlight, reinterpret_cast<void *>(start),
                      reinterpret_cast<void *>(static_cast<long>(made.edited.size()) - start));
    }
}
