// jbox_queries.cpp: the questions a box answers about itself and what it holds: "understands",
// "subpatcher", "summary", the box path and the content tests. Summaries and paths are built in
// bounded text: a summary is cut at the size of its buffer, and a path that would pass its bounds is
// refused (the empty symbol) rather than cut, since a cut path would name another box or none.
#include "patcher/boxes/jbox_queries.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "patcher/boxes/jbox_textfield.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

symbol *s_getsummary() { static symbol *const s = gensym("getsummary"); return s; }

// The size of the buffers a summary is written into, its end included.
constexpr size_t kSummaryBuffer = 2048;

_jpatcher *patcher_of(t_jbox *box) { return box ? reinterpret_cast<_jpatcher *>(box->patcher) : nullptr; }

bool named(symbol *s) { return s && s != _common_symbols->s_empty; }

// A box that holds an object other than itself.
object *held_object(t_jbox *box) { return box->object && box->object != &box->b_ob ? box->object : nullptr; }

bool knows(object *x, symbol *message) { return x && message && zgetfn(x, message) != nullptr; }

long understands(t_jbox *box, symbol *, long argc, atom *argv, atom *rv)
{
    const bool known = argc > 0 && argv && atom_gettype(argv) == AT_SYMBOL && knows(box->object, atom_getsym(argv));
    atom_setlong(rv, known ? 1 : 0);
    return 0;
}

long subpatcher(t_jbox *box, symbol *, long argc, atom *argv, atom *rv)
{
    long index = argc > 0 && argv ? atom_getlong(argv) : 0;
    object *x = held_object(box);
    atom_setobj(rv, x ? object_subpatcher(x, &index, nullptr) : nullptr);
    return 0;
}

// The box's name in a summary: its class, or the held object's for an object box, with the
// scripting name after it.
std::string summary_name(t_jbox *box)
{
    symbol *class_name = object_classname(box);
    if (class_name == _common_symbols->s_newobj && held_object(box))
        class_name = object_classname(box->object);
    std::string name = class_name ? class_name->name : "";
    if (named(box->varname))
        name += std::string(" (") + box->varname->name + ")";
    return name;
}

// What the object says of itself through "getsummary": a new string it hands over, or none.
std::optional<std::string> own_summary(object *x)
{
    _string *given = nullptr;
    object_method(x, s_getsummary(), &given);
    if (!given)
        return std::nullopt;
    const char *text = string_getptr(given);
    std::string out = text ? text : "";
    object_free(given);
    return out;
}

// The object's value as text, cut to the length a summary shows; false when it gives no atoms.
bool value_text(object *x, std::string &out)
{
    if (!knows(x, _common_symbols->s_getvalueof))
        return false;
    long ac = 0;
    atom *av = nullptr;
    object_getvalueof(x, &ac, &av);
    if (ac <= 0 || !av) {
        sysmem_freeptr(av);
        return false;
    }
    long size = 0;
    char *text = nullptr;
    atom_gettext(ac, av, &size, &text, ATOMTEXT_PRECISION_2);
    sysmem_freeptr(av);
    out = text ? text : "";
    sysmem_freeptr(text);
    if (out.size() > static_cast<size_t>(vorl::patcher::kSummaryValueLength))
        out = out.substr(0, static_cast<size_t>(vorl::patcher::kSummaryValueLength)) + "...";
    return true;
}

std::string summary_of(t_jbox *box)
{
    const std::string name = summary_name(box);
    object *x = jbox_getobject(box);
    std::string text;
    if (knows(x, s_getsummary())) {
        const std::optional<std::string> own = own_summary(x);
        return own ? name + ": " + *own : name;
    }
    if (value_text(x, text))
        return name + ": " + text;
    if (!box->textfield)
        return name;
    const char *shown = interface_textfield_gettext(box->textfield);
    text = shown ? shown : "";
    if (object_classname(box) != _common_symbols->s_newobj)
        return name + (text.empty() ? "" : ":") + " " + text;
    return named(box->varname) ? text + " (" + box->varname->name + ")" : text;
}

