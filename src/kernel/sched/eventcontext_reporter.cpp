// eventcontext_reporter.cpp: the box "eventreporter", which shows in a patcher what started the work
// it is sent in: the kind and variant of the current event context, its value, its object's class
// and the file and project of that object's top patcher; and which posts the whole stack on request.
#include <array>
#include <utility>

#include "kernel/interface/interface_jpatcher.h"
#include "kernel/base/method_cast.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/sched/eventcontext.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// Turns the calling thread's current event context into a six-item "event" message, or posts its
// whole chain of contexts when asked. eventreporter_init has to run before eventreporter_new,
// which allocates from the class pointer that init stores. Both messages start at
// eventcontext_get, so what they show depends on the thread they arrive on. The two name functions
// turn a context's numbers into symbols, and the helpers above them find the patcher and project
// behind its object.
struct eventreporter {
    object ob;
    outlet *out;
};

namespace {

// The kind number is the index, so the order is part of the meaning: kind 3 reads "class_queue".
// An entry put in the middle would rename every kind after it.
constexpr std::array<const char *, 9> kind_names = {
    "class_unknown", "class_startup", "class_ui",    "class_queue",  "class_scheduler",
    "class_sysqueue", "class_audio",  "class_midi", "class_loading",
};

// The numbers are sparse (1027 is followed by nothing, 3 is unused), so they are kept as pairs to
// search rather than as array positions.
constexpr std::pair<int64_t, const char *> variant_names[] = {
    {0, "variant_none"},          {256, "variant_command"},        {512, "variant_mouse"},
    {768, "variant_keyboard"},    {769, "variant_entertext"},      {770, "variant_paint"},
    {771, "variant_window"},      {1024, "variant_construction"},  {1025, "variant_loadbang"},
    {1026, "variant_vorltilde"},  {1027, "variant_kvxd"},
};

vorlclass *s_eventreporter_class = nullptr;

symbol *none() { return gensym("<none>"); }

// The symbol, or the fallback when it is missing or empty.
symbol *named_or(symbol *s, const char *fallback) { return s && s->name[0] ? s : gensym(fallback); }

// The top patcher of the context's object: the patcher it sits in, or itself when it is one.
object *top_patcher_of(object *x)
{
    object *patcher = object_classname(x) == _common_symbols->s_jpatcher ? x : vorl::object_patcher(x);
    return patcher ? interface_jpatcher_get_toppatcher(patcher) : nullptr;
}

symbol *project_name(object *project)
{
    return named_or(object_attr_getsym(project, _common_symbols->s_name), "project_untitled");
}

}  // namespace

symbol *eventcontext_kindname(int64_t kind)
{
    // The range is tested before the array is indexed; kinds -1 and 9 both give "class_other".
    return gensym(kind >= 0 && kind < static_cast<int64_t>(kind_names.size()) ? kind_names[kind] : "class_other");
}

symbol *eventcontext_variantname(int64_t variant)
{
    for (const auto &[value, name] : variant_names)
        if (value == variant)
            return gensym(name);
    return gensym("variant_other");
}

eventreporter *eventreporter_new(symbol *, long, atom *)
{
    auto *x = static_cast<eventreporter *>(object_alloc(s_eventreporter_class));
    if (x)
        x->out = outlet_new(x, nullptr);
    return x;
}

void eventreporter_anything(eventreporter *x, symbol *, long, atom *)
{
    // Receivers tell the items apart by position: kind, variant, value, object class, file,
    // project.
    std::array<atom, 6> items;
    const eventcontext *context = eventcontext_get();
    if (!context) {
        post("no event context");
        for (atom &item : items)
            atom_setsym(&item, none());
        // The value stays a number even without a context, so the third item has the same type in
        // both branches.
        atom_setlong(&items[2], 0);
    } else {
        auto *target = static_cast<object *>(context->object);
        const bool valid = !object_isnogood(target);
        object *top = valid ? top_patcher_of(target) : nullptr;
        object *project = top ? object_attr_getobj(top, gensym("project")) : nullptr;
        atom_setsym(&items[0], eventcontext_kindname(context->kind));
        atom_setsym(&items[1], eventcontext_variantname(context->variant));
        atom_setlong(&items[2], context->value);
        atom_setsym(&items[3], valid ? object_classname(target) : none());
        atom_setsym(&items[4], top ? named_or(object_attr_getsym(top, _common_symbols->s_filename), "patcher_untitled")
                                   : none());
        // When the context's object is itself a project it is named directly; otherwise the
        // project comes from the top patcher. Symbols are unique per string, so comparing pointers
        // is enough.
        if (valid && object_classname(target) == gensym("project"))
            atom_setsym(&items[5], project_name(target));
        else
            atom_setsym(&items[5], project ? project_name(project) : none());
    }
    outlet_anything(x->out, gensym("event"), static_cast<short>(items.size()), items.data());
}

void eventreporter_printeventstack(eventreporter *)
{
    long number = 1;
    // Number 1 is the innermost context. The context's value is posted under the label "flags".
    for (const eventcontext *context = eventcontext_get(); context; context = context->previous, ++number) {
        post("%ld: id: %ld class: %ld variant: %ld flags: %ld", number, static_cast<long>(context->id),
             static_cast<long>(context->kind), static_cast<long>(context->variant), static_cast<long>(context->value));
        if (context->object)
            post("object class: %s", object_classname(context->object)->name);
    }
}

void eventreporter_init()
{
    // The initialiser of a local static runs once, and a second thread arriving meanwhile waits
    // for it to finish.
    static const bool done = [] {
        using vorl::as_method;
        vorlclass *c = class_new("eventreporter", as_method(eventreporter_new), nullptr, sizeof(eventreporter),
                                 nullptr, AT_VARARGS, 0);
        class_addmethod(c, as_method(eventreporter_anything), "anything", AT_VARARGS, 0);
        class_addmethod(c, as_method(eventreporter_printeventstack), "printeventstack", 0);
        class_register(_common_symbols->s_box, c);
        s_eventreporter_class = c;
        return true;
    }();
    (void)done;
}
