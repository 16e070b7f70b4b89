// xmltree_node.cpp: changes to a node's children, which keep the parent, sibling, first and last
// child links in step with the children list under the owner document's lock. A node that is already
// in a tree is taken out of its old place first, and a node is never put inside itself, so that no
// node ends up in two lists (and freed twice) or in a cycle. A subtree is freed without recursion, so
// that no depth exhausts the stack.
#include <vector>

#include "files/xml/xmltree_internal.h"
#include "kernel/containers/linklist_build.h"

namespace vorl::xml {

TreeLock::TreeLock(t_xmltree_node *parent)
{
    t_xmltree_document *doc = document_of(parent);
    if (doc && doc->lock) {
        lock_ = doc->lock;
        systhread_mutex_lock(lock_);
    }
}

TreeLock::~TreeLock()
{
    if (lock_)
        systhread_mutex_unlock(lock_);
}

void refresh_ends(t_xmltree_node *parent)
{
    const long size = linklist_getsize(parent->childnodes);
    parent->firstchild = size > 0 ? node(linklist_getindex(parent->childnodes, 0)) : nullptr;
    parent->lastchild = size > 0 ? node(linklist_getindex(parent->childnodes, size - 1)) : nullptr;
}

void link_at(t_xmltree_node *parent, long index)
{
    _linklist *list = parent->childnodes;
    t_xmltree_node *before = index > 0 ? node(linklist_getindex(list, index - 1)) : nullptr;
    t_xmltree_node *at = node(linklist_getindex(list, index));
    if (at) {
        at->previoussibling = before;
        at->nextsibling = node(linklist_getindex(list, index + 1));
        if (at->nextsibling)
            at->nextsibling->previoussibling = at;
    }
    if (before)
        before->nextsibling = at;
}

void free_children(t_xmltree_node *x)
{
    std::vector<_linklist *> pending;
    const auto take_list = [&pending](t_xmltree_node *from) {
        if (from->childnodes)
            pending.push_back(from->childnodes);
        from->childnodes = nullptr;
        from->firstchild = from->lastchild = nullptr;
    };
    take_list(x);
    std::vector<void *> children;
    while (!pending.empty()) {
        _linklist *list = pending.back();
        pending.pop_back();
        children.resize(static_cast<std::size_t>(linklist_getsize(list)));
        const long count = linklist_makearray(list, children.data(), static_cast<long>(children.size()));
        for (long i = 0; i < count; ++i)
            take_list(node(children[static_cast<std::size_t>(i)]));
        object_free(list);
    }
}

}  // namespace vorl::xml

using namespace vorl::xml;

namespace {

// The parent of a child that joins it.
void adopt(t_xmltree_node *parent, t_xmltree_node *child)
{
    child->parentnode = parent;
    child->ownerdocument = parent->ownerdocument ? parent->ownerdocument : parent;
}

// Takes the node out of its parent's list without freeing it.
void detach(t_xmltree_node *child)
{
    t_xmltree_node *parent = child->parentnode;
    if (!parent)
        return;
    TreeLock lock(parent);
    const long index = linklist_objptr2index(parent->childnodes, child);
    if (index >= 0) {
        linklist_chuckindex(parent->childnodes, index);
        if (child->previoussibling)
            child->previoussibling->nextsibling = child->nextsibling;
        if (child->nextsibling)
            child->nextsibling->previoussibling = child->previoussibling;
        refresh_ends(parent);
    }
    child->parentnode = child->previoussibling = child->nextsibling = nullptr;
}

// Whether the child may join the parent: never the parent itself or one of its ancestors. A child
// already in a tree leaves its old place. Only a child with children of its own can be an ancestor,
// so the walk up is spared for the childless nodes a reader appends, which keeps reading linear in
// the depth of the document.
bool take(t_xmltree_node *parent, t_xmltree_node *child)
{
    if (parent == child)
        return false;
    for (t_xmltree_node *up = parent; child->firstchild && up; up = up->parentnode)
        if (up == child)
            return false;
    detach(child);
    return true;
}

// Makes the list when it is missing; false when it cannot be made. A list filled before any other
// thread can reach it gets its lock at its first locked use.
bool has_list(_linklist *&list, vorl::xml::Reach reach)
{
    if (!list)
        list = reach == vorl::xml::Reach::shared ? linklist_new() : linklist_new_deferredlock();
    return list != nullptr;
}

}  // namespace

