// xmltree_classes.cpp: the six node classes of XML documents, their messages and attributes, the
// making and freeing of nodes, and the document's factory of new nodes.
#include <cstddef>

#include "files/xml/xmltree_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::as_method;

namespace vorl::xml {

const NodeTypes &types()
{
    // The braces fill the fields by position, so this order must follow that of NodeTypes. The
    // symbols are made on the first call and kept, which lets the rest of the code test a node's
    // type by comparing pointers.
    static const NodeTypes t{gensym("document"), gensym("element"), gensym("attribute"),
                             gensym("text"),     gensym("comment"), gensym("cdata")};
    return t;
}

t_xmltree_document *document_of(t_xmltree_node *x)
{
    if (!x)
        return nullptr;
    // A node with no owner is taken as its own candidate. That still finds a document whose
    // ownerdocument was cleared by xmltree_node_free, since its type is kept. A text node with no
    // owner becomes its own candidate too, but fails the type test below and gives null.
    t_xmltree_node *owner = x->ownerdocument ? x->ownerdocument : x;
    // The cast relies on the node part being the first member of t_xmltree_document.
    return owner->nodetype == types().document ? reinterpret_cast<t_xmltree_document *>(owner) : nullptr;
}

namespace {

// Fits the node function to the getter signature of an attribute, whose second argument is not
// needed here.
long get_value(void *owner, void *, long *ac, atom **av)
{
    return xmltree_node_getnodevalue(node(owner), ac, av);
}

long set_value(void *owner, void *, long ac, atom *av) { return xmltree_node_nodevalue(node(owner), ac, av); }

// Links are kept by the tree operations alone: setting them from outside would break the tree.
constexpr long read_only = ATTR_NOSET_CODE | ATTR_NOSET_USER;

// Setter of the read-only fields: it answers -1 and leaves the member as it was.
long refuse_set(void *, void *, long, atom *) { return -1; }

// Publishes the member at the byte offset as an attribute. No getter is passed, so the type symbol
// has to match the member's real C++ type.
void add_field(vorlclass *c, const char *name, symbol *type, long flags, long offset, method setter = nullptr)
{
    // Either of the two bits is enough, and refuse_set then replaces even a setter passed by the
    // caller.
    if (flags & read_only)
        setter = as_method(refuse_set);
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, nullptr, setter, offset)));
}

void add_direct(vorlclass *c, method fn, const char *selector) { class_addmethod(c, fn, selector, AT_DIRECT, 0); }

// Nodes other than documents are made by the hundred thousand while reading, and their constructors
// set every field: their instances are not zeroed first.
enum class Zeroed { no, yes };

