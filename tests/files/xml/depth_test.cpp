// depth_test.cpp: deeply nested documents: read, written, printed, searched and freed without running
// out of stack, and refused with a clear error past the deepest nesting the tree takes.
#include "xml_fixture.h"

#include "support/kernel/core_double.h"

namespace {

using namespace vorl::test;

class XmlDepth : public XmlTest {};

// depth elements, each inside the one before.
std::string nested(long depth)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(depth) * 8);
    for (long i = 0; i < depth; ++i)
        text += "<e>";
    for (long i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// The elements nested in one another from the document down, each the first element among its
// siblings (the reader keeps the white space between elements as text nodes).
long depth_of(const t_xmltree_document *doc)
{
    static symbol *const element = gensym("element");
    long depth = 0;
    for (const t_xmltree_node *x = doc->n.firstchild; x;) {
        while (x && x->nodetype != element)
            x = x->nextsibling;
        if (!x)
            break;
        ++depth;
        x = x->firstchild;
    }
    return depth;
}

// A chain of depth elements built through appendchild, outermost first, as an editor would build it.
void build_chain(t_xmltree_document *doc, long depth)
{
    t_xmltree_node *parent = &doc->n;
    for (long i = 0; i < depth; ++i) {
        t_xmltree_element *e = xmltree_document_createelement(doc, gensym("e"));
        ASSERT_EQ(xmltree_node_appendchild(parent, &e->n), 0);
        parent = &e->n;
    }
}

TEST_F(XmlDepth, ADeepDocumentIsReadWrittenReadBackAndFreed)
{
    // Deep enough that freeing it by recursion overflowed the stack.
    const long depth = 32000;
    ASSERT_EQ(read(nested(depth)), 0);
    EXPECT_EQ(depth_of(doc_), depth);
    const std::string text = written();
    t_xmltree_document *again = xmltree_document_new();
    ASSERT_EQ(xmltree_document_read_frombuffer(again, text.data(), static_cast<long>(text.size())), 0);
    EXPECT_EQ(depth_of(again), depth);
    object_free(again);
    // The indentation stops growing, so the text grows with the depth rather than its square.
    EXPECT_LT(text.size(), static_cast<std::size_t>(depth) * 2 * 260);
}

TEST_F(XmlDepth, SearchingAndPrintingADeepTreeVisitEveryNode)
{
    const long depth = 32000;
    ASSERT_EQ(read(nested(depth)), 0);
    _linklist *found = xmltree_document_getelementsbytagname(doc_, gensym("e"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(linklist_getsize(found), depth);
    linklist_chuck(found);
    core_double().clear();
    xmltree_document_print(doc_);
    EXPECT_EQ(core_double().lines().size(), static_cast<std::size_t>(depth) * 2 - 1);  // the innermost: one line
}

TEST_F(XmlDepth, RemovingTheChildrenOfADeepTreeFreesThemAll)
{
    build_chain(doc_, 200000);
    EXPECT_EQ(xmltree_node_removeallchildren(&doc_->n), 0);
    EXPECT_EQ(doc_->n.firstchild, nullptr);
}

TEST_F(XmlDepth, ADocumentNestedTooDeeplyIsRefusedWithWhereItStopped)
{
    core_double().clear();
    EXPECT_EQ(read(nested(200000)), -1);
    const std::vector<std::string> lines = posted_texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("xmltree_document: error reading buffer at byte offset ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" / elements nested deeper than 100000 levels"), std::string::npos) << lines[0];
}

TEST_F(XmlDepth, ATreeTooDeepToReadBackIsNotWritten)
{
    build_chain(doc_, 100001);
    core_double().clear();
    char *block = nullptr;
    long size = 0;
    EXPECT_EQ(xmltree_document_write_tobuffer(doc_, &block, &size, 0), -1);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"xmltree_document: cannot write a tree nested deeper than 100000 levels"});
}

}  // namespace
