// results.cpp: the box class "results": its attributes, its controller, the list component it gives
// each new view and the messages it addresses to the last one.
#include "views/results/results.h"

#include <vector>

#include "kernel/base/method_cast.h"
#include "views/results/results_component.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::views::ResultsComponent;

constexpr long kResultsBoxFlags = 67;

// Follows two pointers: the holder, allocated in results_new, and the weak pointer inside it,
// which JUCE empties when the component is deleted. Messages that arrive before the first view
// exists or after its list is gone therefore get null, and the callers do nothing.
ResultsComponent *shown(t_results *x) { return x->component ? x->component->getComponent() : nullptr; }

void *results_new(symbol *, long argc, atom *argv)
{
    // Looked up once and kept, so the class must be registered before the first box is created: a
    // null result would be kept as well.
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("results"));
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !c)
        return nullptr;
    auto *x = static_cast<t_results *>(object_alloc(c));
    if (!x)
        return nullptr;
    // The fields are filled before jbox_new because its failure path calls object_free, which runs
    // results_free and deletes this holder. They also come before the attributes are read, so that
    // values in the dictionary replace these defaults.
    x->component = new juce::Component::SafePointer<ResultsComponent>();
    x->controller = nullptr;
    x->prefix = gensym("results");
    x->kind = nullptr;
    x->controllername = nullptr;
    x->multiselect = 0;
    x->bgcolorcount = 0;
    x->indent = 5;
    if (jbox_new(&x->box, kResultsBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    // The box stands for itself: its object is its own header, not a separate object behind it.
    x->box.object = &x->box.b_ob;
    attr_dictionary_process(x, d);
    // The name is known only once the attributes have been processed. The symbol is resolved here
    // to whatever it is bound to at this moment, which may be null.
    if (x->controllername)
        x->controller = static_cast<object *>(x->controllername->thing);
    jbox_ready(&x->box);
    return x;
}

void results_free(t_results *x)
{
    // The holder goes last, so shown() still works for anything jbox_free sets off. Deleting it
    // frees only the weak pointer, not the list component.
    jbox_free(&x->box);
    delete x->component;
}

void results_newpatcherview(t_results *x, object *view)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    // With several views open, the weak pointer moves to the newest component; older ones stay in
    // their views but no longer receive the messages below.
    auto *made = new ResultsComponent(x);
    made->setVisible(true);
    *x->component = made;
    if (view && zgetfn(view, setcontainedcomponent))
        object_method(view, setcontainedcomponent, x, made);
}

// Closing or hiding a view needs no work here, since the weak pointer clears itself when the
// component is deleted.
void results_nothing(t_results *, object *) {}

void results_notify(t_results *x, symbol *s, symbol *message, void *sender, void *data)
{
    jbox_notify(&x->box, s, message, sender, data);
}

void results_refresh(t_results *x)
{
    if (ResultsComponent *c = shown(x))
        c->refresh();
}

void results_repaintrow(t_results *x, long row)
{
    if (ResultsComponent *c = shown(x))
        c->repaintRow(static_cast<int>(row));
}

void results_popup(t_results *x, symbol *message, long row)
{
    if (ResultsComponent *c = shown(x))
        c->popup(message, static_cast<int>(row));
}

void results_setactivepreviewrow(t_results *x, long row, long state)
{
    if (ResultsComponent *c = shown(x))
        c->setActivePreviewRow(static_cast<int>(row), static_cast<char>(state));
}

void results_autopreview(t_results *x, long row) { results_setactivepreviewrow(x, row, 1); }

// Called through its function (a double does not pass through a message's pointers).
void results_setactivepreviewprogress(t_results *x, double progress)
{
    if (ResultsComponent *c = shown(x))
        c->setActivePreviewProgress(progress);
}

void results_int(t_results *x, long row)
{
    if (ResultsComponent *c = shown(x))
        c->selectRow(row);
}

// Reuses the caller's array when it is large enough and otherwise allocates one. With three rows
// selected, a count of 4 is filled in place and set to 3, while a count of 2 gets a new block of
// three atoms. With no selection or no list, the count becomes 0.
long results_selected_get(t_results *x, void *, long *ac, atom **av)
{
    std::vector<long> rows;
    if (ResultsComponent *c = shown(x)) {
        // The size of a SparseSet counts values, not ranges: the ranges 2 to 3 and 7 to 7 give
        // size 3 and the rows 2, 3, 7.
        const juce::SparseSet<int> selected = c->getSelectedRows();
        for (int i = 0; i < selected.size(); ++i)
            rows.push_back(selected[i]);
    }
    if (!*ac || !*av || *ac < static_cast<long>(rows.size()))
        *av = rows.empty() ? nullptr : static_cast<atom *>(sysmem_newptr(static_cast<long>(rows.size() * sizeof(atom))));
    *ac = static_cast<long>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        atom_setlong(*av + i, rows[i]);
    return 0;
}

