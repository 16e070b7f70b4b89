// object_reveal.cpp: finding the view of an object's patcher and showing the object there. Views are
// reached by message name, so a view that does not answer a message (no highlighting yet, no sidebar
// console) is left alone.
#include "app/console/object_reveal.h"

#include <algorithm>
#include <vector>

#include "app/console/postsource.h"
#include "logging/line_format.h"
#include "kernel/post/post.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_errors.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_activation.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

// Upper bound on the atoms one highlight carries. A longer list is cut, not refused: of 300
// objects the first 256 are tinged.
constexpr long kMostShown = 256;

object *obex_entry(object *x, symbol *key)
{
    // The lookup's result code is ignored, so the null start value is what a caller sees when the
    // lookup stores nothing.
    object *value = nullptr;
    object_obex_lookup(x, key, &value);
    return value;
}

bool is_box(object *x)
{
    // A box is either a "newobj" or an object of a UI class. Needs a non-null object, which the
    // callers check first.
    static symbol *const newobj = gensym("newobj");
    vorlclass *c = object_class(x);
    return object_classname(x) == newobj || (c && class_is_ui(c));
}

// Sends a message to an object that answers it; null otherwise.
template <typename... Args>
void *send_if_answered(object *x, const char *message, Args... args)
{
    // Null can mean no object, no such method or a null answer; callers treat the three alike.
    // Because a null object is accepted, calls can be chained, the result of one being the target
    // of the next.
    symbol *s = gensym(message);
    if (!x || !object_getmethod(x, s))
        return nullptr;
    return object_method(x, s, args...);
}

object *first_view(object *patcher) { return jpatcher_get_firstview(patcher); }

// A view of a patcher inside a "bpatcher" that shows it on its own (not as the bpatcher's inside), the
// one its owner opens, or a new one; else the first view held by a bpatcher or by nothing.
object *bpatcher_candidate(object *patcher)
{
    static symbol *const bpatcher_holder = gensym("bpatcher_holder");
    object *fallback = nullptr;
    const long count = object_attr_getlong(patcher, gensym("numviews"));
    // A view whose holder is something other than a "bpatcher_holder" ends the search at once. The
    // first view without a holder, or inside a bpatcher, is only remembered. A null view gets a
    // null holder from the helper, so it matches neither case.
    for (long i = 0; i < count; ++i) {
        auto *view = static_cast<object *>(send_if_answered(patcher, "getnthview", i));
        auto *holder = static_cast<object *>(send_if_answered(view, "getholder"));
        if (holder && object_classname(holder) != bpatcher_holder)
            return view;
        if (view && !fallback)
            fallback = view;
    }
    object *candidate = nullptr;
    // An associated object decides alone: if it does not answer "openassoc" or gives null, no new
    // view is made and the remembered one is returned.
    if (auto *assoc = static_cast<object *>(send_if_answered(patcher, "getassoc")))
        candidate = static_cast<object *>(send_if_answered(assoc, "openassoc", patcher));
    else
        candidate = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("patcherview"), patcher));
    return candidate ? candidate : fallback;
}

// Highlights the objects in the view: "tinge" with their count, the objects as atoms and the label.
void tinge(object *view, long count, object **objects, void *label)
{
    // The cap comes before the vector is sized, so atoms and count agree. A negative count becomes
    // an empty vector and the loop does not run.
    count = std::min(count, kMostShown);
    std::vector<atom> atoms(static_cast<size_t>(std::max(count, 0L)));
    for (long i = 0; i < count; ++i)
        atom_setobj(&atoms[static_cast<size_t>(i)], objects[i]);
    send_if_answered(view, "tinge", count, atoms.data(), label, 1L, 1L);
}

// Callers pass the negation as bringtofront, so in hosted mode showing and selecting use the
// patcher's existing first view and open nothing.
bool hosted() { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0; }

// The row's source as it wants to be shown: what it answers to "postreference", else itself.
object *shown_source(const Postrow *row)
{
    // A null row gives a null source, which the helper accepts. The object named by
    // "postreference" replaces the source only if it is still valid.
    object *source = row ? vorl::console::postsource_object(row->source) : nullptr;
    if (auto *other = static_cast<object *>(send_if_answered(source, "postreference")); other && !object_isnogood(other))
        return other;
    return source;
}

}  // namespace

object *object_patcher(object *x)
{
    if (!x || object_isnogood(x))
        return nullptr;
    // The object's own "#P" wins. The object inside is asked only when x is a box, because the
    // cast to t_jbox further down holds for boxes alone.
    if (object *patcher = obex_entry(x, _common_symbols->s_pound_P))
        return patcher;
    if (!is_box(x))
        return nullptr;
    object *inner = jbox_get_object(reinterpret_cast<t_jbox *>(x));
    return inner ? obex_entry(inner, _common_symbols->s_pound_P) : nullptr;
}

