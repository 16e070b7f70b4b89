// projectview.cpp: the box "projectview": its attributes (the project shown, the filter text), a
// component of its own in each patcher view that shows it, the class-wide row height, the name and role
// of the item being dragged out, and the selection as the project asks for and restores it.
#include "views/project/projectview.h"

#include <memory>

#include "kernel/base/method_cast.h"
#include "views/project/project_tree.h"
#include "views/project/projectview_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::views::project::ProjectViewComponent;

// Null until the class is registered; projectview_new makes no box before then.
vorlclass *g_projectview_class = nullptr;
// One height for all project views, read by the rows through item_height().
double g_item_height = 24.0;

// The box's flags: drawn over its whole area and growing both ways, its contents a component.
constexpr long projectview_box_flags = 67;

// Null before a view has made a component and again once that component is deleted, since a
// SafePointer clears itself. Callers therefore test the result each time and do not keep it.
ProjectViewComponent *shown(t_projectview *x) { return x->component ? x->component->getComponent() : nullptr; }

void *projectview_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!g_projectview_class || !d)
        return nullptr;
    auto *x = static_cast<t_projectview *>(object_alloc(g_projectview_class));
    if (!x)
        return nullptr;
    // The struct comes from object_alloc, not from a C++ new, so the SafePointer is constructed
    // separately on the heap and must be deleted by hand.
    x->component = new juce::Component::SafePointer<ProjectViewComponent>();
    x->root = nullptr;
    x->model = nullptr;
    x->patcherview = nullptr;
    if (jbox_new(&x->box, projectview_box_flags, argc, argv) != 0) {
        // The field is cleared after the delete because projectview_free, the class's free
        // function, deletes the same pointer.
        delete x->component;
        x->component = nullptr;
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Needs x->component in place: setting "filtertext" runs set_filtertext, which may look for
    // the component through shown().
    attr_dictionary_process(x, d);
    // Whatever the dictionary says, nothing is being dragged and nothing filtered at first.
    x->dragrole = x->name = x->filtertext = _common_symbols->s_empty;
    jbox_ready(&x->box);
    return x;
}

// The view is detached while the box is still whole. The SafePointer's holder goes after
// jbox_free, so a method reaching shown() during it still finds a valid holder. Deleting the
// holder does not delete the component, which it does not own.
void projectview_free(t_projectview *x)
{
    if (x->patcherview)
        object_detach_byptr(&x->box.b_ob, x->patcherview);
    x->patcherview = nullptr;
    jbox_free(&x->box);
    delete x->component;
    x->component = nullptr;
}

// The followed view is dealt with first, then the message goes on to the box's own handler, whose
// result is returned.
long projectview_notify(t_projectview *x, symbol *s, symbol *message, void *sender, void *data)
{
    vorl::views::forget_freed_view(&x->patcherview, message, sender);
    return jbox_notify(&x->box, s, message, sender, data);
}

void projectview_patcherview_vis(t_projectview *x, object *view)
{
    vorl::views::follow_view(&x->box.b_ob, &x->patcherview, view);
}

void projectview_patcherview_invis(t_projectview *x, object *view)
{
    vorl::views::forget_view(&x->box.b_ob, &x->patcherview, view);
}

// The component is built with the model as it is now. A box shown in a second view gets a second
// component, and x->component then refers to the newer one, so refresh, filter and selection act
// on that.
void projectview_newpatcherview(t_projectview *x, object *view)
{
    auto made = std::make_unique<ProjectViewComponent>(x, view, x->model);
    made->setVisible(true);
    // Ownership moves into the call; what comes back is a plain pointer, null if the component was
    // not placed, and the root is then null too.
    ProjectViewComponent *shown = vorl::views::contain_in_view(view, &x->box.b_ob, std::move(made));
    *x->component = shown;
    x->root = shown ? shown->getRoot() : nullptr;
}

// x->component needs no clearing here, as the SafePointer turns null when its component is
// deleted.
void projectview_freepatcherview(t_projectview *, object *) {}

void projectview_size(t_projectview *x, double height)
{
    // The height changes for the whole class, while just this box is laid out again and redrawn
    // below.
    g_item_height = height;
    if (ProjectViewComponent *c = shown(x))
        c->getRoot()->treeHasChanged();
    jbox_redraw(&x->box);
}

void projectview_refresh(t_projectview *x)
{
    if (ProjectViewComponent *c = shown(x))
        c->regenerateTree();
    jbox_redraw(&x->box);
}

void projectview_getname(t_projectview *x, symbol **out)
{
    if (out)
        *out = x->name;
}

