// read_write_test.cpp: XML text read into the tree and written back in the fixed layout: the
// declaration and its encodings, tabs and one node per line, lines of text, self-closing empty
// elements, entities, comments, CDATA and processing instructions, buffers with their zero byte,
// files, and the two error lines of a syntax error.
#include "xml_fixture.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "support/kernel/core_double.h"
#include "support/platform/scratch_folder.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/string_object.h"

namespace {

using namespace vorl::test;

class XmlReadWrite : public XmlTest {};

struct RoundTrip {
    const char *name;
    const char *text;
    const char *written;
};

class Writes : public XmlReadWrite, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(Writes, AsTheLayoutSays)
{
    ASSERT_EQ(read(GetParam().text), 0);
    EXPECT_EQ(written(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Writes,
    ::testing::Values(
        RoundTrip{"WorkedExample", "<a x=\"1\">\n    hello   \n    <b/>\n</a>\n", "<a x=\"1\">\n\thello\n\t<b />\n</a>\n"},
        RoundTrip{"LowerCaseUtf8WritesTheDeclaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>",
                  "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n\n<a />\n"},
        RoundTrip{"UpperCaseUtf8AlsoDoes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
                  "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n\n<a />\n"},
        RoundTrip{"NoDeclaration", "<a/>", "<a />\n"},
        RoundTrip{"EmptyElement", "<a></a>", "<a />\n"},
        RoundTrip{"SelfClosedElement", "<a/>", "<a />\n"},
        RoundTrip{"Entities", "<a>x &amp; y</a>", "<a>\n\tx &amp; y\n</a>\n"},
        RoundTrip{"EntitiesInAttributes", "<a v=\"&lt;&quot;&gt;'\"/>", "<a v=\"&lt;&quot;&gt;'\" />\n"},
        RoundTrip{"LinesOfTextAndBlankLines", "<a>  one  \r\n\n\t two\n</a>", "<a>\n\tone\n\ttwo\n</a>\n"},
        RoundTrip{"WhiteSpaceOnlyTextWritesNothing", "<a> <b/> </a>", "<a>\n\t<b />\n</a>\n"},
        RoundTrip{"CommentAndCdataUnchanged", "<a><!-- a < b --><![CDATA[ x & <y> ]]></a>",
                  "<a>\n\t<!-- a < b -->\n\t<![CDATA[ x & <y> ]]>\n</a>\n"},
        RoundTrip{"InstructionAfterTheDeclaration",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?><?style href=\"s.css\"?><a/>",
                  "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n\n<?style href=\"s.css\"?>\n\n<a />\n"},
        RoundTrip{"LaterInstructionWins", "<?p one?><a><?q two?></a>", "<?q two?>\n\n<a />\n"},
        RoundTrip{"DoctypeEntitiesVanish", "<!DOCTYPE a [<!ENTITY e \"E\">]><a>x&e;y</a>", "<a>\n\txy\n</a>\n"},
        RoundTrip{"CharacterReferences", "<a>&#65;&#x42;</a>", "<a>\n\tAB\n</a>\n"},
        RoundTrip{"Nesting", "<a><b><c/></b></a>", "<a>\n\t<b>\n\t\t<c />\n\t</b>\n</a>\n"}),
    CaseName());

TEST_F(XmlReadWrite, TheWorkedExampleHasTwoTextNodes)
{
    ASSERT_EQ(read("<a x=\"1\">\n    hello   \n    <b/>\n</a>"), 0);
    t_xmltree_node *a = doc_->n.firstchild;
    const std::vector<t_xmltree_node *> list = children(a);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(data_of(list[0]), "\n    hello   \n    ");
    EXPECT_EQ(list[1]->nodename, gensym("b"));
    EXPECT_EQ(data_of(list[2]), "\n");
}

// The children of the first element, each as its type and its data or name: "text:x|element:b".
std::string child_list(const t_xmltree_node *parent)
{
    std::string list;
    for (t_xmltree_node *child : children(parent)) {
        if (!list.empty())
            list += '|';
        list += child->nodetype->name;
        list += ':';
        list += child->nodetype == gensym("element") ? std::string(child->nodename->name) : data_of(child);
    }
    return list;
}

struct CharacterRun {
    const char *name;
    const char *text;
    long result;
    const char *children;
};

class CharacterRuns : public XmlReadWrite, public ::testing::WithParamInterface<CharacterRun> {};

// Expat hands character data over in pieces cut at line breaks and references; the pieces between two
// nodes make one text node (or a CDATA section's data), whatever the cuts.
TEST_P(CharacterRuns, PiecesBetweenTwoNodesMakeOne)
{
    EXPECT_EQ(read(GetParam().text), GetParam().result);
    ASSERT_NE(doc_->n.firstchild, nullptr);
    EXPECT_EQ(child_list(doc_->n.firstchild), GetParam().children);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CharacterRuns,
    ::testing::Values(
        CharacterRun{"CutByEntitiesAndLineBreaks", "<a>one &amp; two\nthree &lt;4&gt;\r\nfive&#65;&#x42;</a>", 0,
                     "text:one & two\nthree <4>\nfiveAB"},
        CharacterRun{"AroundAnElement", "<a>\n\t<b>in</b>\n</a>", 0, "text:\n\t|element:b|text:\n"},
        CharacterRun{"AnInstructionDoesNotCutARun", "<a>x<?p d?>y</a>", 0, "text:xy"},
        CharacterRun{"ACommentDoes", "<a>x<!--c-->y</a>", 0, "text:x|comment:c|text:y"},
        CharacterRun{"CdataIsItsOwnRun", "<a>x<![CDATA[1\n&amp;2]]>y</a>", 0, "text:x|cdata:1\n&amp;2|text:y"},
        CharacterRun{"EmptyCdataHasNoData", "<a><![CDATA[]]></a>", 0, "cdata:"},
        CharacterRun{"TheRunBeforeAnErrorStays", "<a>one &amp;\ntwo</b>", -1, "text:one &\ntwo"}),
    CaseName());

TEST_F(XmlReadWrite, ALongRunCutByManyEntitiesIsOneTextNode)
{
    std::string text = "<a>";
    std::string data;
    for (int i = 0; i < 20000; ++i) {
        text += "word &amp; \n";
        data += "word & \n";
    }
    ASSERT_EQ(read(text + "</a>"), 0);
    const std::vector<t_xmltree_node *> list = children(doc_->n.firstchild);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(data_of(list[0]), data);
    EXPECT_EQ(reinterpret_cast<t_xmltree_charnode *>(list[0])->length, static_cast<long>(data.size()));
}

TEST_F(XmlReadWrite, AttributesReadAsSpecifiedText)
{
    ASSERT_EQ(read("<a v=\"1 2\"/>"), 0);
    auto *a = reinterpret_cast<t_xmltree_element *>(doc_->n.firstchild);
    t_xmltree_attribute *v = xmltree_element_getattributenode(a, gensym("v"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->specified, 1);
    EXPECT_EQ(v->n.valuekind, XMLTREE_VALUE_TEXT);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(xmltree_element_getattribute(a, gensym("v"), &ac, &av), 0);
    ASSERT_EQ(ac, 2);
    EXPECT_EQ(av[0].type, AT_LONG);
    EXPECT_EQ(av[1].type, AT_LONG);
    EXPECT_EQ(av[1].value.longval, 2);
    sysmem_freeptr(av);
}

TEST_F(XmlReadWrite, AttributesKeepTheirOrderAndARepeatedNameIsAnError)
{
    ASSERT_EQ(read("<a z=\"1\" y=\"2\" x=\"3\"/>"), 0);
    const t_xmltree_node *a = doc_->n.firstchild;
    std::string names;
    for (long i = 0; i < linklist_getsize(a->attributes); ++i) {
        const auto *attr = static_cast<t_xmltree_attribute *>(linklist_getindex(a->attributes, i));
        names += attr->n.nodename->name;
        EXPECT_EQ(attr->specified, 1);
        EXPECT_EQ(attr->n.parentnode, nullptr);
        EXPECT_EQ(attr->n.ownerdocument, &doc_->n);
    }
    EXPECT_EQ(names, "zyx");
    core_double().clear();
    EXPECT_EQ(read("<a x=\"1\" x=\"2\"/>"), -1);
}

// Reading holds the document's lock while it builds the tree; it lets go after a whole text and
// after an error alike, or the other thread would wait for ever.
TEST_F(XmlReadWrite, AnotherThreadMayChangeTheDocumentOnceReadingEnds)
{
    for (const char *text : {"<a><b/>x</a>", "<a><b>x</a>"}) {
        core_double().clear();
        read(text);
        std::thread other([this] {
            EXPECT_EQ(xmltree_node_appendchild(&doc_->n, &xmltree_document_createcomment(doc_, "c")->n), 0);
        });
        other.join();
        EXPECT_EQ(doc_->n.lastchild->nodetype, gensym("comment")) << text;
    }
}

// The reader joins each node to its parent once it is whole; the lists of the tree it leaves are
// locked as any other's, so threads may change and walk them through the list calls alone.
TEST_F(XmlReadWrite, ThreadsMayShareTheListsOfAReadTree)
{
    ASSERT_EQ(read("<a k=\"v\"><b/></a>"), 0);
    t_xmltree_node *a = doc_->n.firstchild;
    ASSERT_NE(a, nullptr);
    constexpr long appenders = 3, each = 300;
    std::vector<std::thread> threads;
    for (long t = 0; t < appenders; ++t)
        threads.emplace_back([this, a] {
            for (long i = 0; i < each; ++i)
                linklist_append(a->childnodes, xmltree_document_createcomment(doc_, "c"));
        });
    std::atomic<long> seen{0};
    threads.emplace_back([a, &seen] {
        for (long i = 0; i < 50; ++i)
            linklist_funall(
                a->childnodes, [](void *, void *n) -> long { return static_cast<std::atomic<long> *>(n)->fetch_add(1), 0; },
                &seen);
        linklist_append(a->attributes, xmltree_attribute_new());
    });
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(linklist_getsize(a->childnodes), 1 + appenders * each);
    EXPECT_GE(seen.load(), 50);
    EXPECT_EQ(linklist_getsize(a->attributes), 2);
}

// Nodes still open when an error stops the reading stay in the tree whole, each with what it held,
// linked to its neighbours.
TEST_F(XmlReadWrite, NodesOpenAtAnErrorStayWithWhatTheyHeld)
{
    core_double().clear();
    EXPECT_EQ(read("<a x=\"1\">t<b>u<c y=\"2\">v<d/><![CDATA[w"), -1);
    EXPECT_EQ(written(), "<a x=\"1\">\n\tt\n\t<b>\n\t\tu\n\t\t<c y=\"2\">\n\t\t\tv\n\t\t\t<d />\n"
                         "\t\t\t<![CDATA[w]]>\n\t\t</c>\n\t</b>\n</a>\n");
    t_xmltree_node *c = doc_->n.firstchild->lastchild->lastchild;
    ASSERT_EQ(c->nodename, gensym("c"));
    EXPECT_EQ(c->parentnode, doc_->n.firstchild->lastchild);
    const std::vector<t_xmltree_node *> inside = children(c);
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(inside[1]->previoussibling, inside[0]);
    EXPECT_EQ(inside[1]->nextsibling, inside[2]);
    EXPECT_EQ(c->lastchild, inside[2]);
    EXPECT_EQ(inside[2]->parentnode, c);
    EXPECT_EQ(doc_->currentnode, nullptr);
}

TEST_F(XmlReadWrite, ALongLineOfTextIsKeptWhole)
{
    const std::string line(10000, 'w');
    ASSERT_EQ(read("<a>" + line + "</a>"), 0);
    EXPECT_EQ(data_of(doc_->n.firstchild->firstchild), line);
    EXPECT_EQ(written(), "<a>\n\t" + line + "\n</a>\n");
}

TEST_F(XmlReadWrite, ReadingAgainReplacesTheChildrenAndKeepsTheDeclaration)
{
    ASSERT_EQ(read("<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"), 0);
    ASSERT_EQ(read("<b/>"), 0);
    EXPECT_EQ(written(), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n\n<b />\n");
}

TEST_F(XmlReadWrite, Latin1TextStaysRightWhenReadAgainIntoTheSameDocument)
{
    // Expat gives UTF-8 whatever the declared encoding; the second reading must not convert again.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>caf\xe9</a>";
    for (int reading = 0; reading < 2; ++reading) {
        ASSERT_EQ(read(latin1), 0);
        EXPECT_EQ(data_of(doc_->n.firstchild->firstchild), "caf\xc3\xa9") << reading;
    }
    // Written back in its own encoding.
    EXPECT_EQ(written(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\n\n<a>\n\tcaf\xe9\n</a>\n");
}

TEST_F(XmlReadWrite, AHeaderRequestConvertsTheWrittenText)
{
    t_xmltree_element *a = xmltree_document_createelement(doc_, gensym("a"));
    xmltree_node_appendchild(&doc_->n, &a->n);
    xmltree_node_appendchild(&a->n, &xmltree_document_createtextnode(doc_, "\xc3\xa9t\xc3\xa9")->n);
    EXPECT_EQ(written(), "<a>\n\t\xc3\xa9t\xc3\xa9\n</a>\n");
    object_method(doc_, gensym("createheader"), gensym("iso-8859-1"));
    EXPECT_EQ(written(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\n\n<a>\n\t\xe9t\xe9\n</a>\n");
    EXPECT_EQ(doc_->converter, nullptr);
    // Names are known whatever their case; those it does not know fall back to UTF-8 without a header.
    xmltree_document_createheader(doc_, gensym("ISO-8859-1"));
    EXPECT_EQ(doc_->header, 1);
    EXPECT_EQ(doc_->encoding, gensym("iso-8859-1"));
    xmltree_document_createheader(doc_, gensym("latin-9"));
    EXPECT_EQ(doc_->header, 0);
    EXPECT_EQ(doc_->encoding, gensym("utf-8"));
}

// A character the document's encoding lacks goes as a character reference, also one its converter would
// silently leave out (U+180E, meant to be ignored); both read back as themselves.
TEST_F(XmlReadWrite, CharactersTheEncodingLacksGoAsReferences)
{
    ASSERT_EQ(read("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>&#6158;x&#x100;\xe9</a>"), 0);
    EXPECT_EQ(written(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\n\n"
                         "<a>\n\t&#6158;x&#256;\xe9\n</a>\n");
}

TEST_F(XmlReadWrite, ASyntaxErrorPostsWhereItIs)
{
    const std::string text = "<a>\n<b>\n<c></b>tail\nnext</a>";
    core_double().clear();
    EXPECT_EQ(read(text), -1);
    const std::vector<std::string> lines = posted_texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("xmltree_document: error reading buffer at byte offset ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" / mismatched tag"), std::string::npos) << lines[0];
    // Expat places a mismatched end tag at its name.
    EXPECT_EQ(lines[1], "line (3): b>tail");
    // What was built before the error stays.
    ASSERT_NE(doc_->n.firstchild, nullptr);
    EXPECT_EQ(doc_->n.firstchild->nodename, gensym("a"));
}

TEST_F(XmlReadWrite, BuffersEndWithAZeroByteThatIsCounted)
{
    ASSERT_EQ(read("<a/>"), 0);
    char *block = nullptr;
    long size = 0;
    ASSERT_EQ(xmltree_document_write_tobuffer(doc_, &block, &size, XMLTREE_WRITE_ZERO), 0);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(std::string(block, 7), std::string("<a />\n\0", 7));
    sysmem_freeptr(block);

    _string *s = string_new("old");
    EXPECT_EQ(object_method(doc_, gensym("write_buffer"), s), nullptr);
    EXPECT_STREQ(string_getptr(s), "<a />\n");
    object_free(s);
    EXPECT_EQ(xmltree_document_write_buffer(doc_, nullptr), -1);
}

TEST_F(XmlReadWrite, EntityConversion)
{
    long length = 5;
    EXPECT_EQ(xmltree_convert_entities("plain", &length), nullptr);
    length = 0;
    EXPECT_EQ(xmltree_convert_entities("<", &length), nullptr);
    length = 7;
    char *converted = xmltree_convert_entities("a<\"&'>b", &length);
    ASSERT_NE(converted, nullptr);
    EXPECT_STREQ(converted, "a&lt;&quot;&amp;'&gt;b");
    EXPECT_EQ(length, 22);
    sysmem_freeptr(converted);
}

TEST_F(XmlReadWrite, FilesAreReadAndWrittenByName)
{
    ScratchFolder folder("xml");
    const std::string source = folder.write("in.xml", "<a x=\"1\">\r\n    hello   \r\n    <b/>\r\n</a>\r\n");
    atom name = sym_atom(source.c_str());
    EXPECT_EQ(reinterpret_cast<long>(typedmess(doc_, gensym("read"), 1, &name)), 0);
    EXPECT_EQ(doc_->filename, gensym("in.xml"));
    EXPECT_EQ(written(), "<a x=\"1\">\n\thello\n\t<b />\n</a>\n");

    // A longer old file is cut at the end of the new text.
    const std::string target = folder.write("out.xml", std::string(500, 'z'));
    atom out = sym_atom(target.c_str());
    EXPECT_EQ(xmltree_document_write(doc_, gensym("write"), 1, &out), 0);
    EXPECT_EQ(ScratchFolder::read(target), "<a x=\"1\">\n\thello\n\t<b />\n</a>\n");

    // Read back into a new document made by the file reader.
    short path = 0;
    char filename[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(target.c_str(), &path, filename), 0);
    t_xmltree_document *made = nullptr;
    ASSERT_EQ(xmltree_document_readfile(filename, path, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->n.firstchild->nodename, gensym("a"));
    object_free(made);
}

TEST_F(XmlReadWrite, FileErrors)
{
    ScratchFolder folder("xml");
    atom missing = sym_atom((folder.path() / "missing.xml").c_str());
    core_double().clear();
    EXPECT_EQ(xmltree_document_read(doc_, gensym("read"), 1, &missing), -1);
    EXPECT_TRUE(posted_texts().empty());

    const std::string bad = (folder.path() / "no" / "such" / "folder.xml").string();
    atom unwritable = sym_atom(bad.c_str());
    EXPECT_EQ(xmltree_document_write(doc_, gensym("write"), 1, &unwritable), -1);
    EXPECT_TRUE(was_posted("xmltree_document_write: could not open file " + bad));

    // Without a name the dialogs ask; cancelled, nothing is read or written.
    EXPECT_EQ(xmltree_document_read(doc_, gensym("read"), 0, nullptr), -1);
    EXPECT_EQ(xmltree_document_write(doc_, gensym("write"), 0, nullptr), 0);
    EXPECT_EQ(xmltree_document_do_write_tofilehandle(doc_, nullptr, 0), -1);

    const std::string broken = folder.write("broken.xml", "<a>\n</b>");
    atom name = sym_atom(broken.c_str());
    core_double().clear();
    EXPECT_EQ(xmltree_document_read(doc_, gensym("read"), 1, &name), -1);
    ASSERT_FALSE(posted_texts().empty());
    const std::string first = posted_texts()[0];
    EXPECT_EQ(first.rfind("xmltree_document: error reading file ", 0), 0u) << first;
    EXPECT_NE(first.find("/broken.xml at byte offset 6 / "), std::string::npos) << first;
}

TEST_F(XmlReadWrite, WithoutANameTheDialogsChooseTheFile)
{
    ScratchFolder folder("xml");
    const std::string source = folder.write("chosen.xml", "<a><b/></a>");
    short path = 0;
    char filename[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(source.c_str(), &path, filename), 0);

    // Cancelled: the document keeps its children and no file is made.
    ASSERT_EQ(read("<kept/>"), 0);
    core_double().clear();
    EXPECT_EQ(xmltree_document_read(doc_, gensym("read"), 0, nullptr), -1);
    EXPECT_EQ(xmltree_document_write(doc_, gensym("write"), 0, nullptr), 0);
    EXPECT_EQ(written(), "<kept />\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "untitled.xml"));
    const std::vector<DialogRequest> asked = core_double().dialog_requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, "open");
    EXPECT_TRUE(asked[0].types.empty());  // any file
    EXPECT_EQ(asked[1].kind, "save");
    EXPECT_EQ(asked[1].proposed, "untitled.xml");
    EXPECT_EQ(asked[1].types, std::vector<uint32_t>{FILETYPE_TEXT});

    // Chosen: the file picked is read, and the document is written to the name and folder picked.
    core_double().set_dialog_choice(DialogChoice{"chosen.xml", path, FILETYPE_TEXT});
    EXPECT_EQ(xmltree_document_read(doc_, gensym("read"), 0, nullptr), 0);
    EXPECT_EQ(written(), "<a>\n\t<b />\n</a>\n");
    EXPECT_EQ(doc_->filename, gensym("chosen.xml"));
    EXPECT_EQ(doc_->path, path);

    core_double().set_dialog_choice(DialogChoice{"saved.xml", path, FILETYPE_TEXT});
    EXPECT_EQ(xmltree_document_write(doc_, gensym("write"), 0, nullptr), 0);
    EXPECT_EQ(ScratchFolder::read((folder.path() / "saved.xml").string()), "<a>\n\t<b />\n</a>\n");
    EXPECT_EQ(doc_->filename, gensym("saved.xml"));
    EXPECT_EQ(doc_->path, path);
    core_double().clear();
}

}  // namespace
