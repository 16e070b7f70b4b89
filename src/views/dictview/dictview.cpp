// dictview.cpp: the box "dict.view": which dictionary it shows (swapped under its lock, from any
// thread), following the dictionary's change notices, rebuilding every component on the main thread,
// its colours, and "expand", carried out on the main thread by a call the box owns.
#include "views/dictview/dictview.h"

#include "kernel/base/method_cast.h"
#include "kernel/system/mutex.h"
#include "views/dictview/dictview_component.h"
#include "views/dictview/dvwindow.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::views::DictionaryViewComponent;

// "drawfirstin", no outline, resizable both ways.
constexpr long dictview_box_flags = 0x43;
// Larger than the depth of the deepest branch: building stops at depth 256 and each step down adds
// at most two tree levels, so with this level set_levels opens each branch it meets.
constexpr long expand_all_level = 10000;

vorlclass *dictview_class() { return class_findbyname(_common_symbols->s_box, gensym("dict.view")); }

// Called through the queue element that show() sets. Each component asks for the name again and
// fetches its own copy of the dictionary, so a run shows what is current when it runs, not when it
// was requested.
void rebuild_all(t_dictview *x)
{
    for (auto &[view, component] : *x->views)
        component->regenerateTree();
}

void *dictview_new(symbol *, long argc, atom *argv)
{
    vorlclass *c = dictview_class();
    // Without a creation dictionary among the arguments, or before the class is registered, no box
    // is made.
    if (!c || !object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<t_dictview *>(object_alloc(c));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, dictview_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->views = new std::map<object *, std::unique_ptr<DictionaryViewComponent>>;
    x->name = gensym("");
    // These colours stand where the creation dictionary gives none: attr_dictionary_process writes
    // the saved attributes over them, so it has to come after.
    x->bgcolor = {1.0, 1.0, 1.0, 1.0};
    x->stripecolor = {0.93, 0.93, 0.93, 1.0};
    x->textcolor = {0.0, 0.0, 0.0, 1.0};
    x->rebuild = qelem_new(x, as_method(rebuild_all));
    systhread_mutex_new(&x->lock, 0);
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    jbox_ready(&x->box);
    return x;
}

void dictview_free(t_dictview *x)
{
    jbox_free(&x->box);
    // The queue element goes before the map, or a rebuild still waiting could walk components that
    // are already deleted.
    qelem_free(x->rebuild);
    delete x->views;
    x->views = nullptr;
    if (x->dictionary) {
        // Detaching uses the dictionary's address, so it comes while the box still holds its
        // reference.
        object_detach_byptr(&x->box.b_ob, &x->dictionary->ob);
        dictobj_release(x->dictionary);
    }
    systhread_mutex_free(x->lock);
}

// Shows the dictionary registered under the name; an unknown name changes nothing.
void show(t_dictview *x, symbol *name)
{
    // The reference taken here passes to x->dictionary, which keeps it until the next swap or
    // until the box is freed.
    _dictionary *found = dictobj_findregistered_retain(name);
    if (!found) {
        object_error(&x->box.b_ob, "no dictionary named %s", name->name);
        return;
    }
    _dictionary *previous = nullptr;
    {
        // The lock covers just the swap, so that a reader sees a name and dictionary that belong
        // together. Detaching, releasing and attaching run without it, since they call into other
        // objects.
        vorl::system::MutexGuard hold(x->lock);
        previous = x->dictionary;
        x->dictionary = found;
        x->name = name;
    }
    if (previous) {
        // After a "modified" notice the same dictionary is usually found again, so previous equals
        // found: its two references drop back to one. Detaching must come before attaching, or it
        // would undo the new attachment and the notices would stop.
        object_detach_byptr(&x->box.b_ob, &previous->ob);
        dictobj_release(previous);
    }
    object_attach_byptr_register(&x->box.b_ob, &found->ob, _common_symbols->s_dictionary);
    // Components may be touched on the main thread only, and this may be another one, so the
    // rebuild is requested and not called.
    qelem_set(x->rebuild);
}

void dictview_dictionary(t_dictview *x, symbol *name) { show(x, name); }
// Looks the name up afresh, so a different dictionary registered under it since then is picked up.
// dictview_name has let go of the lock before show() takes it.
void dictview_bang(t_dictview *x) { show(x, vorl::views::dictview_name(x)); }

void dictview_setdictionary(t_dictview *x, _dictionary *d)
{
    if (!d)
        return;
    // show() works by name, so a dictionary without one is registered first; if that yields no
    // name, the box keeps what it shows.
    symbol *name = dictobj_namefromptr(&d->ob);
    if (!name) {
        dictobj_register(d, &name);
        if (!name)
            return;
    }
    show(x, name);
}

void *dictview_notify(t_dictview *x, symbol *s, symbol *message, object *sender, void *data)
{
    // Symbols are unique per text, so comparing pointers is enough. A "modified" from another
    // sender falls through to the box's general handling.
    if (message == gensym("modified") && x->dictionary && sender == &x->dictionary->ob) {
        dictview_bang(x);
        return nullptr;
    }
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->box, s, message, sender, data)));
}

