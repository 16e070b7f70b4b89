// jdatatreetest.cpp: the box "jdatatreetest", which shows the folders and files below the default search
// folder as a tree, names beginning with "." left out, and posts each item's freeing.
#include <string>

#include "files/path/folder_walk.h"
#include "kernel/base/method_cast.h"
#include "views/tree/datatree_component.h"
#include "views/tree/tree_box.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

constexpr uint32_t folder_type = ('f' << 24) | ('o' << 16) | ('l' << 8) | 'd';

struct t_folderrecord {
    short isfolder;
    short path;  // the folder's own for a folder, the parent's for a file
    symbol *name;
};

struct t_jdatatreetest {
    t_treebox head;
    t_folderrecord *root;
};

vorlclass *g_class = nullptr;

t_folderrecord *new_record(short isfolder, short path, symbol *name)
{
    auto *r = static_cast<t_folderrecord *>(sysmem_newptrclear(sizeof(t_folderrecord)));
    if (r)
        *r = {isfolder, path, name};
    return r;
}

// The item of the record, heard by the box when it is freed.
_jdatatreeitem *new_item(t_jdatatreetest *x, t_folderrecord *r)
{
    _jdatatreeitem *item = jdatatreeitem_new(r->name, r);
    if (item)
        object_attach_byptr_register(&x->head.box.b_ob, &item->ob, _common_symbols->s_nobox);
    return item;
}

// Adds an item for every entry of the folder, recursively; a folder reached twice in the walk (a link
// loop) or too deep is shown without contents.
void fill(t_jdatatreetest *x, _jdatatreeitem *parent, short path, int depth, vorl::files::FolderWalk &walk)
{
    folderstate *folder = path_openfolder(path);
    if (!folder)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(folder, &type, name, 0)) {
        if (name[0] == '.')
            continue;
        t_folderrecord *r = nullptr;
        short own = 0;
        const bool isfolder = type == folder_type && path_getpath(path, name, &own) == 0;
        r = new_record(isfolder ? 1 : 0, isfolder ? own : path, gensym(name));
        if (!r)
            continue;
        _jdatatreeitem *item = new_item(x, r);
        if (!item) {
            sysmem_freeptr(r);
            continue;
        }
        if (isfolder && walk.enter(own, depth + 1))
            fill(x, item, own, depth + 1, walk);
        jdatatreeitem_addsubitem(parent, item);
    }
    path_closefolder(folder);
}

symbol *folder_name(short path)
{
    char name[VORL_PATH_CHARS] = "";
    short parent = 0;
    path_getname(path, name, &parent);
    return gensym(name);
}

void *jdatatreetest_new(symbol *, long argc, atom *argv)
{
    auto *x = reinterpret_cast<t_jdatatreetest *>(vorl::views::treebox_new(g_class, argc, argv));
    if (!x)
        return nullptr;
    const short path = path_getdefault();
    x->root = new_record(1, path, folder_name(path));
    return x;
}

// Lets go of the item below the component and of everything below it: their records are freed and the
// box no longer hears them, for a box freed while a view still shows its tree.
void let_go(t_jdatatreetest *x, juce::TreeViewItem *c)
{
    if (!c)
        return;
    for (int i = 0; i < c->getNumSubItems(); ++i)
        let_go(x, c->getSubItem(i));
    auto *shown = dynamic_cast<vorl::views::DataTreeItemComponent *>(c);
    auto *item = shown ? static_cast<_jdatatreeitem *>(shown->getItem()) : nullptr;
    if (!item)
        return;
    object_detach_byptr(&x->head.box.b_ob, &item->ob);
    sysmem_freeptr(item->assoc);
    item->assoc = nullptr;
}

void jdatatreetest_free(t_jdatatreetest *x)
{
    if (x->head.tree && x->head.tree->component)
        let_go(x, x->head.tree->component->getRootItem());
    vorl::views::treebox_free(&x->head);
    sysmem_freeptr(x->root);
}

void jdatatreetest_newpatcherview(t_jdatatreetest *x, object *view)
{
    // The root item has a copy of the box's root record, which it frees when it goes: the box keeps its
    // own for the next view.
    t_folderrecord *record = x->root ? new_record(1, x->root->path, x->root->name) : nullptr;
    _jdatatreeitem *root = record ? new_item(x, record) : nullptr;
    if (!root) {
        sysmem_freeptr(record);
        return;
    }
    vorl::files::FolderWalk walk;
    if (walk.enter(x->root->path, 0))
        fill(x, root, x->root->path, 0, walk);
    jdatatree_patchervis(x->head.tree, view, root);
}

void *jdatatreetest_notify(t_jdatatreetest *x, symbol *s, symbol *message, object *sender, void *data)
{
    static symbol *const itemclass = gensym("jdatatreeitem");
    if (message == _common_symbols->s_free && sender && object_classname(sender) == itemclass) {
        auto *item = reinterpret_cast<_jdatatreeitem *>(sender);
        object_detach_byptr(&x->head.box.b_ob, sender);
        sysmem_freeptr(item->assoc);
        item->assoc = nullptr;
        post("jdatatreetest: free called for %s", item->name->name);
        return nullptr;
    }
    return reinterpret_cast<void *>(static_cast<long>(jbox_notify(&x->head.box, s, message, sender, data)));
}

}  // namespace

void jdatatreetest_initclass()
{
    if (g_class)
        return;
    vorlclass *c = vorl::views::treebox_class("jdatatreetest", as_method(jdatatreetest_new),
                                              as_method(jdatatreetest_free), sizeof(t_jdatatreetest));
    class_addmethod(c, as_method(jdatatreetest_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jdatatreetest_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
}