// Builds and registers one node class. A null from class_new is handed back before anything is
// added to it.
vorlclass *make_class(const char *name, method new_fn, method free_fn, long size, void (*add)(vorlclass *),
                      void (*add_own)(vorlclass *), Zeroed zeroed = Zeroed::no)
{
    vorlclass *c = class_new(name, new_fn, free_fn, size, nullptr, 0);
    if (!c)
        return nullptr;
    // With this flag a member that a constructor forgets holds whatever the memory held before, so
    // a new member of such a class must also be set in its constructor.
    if (zeroed == Zeroed::no)
        c->flags |= CLASS_FLAG_DONT_ZERO;
    // The shared interface goes in first and the class's own after it. Registration comes last, so
    // that the class is complete by the time it can be looked up by name.
    add(c);
    add_own(c);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

void document_interface(vorlclass *c)
{
    class_addmethod(c, as_method(xmltree_document_read), "read", AT_VARARGS, 0);
    class_addmethod(c, as_method(xmltree_document_write), "write", AT_VARARGS, 0);
    class_addmethod(c, as_method(xmltree_document_print), "print", 0);
    add_direct(c, as_method(xmltree_document_createelement), "createelement");
    add_direct(c, as_method(xmltree_document_createtextnode), "createtextnode");
    add_direct(c, as_method(xmltree_document_createcomment), "createcomment");
    add_direct(c, as_method(xmltree_document_createcdatasection), "createcdatasection");
    add_direct(c, as_method(xmltree_document_createheader), "createheader");
    add_direct(c, as_method(xmltree_document_createprocessinginstruction), "createprocessinginstruction");
    add_direct(c, as_method(xmltree_document_createattribute), "createattribute");
    add_direct(c, as_method(xmltree_document_getelementsbytagname), "getelementsbytagname");
    add_direct(c, as_method(xmltree_document_read_frombuffer), "readbuffer");
    add_direct(c, as_method(xmltree_document_write_buffer), "write_buffer");
    // Setting the filename runs xmltree_document_filename instead of writing the member, while
    // reading still goes by the offset.
    add_field(c, "filename", _common_symbols->s_symbol, 0, offsetof(t_xmltree_document, filename),
              as_method(xmltree_document_filename));
}

void element_interface(vorlclass *c)
{
    add_direct(c, as_method(xmltree_element_getattribute), "getattribute");
    add_direct(c, as_method(xmltree_element_setattribute), "setattribute");
    add_direct(c, as_method(xmltree_element_removeattribute), "removeattribute");
    add_direct(c, as_method(xmltree_element_getattributenode), "getattributenode");
    add_direct(c, as_method(xmltree_element_setattributenode), "setattributenode");
    add_direct(c, as_method(xmltree_element_removeattributenode), "removeattributenode");
    add_direct(c, as_method(xmltree_element_getelementsbytagname), "getelementsbytagname");
    // This is the same member that xmltree_node_addinterface publishes as "nodename", so a change
    // through one name shows under the other.
    add_field(c, "tagname", _common_symbols->s_symbol, 0, offsetof(t_xmltree_node, nodename));
}

void attribute_interface(vorlclass *c)
{
    // Shares its member with "nodename", as "tagname" does for elements.
    add_field(c, "name", _common_symbols->s_symbol, 0, offsetof(t_xmltree_node, nodename));
    add_field(c, "specified", _common_symbols->s_long, 0, offsetof(t_xmltree_attribute, specified));
}

void text_interface(vorlclass *c) { add_direct(c, as_method(xmltree_text_splittext), "splittext"); }
void cdata_interface(vorlclass *c) { add_direct(c, as_method(xmltree_cdata_splittext), "splittext"); }
void no_more(vorlclass *) {}

template <class Node>
Node *make_node(vorlclass *c, symbol *type)
{
    // Node must hold its t_xmltree_node as a member n. A failed allocation is passed on as null,
    // so a constructor has to test the result before it sets its own fields.
    auto *x = static_cast<Node *>(object_alloc(c));
    if (x)
        xmltree_node_new(&x->n, type);
    return x;
}

template <class Node>
Node *make_charnode(vorlclass *c, symbol *type)
{
    auto *x = static_cast<Node *>(object_alloc(c));
    // Node must convert to t_xmltree_charnode. The call below also sets up the node part, so
    // xmltree_node_new is not called here as well.
    if (x)
        xmltree_charnode_new(x, type);
    return x;
}

// Records the document in the node but does not link the node into the tree. Until a tree
// operation does that, the node has no parent, and freeing the document does not reach it.
void owned_by(t_xmltree_node *x, t_xmltree_document *doc)
{
    if (x)
        x->ownerdocument = &doc->n;
}

template <class Node>
Node *charnode_with(t_xmltree_document *x, Node *made, const char *data)
{
    if (!made)
        return nullptr;
    owned_by(&made->n, x);
    // Null data leaves the node with no block and a length of 0. The text "abc" gives a length of
    // 3 in a block of 4 bytes, the last one the closing zero.
    if (data)
        xmltree_charnode_appenddata(made, data);
    return made;
}

// Gathers the nodes under root whose name is the given symbol, root itself included. Attribute
// nodes are not seen, because walk follows only the child and sibling links.
void collect_named(t_xmltree_node *root, symbol *name, _linklist *&found)
{
    walk(
        root, 0,
        [&](t_xmltree_node *x, long) {
            if (x->nodename == name) {
                // The list is made at the first match, so found stays null when nothing matches
                // and callers must expect that.
                if (!found) {
                    found = linklist_new();
                    linklist_flags(found, 1);  // references: disposing of the list leaves the nodes alone
                }
                linklist_append(found, x);
            }
            // Answering true sends the walk below a match too. With an element "a" inside another
            // "a", both are found, the outer one first.
            return true;
        },
        [](t_xmltree_node *, long) {});
}

}  // namespace