// Takes "expand a::b" to open a path, "expand a::b 0" to close it, and "expand 2" for a level.
// With no argument the level is 0, which closes every branch.
void do_expand(t_dictview *x, symbol *, long argc, atom *argv)
{
    for (auto &[view, component] : *x->views) {
        if (argc >= 1 && argv[0].type == AT_SYMBOL)
            component->expandPath(argv[0].value.sym->name, argc < 2 || atom_getlong(argv + 1) != 0);
        else
            component->expandToLevel(argc >= 1 ? atom_getlong(argv) : 0);
    }
}

void dictview_expand(t_dictview *x, symbol *s, long argc, atom *argv)
{
    defer_low(x, as_method(do_expand), s, static_cast<short>(argc), argv);
}

void dictview_expandall(t_dictview *x)
{
    atom level;
    atom_setlong(&level, expand_all_level);
    defer_low(x, as_method(do_expand), gensym("expand"), 1, &level);
}

// The view shows the box's component inside the box view; the box keeps owning it, and the box view
// lets it go first ("freepatcherview") when it goes.
void dictview_newpatcherview(t_dictview *x, object *view)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    juce::Component *shown = vorl::views::dictview_component(x, view);
    // A component that already has a parent is left where it is, so a repeated message for the
    // same view does not insert it twice.
    if (shown && zgetfn(view, setcontainedcomponent) && !shown->getParentComponent())
        object_method(view, setcontainedcomponent, x, shown);
}
// Erasing the entry destroys the component with it; for a view that has none, nothing happens.
void dictview_freepatcherview(t_dictview *x, object *view) { x->views->erase(view); }
void dictview_nothing(t_dictview *) {}

// A colour attribute, with the inspector's label and the preview it draws of the colour.
void add_colour(vorlclass *c, const char *name, long offset, const char *label, const char *preview)
{
    // The offset must be that of a t_jrgba field: the attribute covers four float64 values from
    // there.
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                   as_method(jgraphics_attr_setrgba), 0, offset)));
    // The label contains spaces, so it is handed over as one finished symbol and not as text to
    // parse.
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
    class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, "rgba");
    class_attr_addattr_parse(c, name, "save", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "paint", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "preview", _common_symbols->s_symbol, 0, preview);
    class_attr_addattr_parse(c, name, "introduced", _common_symbols->s_symbol, 0, "7.0.0");
}

}  // namespace

namespace vorl::views {

symbol *dictview_name(t_dictview *x)
{
    // The return value is copied before the guard unlocks. Code that already holds the lock should
    // read x->name directly.
    vorl::system::MutexGuard hold(x->lock);
    return x->name;
}

DictionaryViewComponent *dictview_component(t_dictview *x, object *view)
{
    if (!view)
        return nullptr;
    // Indexing adds an empty entry for a new view, filled just below. The component's constructor
    // builds its tree, so no rebuild has to be requested. The pointer returned is valid until the
    // view's entry is erased or the box is freed.
    auto &made = (*x->views)[view];
    if (!made) {
        made = std::make_unique<DictionaryViewComponent>(x);
        made->setVisible(true);
    }
    return made.get();
}

}  // namespace vorl::views

void dictionaryview_initclass()
{
    // The static's initialiser runs on the first call only, so later calls register nothing again.
    static const bool made = [] {
        vorlclass *c = class_new("dict.view", as_method(dictview_new), as_method(dictview_free), sizeof(t_dictview),
                                 nullptr, AT_VARARGS, 0);
        c->flags |= CLASS_FLAG_NEWDICTIONARY | CLASS_FLAG_BY_REFERENCE;
        jbox_initclass(c, 0);
        class_addmethod(c, as_method(dictview_dictionary), "dictionary", AT_SYMBOL, 0);
        class_addmethod(c, as_method(dictview_bang), "bang", 0);
        class_addmethod(c, as_method(dictview_expand), "expand", AT_VARARGS, 0);
        class_addmethod(c, as_method(dictview_expandall), "expandall", 0);
        // Clicks need no work from the box itself: the rows of the tree handle them.
        for (const char *nothing : {"mousedown", "patcherview_vis", "patcherview_invis"})
            class_addmethod(c, as_method(dictview_nothing), nothing, AT_DIRECT, 0);
        class_addmethod(c, as_method(dictview_setdictionary), "setdictionary", AT_DIRECT, 0);
        class_addmethod(c, as_method(dictview_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(dictview_newpatcherview), "newpatcherview", AT_DIRECT, 0);
        class_addmethod(c, as_method(dictview_freepatcherview), "freepatcherview", AT_DIRECT, 0);
        add_colour(c, "bgcolor", offsetof(t_dictview, bgcolor), "Background Color", "rect_fill");
        add_colour(c, "stripecolor", offsetof(t_dictview, stripecolor), "Background Color 2", "rect_fill");
        add_colour(c, "textcolor", offsetof(t_dictview, textcolor), "Text Color", "text_letter");
        class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 100. 100.");
        class_register(_common_symbols->s_box, c);
        class_alias(c, gensym("dictionaryview"));
        dvwindow_initclass();
        return true;
    }();
    (void)made;
}
