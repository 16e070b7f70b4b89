// xmltree_internal.h: what the files of the XML tree share: the node classes, the symbols of the node
// types, the owner document's lock around changes to a children list, the typed node views, the depth
// limit of reading and writing, the walk of a subtree without recursion, and the appends that the
// tree operations and the reader share.
#pragma once

#include <cstddef>

#include "vorl/xmltree.h"

namespace vorl::xml {

vorlclass *document_class();
vorlclass *element_class();
vorlclass *attribute_class();
vorlclass *text_class();
vorlclass *comment_class();
vorlclass *cdata_class();

// The symbols of the node types, made once.
struct NodeTypes {
    symbol *document;
    symbol *element;
    symbol *attribute;
    symbol *text;
    symbol *comment;
    symbol *cdata;
};
const NodeTypes &types();

inline t_xmltree_node *node(void *x) { return static_cast<t_xmltree_node *>(x); }
inline bool is_charnode(const t_xmltree_node *x)
{
    const NodeTypes &t = types();
    return x && (x->nodetype == t.text || x->nodetype == t.comment || x->nodetype == t.cdata);
}
inline t_xmltree_charnode *charnode(t_xmltree_node *x) { return is_charnode(x) ? reinterpret_cast<t_xmltree_charnode *>(x) : nullptr; }

// The owner document of a node, or the node itself when it is a document; null when it has none.
t_xmltree_document *document_of(t_xmltree_node *x);

// Holds the owner document's lock (when there is one) for a change to a children list.
class TreeLock {
public:
    explicit TreeLock(t_xmltree_node *parent);
    ~TreeLock();
    TreeLock(const TreeLock &) = delete;
    TreeLock &operator=(const TreeLock &) = delete;

private:
    systhread_mutex lock_ = nullptr;
};

// The deepest nesting of elements read or written: a document past it is refused with an error rather
// than exhausting memory on a hostile file.
constexpr long max_depth = 100000;
// Written and printed lines are indented by their level up to this many levels and no further, so that
// the text of a deep tree grows with its depth and not with its square.
constexpr long max_indent = 256;
inline std::size_t indent_levels(long level) { return static_cast<std::size_t>(level < 0 ? 0 : level < max_indent ? level : max_indent); }

// Visits the subtree at root in document order with no recursion, so that no depth exhausts the stack:
// enter(node, level) before a node's children, which are visited when it answers true, and
// leave(node, level) after them (also for a node whose children were not visited).
template <class Enter, class Leave>
void walk(t_xmltree_node *root, long level, Enter enter, Leave leave)
{
    t_xmltree_node *x = root;
    while (x) {
        if (enter(x, level) && x->firstchild) {
            x = x->firstchild;
            ++level;
            continue;
        }
        while (true) {
            leave(x, level);
            if (x == root)
                return;
            if (x->nextsibling) {
                x = x->nextsibling;
                break;
            }
            x = x->parentnode;
            --level;
        }
    }
}

// Frees the node's children and everything under them without recursion: each child's own children
// are taken from it before it goes, so that freeing a child never reaches further down.
void free_children(t_xmltree_node *x);

// Appends n bytes (no zero among them) to the node's data.
long append_data(t_xmltree_charnode *x, const char *bytes, std::size_t n);

// Whether other threads may reach a node whose lists change: the reader builds each node with its
// attributes and children before it links the node into the document, so that no other thread can
// reach those lists yet and their appends take no lock (nor make one: it is made at first use).
enum class Reach { shared, unshared };

// Puts the child, which is in no children list, last among the parent's children and links it, the
// owner document's lock held: 0, or -1 when the list cannot grow. The reader appends its new nodes
// this way under one hold of the lock for the whole text.
long link_last(t_xmltree_node *parent, t_xmltree_node *child, Reach reach = Reach::shared);

// Puts the attribute last among the element's, which hold none of its name: 0, or -1 when the list
// cannot grow.
long add_attribute(t_xmltree_element *element, t_xmltree_attribute *attr, Reach reach = Reach::shared);

// Appends the item to the list at *list, made first when missing, as the reach of its node allows:
// false when the list cannot be had or grow.
bool append_to(_linklist *&list, void *item, Reach reach);

// Sets the first and last child again from the list, and the siblings of the node at the index
// together with its neighbours' links back to it.
void refresh_ends(t_xmltree_node *parent);
void link_at(t_xmltree_node *parent, long index);

}  // namespace vorl::xml
