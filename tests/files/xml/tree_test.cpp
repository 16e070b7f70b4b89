// tree_test.cpp: the children of a node kept in step with their links (parent, siblings, first and
// last child, owner document) by every change; searches by name; nodes that move between parents or
// would end up inside themselves; element attributes found, set, replaced and removed.
#include "xml_fixture.h"

#include <cstring>
#include <thread>

#include "vorl/attribute.h"
#include "vorl/message.h"

namespace {

using namespace vorl::test;

// The tests build small trees through the node calls, or by reading text, and then compare the
// order of the children with their links. Single-letter names let a whole child list be compared
// as one string, such as "axbc". The document from the fixture owns what is inserted under it, so
// a test frees by hand just the nodes it leaves without a parent. Most changes are followed by
// names_of, which checks the links as well as the order.
class XmlTree : public XmlTest {
protected:
    // The new element belongs to the document but has no parent yet; a test that never inserts it
    // must free it.
    t_xmltree_node *element(const char *name) { return &xmltree_document_createelement(doc_, gensym(name))->n; }

    // The names of the children, joined, after checking that every link agrees with the list.
    static std::string names_of(t_xmltree_node *parent)
    {
        // The list is the reference, and each link is compared with the neighbour found by index.
        // For "abc", b must point back to a and on to c, while a has nothing before it and c
        // nothing after it. A wrong link is reported without stopping, so the names still come
        // back.
        const std::vector<t_xmltree_node *> list = children(parent);
        std::string names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->parentnode, parent);
            EXPECT_EQ(list[i]->previoussibling, i ? list[i - 1] : nullptr) << list[i]->nodename->name;
            EXPECT_EQ(list[i]->nextsibling, i + 1 < list.size() ? list[i + 1] : nullptr) << list[i]->nodename->name;
            names += list[i]->nodename->name;
        }
        // An emptied parent must have both end pointers null, not left at a removed child.
        EXPECT_EQ(parent->firstchild, list.empty() ? nullptr : list.front());
        EXPECT_EQ(parent->lastchild, list.empty() ? nullptr : list.back());
        return names;
    }

    // A root under the document with the children named by the letters.
    t_xmltree_node *root_with(const char *letters)
    {
        // The root is put under the document before it gets children, so the whole tree is freed
        // with the document. Each call adds another root, and an empty string gives one without
        // children.
        t_xmltree_node *root = element("r");
        xmltree_node_appendchild(&doc_->n, root);
        for (const char *c = letters; *c; ++c)
            xmltree_node_appendchild(root, element(std::string(1, *c).c_str()));
        return root;
    }

    // The position is looked up afresh on each call, so an index counts the children as they are
    // after earlier changes. An index past the end throws from at().
    t_xmltree_node *child(t_xmltree_node *parent, std::size_t i) { return children(parent).at(i); }
};

