// xml_fixture.h: what the XML tests share: the kernel's objects and the node classes brought up, a
// document read from text, a document's written text, a character-data node's text, and nodes by
// their place in the tree.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/xmltree.h"

namespace vorl::test {

class XmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        xmltree_init();
        doc_ = xmltree_document_new();
        ASSERT_NE(doc_, nullptr);
    }
    void TearDown() override { object_free(doc_); }

    // Reads the text into the test's document: the parse's result.
    long read(const std::string &text)
    {
        return xmltree_document_read_frombuffer(doc_, text.data(), static_cast<long>(text.size()));
    }

    // The document's text as written into a buffer (without the zero byte).
    std::string written() const
    {
        char *block = nullptr;
        long size = 0;
        EXPECT_EQ(xmltree_document_write_tobuffer(doc_, &block, &size, 0), 0);
        std::string text(block, static_cast<std::size_t>(size));
        sysmem_freeptr(block);
        return text;
    }

    t_xmltree_document *doc_ = nullptr;
};

// A node's children, in list order.
inline std::vector<t_xmltree_node *> children(const t_xmltree_node *x)
{
    std::vector<t_xmltree_node *> found;
    const long n = linklist_getsize(x->childnodes);
    for (long i = 0; i < n; ++i)
        found.push_back(static_cast<t_xmltree_node *>(linklist_getindex(x->childnodes, i)));
    return found;
}

inline std::string data_of(const t_xmltree_node *x)
{
    const auto *c = reinterpret_cast<const t_xmltree_charnode *>(x);
    return c->data ? std::string(c->data, static_cast<std::size_t>(c->length)) : std::string();
}

inline t_xmltree_node *as_node(void *x) { return static_cast<t_xmltree_node *>(x); }

// The node's value as text.
inline std::string value_text(t_xmltree_node *x)
{
    long size = 0;
    char *text = nullptr;
    xmltree_node_getnodevalasstring(x, &size, &text);
    std::string value = text ? text : "";
    sysmem_freeptr(text);
    return value;
}

}  // namespace vorl::test