long summary(t_jbox *box, _string **out) { return jbox_summary(box, out); }

// The box that leads into the patcher from outside and its element of the path, or no box.
struct Enclosing {
    t_jbox *box = nullptr;
    std::string element;
};

t_jbox *box_of(object *x)
{
    object *box = nullptr;
    if (!x || object_obex_lookup(x, _common_symbols->s_pound_B, &box) != 0)
        return nullptr;
    return reinterpret_cast<t_jbox *>(box);
}

t_jbox *patcher_box(_jpatcher *p) { return reinterpret_cast<t_jbox *>(jpatcher_get_box_loadsafe(&p->p_ob)); }

Enclosing enclosing_of(_jpatcher *p)
{
    Enclosing e;
    object *assoc = p->assoc;
    const long index = knows(assoc, _common_symbols->s_getindex)
                           ? static_cast<long>(reinterpret_cast<intptr_t>(
                                 object_method(assoc, _common_symbols->s_getindex, &p->p_ob)))
                           : 0;
    if (index > 0) {
        // One instance among those its object numbers: the element carries the instance.
        if (t_jbox *box = box_of(assoc)) {
            e.box = box;
            if (named(box->id))
                e.element = std::string(box->id->name) + "." + std::to_string(index);
            return e;
        }
        e.box = patcher_box(p);
    } else {
        object *owner = assoc && object_attr_get(assoc, _common_symbols->s_owner)
                            ? object_attr_getobj(assoc, _common_symbols->s_owner)
                            : nullptr;
        e.box = box_of(owner);
        if (!e.box)
            e.box = patcher_box(p);
    }
    if (e.box && named(e.box->id))
        e.element = e.box->id->name;
    return e;
}

bool class_is(t_jbox *box, const char *name)
{
    return box && object_classname(jbox_getobject(box)) == gensym(name);
}

}  // namespace

long jbox_summary(t_jbox *box, _string **out)
{
    if (!box || !out)
        return -1;
    std::string text = summary_of(box);
    if (text.size() >= kSummaryBuffer)
        text.resize(kSummaryBuffer - 1);
    *out = string_new(text.c_str());
    return 0;
}

symbol *jbox_get_boxpath(t_jbox *box)
{
    if (!box || !named(box->id))
        return nullptr;
    std::vector<std::string> outer;  // innermost first
    long length = static_cast<long>(std::strlen(box->id->name));
    for (_jpatcher *p = patcher_of(box); p && length <= kBoxPathMaxLength;) {
        Enclosing e = enclosing_of(p);
        if (!e.box || e.element.empty())
            break;
        if (static_cast<long>(outer.size()) >= kBoxPathMaxDepth)
            return _common_symbols->s_empty;
        length += static_cast<long>(e.element.size()) + 2;
        outer.push_back(std::move(e.element));
        p = patcher_of(e.box);
    }
    if (length > kBoxPathMaxLength)
        return _common_symbols->s_empty;
    std::string path;
    path.reserve(static_cast<size_t>(length));
    for (auto it = outer.rbegin(); it != outer.rend(); ++it)
        path += *it + "::";
    path += box->id->name;
    return gensym(path.c_str());
}

long jbox_containsbpatcher(t_jbox *box)
{
    if (!box)
        return 0;
    object *x = jbox_getobject(box);
    if (object_classname(x) == _common_symbols->s_bpatcher)
        return 1;
    if (object_classname(x) != _common_symbols->s_jpatcher)
        return 0;
    t_jbox *own = reinterpret_cast<_jpatcher *>(x)->box;
    return own && isbpatcher(&own->b_ob) ? 1 : 0;
}

long jbox_containsvsttilde(t_jbox *box) { return class_is(box, "vst~") ? 1 : 0; }

long jbox_containsvorltilde(t_jbox *box) { return class_is(box, "vorl~") || class_is(box, "kvxd~") ? 1 : 0; }

void vorl::patcher::add_box_query_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(subpatcher), "subpatcher", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(understands), "understands", AT_VARARGS_RESULT, 0);
    class_addmethod(c, as_method(summary), "summary", AT_DIRECT, 0);
}