// Null is stored as the empty symbol, so projectview_getname never hands out a null set through
// here.
void projectview_setname(t_projectview *x, symbol *name) { x->name = name ? name : _common_symbols->s_empty; }

// The answer comes through the two pointers, either of which may be null; the return value is
// always null. Without a component or a selection neither is written, so a caller must set its
// variables beforehand.
void *projectview_getselection(t_projectview *x, const void **category, symbol **name)
{
    ProjectViewComponent *c = shown(x);
    const void *found_category = nullptr;
    symbol *found_name = nullptr;
    if (c && c->getSelection(&found_category, &found_name)) {
        if (category)
            *category = found_category;
        if (name)
            *name = found_name;
    }
    return nullptr;
}

void projectview_restoreselection(t_projectview *x, const void *category, symbol *name)
{
    ProjectViewComponent *c = shown(x);
    // An empty name counts as no selection, and the current one is then left as it is.
    if (category && name && name != _common_symbols->s_empty && c)
        c->restoreSelection(category, name);
}

void projectview_deselect(t_projectview *x)
{
    if (ProjectViewComponent *c = shown(x))
        c->deselect();
}

long set_filtertext(t_projectview *x, void *, long argc, atom *argv)
{
    // No argument, or one that is not a symbol, clears the filter.
    symbol *text = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : _common_symbols->s_empty;
    // Symbols are unique for their text, so comparing pointers compares the texts. Setting "abc"
    // twice rebuilds the tree once.
    const bool changed = text != x->filtertext;
    // Stored before the rebuild, so that a rebuild reading the box's filter finds the new text.
    x->filtertext = text;
    if (changed)
        if (ProjectViewComponent *c = shown(x))
            c->regenerateTree();
    return 0;
}

// An object, or a long taken as one; anything else is refused and the model kept.
long set_model(t_projectview *x, void *, long argc, atom *argv)
{
    // Storing the model rebuilds nothing by itself; the field is read when a component is made for
    // a view. The box does not own the object and does not free it.
    if (argc < 1 || !argv)
        return -1;
    if (atom_gettype(argv) == AT_OBJECT)
        x->model = static_cast<object *>(atom_getobj(argv));
    else if (atom_gettype(argv) == AT_LONG)
        x->model = reinterpret_cast<object *>(static_cast<intptr_t>(atom_getlong(argv)));
    else
        return -1;
    return 0;
}

}  // namespace

void projectview_initclass()
{
    if (g_projectview_class)
        return;
    vorlclass *c = class_new("projectview", as_method(projectview_new), as_method(projectview_free),
                             sizeof(t_projectview), nullptr, AT_VARARGS, 0);
    // Makes the box be created from a dictionary, which projectview_new takes out of its arguments
    // and cannot do without.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    const std::pair<method, const char *> direct[] = {
        {as_method(projectview_notify), "notify"},
        {as_method(projectview_patcherview_vis), "patcherview_vis"},
        {as_method(projectview_patcherview_invis), "patcherview_invis"},
        {as_method(projectview_newpatcherview), "newpatcherview"},
        {as_method(projectview_freepatcherview), "freepatcherview"},
        {as_method(projectview_getname), "getname"},
        {as_method(projectview_setname), "setname"},
        {as_method(projectview_getselection), "getselection"},
        {as_method(projectview_restoreselection), "restoreselection"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // "size" is registered with a float argument to match the double that projectview_size takes;
    // "refresh" and "deselect" take none.
    class_addmethod(c, as_method(projectview_size), "size", AT_FLOAT, 0);
    class_addmethod(c, as_method(projectview_refresh), "refresh", 0);
    class_addmethod(c, as_method(projectview_deselect), "deselect", 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("model", _common_symbols->s_object, 0, nullptr,
                                                           as_method(set_model), offsetof(t_projectview, model))));
    // With no accessors given, "dragrole" is read and written straight at its offset, whereas
    // "model" and "filtertext" go through their setters.
    class_addattr(c, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                           nullptr, offsetof(t_projectview, dragrole))));
    class_addattr(c, static_cast<object *>(attr_offset_new("filtertext", _common_symbols->s_symbol, 0, nullptr,
                                                           as_method(set_filtertext),
                                                           offsetof(t_projectview, filtertext))));
    class_attr_addattr_parse(c, "model", "invisible", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    // Set last, so the guard at the top and the test in projectview_new see the class only when it
    // is complete.
    g_projectview_class = c;
}

namespace vorl::views::project {

double item_height() { return g_item_height; }

// Accepts a null box, which shown() itself does not.
ProjectViewComponent *component_of(t_projectview *x) { return x ? shown(x) : nullptr; }

}  // namespace vorl::views::project
