// jdatatree.cpp: the tree widget's model classes: "jdatatreeitem", an item that lives as long as its
// view component, and "jdatatree", which makes the tree component for a patcher view, shows its root
// item there and forgets the root when it is freed.
#include "views/tree/jdatatree.h"

#include <memory>

#include "kernel/base/method_cast.h"
#include "views/tree/datatree_component.h"
#include "views/widgets/contained_component.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

using vorl::as_method;
using vorl::views::DataTreeComponent;
using vorl::views::DataTreeItemComponent;

namespace {

// Pairs each model item with a view component and lets the component decide how long the item
// lives. make_item creates both halves, jdatatreeitem_addsubitem hands a child's component to its
// parent's, and jdatatree_patchervis puts the root's component into a new tree component and
// passes that to the patcher view. Deleting the tree component therefore sends "free_cb" to the
// items below it. The tree model owns neither root nor component and attaches to the root only to
// hear it go. jdatatree_initclass has to run first, because making items and trees needs the
// registered classes.
vorlclass *g_item_class = nullptr;
vorlclass *g_tree_class = nullptr;

_jdatatreeitem *make_item(symbol *name, void *assoc)
{
    auto *x = static_cast<_jdatatreeitem *>(object_alloc(g_item_class));
    if (!x)
        return nullptr;
    // A null name becomes the empty symbol, so readers such as jdtquery_getitemtext can follow
    // name->name without a test.
    x->name = name ? name : gensym("");
    x->assoc = assoc;
    x->component = new DataTreeItemComponent(x, x->name, x->assoc);
    return x;
}

void *item_new(symbol *, long argc, atom *argv)
{
    return make_item(argc > 0 ? atom_getsym(argv) : nullptr, argc > 1 ? atom_getobj(argv + 1) : nullptr);
}

// The component is going (it sent "free_cb") or was never handed to a tree: it no longer refers here.
void item_free(_jdatatreeitem *x)
{
    if (x->component)
        x->component->forgetItem();
}

void item_free_cb(_jdatatreeitem *x)
{
    // Cleared before the free: the component is already being destroyed, and item_free would
    // otherwise call back into it.
    x->component = nullptr;
    object_free(x);
}

_jdatatreeitem *item_getparent(_jdatatreeitem *x)
{
    // The root item has no parent component, so the cast gives null and so does the answer; a
    // parent whose item object went first also answers null.
    auto *parent = x->component ? dynamic_cast<DataTreeItemComponent *>(x->component->getParentItem()) : nullptr;
    return parent ? static_cast<_jdatatreeitem *>(parent->getItem()) : nullptr;
}

symbol *item_getname(_jdatatreeitem *x) { return x->name; }
void *item_getassoc(_jdatatreeitem *x) { return x->assoc; }

void item_setopen(_jdatatreeitem *x, long open)
{
    if (x->component)
        x->component->setOpen(open != 0);
}

void item_select(_jdatatreeitem *x)
{
    if (!x->component)
        return;
    // Deselects the other items first and sends the change, so the component's
    // itemSelectionChanged runs. Scrolling needs a tree view, which an item not yet shown lacks.
    x->component->setSelected(true, true, juce::sendNotification);
    if (juce::TreeView *view = x->component->getOwnerView())
        view->scrollToKeepItemVisible(x->component);
}

void *tree_new(symbol *, long, atom *)
{
    auto *x = static_cast<_jdatatree *>(object_alloc(g_tree_class));
    return x;
}

// Detaches while the root pointer is still valid and only then clears it. With no root it does
// nothing, so callers need not test.
void detach_root(_jdatatree *x)
{
    if (x->root)
        object_detach_byptr(&x->ob, &x->root->ob);
    x->root = nullptr;
}

}  // namespace

// Made directly: a tree of a big folder makes thousands, and the class is known.
_jdatatreeitem *jdatatreeitem_new(symbol *name, void *assoc) { return g_item_class ? make_item(name, assoc) : nullptr; }

void jdatatreeitem_free(_jdatatreeitem *) {}

// The parent's component takes ownership of the child's, so the child item then goes with its
// parent. If either item or component is missing, nothing is added.
void jdatatreeitem_addsubitem(_jdatatreeitem *parent, _jdatatreeitem *child)
{
    if (parent && parent->component && child && child->component)
        parent->component->addSubItem(child->component);
}

// Made by name through the registry. The caller sets the owner before the first
// jdatatree_patchervis, which passes it on to the component, as treebox_new does.
_jdatatree *jdatatree_new()
{
    return reinterpret_cast<_jdatatree *>(object_new_typed(_common_symbols->s_nobox, gensym("jdatatree"), 0, nullptr));
}

void jdatatree_free(_jdatatree *x) { detach_root(x); }

void jdatatree_notify(_jdatatree *x, symbol *, symbol *, void *sender, void *)
{
    // Only the current root matters here; a sender the tree has already let go of is ignored.
    if (x->root && sender == &x->root->ob)
        detach_root(x);
}

void jdatatree_patchervis(_jdatatree *x, object *view, _jdatatreeitem *root)
{
    auto made = std::make_unique<DataTreeComponent>(&x->ob, x->owner);
    if (x->root != root)
        detach_root(x);
    if (root && root->component) {
        made->setRootItem(root->component);
        // Showing the same root again keeps the existing attachment, so one detach still undoes
        // it.
        if (x->root != root)
            object_attach_byptr_register(&x->ob, &root->ob, _common_symbols->s_nobox);
        // Set before the view receives the component: if the view refuses it, the items are
        // deleted during that call, and jdatatree_notify must recognise this root to clear it.
        x->root = root;
    } else {
        detach_root(x);
    }
    made->setRootItemVisible(x->rootvisible != 0);
    made->setDefaultOpenness(x->defaultopen != 0);
    // A view that cannot show the tree deletes it with its items, and the tree hears its root go.
    x->component = vorl::views::contain_in_view(view, x->owner, std::move(made));
}

void jdatatree_showroot(_jdatatree *x, long visible)
{
    // Reduced to 0 or 1 because the field is a char: 256 stored directly would usually become 0.
    // The flag is kept without a component too, and the next jdatatree_patchervis applies it.
    x->rootvisible = visible != 0;
    if (x->component)
        x->component->setRootItemVisible(x->rootvisible != 0);
}

void jdatatree_forgetview(_jdatatree *x)
{
    detach_root(x);
    x->component = nullptr;
}

void jdatatree_initclass()
{
    // One test covers all the classes below, since they are registered in the same pass.
    if (g_item_class)
        return;
    vorlclass *item = class_new("jdatatreeitem", as_method(item_new), as_method(item_free), sizeof(_jdatatreeitem),
                                nullptr, AT_VARARGS, 0);
    class_addmethod(item, as_method(item_free_cb), "free_cb", AT_DIRECT, 0);
    class_addmethod(item, as_method(item_getparent), "getparent", AT_DIRECT, 0);
    class_addmethod(item, as_method(item_getname), "getname", AT_DIRECT, 0);
    class_addmethod(item, as_method(item_getassoc), "getassoc", AT_DIRECT, 0);
    class_addmethod(item, as_method(item_setopen), "setopen", AT_DIRECT, 0);
    class_addmethod(item, as_method(item_select), "select", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, item);
    g_item_class = item;
    vorlclass *tree = class_new("jdatatree", as_method(tree_new), as_method(jdatatree_free), sizeof(_jdatatree),
                                nullptr, AT_VARARGS, 0);
    class_addmethod(tree, as_method(jdatatree_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, tree);
    g_tree_class = tree;
    jdatatreetest_initclass();
    jdtquery_initclass();
}
