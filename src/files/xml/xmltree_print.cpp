// xmltree_print.cpp: a document's tree posted to the console, a line per opening and closing tag,
// indented four blanks per level (up to the deepest indentation), with each attribute's value; character data shows only as the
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
    const auto indent = [](long level) { return std::string(vorl::xml::indent_levels(level) * 4, ' '); };
    vorl::xml::walk(
        x, depth,
        [&](t_xmltree_node *node, long level) {
            std::string line = indent(level) + "<" + node->nodename->name;
            vorl::xml::append_attributes(line, node, vorl::xml::AttributeText::printed);
            line += node->firstchild ? ">" : " />";
            object_post(nullptr, "%s", line.c_str());
            return true;
        },
        [&](t_xmltree_node *node, long level) {
            if (node->firstchild)
                object_post(nullptr, "%s</%s>", indent(level).c_str(), node->nodename->name);
        });
}

void xmltree_document_print(t_xmltree_document *x)
{
    if (!x)
        return;
    for (t_xmltree_node *child = x->n.firstchild; child; child = child->nextsibling)
        xmltree_node_print(child, 0);
}