bool vorl::xml::append_to(_linklist *&list, void *item, Reach reach)
{
    if (!has_list(list, reach))
        return false;
    return (reach == Reach::shared ? linklist_append(list, item) : linklist_append_unshared(list, item)) >= 0;
}

long xmltree_node_appendchild(t_xmltree_node *x, t_xmltree_node *child)
{
    if (!x || !child || !take(x, child))
        return -1;
    TreeLock lock(x);
    return link_last(x, child);
}

long vorl::xml::link_last(t_xmltree_node *x, t_xmltree_node *child, Reach reach)
{
    if (!append_to(x->childnodes, child, reach))
        return -1;
    t_xmltree_node *before = x->lastchild;
    child->previoussibling = before;
    if (before)
        before->nextsibling = child;
    child->nextsibling = nullptr;
    adopt(x, child);
    if (!x->firstchild)
        x->firstchild = child;
    x->lastchild = child;
    return 0;
}

long xmltree_node_insertbefore(t_xmltree_node *x, t_xmltree_node *newchild, t_xmltree_node *refchild)
{
    if (!x || !newchild || !take(x, newchild))
        return -1;
    TreeLock lock(x);
    if (!has_list(x->childnodes, vorl::xml::Reach::shared))
        return -1;
    long index = refchild ? linklist_objptr2index(x->childnodes, refchild) : 0;
    if (index < 0)
        index = 0;
    index = linklist_insertindex(x->childnodes, newchild, index);
    if (index < 0)
        return -1;
    adopt(x, newchild);
    link_at(x, index);
    refresh_ends(x);
    return 0;
}

long xmltree_node_replacechild(t_xmltree_node *x, t_xmltree_node *newchild, t_xmltree_node *oldchild)
{
    if (!x || !newchild || !oldchild || !x->childnodes)
        return -1;
    TreeLock lock(x);
    if (newchild == oldchild || linklist_objptr2index(x->childnodes, oldchild) < 0)
        return 0;
    if (!take(x, newchild))
        return -1;
    const long index = linklist_objptr2index(x->childnodes, oldchild);
    if (linklist_insertindex(x->childnodes, newchild, index) < 0)
        return -1;
    adopt(x, newchild);
    linklist_deleteindex(x->childnodes, index + 1);
    link_at(x, index);
    refresh_ends(x);
    return 0;
}

long xmltree_node_removechild(t_xmltree_node *x, t_xmltree_node *child)
{
    if (!x || !child || !x->childnodes)
        return -1;
    TreeLock lock(x);
    const long index = linklist_objptr2index(x->childnodes, child);
    if (index < 0)
        return 0;
    t_xmltree_node *before = child->previoussibling;
    t_xmltree_node *after = child->nextsibling;
    linklist_deleteindex(x->childnodes, index);
    if (before)
        before->nextsibling = after;
    if (after)
        after->previoussibling = before;
    refresh_ends(x);
    return 0;
}

long xmltree_node_removeallchildren(t_xmltree_node *x)
{
    if (x)
        free_children(x);
    return 0;
}

long xmltree_node_haschildnodes(t_xmltree_node *x) { return x && linklist_getsize(x->childnodes) > 0 ? 1 : 0; }

long xmltree_node_sortchildlist(t_xmltree_node *x, xmltree_cmp_fn cmp)
{
    if (!x || !x->childnodes || !cmp)
        return -1;
    linklist_sort(x->childnodes, cmp);
    std::vector<void *> order(static_cast<std::size_t>(linklist_getsize(x->childnodes)));
    const long count = linklist_makearray(x->childnodes, order.data(), static_cast<long>(order.size()));
    for (long i = 0; i < count; ++i) {
        t_xmltree_node *child = node(order[static_cast<std::size_t>(i)]);
        child->previoussibling = i > 0 ? node(order[static_cast<std::size_t>(i - 1)]) : nullptr;
        child->nextsibling = i + 1 < count ? node(order[static_cast<std::size_t>(i + 1)]) : nullptr;
    }
    refresh_ends(x);
    return 0;
}

long xmltree_node_clonenode(t_xmltree_node *) { return 0; }
long xmltree_text_splittext(t_xmltree_text *) { return 0; }
long xmltree_cdata_splittext(t_xmltree_cdata *) { return 0; }