vorlclass *document_class()
{
    // A local static is set up once, even when several threads arrive together. The constructor is
    // only passed as an address here; it calls this function back later, when an instance is made.
    // The document alone asks for zeroed memory: xmltree_document_new does not set converter, yet
    // xmltree_document_free tests it.
    static vorlclass *const c = make_class("xmltree_document", as_method(xmltree_document_new),
                                           as_method(xmltree_document_free), sizeof(t_xmltree_document),
                                           xmltree_node_addinterface, document_interface, Zeroed::yes);
    return c;
}

vorlclass *element_class()
{
    static vorlclass *const c = make_class("xmltree_element", as_method(xmltree_element_new),
                                           as_method(xmltree_element_free), sizeof(t_xmltree_element),
                                           xmltree_node_addinterface, element_interface);
    return c;
}

vorlclass *attribute_class()
{
    static vorlclass *const c = make_class("xmltree_attribute", as_method(xmltree_attribute_new),
                                           as_method(xmltree_attribute_free), sizeof(t_xmltree_attribute),
                                           xmltree_node_addinterface, attribute_interface);
    return c;
}

vorlclass *text_class()
{
    static vorlclass *const c = make_class("xmltree_text", as_method(xmltree_text_new), as_method(xmltree_text_free),
                                           sizeof(t_xmltree_text), xmltree_charnode_addinterface, text_interface);
    return c;
}

vorlclass *comment_class()
{
    static vorlclass *const c = make_class("xmltree_comment", as_method(xmltree_comment_new),
                                           as_method(xmltree_comment_free), sizeof(t_xmltree_comment),
                                           xmltree_charnode_addinterface, no_more);
    return c;
}

vorlclass *cdata_class()
{
    static vorlclass *const c = make_class("xmltree_cdata", as_method(xmltree_cdata_new), as_method(xmltree_cdata_free),
                                           sizeof(t_xmltree_cdata), xmltree_charnode_addinterface, cdata_interface);
    return c;
}

}  // namespace vorl::xml

using namespace vorl::xml;

// Makes the six classes up front, so that they are registered before anything looks them up by
// name. A repeated call changes nothing, since each function keeps the class it made.
void xmltree_init()
{
    document_class();
    element_class();
    attribute_class();
    text_class();
    comment_class();
    cdata_class();
}

// Adds what all node classes have in common. It runs once for each class, directly or through
// xmltree_charnode_addinterface, so a message added here reaches all six.
void xmltree_node_addinterface(vorlclass *c)
{
    add_direct(c, as_method(xmltree_node_insertbefore), "insertbefore");
    add_direct(c, as_method(xmltree_node_replacechild), "replacechild");
    add_direct(c, as_method(xmltree_node_removechild), "removechild");
    add_direct(c, as_method(xmltree_node_appendchild), "appendchild");
    add_direct(c, as_method(xmltree_node_haschildnodes), "haschildnodes");
    add_direct(c, as_method(xmltree_node_clonenode), "clonenode");
    add_direct(c, as_method(xmltree_node_removeallchildren), "removeallchildren");
    add_direct(c, as_method(xmltree_node_setnodevalasstring), "setnodevalueasstring");
    add_direct(c, as_method(xmltree_node_getnodevalasstring), "getnodevalueasstring");
    add_direct(c, as_method(xmltree_node_nodevalue), "setnodevalueasatoms");
    add_direct(c, as_method(xmltree_node_getnodevalue), "getnodevalueasatoms");
    add_direct(c, as_method(xmltree_node_sortchildlist), "sortchildnodes");
    const auto *s = _common_symbols;
    // The value goes through functions and not an offset, because a node keeps it in several
    // members: atoms, their count, a text and the kind.
    class_addattr(c, static_cast<object *>(attribute_new("nodevalue", s->s_atom, 0, as_method(get_value),
                                                         as_method(set_value))));
    add_field(c, "nodename", s->s_symbol, 0, offsetof(t_xmltree_node, nodename));
    // From here on the fields are read-only: the type decides which struct a node is cast to, and
    // the links have to agree with one another.
    add_field(c, "nodetype", s->s_symbol, read_only, offsetof(t_xmltree_node, nodetype));
    add_field(c, "parentnode", s->s_object, read_only, offsetof(t_xmltree_node, parentnode));
    add_field(c, "childnodes", s->s_object, read_only, offsetof(t_xmltree_node, childnodes));
    add_field(c, "firstchild", s->s_object, read_only, offsetof(t_xmltree_node, firstchild));
    add_field(c, "lastchild", s->s_object, read_only, offsetof(t_xmltree_node, lastchild));
    add_field(c, "previoussibling", s->s_object, read_only, offsetof(t_xmltree_node, previoussibling));
    add_field(c, "nextsibling", s->s_object, read_only, offsetof(t_xmltree_node, nextsibling));
    add_field(c, "attributes", s->s_object, read_only, offsetof(t_xmltree_node, attributes));
    add_field(c, "ownerdocument", s->s_object, read_only, offsetof(t_xmltree_node, ownerdocument));
}

