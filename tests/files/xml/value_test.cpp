// value_test.cpp: node values as atoms and as text, atoms joined as text, the typed accessors, and
// the editing of character data by byte offset and count, inside the data whatever the numbers.
#include "xml_fixture.h"

#include "vorl/attribute.h"
#include "vorl/message.h"

namespace {

using namespace vorl::test;

// Stores values and character data in XML nodes and compares the text, types, lengths and return
// codes that come back. The value tests work on the document's own node, doc_->n, which the
// fixture makes anew for each test; the editing tests make a text or comment node and free it
// themselves. JoinCase and EditCase rows feed the Joins and Edits suites, where a lambda in the
// row supplies the atoms or makes the edit. Results are read back through value_text and data_of.
class XmlValues : public XmlTest {};

struct JoinCase {
    const char *name;
    // A function instead of a ready list, so that the symbols are made inside the running test,
    // after SetUp has brought the objects up, and not while the suite is being registered.
    std::vector<atom> (*atoms)();
    const char *text;
};

// Builds an atom whose type has no helper here. For AT_DOLLAR, n is the number after the sign, so
// 1 shows as "$1"; the comma and semicolon rows pass 0, which does not show in their text.
atom typed(long type, long n)
{
    atom a{};
    a.type = static_cast<short>(type);
    a.value.longval = n;
    return a;
}

// Only the type changes; the value stays the symbol set by sym_atom, so "x" shows as "$x".
atom dollar_sym(const char *text)
{
    atom a = sym_atom(text);
    a.type = AT_DOLLAR_SYMBOL;
    return a;
}

class Joins : public XmlValues, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(Joins, AtomsAsText)
{
    std::vector<atom> atoms = GetParam().atoms();
    t_xmltree_node *x = &doc_->n;
    ASSERT_EQ(xmltree_node_nodevalue(x, static_cast<long>(atoms.size()), atoms.data()), 0);
    EXPECT_EQ(value_text(x), GetParam().text);
}

// A float keeps its point even with no digits after it: 2.0 gives "2.", and 1e-7, too small for
// the digits shown, gives "0.". A comma takes no space before it, and a semicolon leaves no text.
INSTANTIATE_TEST_SUITE_P(
    Values, Joins,
    ::testing::Values(
        JoinCase{"LongFloatSymbolDollar",
                 [] { return std::vector<atom>{long_atom(1), float_atom(2.5), sym_atom("foo"), typed(AT_DOLLAR, 1)}; },
                 "1 2.5 foo $1"},
        JoinCase{"WholeFloatKeepsItsPoint", [] { return std::vector<atom>{float_atom(2.0)}; }, "2."},
        JoinCase{"NegativeAndSmallFloats", [] { return std::vector<atom>{float_atom(-0.125), float_atom(1e-7)}; },
                 "-0.125 0."},
        JoinCase{"Comma", [] { return std::vector<atom>{sym_atom("a"), typed(AT_COMMA, 0), sym_atom("b")}; }, "a, b"},
        JoinCase{"DollarSymbolAndSemicolon",
                 [] { return std::vector<atom>{dollar_sym("x"), typed(AT_SEMICOLON, 0), long_atom(-3)}; }, "$x -3"},
        JoinCase{"BadObjectIsPointer",
                 [] {
                     // With no object to ask for a class name, the text falls back to "pointer".
                     atom a{};
                     a.type = AT_OBJECT;
                     a.value.obj = nullptr;
                     return std::vector<atom>{a};
                 },
                 "pointer"}),
    CaseName());

TEST_F(XmlValues, ObjectAtomsShowTheirClassName)
{
    t_xmltree_element *e = xmltree_element_new();
    atom a{};
    atom_setobj(&a, e);
    xmltree_node_nodevalue(&doc_->n, 1, &a);
    EXPECT_EQ(value_text(&doc_->n), "xmltree_element");
    // The atom refers to the element, so it is freed only after the text has been compared.
    object_free(e);
}

TEST_F(XmlValues, TextReadsBackAsAtoms)
{
    t_xmltree_node *x = &doc_->n;
    xmltree_node_setnodevalasstring(x, "1 2.5 x");
    // A zero count with a null pointer makes the call allocate the array, which the caller then
    // frees with sysmem_freeptr.
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(xmltree_node_getnodevalue(x, &ac, &av), 0);
    ASSERT_EQ(ac, 3);
    EXPECT_EQ(av[0].type, AT_LONG);
    EXPECT_EQ(av[1].type, AT_FLOAT);
    EXPECT_EQ(av[2].type, AT_SYMBOL);
    sysmem_freeptr(av);

    // Into the caller's array: at most its count, and the count lowered to what was copied.
    atom two[2];
    atom *into = two;
    long count = 2;
    ASSERT_EQ(xmltree_node_getnodevalue(x, &count, &into), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(atom_getlong(&two[0]), 1);

    // No value: the count and pointer are left alone.
    xmltree_node_nodevalue(x, 0, nullptr);
    // 5 is a marker: a call that wrote a count of 0 would be noticed. Having no value is still a
    // success, result 0.
    count = 5;
    into = nullptr;
    EXPECT_EQ(xmltree_node_getnodevalue(x, &count, &into), 0);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(value_text(x), "");
}

TEST_F(XmlValues, TextIntoTheCallersBufferIsCut)
{
    t_xmltree_node *x = &doc_->n;
    xmltree_node_setnodevalasstring(x, "abcdef");
    char buffer[4];
    char *into = buffer;
    // The size goes in as the buffer's capacity, zero byte included. Four bytes hold "abc" and the
    // zero, and the size comes back as 4, not as the 6 of the whole text.
    long size = sizeof buffer;
    ASSERT_EQ(xmltree_node_getnodevalasstring(x, &size, &into), 0);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(size, 4);
}

TEST_F(XmlValues, TypedAccessors)
{
    t_xmltree_node *x = &doc_->n;
    EXPECT_EQ(xmltree_node_nodevalue_long(nullptr, 1), -1);
    EXPECT_EQ(xmltree_node_getnodevalue_long(nullptr), 0);
    // Read before any value is set below, so this is the answer of a node without one.
    EXPECT_EQ(xmltree_node_getnodevalue_sym(x), gensym(""));
    EXPECT_EQ(xmltree_node_nodevalue_float(x, 0.1f), 0);
    EXPECT_FLOAT_EQ(xmltree_node_getnodevalue_float(x), 0.1f);
    // The typed float keeps only single precision.
    EXPECT_EQ(xmltree_node_nodevalue_float(x, static_cast<float>(16777217.0)), 0);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so the cast rounds it to
    // 16777216.
    EXPECT_EQ(xmltree_node_getnodevalue_long(x), 16777216);
    symbol *syms[] = {gensym("p"), gensym("q")};
    EXPECT_EQ(xmltree_node_nodevalue_sym_array(x, 2, syms), 0);
    EXPECT_EQ(value_text(x), "p q");
    EXPECT_EQ(xmltree_node_nodevalue_sym_array(x, 2, nullptr), -1);
    // A count of 0 clears the value, whereas a missing array with a count of 2 is an error. There
    // are no elements to read, so the cast merely provides a pointer that is not null.
    EXPECT_EQ(xmltree_node_nodevalue_long_array(x, 0, reinterpret_cast<long *>(syms)), 0);
    EXPECT_EQ(x->valuekind, XMLTREE_VALUE_NONE);
}

struct EditCase {
    const char *name;
    void (*edit)(t_xmltree_charnode *);
    const char *result;
};

class Edits : public XmlValues, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Edits, OfAbcdefg)
{
    t_xmltree_text *t = xmltree_document_createtextnode(doc_, "abcdefg");
    GetParam().edit(t);
    EXPECT_EQ(data_of(&t->n), GetParam().result);
    // The length is kept beside the data and must follow each edit; it counts bytes without the
    // zero byte.
    EXPECT_EQ(t->length, static_cast<long>(std::string(GetParam().result).size()));
    object_free(t);
}

// The returned block belongs to the caller, so it is copied and freed. The node must have data: an
// empty one gives null, from which a std::string cannot be built.
std::string substring(t_xmltree_charnode *t, long offset, long count)
{
    char *part = xmltree_charnode_substringdata(t, offset, count);
    std::string text = part;
    sysmem_freeptr(part);
    return text;
}

// The substring replaces the data, so that one table checks both.
void keep_substring(t_xmltree_charnode *t, long offset, long count)
{
    // Copied out first, because the next call empties the node.
    const std::string part = substring(t, offset, count);
    xmltree_charnode_deletedata(t, 0, t->length);
    xmltree_charnode_appenddata(t, part.c_str());
}

// An offset outside the data moves to the nearest end, and the count is then cut to what remains.
// Deleting 2 at -5 starts at 0 and removes "ab"; deleting 10 at 5 removes just "fg"; inserting at
// 50 lands at 7.
INSTANTIATE_TEST_SUITE_P(
    Data, Edits,
    ::testing::Values(
        EditCase{"Delete2_3", [](t_xmltree_charnode *node) { xmltree_charnode_deletedata(node, 2, 3); }, "abfg"},
        EditCase{"Delete5_10", [](t_xmltree_charnode *node) { xmltree_charnode_deletedata(node, 5, 10); }, "abcde"},
        EditCase{"DeleteNothing", [](t_xmltree_charnode *node) { xmltree_charnode_deletedata(node, 2, 0); }, "abcdefg"},
        EditCase{"DeleteBeyondTheEnd", [](t_xmltree_charnode *node) { xmltree_charnode_deletedata(node, 99, 3); }, "abcdefg"},
        EditCase{"DeleteBeforeTheStart", [](t_xmltree_charnode *node) { xmltree_charnode_deletedata(node, -5, 2); }, "cdefg"},
        EditCase{"Insert0", [](t_xmltree_charnode *node) { xmltree_charnode_insertdata(node, 0, "x"); }, "xabcdefg"},
        EditCase{"InsertAtTheEnd", [](t_xmltree_charnode *node) { xmltree_charnode_insertdata(node, 7, "x"); }, "abcdefgx"},
        EditCase{"InsertBeyondTheEnd", [](t_xmltree_charnode *node) { xmltree_charnode_insertdata(node, 50, "x"); },
                 "abcdefgx"},
        EditCase{"Replace1_2", [](t_xmltree_charnode *node) { xmltree_charnode_replacedata(node, 1, 2, "XY"); }, "aXYdefg"},
        EditCase{"Append", [](t_xmltree_charnode *node) { xmltree_charnode_appenddata(node, "hi"); }, "abcdefghi"},
        EditCase{"Substring2_10", [](t_xmltree_charnode *node) { keep_substring(node, 2, 10); }, "cdefg"},
        EditCase{"Substring0_7", [](t_xmltree_charnode *node) { keep_substring(node, 0, 7); }, "abcdefg"},
        EditCase{"SubstringBeforeTheStart", [](t_xmltree_charnode *node) { keep_substring(node, -3, 2); }, "ab"},
        EditCase{"SubstringBeyondTheEnd", [](t_xmltree_charnode *node) { keep_substring(node, 9, 2); }, ""},
        EditCase{"SubstringOfNothing", [](t_xmltree_charnode *node) { keep_substring(node, 1, 0); }, ""}),
    CaseName());

TEST_F(XmlValues, EmptyNodesHaveNoSubstring)
{
    t_xmltree_comment *c = xmltree_document_createcomment(doc_, nullptr);
    // Null, not an empty string: a node that has data gives "" even for an offset past its end.
    EXPECT_EQ(xmltree_charnode_substringdata(c, 0, 3), nullptr);
    // Offset 4 in an empty node falls back to 0, so the text is still inserted.
    EXPECT_EQ(xmltree_charnode_insertdata(c, 4, "ab"), 0);
    EXPECT_EQ(data_of(&c->n), "ab");
    // The character-data messages reach the same calls.
    object_method(c, gensym("appenddata"), "c");
    EXPECT_EQ(data_of(&c->n), "abc");
    EXPECT_EQ(object_attr_getlong(c, gensym("length")), 3);
    object_free(c);
}

}  // namespace