// Replaces the whole selection, so an empty list clears it. Without a live component the request
// is dropped and still returns 0.
long results_selected_set(t_results *x, void *, long ac, atom *av)
{
    ResultsComponent *c = shown(x);
    if (!c)
        return 0;
    juce::SparseSet<int> rows;
    // Ranges exclude their end, hence the + 1: the atoms 2, 5.0 and a symbol add [2, 3) and [5,
    // 6), selecting rows 2 and 5. Non-numeric atoms are skipped and duplicates merge.
    for (long i = 0; i < ac; ++i)
        if (atom_gettype(av + i) == AT_LONG || atom_gettype(av + i) == AT_FLOAT)
            rows.addRange({static_cast<int>(atom_getlong(av + i)), static_cast<int>(atom_getlong(av + i)) + 1});
    c->setSelectedRows(rows);
    return 0;
}

}  // namespace

void results_initclass()
{
    // The static initialiser runs the registration once; later calls do nothing.
    static const bool made = [] {
        vorlclass *c = class_new("results", as_method(results_new), as_method(results_free), sizeof(t_results),
                                 nullptr, AT_VARARGS, 0);
        // Makes the class receive its arguments as a dictionary, which results_new requires.
        c->flags |= CLASS_FLAG_NEWDICTIONARY;
        jbox_initclass(c, BOXF_FONTATTRS);
        class_addmethod(c, as_method(results_newpatcherview), "newpatcherview", AT_DIRECT, 0);
        for (const char *nothing : {"freepatcherview", "patcherview_vis", "patcherview_invis"})
            class_addmethod(c, as_method(results_nothing), nothing, AT_DIRECT, 0);
        class_addmethod(c, as_method(results_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(results_refresh), "refresh", 0);
        class_addmethod(c, as_method(results_repaintrow), "repaintrow", AT_DIRECT, 0);
        class_addmethod(c, as_method(results_popup), "popup", AT_DIRECT, 0);
        class_addmethod(c, as_method(results_setactivepreviewrow), "setactivepreviewrow", AT_DIRECT, 0);
        class_addmethod(c, as_method(results_autopreview), "autopreview", AT_DIRECT, 0);
        class_addmethod(c, as_method(results_setactivepreviewprogress), "setactivepreviewprogress", AT_DIRECT, 0);
        class_addmethod(c, as_method(results_int), "int", AT_LONG, 0);
        // These attributes have no accessors of their own: setting one writes straight into the
        // struct field, so setting controllername does not itself resolve controller again.
        const auto offset_attr = [c](const char *name, symbol *type, long offset) {
            class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
        };
        offset_attr("prefix", _common_symbols->s_symbol, offsetof(t_results, prefix));
        offset_attr("kind", _common_symbols->s_symbol, offsetof(t_results, kind));
        offset_attr("controllername", _common_symbols->s_symbol, offsetof(t_results, controllername));
        offset_attr("multiselect", _common_symbols->s_char, offsetof(t_results, multiselect));
        offset_attr("indent", _common_symbols->s_long, offsetof(t_results, indent));
        // Holds up to four doubles, with the number in use in bgcolorcount, which stays 0 until a
        // colour is given.
        class_addattr(c, static_cast<object *>(attr_offset_array_new("bgcolor", _common_symbols->s_float64, 4, 0,
                                                                     nullptr, nullptr, offsetof(t_results, bgcolorcount),
                                                                     offsetof(t_results, bgcolor))));
        class_attr_addattr_parse(c, "bgcolor", "paint", _common_symbols->s_long, 0, "1");
        // Has no field in the struct: both accessors go to the live component, so the selection is
        // not kept once that is gone.
        class_addattr(c, static_cast<object *>(attribute_new("selected", _common_symbols->s_long, 0,
                                                             as_method(results_selected_get),
                                                             as_method(results_selected_set))));
        class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0 0 100 100");
        // Must be the same namespace that results_new searches.
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}