object *object_reveal(object *x, long bringtofront)
{
    object *patcher = object_patcher(x);
    if (!patcher)
        return nullptr;
    // Without bringtofront the function only looks: it returns here, before any step that could
    // open a view or send "vis".
    if (!bringtofront)
        return first_view(patcher);
    object *candidate = jpatcher_containedwithin(reinterpret_cast<_jpatcher *>(patcher), gensym("bpatcher"), 1)
                            ? bpatcher_candidate(patcher)
                            : first_view(patcher);
    // An associated object that answers "openassoc" takes precedence over the candidate found
    // above. If it yields no view, the patcher gets "vis" and its first view is looked up afresh,
    // since that message may have created one.
    if (auto *assoc = static_cast<object *>(send_if_answered(patcher, "getassoc"));
        assoc && object_getmethod(assoc, gensym("openassoc"))) {
        if (auto *view = static_cast<object *>(object_method(assoc, gensym("openassoc"), patcher)))
            return view;
        object_method(patcher, gensym("vis"));
        return first_view(patcher);
    }
    if (!candidate) {
        object_method(patcher, gensym("vis"));
        return first_view(patcher);
    }
    // A negative result from patcherview_showtab means the view was not shown as a tab, so the
    // view itself is sent "vis" instead.
    if (vorl::views::patcherview_showtab(reinterpret_cast<_patcherview *>(candidate)) < 0)
        send_if_answered(candidate, "vis");
    return candidate;
}

void object_show(long count, object **objects, symbol *label)
{
    if (count < 1 || !objects)
        return;
    // Only the first object's patcher is looked up, and all the objects are tinged in that one
    // view. A null or invalid first object gives no view, and nothing happens.
    if (object *view = object_reveal(objects[0], !hosted()))
        tinge(view, count, objects, label);
}

void objectlist_show(objectlist *x)
{
    if (x)
        object_show(x->count, x->objects, nullptr);
}

void object_select(void *, object *x)
{
    // The reveal runs before the box is checked, so an object with a patcher but no "#B" still has
    // its view brought forward, with lock and selection left as they were.
    object *view = object_reveal(x, !hosted());
    object *box = x ? obex_entry(x, _common_symbols->s_pound_B) : nullptr;
    if (!view || !box)
        return;
    object_attr_setlong(view, gensym("locked"), 0);
    atom a;
    atom_setobj(&a, box);
    // Sets the whole attribute to this one box, so it replaces the earlier selection instead of
    // adding to it.
    object_attr_setvalueof(view, gensym("selectedboxes"), 1, &a);
}

void object_show_ifvisible(long count, object **objects, void *value)
{
    if (count < 1 || !objects)
        return;
    if (object *view = object_reveal(objects[0], 0))
        tinge(view, count, objects, value);
}

void object_inspect(long count, object **objects)
{
    if (count < 1 || !objects)
        return;
    // Passes 1 even when hosted, unlike object_show and object_select, so inspecting may open a
    // view there too.
    object *view = object_reveal(objects[0], 1);
    if (!view)
        return;
    std::vector<atom> boxes;
    // Null entries and objects without a "#B" are skipped, so the count sent can be lower than the
    // one given. With three objects, one of them boxless, "inspector" gets 2; with no boxes at all
    // it is still sent, with 0.
    for (long i = 0; i < count; ++i)
        if (object *box = objects[i] ? obex_entry(objects[i], _common_symbols->s_pound_B) : nullptr) {
            atom a;
            atom_setobj(&a, box);
            boxes.push_back(a);
        }
    send_if_answered(view, "inspector", static_cast<long>(boxes.size()), boxes.data());
}

void object_error_obtrusive_va(object *x, const char *format, va_list args)
{
    // A box stands for itself; any other object is represented by its "#B". A null x ends up
    // without a patcher and takes the plain post below.
    object *box = x && is_box(x) ? x : (x ? obex_entry(x, _common_symbols->s_pound_B) : nullptr);
    object *patcher = box ? jbox_get_patcher(reinterpret_cast<t_jbox *>(box)) : nullptr;
    if (!patcher) {
        // The argument list can be read only once, so this branch must return before the
        // formatting below uses it.
        object_post_va(x, POST_KIND_ERROR, format, args);
        return;
    }
    char text[vorl::kLineBufferSize];
    vorl::format_line(text, format, args);
    jpatcher_error_obtrusive(reinterpret_cast<_jpatcher *>(patcher), x, text, nullptr, nullptr, nullptr);
}

void object_error_obtrusive(object *x, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    object_error_obtrusive_va(x, format, args);
    va_end(args);
}

void vorlwindow_showoutput(object *x)
{
    object *patcher = x ? obex_entry(x, _common_symbols->s_pound_P) : nullptr;
    object *view = patcher ? first_view(patcher) : nullptr;
    // No view of this system answers "keepopenvorlsidebar" yet, so there is no sidebar console to filter.
    send_if_answered(view, "keepopenvorlsidebar");
}

void postrow_reveal(const Postrow *row)
{
    object *source = shown_source(row);
    if (!source)
        return;
    // Reading data() as a C string relies on the zero that postrow_new and postrow_appendtext
    // write after the text.
    _string *label = string_new(row->text().data());
    static symbol *const revealaction = gensym("revealaction");
    // A zero result from "revealaction" means the source did the revealing itself. A nonzero
    // result, or no such method, leads to the usual reveal and tinge.
    const bool handled = object_getmethod(source, revealaction) && !object_method(source, revealaction, label);
    if (!handled)
        if (object *view = object_reveal(source, !hosted()))
            tinge(view, 1, &source, label);
    // The label belongs to this function and is freed on both paths, so it must come after the
    // last call that receives it.
    object_free(label);
}

void postrow_select(const Postrow *row) { object_select(nullptr, shown_source(row)); }
