// xml_target.cpp: the fuzz target of XML reading and writing: what parses is written and read back,
// and the second tree must be the first as the writer's layout keeps it, in whatever encoding the
// document declares.
#include "fuzz/fuzz_support.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/xmltree.h"

namespace vorl::fuzz {

namespace {

// Compares plain characters, so the answer depends on no locale and bytes above 127, negative
// where char is signed, are simply not white space.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Text as the writer keeps it: its lines, each without the white space around it, blank lines gone.
void describe_text(std::string &out, const char *data, long length)
{
    // For example " a b \r\n\n c" gives "T:a b" and "T:c", each on its own line: blanks within a
    // line stay, those around it go.
    long i = 0;
    while (i < length) {
        while (i < length && is_space(data[i]))
            ++i;
        long end = i;
        while (end < length && data[end] != '\n' && data[end] != '\r')
            ++end;
        long last = end;
        while (last > i && is_space(data[last - 1]))
            --last;
        if (last > i)
            out.append("T:").append(data + i, static_cast<std::size_t>(last - i)).append("\n");
        // The line break itself is left for the skipping loop above, which also swallows blank
        // lines and the next line's indentation.
        i = end;
    }
}

long describe_attribute(void *item, void *text)
{
    auto *attr = static_cast<t_xmltree_node *>(item);
    auto &out = *static_cast<std::string *>(text);
    long size = 0;
    char *value = nullptr;
    xmltree_node_getnodevalasstring(attr, &size, &value);
    // A reader folds the white space characters of attribute values into blanks.
    std::string folded = value ? value : "";
    // Both trees are folded alike, so a tab that comes back as a blank is no difference.
    for (char &c : folded)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    sysmem_freeptr(value);
    out.append(" ").append(attr->nodename->name).append("=[").append(folded).append("]");
    return 0;
}

// Walks the tree depth first, one call per level of nesting. <a x="1">hi</a> becomes "<a x=[1]>",
// "T:hi" and "</>" on three lines; the closing mark needs no name, as the nesting tells which
// element it ends.
void describe(std::string &out, t_xmltree_node *x)
{
    const std::string type = x->nodetype->name;
    if (type == "element") {
        out.append("<").append(x->nodename->name);
        if (x->attributes)
            linklist_funall(x->attributes, describe_attribute, &out);
        out.append(x->firstchild ? ">\n" : "/>\n");
        for (t_xmltree_node *child = x->firstchild; child; child = child->nextsibling)
            describe(out, child);
        if (x->firstchild)
            out.append("</>\n");
        return;
    }
    // Elements have returned above, so the cast is reached by the other node types only. Text goes
    // by its length, the rest as zero-terminated strings, with null data taken as empty.
    const auto *c = reinterpret_cast<t_xmltree_charnode *>(x);
    if (type == "text")
        describe_text(out, c->data, c->length);
    else
        out.append(type).append(":").append(c->data ? c->data : "").append("\n");
}

std::string description(t_xmltree_document *doc)
{
    // The encoding's name is part of the description, so a declaration that changes between the
    // two trees counts as a difference.
    std::string out = doc->header ? std::string("decl:") + doc->encoding->name + "\n" : "";
    if (doc->instruction)
        out.append("pi:").append(doc->instruction_target->name).append(" ").append(doc->instruction_data->name).append("\n");
    for (t_xmltree_node *child = doc->n.firstchild; child; child = child->nextsibling)
        describe(out, child);
    return out;
}

// The written text as a copy, its block freed here; empty when the writer reports an error.
std::string written(t_xmltree_document *doc)
{
    char *block = nullptr;
    long size = 0;
    if (xmltree_document_write_tobuffer(doc, &block, &size, 0))
        return {};
    std::string text(block, static_cast<std::size_t>(size));
    sysmem_freeptr(block);
    return text;
}

}  // namespace

std::string xml(Bytes input)
{
    kernel_up();
    const std::string text = as_text(input);
    t_xmltree_document *doc = xmltree_document_new();
    // Input the parser refuses is a normal outcome, answered with the empty string that means no
    // problem.
    if (xmltree_document_read_frombuffer(doc, text.data(), static_cast<long>(text.size()))) {
        object_free(doc);
        return {};
    }
    const std::string first = description(doc);
    const std::string again = written(doc);
    t_xmltree_document *reread = xmltree_document_new();
    const long err = xmltree_document_read_frombuffer(reread, again.data(), static_cast<long>(again.size()));
    // Both descriptions are strings of their own, so the documents can be freed before the error
    // and the comparison are looked at, and no return below leaks them.
    const std::string second = description(reread);
    object_free(reread);
    object_free(doc);
    if (err)
        return "the XML written from a parsed document does not read back: " + again;
    if (first != second)
        return "the XML written from a parsed document reads back as another tree:\n" + first + "----\n" + second;
    return {};
}

}  // namespace vorl::fuzz
