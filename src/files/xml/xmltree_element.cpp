// xmltree_element.cpp: an element's attribute nodes, found by name (the first match in list order
// wins), set, replaced and removed, and their values read and written as atoms or typed values.
#include <vector>

#include "files/xml/xmltree_internal.h"
#include "files/xml/xmltree_value.h"
#include "vorl/commonsyms.h"

using namespace vorl::xml;

namespace {

// Names are symbols and compared as pointers. A null element or name, or an element whose list was
// not made yet, counts as no match.
t_xmltree_attribute *find(t_xmltree_element *x, symbol *name)
{
    if (!x || !name || !x->n.attributes)
        return nullptr;
    // Starts as null, so a search that finds nothing gives null.
    void *found = nullptr;
    linklist_findfirst(x->n.attributes, &found, xmltree_attr_symcompare, name);
    return static_cast<t_xmltree_attribute *>(found);
}

long remove_named(t_xmltree_element *x, symbol *name)
{
    t_xmltree_attribute *found = find(x, name);
    if (!found)
        return -1;
    linklist_deleteobject(x->n.attributes, found);
    return 0;
}

// Stores count atoms made from the values as the attribute's value.
template <class T, class Make>
long set_array(t_xmltree_element *x, symbol *name, long count, const T *values, Make make)
{
    // Null values are refused even for a count of 0.
    if (!x || !name || !values)
        return -1;
    // A negative count is taken as 0. With a count of 3 and the values 1, 2, 3, three atoms are
    // built and handed over in one call.
    std::vector<atom> atoms(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::size_t i = 0; i < atoms.size(); ++i)
        make(&atoms[i], values[i]);
    return xmltree_element_setattribute(x, name, static_cast<long>(atoms.size()), atoms.data());
}

t_xmltree_node *attribute_node(t_xmltree_element *x, symbol *name)
{
    t_xmltree_attribute *found = find(x, name);
    return found ? &found->n : nullptr;
}

}  // namespace

// Search callback of find: 1 for a match, 0 otherwise, also for a null argument. List items are
// read as plain nodes, so the node part must come first in an attribute.
long xmltree_attr_symcompare(void *node, void *name)
{
    return name && node && static_cast<t_xmltree_node *>(node)->nodename == name ? 1 : 0;
}

long xmltree_element_symcompare(void *node, void *name) { return xmltree_attr_symcompare(node, name); }

t_xmltree_attribute *xmltree_element_getattributenode(t_xmltree_element *x, symbol *name) { return find(x, name); }

long xmltree_element_setattributenode(t_xmltree_element *x, t_xmltree_attribute *attr)
{
    if (!x || !attr)
        return -1;
    t_xmltree_attribute *old = find(x, attr->n.nodename);
    // Setting a node that is already in the list must stop here, or it would be deleted as the old
    // one and then appended again.
    if (old == attr)
        return 0;
    // The old attribute leaves before the new one is added, as add_attribute expects no other of
    // that name. The new one goes last, not into the old place.
    if (old)
        linklist_deleteobject(x->n.attributes, old);
    return add_attribute(x, attr);
}

long vorl::xml::add_attribute(t_xmltree_element *x, t_xmltree_attribute *attr, Reach reach)
{
    if (!append_to(x->n.attributes, attr, reach))
        return -1;
    // An attribute is reached through the element's list and not as a child, so it has no parent.
    // An owner document it already has is kept.
    attr->n.parentnode = nullptr;
    if (!attr->n.ownerdocument)
        attr->n.ownerdocument = x->n.ownerdocument;
    return 0;
}

long xmltree_element_removeattributenode(t_xmltree_element *x, t_xmltree_attribute *attr)
{
    if (attr)
        remove_named(x, attr->n.nodename);
    return 0;
}

long xmltree_element_removeattribute(t_xmltree_element *x, symbol *name) { return remove_named(x, name); }

// When the attribute is missing the answer is -1, and ac and av are not written.
long xmltree_element_getattribute(t_xmltree_element *x, symbol *name, long *ac, atom **av)
{
    t_xmltree_node *attr = attribute_node(x, name);
    return attr ? xmltree_node_getnodevalue(attr, ac, av) : -1;
}

