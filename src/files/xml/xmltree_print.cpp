// xmltree_print.cpp: a document's tree posted to the console, a line per opening and closing tag,
// indented four blanks per level, with each attribute's value; character data shows only as the
// empty element of its type.
#include <string>

#include "files/xml/xmltree_internal.h"
#include "files/xml/xmltree_value.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

void xmltree_node_print(t_xmltree_node *x, long depth)
{
    if (!x)
        return;
    const std::string indent(static_cast<std::size_t>(depth > 0 ? depth * 4 : 0), ' ');
    std::string line = indent + "<" + x->nodename->name;
    vorl::xml::append_attributes(line, x, vorl::xml::AttributeText::printed);
    if (!x->firstchild) {
        object_post(nullptr, "%s />", line.c_str());
        return;
    }
    object_post(nullptr, "%s>", line.c_str());
    for (t_xmltree_node *child = x->firstchild; child; child = child->nextsibling)
        xmltree_node_print(child, depth + 1);
    object_post(nullptr, "%s</%s>", indent.c_str(), x->nodename->name);
}

void xmltree_document_print(t_xmltree_document *x)
{
    if (!x)
        return;
    for (t_xmltree_node *child = x->n.firstchild; child; child = child->nextsibling)
        xmltree_node_print(child, 0);
}