TEST_F(XmlTree, NewNodesHaveNoLinksAndFactoryNodesTheirDocument)
{
    // The document is its own owner, so the same field leads to it from any node in these tests
    // that has an owner.
    EXPECT_EQ(doc_->n.ownerdocument, &doc_->n);
    EXPECT_STREQ(doc_->encoding->name, "utf-8");
    t_xmltree_text *text = xmltree_document_createtextnode(doc_, "hi");
    EXPECT_EQ(text->n.ownerdocument, &doc_->n);
    // A text node has no tag of its own; its name is the same symbol as its type. The search for
    // "text" by tag name further down relies on this.
    EXPECT_EQ(text->n.nodename, text->n.nodetype);
    EXPECT_STREQ(text->n.nodetype->name, "text");
    EXPECT_EQ(data_of(&text->n), "hi");
    EXPECT_EQ(text->n.parentnode, nullptr);
    EXPECT_EQ(xmltree_node_haschildnodes(&text->n), 0);
    // The text node was never inserted, so no tree will free it.
    object_free(text);

    // A node made by its class gets its owner when it is inserted.
    auto *made = as_node(object_new(gensym("nobox"), gensym("xmltree_element")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ownerdocument, nullptr);
    t_xmltree_node *root = root_with("");
    xmltree_node_appendchild(root, made);
    EXPECT_EQ(made->ownerdocument, &doc_->n);
}

// Nodes are made in memory that is not cleared first: whatever the memory held before, every field
// of a new node starts empty. The blocks freed just before are the ones handed out next.
TEST_F(XmlTree, NewNodesStartEmptyInUsedMemory)
{
    // Each kind's own fields, which must all be empty too.
    const auto charnode_fields = [](void *x) {
        // Shared by text, comment and cdata, which are all read here through t_xmltree_charnode.
        const auto *c = static_cast<t_xmltree_charnode *>(x);
        return c->length != 0 || c->data != nullptr;
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of the table.
    // Each make returns void * so that one loop can serve all the kinds.
    const struct {
        const char *kind;
        std::size_t size;
        void *(*make)();
        bool (*own_fields_set)(void *);
    } cases[] = {
        {"element", sizeof(t_xmltree_element), [] { return static_cast<void *>(xmltree_element_new()); },
         [](void *x) { return static_cast<t_xmltree_element *>(x)->reserved != 0; }},
        {"attribute", sizeof(t_xmltree_attribute), [] { return static_cast<void *>(xmltree_attribute_new()); },
         [](void *x) { return static_cast<t_xmltree_attribute *>(x)->specified != 0; }},
        {"text", sizeof(t_xmltree_text), [] { return static_cast<void *>(xmltree_text_new()); }, charnode_fields},
        {"comment", sizeof(t_xmltree_comment), [] { return static_cast<void *>(xmltree_comment_new()); },
         charnode_fields},
        {"cdata", sizeof(t_xmltree_cdata), [] { return static_cast<void *>(xmltree_cdata_new()); }, charnode_fields},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Eight blocks of the exact size of the node are filled with 0xA5 and freed before the
        // node is made. A field its constructor forgot would then likely hold that pattern rather
        // than a zero that hides the mistake.
        std::vector<void *> used;
        for (int i = 0; i < 8; ++i) {
            used.push_back(sysmem_newptr(c.size));
            std::memset(used.back(), 0xA5, c.size);
        }
        for (void *block : used)
            sysmem_freeptr(block);
        auto *x = as_node(c.make());
        ASSERT_NE(x, nullptr);
        EXPECT_STREQ(x->nodetype->name, c.kind);
        EXPECT_EQ(x->ob.inlets, nullptr);
        EXPECT_EQ(x->ob.outlets, nullptr);
        EXPECT_EQ(x->nodevalue, nullptr);
        EXPECT_EQ(x->nodevalue_count, 0);
        EXPECT_EQ(x->nodevalue_text, nullptr);
        for (t_xmltree_node *link : {x->parentnode, x->firstchild, x->lastchild, x->previoussibling, x->nextsibling,
                                     x->ownerdocument})
            EXPECT_EQ(link, nullptr);
        EXPECT_EQ(x->childnodes, nullptr);
        EXPECT_EQ(x->attributes, nullptr);
        EXPECT_EQ(x->valuekind, XMLTREE_VALUE_NONE);
        // The node pointer is passed as void * and cast to the full type, which works because the
        // node part lies at the start of each kind.
        EXPECT_FALSE(c.own_fields_set(x));
        EXPECT_EQ(xmltree_node_haschildnodes(x), 0);
        object_free(x);
    }
}

TEST_F(XmlTree, AppendInsertReplaceAndRemoveKeepTheLinks)
{
    t_xmltree_node *root = root_with("abc");
    EXPECT_EQ(names_of(root), "abc");

    // Index 1 is b, so x lands between a and b.
    EXPECT_EQ(xmltree_node_insertbefore(root, element("x"), child(root, 1)), 0);
    EXPECT_EQ(names_of(root), "axbc");
    // A null or foreign reference child puts the new child first.
    EXPECT_EQ(xmltree_node_insertbefore(root, element("y"), nullptr), 0);
    // This node has no parent and serves just as a reference that is not in the list. It is not
    // inserted by the call, so the test frees it.
    t_xmltree_node *foreign = element("f");
    EXPECT_EQ(xmltree_node_insertbefore(root, element("z"), foreign), 0);
    object_free(foreign);
    EXPECT_EQ(names_of(root), "zyaxbc");

    // In "zyaxbc" index 3 is x, and R takes exactly its place.
    EXPECT_EQ(xmltree_node_replacechild(root, element("R"), child(root, 3)), 0);
    EXPECT_EQ(names_of(root), "zyaRbc");
    EXPECT_EQ(xmltree_node_removechild(root, child(root, 3)), 0);
    EXPECT_EQ(names_of(root), "zyabc");
    // Both ends are removed in turn. Once z is gone the list is "yabc", so index 3 in the next
    // call is c, the last child.
    EXPECT_EQ(xmltree_node_removechild(root, child(root, 0)), 0);
    EXPECT_EQ(xmltree_node_removechild(root, child(root, 3)), 0);
    EXPECT_EQ(names_of(root), "yab");

    EXPECT_EQ(xmltree_node_removeallchildren(root), 0);
    EXPECT_EQ(names_of(root), "");
    EXPECT_EQ(xmltree_node_haschildnodes(root), 0);
}

TEST_F(XmlTree, RemovingTheMiddleOfThreeLinksTheOthers)
{
    t_xmltree_node *root = root_with("abc");
    // The outer nodes are held by pointer before the removal, so their links can be checked
    // directly afterwards. The middle one is not kept, as it must not be used once removed.
    t_xmltree_node *a = child(root, 0);
    t_xmltree_node *c = child(root, 2);
    xmltree_node_removechild(root, child(root, 1));
    EXPECT_EQ(a->nextsibling, c);
    EXPECT_EQ(c->previoussibling, a);
    EXPECT_EQ(a->previoussibling, nullptr);
    EXPECT_EQ(c->nextsibling, nullptr);
}

// Two kinds of answer are told apart here: -1 for a null argument or a parent without children,
// and 0 for a parent that has children but not the one named.
TEST_F(XmlTree, RefusalsAndNoChanges)
{
    t_xmltree_node *root = root_with("ab");
    t_xmltree_node *stranger = element("s");
    t_xmltree_node *empty = element("e");
    EXPECT_EQ(xmltree_node_appendchild(root, nullptr), -1);
    EXPECT_EQ(xmltree_node_insertbefore(root, nullptr, nullptr), -1);
    EXPECT_EQ(xmltree_node_replacechild(root, nullptr, child(root, 0)), -1);
    EXPECT_EQ(xmltree_node_replacechild(root, stranger, nullptr), -1);
    // The parent named here has no children at all, which gives -1 rather than the 0 of an
    // ordinary miss.
    EXPECT_EQ(xmltree_node_replacechild(empty, stranger, root), -1);
    EXPECT_EQ(xmltree_node_removechild(root, nullptr), -1);
    EXPECT_EQ(xmltree_node_removechild(empty, stranger), -1);
    // Not a child: 0 and nothing changes (the stranger is not freed).
    t_xmltree_node *unused = element("n");
    // The same mismatch with a parent that has children is no error. The new node stays without a
    // parent, so it remains the test's to free.
    EXPECT_EQ(xmltree_node_replacechild(root, unused, stranger), 0);
    EXPECT_EQ(unused->parentnode, nullptr);
    EXPECT_EQ(xmltree_node_removechild(root, stranger), 0);
    EXPECT_EQ(names_of(root), "ab");
    EXPECT_EQ(xmltree_node_sortchildlist(empty, xmltree_attr_symcompare), -1);
    EXPECT_EQ(xmltree_node_clonenode(root), 0);
    // None of the three found a parent in the refused calls, so each is freed here.
    object_free(unused);
    object_free(stranger);
    object_free(empty);
}

TEST_F(XmlTree, ANodeMovesFromItsOldParentInsteadOfJoiningTwoLists)
{
    t_xmltree_node *first = root_with("ab");
    t_xmltree_node *second = root_with("c");
    // The pointer stays valid through the moves, because moving relinks the node and does not make
    // a copy.
    t_xmltree_node *b = child(first, 1);
    EXPECT_EQ(xmltree_node_appendchild(second, b), 0);
    EXPECT_EQ(names_of(first), "a");
    EXPECT_EQ(names_of(second), "cb");
    // Moving within the same parent.
    EXPECT_EQ(xmltree_node_insertbefore(second, b, child(second, 0)), 0);
    EXPECT_EQ(names_of(second), "bc");
    // The document frees each node once (the address sanitizer reports a second free).
}

TEST_F(XmlTree, ANodeNeverGoesInsideItself)
{
    t_xmltree_node *root = root_with("a");
    t_xmltree_node *a = child(root, 0);
    // The refusals cover the node itself and then an ancestor going under its own child, by
    // appending and by inserting. Had one succeeded, the parent links would form a ring and a walk
    // down or up the tree would not end.
    EXPECT_EQ(xmltree_node_appendchild(root, root), -1);
    EXPECT_EQ(xmltree_node_appendchild(a, root), -1);
    EXPECT_EQ(xmltree_node_insertbefore(a, root, nullptr), -1);
    EXPECT_EQ(names_of(root), "a");
    // The refused root must also still hang under the document: a refusal may not detach the node
    // first.
    EXPECT_EQ(names_of(&doc_->n), "r");
}

TEST_F(XmlTree, ThreadsAppendingToOneParentKeepTheLinks)
{
    t_xmltree_node *root = root_with("");
    // Three threads with 500 appends each give 1500 children. The threads also create their
    // elements at the same time, so making nodes in one document is exercised as well.
    constexpr int per_thread = 500;
    std::vector<std::thread> threads;
    for (const char *name : {"a", "b", "c"})
        threads.emplace_back([&, name] {
            for (int i = 0; i < per_thread; ++i)
                xmltree_node_appendchild(root, element(name));
        });
    // All threads are joined before the list is read, since names_of walks the links without a
    // lock of its own.
    for (std::thread &t : threads)
        t.join();
    // The order of the letters depends on the threads, so just the number is compared: one letter
    // for each child. The links are still checked one by one inside names_of.
    EXPECT_EQ(names_of(root).size(), 3u * per_thread);
}

long before_by_name(void *a, void *b)
{
    // A non-zero answer means that a may stand before b, and equal names count as being in order.
    // The names are compared as text; comparing the symbol pointers would not give alphabetical
    // order.
    return std::string(as_node(a)->nodename->name) <= as_node(b)->nodename->name;
}

TEST_F(XmlTree, SortingRelinksTheChildren)
{
    t_xmltree_node *root = root_with("dbca");
    EXPECT_EQ(xmltree_node_sortchildlist(root, before_by_name), 0);
    EXPECT_EQ(names_of(root), "abcd");
}

TEST_F(XmlTree, ElementsByTagNameDepthFirstWithTheStartingNode)
{
    // The x with id 1 lies deeper than the one with id 2 but comes earlier in the text. Depth
    // first gives "012", whereas going level by level would give "021".
    const char *text = "<x id=\"0\"><y><x id=\"1\"/>t</y><x id=\"2\"/></x>";
    ASSERT_EQ(read(text), 0);
    _linklist *found = xmltree_document_getelementsbytagname(doc_, gensym("x"));
    ASSERT_NE(found, nullptr);
    std::string ids;
    for (long i = 0; i < linklist_getsize(found); ++i)
        ids += std::to_string(xmltree_element_getattribute_long(
            static_cast<t_xmltree_element *>(linklist_getindex(found, i)), gensym("id")));
    EXPECT_EQ(ids, "012");
    // This lets go of the list of results and not of the elements in it: the searches below still
    // find them in the document.
    linklist_chuck(found);

    auto *start = reinterpret_cast<t_xmltree_element *>(doc_->n.firstchild);
    // The starting element counts as a match too, so the answer is 3 and not 2.
    found = xmltree_element_getelementsbytagname(start, gensym("x"));
    EXPECT_EQ(linklist_getsize(found), 3);
    linklist_chuck(found);
    // Text nodes carry their type as their name, so this finds the one holding "t".
    found = xmltree_element_getelementsbytagname(start, gensym("text"));
    EXPECT_EQ(linklist_getsize(found), 1);
    linklist_chuck(found);
    // A search without matches gives a null pointer, not an empty list, so a caller must check
    // before asking for the size.
    EXPECT_EQ(xmltree_document_getelementsbytagname(doc_, gensym("nowhere")), nullptr);
}

TEST_F(XmlTree, AttributesAreSetInPlaceAndReplacedNodesGoLast)
{
    auto *e = reinterpret_cast<t_xmltree_element *>(root_with(""));
    EXPECT_EQ(xmltree_element_setattribute_long(e, gensym("a"), 1), 0);
    EXPECT_EQ(xmltree_element_setattribute_sym(e, gensym("b"), gensym("two")), 0);
    EXPECT_EQ(xmltree_element_setattribute_float(e, gensym("c"), 0.5f), 0);
    // Joins the attribute names in list order, which shows whether a change kept the place of an
    // attribute or moved it.
    auto names = [&] {
        std::string joined;
        for (long i = 0; i < linklist_getsize(e->n.attributes); ++i)
            joined += as_node(linklist_getindex(e->n.attributes, i))->nodename->name;
        return joined;
    };
    EXPECT_EQ(names(), "abc");
    // Setting a value under an existing name changes that attribute where it stands, so the order
    // stays "abc".
    EXPECT_EQ(xmltree_element_setattribute_long(e, gensym("a"), 5), 0);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(xmltree_element_getattribute_long(e, gensym("a")), 5);
    EXPECT_STREQ(xmltree_element_getattribute_sym(e, gensym("b"))->name, "two");
    EXPECT_FLOAT_EQ(xmltree_element_getattribute_float(e, gensym("c")), 0.5f);

    // Setting a whole attribute node replaces the old one of that name and puts the new one at the
    // end: "abc" becomes "bca". The lookup then returns this very node, not a copy.
    t_xmltree_attribute *fresh = xmltree_document_createattribute(doc_, gensym("a"));
    xmltree_node_nodevalue_long(&fresh->n, 9);
    EXPECT_EQ(xmltree_element_setattributenode(e, fresh), 0);
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(xmltree_element_getattributenode(e, gensym("a")), fresh);
    EXPECT_EQ(xmltree_element_getattribute_long(e, gensym("a")), 9);

    EXPECT_EQ(xmltree_element_removeattribute(e, gensym("b")), 0);
    // The first call already removed b, so the second finds nothing and answers -1.
    EXPECT_EQ(xmltree_element_removeattribute(e, gensym("b")), -1);
    EXPECT_EQ(xmltree_element_removeattributenode(e, fresh), 0);
    EXPECT_EQ(names(), "c");

    // Missing attributes and elements.
    long ac = 0;
    atom *av = nullptr;
    EXPECT_EQ(xmltree_element_getattribute(e, gensym("none"), &ac, &av), -1);
    EXPECT_EQ(xmltree_element_getattribute(nullptr, gensym("c"), &ac, &av), -1);
    // The getter for a single number has no way to report an error: a missing attribute reads as
    // 0, like one that holds 0. Code that must tell them apart has to use
    // xmltree_element_getattribute and its -1.
    EXPECT_EQ(xmltree_element_getattribute_long(e, gensym("none")), 0);
    EXPECT_EQ(xmltree_element_getattribute_sym(nullptr, gensym("c")), gensym(""));
    EXPECT_EQ(xmltree_element_setattribute(nullptr, gensym("c"), 0, nullptr), -1);
    EXPECT_EQ(xmltree_element_setattribute_long(e, nullptr, 1), -1);
    // A count of 2 without an array is refused.
    EXPECT_EQ(xmltree_element_setattribute_long_array(e, gensym("v"), 2, nullptr), -1);
}

TEST_F(XmlTree, AttributeArraysFillAtMostTheCountAndAnswerTheTotal)
{
    auto *e = reinterpret_cast<t_xmltree_element *>(root_with(""));
    long values[] = {4, 5, 6};
    EXPECT_EQ(xmltree_element_setattribute_long_array(e, gensym("v"), 3, values), 0);
    long two[2] = {};
    // The answer is the 3 values the attribute holds, although just 2 were written. A caller must
    // therefore not take the answer as the number of filled entries.
    EXPECT_EQ(xmltree_element_getattribute_long_array(e, gensym("v"), 2, two), 3);
    EXPECT_EQ(two[0], 4);
    EXPECT_EQ(two[1], 5);
    float floats[3] = {};
    // The values were stored as whole numbers and are converted on the way out, so 6 arrives as
    // 6.0.
    EXPECT_EQ(xmltree_element_getattribute_float_array(e, gensym("v"), 3, floats), 3);
    EXPECT_FLOAT_EQ(floats[2], 6.0f);
    // For a missing attribute the total is 0, and the null array is not written to.
    EXPECT_EQ(xmltree_element_getattribute_sym_array(e, gensym("none"), 3, nullptr), 0);
}

TEST_F(XmlTree, MessagesAndAttributesReachTheSameTree)
{
    t_xmltree_node *root = root_with("ab");
    // Links are read as object attributes and must be the same nodes the direct calls give, hence
    // the comparison of plain pointers.
    EXPECT_EQ(object_attr_getobj(root, gensym("firstchild")), reinterpret_cast<object *>(child(root, 0)));
    EXPECT_EQ(object_attr_getobj(child(root, 0), gensym("nextsibling")), reinterpret_cast<object *>(child(root, 1)));
    EXPECT_EQ(object_attr_getobj(child(root, 1), gensym("previoussibling")),
              reinterpret_cast<object *>(child(root, 0)));
    EXPECT_EQ(object_attr_getsym(root, gensym("tagname")), gensym("r"));
    EXPECT_EQ(object_attr_getsym(root, gensym("nodetype")), gensym("element"));

    t_xmltree_node *c = element("c");
    // A message passes the result of the call back as a pointer, so the 0 of a successful append
    // arrives as null.
    EXPECT_EQ(object_method(root, gensym("appendchild"), c), nullptr);
    EXPECT_EQ(names_of(root), "abc");
    // Here too the number travels in the pointer and is cast back to be compared.
    EXPECT_EQ(reinterpret_cast<long>(object_method(root, gensym("haschildnodes"))), 1);

    // The links cannot be set from outside.
    object_attr_setobj(child(root, 0), gensym("nextsibling"), nullptr);
    EXPECT_EQ(names_of(root), "abc");

    // Unlike the links, the value can be set from outside, and the C getter sees the change.
    object_attr_setlong(root, gensym("nodevalue"), 7);
    EXPECT_EQ(xmltree_node_getnodevalue_long(root), 7);
    object_attr_setsym(doc_, gensym("filename"), gensym("a.xml"));
    EXPECT_EQ(doc_->filename, gensym("a.xml"));
}

TEST_F(XmlTree, PrintPostsTheTreeIndented)
{
    ASSERT_EQ(read("<a x=\"1\"><b/>text<c><!-- c --></c></a>"), 0);
    // Drops whatever was posted while reading, so that just the lines of the print remain.
    core_double().clear();
    object_method(doc_, gensym("print"));
    // Each level is indented by four spaces. An element with children gets an opening and a
    // closing line, one without gets a single line. Text and comments show their type and not
    // their data, so "text" in the source prints as <text />.
    const std::vector<std::string> expected = {"<a x=\"1\">",      "    <b />", "    <text />", "    <c>",
                                               "        <comment />", "    </c>",  "</a>"};
    EXPECT_EQ(posted_texts(), expected);
}

}  // namespace