long xmltree_element_setattribute(t_xmltree_element *x, symbol *name, long ac, atom *av)
{
    if (!x || !name)
        return -1;
    // An existing attribute gets the new value in place, so it keeps its position and pointers to
    // it stay good.
    if (t_xmltree_node *attr = attribute_node(x, name))
        return xmltree_node_nodevalue(attr, ac, av);
    t_xmltree_attribute *made = xmltree_attribute_new();
    if (!made)
        return -1;
    made->n.nodename = name;
    made->n.ownerdocument = x->n.ownerdocument;
    // The value is set before the attribute is linked, so no other thread can find it in the list
    // still without one.
    xmltree_node_nodevalue(&made->n, ac, av);
    if (xmltree_element_setattributenode(x, made)) {
        // The list did not take the attribute, so nothing else refers to it and it is freed here.
        object_free(made);
        return -1;
    }
    return 0;
}

// A missing attribute reads as the empty symbol, in the other two getters as 0. Where that must be
// told apart from a stored value, xmltree_element_getattributenode gives null for a missing one.
symbol *xmltree_element_getattribute_sym(t_xmltree_element *x, symbol *name)
{
    t_xmltree_node *attr = attribute_node(x, name);
    return attr ? xmltree_node_getnodevalue_sym(attr) : _common_symbols->s_empty;
}

long xmltree_element_getattribute_long(t_xmltree_element *x, symbol *name)
{
    t_xmltree_node *attr = attribute_node(x, name);
    return attr ? xmltree_node_getnodevalue_long(attr) : 0;
}

float xmltree_element_getattribute_float(t_xmltree_element *x, symbol *name)
{
    t_xmltree_node *attr = attribute_node(x, name);
    return attr ? xmltree_node_getnodevalue_float(attr) : 0.0f;
}

long xmltree_element_setattribute_sym(t_xmltree_element *x, symbol *name, symbol *value)
{
    // The address of the parameter is enough, because set_array turns the value into an atom
    // before this call returns.
    return set_array(x, name, 1, &value, make_sym);
}

long xmltree_element_setattribute_long(t_xmltree_element *x, symbol *name, long value)
{
    return set_array(x, name, 1, &value, make_long);
}

long xmltree_element_setattribute_float(t_xmltree_element *x, symbol *name, float value)
{
    return set_array(x, name, 1, &value, make_float);
}

long xmltree_element_getattribute_sym_array(t_xmltree_element *x, symbol *name, long count, symbol **values)
{
    // There is no test for a missing attribute here: the node function receives null and decides
    // the answer, as in the two getters below.
    return xmltree_node_getnodevalue_sym_array(attribute_node(x, name), count, values);
}

long xmltree_element_getattribute_long_array(t_xmltree_element *x, symbol *name, long count, long *values)
{
    return xmltree_node_getnodevalue_long_array(attribute_node(x, name), count, values);
}

long xmltree_element_getattribute_float_array(t_xmltree_element *x, symbol *name, long count, float *values)
{
    return xmltree_node_getnodevalue_float_array(attribute_node(x, name), count, values);
}

long xmltree_element_setattribute_sym_array(t_xmltree_element *x, symbol *name, long count, symbol **values)
{
    return set_array(x, name, count, values, make_sym);
}

long xmltree_element_setattribute_long_array(t_xmltree_element *x, symbol *name, long count, long *values)
{
    return set_array(x, name, count, values, make_long);
}

long xmltree_element_setattribute_float_array(t_xmltree_element *x, symbol *name, long count, float *values)
{
    return set_array(x, name, count, values, make_float);
}

void xmltree_element_attributes_funall(t_xmltree_element *x, linklist_item_fn fn, void *arg)
{
    // An element that never had an attribute may have no list at all, and fn is then not called.
    if (x && x->n.attributes && fn)
        linklist_funall(x->n.attributes, fn, arg);
}