void xmltree_charnode_addinterface(vorlclass *c)
{
    xmltree_node_addinterface(c);
    add_direct(c, as_method(xmltree_charnode_substringdata), "substringdata");
    add_direct(c, as_method(xmltree_charnode_appenddata), "appenddata");
    add_direct(c, as_method(xmltree_charnode_insertdata), "insertdata");
    add_direct(c, as_method(xmltree_charnode_deletedata), "deletedata");
    add_direct(c, as_method(xmltree_charnode_replacedata), "replacedata");
    // The length has to change together with the data block. A value set from outside would make
    // the edits reach past the end of the data.
    add_field(c, "length", _common_symbols->s_long, read_only, offsetof(t_xmltree_charnode, length));
}

// Sets each member without freeing what it held, so it may run only on fresh memory or after the
// old contents are released, as in xmltree_node_free.
void xmltree_node_new(t_xmltree_node *x, symbol *type)
{
    if (!x)
        return;
    x->nodename = _common_symbols->s_empty;
    x->nodevalue = nullptr;
    x->nodevalue_count = 0;
    x->nodevalue_text = nullptr;
    x->nodetype = type ? type : _common_symbols->s_empty;
    x->parentnode = nullptr;
    x->childnodes = nullptr;
    x->firstchild = x->lastchild = x->previoussibling = x->nextsibling = nullptr;
    x->attributes = nullptr;
    x->ownerdocument = nullptr;
    x->valuekind = XMLTREE_VALUE_NONE;
}

void xmltree_charnode_new(t_xmltree_charnode *x, symbol *type)
{
    if (!x)
        return;
    xmltree_node_new(&x->n, type);
    // Has to follow xmltree_node_new, which sets the name to the empty symbol. A text node is thus
    // named "text".
    x->n.nodename = x->n.nodetype;
    x->length = 0;
    x->data = nullptr;
}

// Releases what the node holds but not the node itself, then puts it back in its starting state,
// so that no pointer to a freed block is left in it.
void xmltree_node_free(t_xmltree_node *x)
{
    if (!x)
        return;
    free_children(x);
    if (x->attributes)
        object_free(x->attributes);
    sysmem_freeptr(x->nodevalue);
    sysmem_freeptr(x->nodevalue_text);
    // The type outlives the reset: is_charnode and document_of still recognise the node while the
    // rest of its freeing runs.
    symbol *type = x->nodetype;
    xmltree_node_new(x, type);
}

void xmltree_charnode_free(t_xmltree_charnode *x)
{
    if (!x)
        return;
    xmltree_node_free(&x->n);
    sysmem_freeptr(x->data);
    // Both are cleared together, because append_data writes at data plus length: an old length
    // with no block would leave a gap of unset bytes.
    x->data = nullptr;
    x->length = 0;
}

t_xmltree_document *xmltree_document_new()
{
    auto *x = make_node<t_xmltree_document>(document_class(), types().document);
    if (!x)
        return nullptr;
    // A document is its own owner, so code that copies ownerdocument from a parent works the same
    // at the top of the tree.
    x->n.ownerdocument = &x->n;
    x->filename = _common_symbols->s_empty;
    x->encoding = gensym("utf-8");
    x->instruction_target = x->instruction_data = _common_symbols->s_empty;
    // Recursive, because the reader holds the lock for a whole text while link_last, called under
    // it, takes it again on the same thread.
    systhread_mutex_new(&x->lock, SYSTHREAD_MUTEX_RECURSIVE);
    return x;
}

