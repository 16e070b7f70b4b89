// xmltree_internal.h: what the files of the XML tree share: the node classes, the symbols of the node
// types, the owner document's lock around changes to a children list, and the typed node views.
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

// Appends n bytes (no zero among them) to the node's data.
long append_data(t_xmltree_charnode *x, const char *bytes, std::size_t n);

// Sets the first and last child again from the list, and the siblings of the node at the index
// together with its neighbours' links back to it.
void refresh_ends(t_xmltree_node *parent);
void link_at(t_xmltree_node *parent, long index);

}  // namespace vorl::xml
