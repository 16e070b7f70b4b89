// jdtquery.cpp: the box "jdtquery", a tree filled by other code through "add", which tells its
// listeners when items are selected, opened and closed.
#include "kernel/base/method_cast.h"
#include "views/tree/datatree_component.h"
#include "views/tree/tree_box.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Keeps a tree whose items exist only while a patcher view shows it. jdtquery_newpatcherview makes
// a fresh root, gives it to the tree and then notifies "vis", which is the point from which
// jdtquery_add accepts items. The tree's components call back with selection and opening, and
// these go on to the box's listeners as notifications carrying the item. When the view goes, root
// and component are forgotten, so the content has to be added again for the next view.
struct t_jdtquery {
    t_treebox head;
    _jdatatreeitem *root;  // null until the first patcher view
};

vorlclass *g_class = nullptr;

void *jdtquery_new(symbol *, long argc, atom *argv)
{
    return vorl::views::treebox_new(g_class, argc, argv);
}

// The root is not freed here, because it belongs to the view's component.
void jdtquery_free(t_jdtquery *x) { vorl::views::treebox_free(&x->head); }

void jdtquery_newpatcherview(t_jdtquery *x, object *view)
{
    x->root = jdatatreeitem_new(gensym("root"), gensym("xroot"));
    jdatatree_patchervis(x->head.tree, view, x->root);
    // A view that could not show the tree let its root go.
    x->root = x->head.tree->root;
    // Sent after root is set, so a listener can call "add" while handling it. It is also sent when
    // the view could not show the tree; root is then null and "add" returns null.
    object_notify(x, gensym("vis"), nullptr);
}

// Does what the shared treebox_freepatcherview does and also clears the box's own root pointer, so
// that "add" refuses until the next view instead of using an item that went with the old one.
void jdtquery_freepatcherview(t_jdtquery *x, object *)
{
    jdatatree_forgetview(x->head.tree);
    x->root = nullptr;
}

void jdtquery_getitemtext(t_jdtquery *, _jdatatreeitem *item, const char **text)
{
    // Lends the symbol's own string, which the caller must not free; a null item gives null text.
    if (text)
        *text = item ? item->name->name : nullptr;
}

// A null parent means the root. The returned item belongs to the tree's components, so the caller
// may use it only until the item's component goes. The assoc pointer is stored as given and is not
// freed with the item.
_jdatatreeitem *jdtquery_add(t_jdtquery *x, _jdatatreeitem *parent, symbol *name, void *assoc)
{
    if (!x->root)
        return nullptr;
    _jdatatreeitem *item = jdatatreeitem_new(name, assoc);
    jdatatreeitem_addsubitem(parent ? parent : x->root, item);
    return item;
}

_jdatatreeitem *jdtquery_getselected(t_jdtquery *x)
{
    // Null without a view, without a selection, or when the selected component has already
    // forgotten its item. Index 0 takes the first if several are selected.
    vorl::views::DataTreeComponent *c = x->head.tree->component;
    auto *selected = c ? dynamic_cast<vorl::views::DataTreeItemComponent *>(c->getSelectedItem(0)) : nullptr;
    return selected ? static_cast<_jdatatreeitem *>(selected->getItem()) : nullptr;
}

void jdtquery_onselect(t_jdtquery *x, _jdatatreeitem *item, long selected)
{
    // Deselection is not passed on: a call with selected 0 sends nothing.
    if (selected)
        object_notify(x, gensym("selected"), item);
}

void jdtquery_onopenclose(t_jdtquery *x, _jdatatreeitem *item, long open)
{
    object_notify(x, gensym(open ? "itemopened" : "itemclosed"), item);
}

long jdtquery_getdisclosurestyle(t_jdtquery *) { return 1; }

void jdtquery_ensureselecteditemisvisible(t_jdtquery *x)
{
    vorl::views::DataTreeComponent *c = x->head.tree->component;
    if (juce::TreeViewItem *selected = c ? c->getSelectedItem(0) : nullptr)
        c->scrollToKeepItemVisible(selected);
}

void *jdtquery_notify(t_jdtquery *x, symbol *s, symbol *message, object *sender, void *data)
{
    // The box adds no handling of its own; the integer result of jbox_notify is carried back as a
    // pointer, the return type of this method.
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->head.box, s, message, sender, data)));
}

}  // namespace

void jdtquery_initclass()
{
    if (g_class)
        return;
    vorlclass *c = vorl::views::treebox_class("jdtquery", as_method(jdtquery_new), as_method(jdtquery_free),
                                              sizeof(t_jdtquery));
    class_addmethod(c, as_method(jdtquery_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_getitemtext), "getitemtext", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_add), "add", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_getselected), "getselected", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_onselect), "onselect", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_onopenclose), "onopenclose", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_getdisclosurestyle), "getdisclosurestyle", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_ensureselecteditemisvisible), "ensureselecteditemisvisible", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdtquery_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    // Set last, after registration, because jdtquery_new hands this class to treebox_new.
    g_class = c;
}