t_xmltree_element *xmltree_element_new()
{
    auto *x = make_node<t_xmltree_element>(element_class(), types().element);
    if (x)
        x->reserved = 0;
    return x;
}

t_xmltree_attribute *xmltree_attribute_new()
{
    auto *x = make_node<t_xmltree_attribute>(attribute_class(), types().attribute);
    if (x)
        x->specified = 0;
    return x;
}

t_xmltree_text *xmltree_text_new() { return make_charnode<t_xmltree_text>(text_class(), types().text); }
t_xmltree_comment *xmltree_comment_new() { return make_charnode<t_xmltree_comment>(comment_class(), types().comment); }
t_xmltree_cdata *xmltree_cdata_new() { return make_charnode<t_xmltree_cdata>(cdata_class(), types().cdata); }

// The order matters: the children go first, while the lock that guards changes to children lists
// still exists, and the lock goes last.
void xmltree_document_free(t_xmltree_document *x)
{
    if (!x)
        return;
    xmltree_node_free(&x->n);
    if (x->converter)
        object_free(x->converter);
    x->converter = nullptr;
    if (x->lock)
        systhread_mutex_free(x->lock);
    x->lock = nullptr;
}

void xmltree_element_free(t_xmltree_element *x)
{
    if (x)
        xmltree_node_free(&x->n);
}

void xmltree_attribute_free(t_xmltree_attribute *x)
{
    if (x)
        xmltree_node_free(&x->n);
}

void xmltree_text_free(t_xmltree_text *x) { xmltree_charnode_free(x); }
void xmltree_comment_free(t_xmltree_comment *x) { xmltree_charnode_free(x); }
void xmltree_cdata_free(t_xmltree_cdata *x) { xmltree_charnode_free(x); }

// A null document gives null before anything is allocated, and a null tag name becomes the empty
// symbol, so nodename is not left null.
t_xmltree_element *xmltree_document_createelement(t_xmltree_document *x, symbol *tagname)
{
    t_xmltree_element *made = x ? xmltree_element_new() : nullptr;
    if (!made)
        return nullptr;
    owned_by(&made->n, x);
    made->n.nodename = tagname ? tagname : _common_symbols->s_empty;
    return made;
}

t_xmltree_attribute *xmltree_document_createattribute(t_xmltree_document *x, symbol *name)
{
    t_xmltree_attribute *made = x ? xmltree_attribute_new() : nullptr;
    if (!made)
        return nullptr;
    owned_by(&made->n, x);
    made->n.nodename = name ? name : _common_symbols->s_empty;
    return made;
}

t_xmltree_text *xmltree_document_createtextnode(t_xmltree_document *x, const char *data)
{
    // The document is tested before the node is made, so a null document leaves no node behind
    // without an owner.
    return x ? charnode_with(x, xmltree_text_new(), data) : nullptr;
}

t_xmltree_comment *xmltree_document_createcomment(t_xmltree_document *x, const char *data)
{
    return x ? charnode_with(x, xmltree_comment_new(), data) : nullptr;
}

t_xmltree_cdata *xmltree_document_createcdatasection(t_xmltree_document *x, const char *data)
{
    return x ? charnode_with(x, xmltree_cdata_new(), data) : nullptr;
}

_linklist *xmltree_document_getelementsbytagname(t_xmltree_document *x, symbol *name)
{
    // The cast works because the element version uses nothing but the node part, which both
    // structs begin with. The search starts at the document node itself.
    return xmltree_element_getelementsbytagname(reinterpret_cast<t_xmltree_element *>(x), name);
}

// Null means no match, and also a null node or name. No empty list is returned.
_linklist *xmltree_element_getelementsbytagname(t_xmltree_element *x, symbol *name)
{
    _linklist *found = nullptr;
    if (x && name)
        collect_named(&x->n, name, found);
    return found;
}
