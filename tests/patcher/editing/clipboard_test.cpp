// The class "clipboard" over a fake system clipboard: what it says the clipboard holds (data types and
// object counts, read once per change of the clipboard), the older text form read into message
// buffers, JSON in and out, and the copy text, with text from other programs kept inside its bounds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/clipboard_text.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/fake_clipboard.h"
#include "patcher/support/undo_fixture.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/compression.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace {

using vorl::test::FakeClipboard;

// Owns one handle for the length of a scope, so it is released even when an ASSERT leaves the test
// early. It must not be copied, since both copies would free the same handle.
struct Handle {
    Handle() : h(sysmem_newhandle(0)) {}
    ~Handle() { sysmem_freehandle(h); }
    char **h;
};

// The result is read as a string up to its first zero byte, which relies on the compressed form
// being text.
std::string compressed(const std::string &json)
{
    Handle packed;
    compression_compressjson(json.c_str(), static_cast<long>(json.size()), packed.h);
    return *packed.h;
}

// The "text" value holds an opening brace that is never closed. Code that counts braces without
// skipping quoted strings would lose its place here and miscount the boxes.
std::string json_boxes(int count)
{
    std::string text = "{\n\t\"boxes\" : [ ";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? ", " : "") + "{\n\t\t\"box\" : {\n\t\t\t\"id\" : \"obj-" + std::to_string(i) +
                "\",\n\t\t\t\"text\" : \"a {b\"\n\t\t}\n\t}";
    return text + " ]\n}\n";
}

class Clipboard : public vorl::test::UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Made by class name after the base fixture is up, and freed in TearDown before the base
        // is taken down.
        clipboard_ = static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_clipboard));
        ASSERT_NE(clipboard_, nullptr);
    }
    void TearDown() override
    {
        object_free(clipboard_);
        UndoFixture::TearDown();
    }

    // A put of our own, as a copy makes it.
    void put(const std::string &text) { systemclip_puttext(text.c_str(), static_cast<long>(text.size())); }
    // Two pointer arguments are always passed, null when the caller gives none. The pointer that
    // comes back is read as a number, so this serves only messages that answer with one.
    long ask(const char *message, void *a = nullptr, void *b = nullptr)
    {
        return reinterpret_cast<long>(object_method(clipboard_, gensym(message), a, b));
    }

    // As a member, the fake is in place before SetUp makes the clipboard object and stays until
    // after TearDown has freed it.
    FakeClipboard fake_;
    object *clipboard_ = nullptr;
};

TEST_F(Clipboard, DataTypesTellPatchersInBothFormsAttributeSetsAndPlainText)
{
    struct Case {
        std::string text;
        // The answer is a sum of bits: 1 for any text, 2 for the older form, 4 for JSON with boxes
        // and 16 for an attribute set. One JSON box thus gives 1 | 4 = 5. White space before "#P"
        // is accepted, but other characters before it leave only 1, and so does a JSON array that
        // merely contains the word "boxes".
        long types;
    } cases[] = {
        {"{ \"attributes\" : { \"bgcolor\" : [ 1, 0, 0, 1 ] } }", 1 | 16},
        {json_boxes(1), 1 | 4},
        {compressed(json_boxes(2)), 1 | 4},
        {"vorl v2;\r#N vpatcher 10 10 200 200;\r#P pop;\r", 1 | 2},
        {"  \n#P newex 10 10 50 196617 metro 100;", 1 | 2},
        {"#N vpatcher;", 1 | 2},
        {"\xC3\xA9 #P newex;", 1},
        {"just words", 1},
        {"[ \"boxes\" ]", 1},
        {"", 0},
    };
    for (const Case &c : cases) {
        put(c.text);
        EXPECT_EQ(ask("datatypes"), c.types) << c.text;
        EXPECT_EQ(ask("hasdatatype", reinterpret_cast<void *>(4L)), (c.types & 4) != 0) << c.text;
    }
}

TEST_F(Clipboard, ObjectCountsStopAtTwoAndStayInsideTheText)
{
    struct Case {
        std::string text;
        // Counts stop at 2, so five boxes and a "copycount 7" both give 2. A "copycount" goes
        // before the boxes themselves: 1 is the answer even with two "newex" lines, and without a
        // number it gives 0. The "connect", "window" and "pop" lines are not counted. Compressed
        // text gives 0 here although "datatypes" recognises its boxes.
        long count;
    } cases[] = {
        {json_boxes(1), 1},
        {json_boxes(5), 2},
        {compressed(json_boxes(5)), 0},
        {"{ \"boxes\" : [ { \"box\" : { \"text\" : \"never closed", 1},
        {"{ \"boxes\" : [ { \"box\" : { \"text\" : \"say \\\"}\\\" \\\"box\\\" :\" } } ] }", 1},
        {"#P newex 1 1 1 1 a;\r#P newex 1 1 1 1 b;\r#P connect 0 0 1 0;\r#P newex 1 1 1 1 c;\r", 2},
        {"#P newex 1 1 1 1 a;\r#P connect 0 0 1 0;\r#P window setfont Arial 12;\r#P pop;\r", 1},
        {"#P window clipboard copycount 7;\r#P newex 1 1 1 1 a;\r", 2},
        {"#P window clipboard copycount 1;\r#P newex 1 1 1 1 a;\r#P newex 1 1 1 1 b;\r", 1},
        {"#P window clipboard copycount", 0},
        {"plain words", 0},
    };
    for (const Case &c : cases) {
        put(c.text);
        EXPECT_EQ(ask("objectcount"), c.count) << c.text;
    }
}

TEST_F(Clipboard, UnchangedChangeNumbersAnswerFromTheCacheAndAnyPutReadsAgain)
{
    put(json_boxes(1));
    ASSERT_EQ(ask("datatypes"), 5);
    ASSERT_EQ(ask("objectcount"), 1);
    // The two asks above have already read the clipboard, so from here any read would be one the
    // cache should have saved.
    fake_.reads = 0;
    for (int i = 0; i < 10000; ++i) {
        ask("datatypes");
        ask("objectcount");
    }
    EXPECT_EQ(fake_.reads, 0);

    put("plain");
    EXPECT_EQ(ask("datatypes"), 1);
    // One read for the new text; the same question asked again is answered without another.
    EXPECT_EQ(fake_.reads, 1);
    EXPECT_EQ(ask("datatypes"), 1);
    EXPECT_EQ(fake_.reads, 1);

    fake_.taken_by_other(json_boxes(5));
    EXPECT_EQ(ask("objectcount"), 2);
    EXPECT_EQ(ask("datatypes"), 5);
    // The count was 1 before the other program's text came. "objectcount" and "datatypes" then
    // read once each, giving 3, so each answer is cached on its own.
    EXPECT_EQ(fake_.reads, 3);
}

TEST_F(Clipboard, TextBeyondSixtyFourMegabytesIsNotLookedAt)
{
    // 64 << 20 is 67108864 characters, and the nine in front put the text just over the limit.
    // Without the limit the "#P" start would give data types 1 | 2 and a count of 1, so the zeros
    // come from the size alone.
    put("#P newex " + std::string(64u << 20, 'x'));
    EXPECT_EQ(ask("datatypes"), 0);
    EXPECT_EQ(ask("objectcount"), 0);
    EXPECT_EQ(ask("getdatasize", reinterpret_cast<void *>(1L)), 0);
}

std::string buffer_text(binbuf *b)
{
    Handle text;
    char **h = text.h;
    long size = 0;
    binbuf_totext(b, &h, &size);
    // Built from the reported size, so it does not depend on a closing zero.
    return std::string(*h, static_cast<size_t>(size));
}

TEST_F(Clipboard, ToBinbufWrapsPlainTextWhenAskedAndReportsWhetherTheMarkerWasThere)
{
    struct Case {
        const char *text;
        // The flag works both ways: going in, nonzero asks for plain messages to be wrapped in a
        // patcher; coming out, it says whether the text had the "vorl v2" marker. The third case
        // asks for wrapping but has the marker, so it comes back as 1 and unwrapped.
        long flag_in;
        long flag_out;
        bool wrapped;
    } cases[] = {
        {"#P newex 10 10 50 196617 metro 100;", 1, 0, true},
        {"#P newex 10 10 50 196617 metro 100;", 0, 0, false},
        {"vorl v2;\r#N vpatcher 1 2 3 4;\r#P pop;\r", 1, 1, false},
    };
    for (const Case &c : cases) {
        put(c.text);
        binbuf *b = binbuf_new();
        long flag = c.flag_in;
        ASSERT_EQ(ask("tobinbuf", b, &flag), 0);
        EXPECT_EQ(flag, c.flag_out) << c.text;
        const std::string read = buffer_text(b);
        // None of the inputs contains this rectangle, so finding it proves that the wrapping was
        // added.
        EXPECT_EQ(read.find("vpatcher 100 100 740 580") != std::string::npos, c.wrapped) << read;
        EXPECT_NE(read.find(c.wrapped ? "pop" : "#"), std::string::npos) << read;
        freeobject(reinterpret_cast<object *>(b));
    }
}

TEST_F(Clipboard, DictionariesRoundTripPlainAndCompressed)
{
    // The loop value is both the argument that asks for compression and the answer expected when
    // the text is tested for it.
    for (long compress : {0L, 1L}) {
        _dictionary *d = dictionary_sprintf("@name clip @count 3");
        ASSERT_EQ(ask("fromdictionary_compress", d, reinterpret_cast<void *>(compress)), 0);
        // Freed before the text is read back, so what "todictionary" returns can only have come
        // from the clipboard.
        object_free(d);
        EXPECT_EQ(compression_istextcompressedjson(fake_.contents.c_str(), static_cast<long>(fake_.contents.size())),
                  compress);
        _dictionary *back = nullptr;
        ASSERT_EQ(ask("todictionary", &back), 0);
        ASSERT_NE(back, nullptr);
        long count = 0;
        EXPECT_EQ(dictionary_getlong(back, gensym("count"), &count), 0);
        EXPECT_EQ(count, 3);
        // "todictionary" makes a new dictionary that belongs to the caller.
        object_free(back);
    }
}

TEST_F(Clipboard, JsonThatDoesNotParseIsReportedAndGivesNoDictionary)
{
    put("{ \"boxes\" : [ 1, }");
    _dictionary *d = nullptr;
    EXPECT_EQ(ask("todictionary", &d), -1);
    EXPECT_EQ(d, nullptr);
    EXPECT_TRUE(vorl::test::was_posted("clipboard JSON conversion"));
    // This parses, but as an array, which cannot become a dictionary, so it is refused like broken
    // JSON.
    put("[ 1, 2 ]");
    EXPECT_EQ(ask("todictionary", &d), -1);
    EXPECT_EQ(d, nullptr);
}

TEST_F(Clipboard, CopyTextEndsAtItsEndMarkWithoutItsQuotesAndNeverPastTheText)
{
    struct Case {
        // With an end mark the copy stops there and loses its quotes; without one it runs to the
        // end of the text. Nothing after "copytext", no such line, or text that does not begin in
        // the older form gives -1, and then the handle is not checked.
        std::string text;
        long result;
        const char *copy;
    } cases[] = {
        {"#P window clipboard copytext \"metro 100\"#E;", 0, "metro 100"},
        {"#P window clipboard copytext plain words", 0, "plain words"},
        {"#P window clipboard copytext", -1, nullptr},
        {"#P newex 1 1 1 1 a;", -1, nullptr},
        {"plain window clipboard copytext x#E", -1, nullptr},
    };
    for (const Case &c : cases) {
        put(c.text);
        Handle copy;
        EXPECT_EQ(ask("getcopytext", copy.h), c.result) << c.text;
        if (c.copy) {
            EXPECT_STREQ(*copy.h, c.copy);
        }
    }
}

TEST_F(Clipboard, ImagesAreNeverWrittenAndTextIsHandedOut)
{
    EXPECT_EQ(ask("setdata", reinterpret_cast<void *>(3L), reinterpret_cast<void *>(8L)), -1);
    put("words");
    // The size is the five characters of "words", without a closing zero.
    EXPECT_EQ(ask("getdatasize", reinterpret_cast<void *>(1L)), 5);
    Handle data;
    EXPECT_EQ(ask("getdata", data.h, reinterpret_cast<void *>(1L)), 0);
    EXPECT_STREQ(*data.h, "words");
    EXPECT_EQ(ask("clear"), 0);
}

TEST(ClipboardText, OlderTextPassesOnlyWhenEveryMessageGoesToThePatcherReceivers)
{
    struct Case {
        const char *text;
        // Receivers such as "#N", "#P" and "#X" pass, and so does the exact line "vorl v2". The
        // same line with one more word fails, as do a message to any other name and one that
        // starts with a number. One such message is enough to refuse the whole text.
        bool allowed;
    } cases[] = {
        {"vorl v2;\r#N vpatcher 1 2 3 4;\r#P newex 1 1 1 1 metro 100;\r#X coll;\r#P pop;\r", true},
        {"#P newex 1 1 1 1 a;\r; vorl quit;\r", false},
        {"#P newex 1 1 1 1 a;\rsomename bang;\r", false},
        {"vorl v2 extra;\r#P pop;\r", false},
        {"12 #P;", false},
    };
    for (const Case &c : cases) {
        binbuf *b = binbuf_new();
        char *text = const_cast<char *>(c.text);
        binbuf_text(b, &text, -1);
        EXPECT_EQ(vorl::patcher::clipboard_oldform_is_patcher_only(b), c.allowed) << c.text;
        freeobject(reinterpret_cast<object *>(b));
    }
}

}  // namespace

namespace {

// A text editor that keeps its title and the text a "paste" brought; the last one made is kept.
struct test_editor {
    object ob;
    symbol *title;
    // A pointer, because object_alloc gives memory without running C++ constructors. editor_new
    // creates the string and editor_free deletes it.
    std::string *text;
};

// Does not own the editor. Whoever frees the editor must also set this to null, or a later test
// would see a dead pointer as a newly opened editor.
test_editor *g_last_editor = nullptr;

// Fetches the text from the system clipboard itself, as "paste" carries none. If the read fails,
// the old text stays.
void editor_paste(test_editor *x)
{
    char **h = sysmem_newhandle(0);
    long length = 0;
    if (systemclip_gettext(&length, h) == 0)
        *x->text = *h;
    sysmem_freehandle(h);
}

void editor_free(test_editor *x) { delete x->text; }

// The first call also registers the class "jed", so no editor can be made by that name until this
// has run once.
void *editor_new(symbol *, long, atom *)
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("jed", vorl::as_method(editor_new), vorl::as_method(editor_free), sizeof(test_editor),
                                 nullptr, AT_VARARGS, 0);
        // Ties the "title" attribute to the struct's field, so a title set by attribute can be
        // read directly in the test.
        class_addattr(k, static_cast<object *>(attr_offset_new("title", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(test_editor, title))));
        class_addmethod(k, vorl::as_method(editor_paste), "paste", 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<test_editor *>(object_alloc(c));
    x->text = new std::string;
    g_last_editor = x;
    return x;
}

class NewFromClipboard : public Clipboard {
protected:
    // The patcher made after the probe, found by its origin id.
    _jpatcher *made_after(_jpatcher *probe)
    {
        // The origin id has the form "pat-12"; skipping four characters leaves 12. The loop then
        // tries 13 to 19 and returns the first that names a patcher, or null.
        const long n = std::strtol(probe->originid->name + 4, nullptr, 10);
        for (long k = n + 1; k < n + 8; ++k)
            if (_jpatcher *p = jpatcher_frompatcherid(gensym(("pat-" + std::to_string(k)).c_str())))
                return p;
        return nullptr;
    }
};

TEST_F(NewFromClipboard, APatcherBecomesAVisibleUnlockedDirtyUntitledPatcher)
{
    put(R"({ "boxes" : [ { "box" : { "id" : "a", "vorlclass" : "newobj", "text" : "io.a", "patching_rect" : [ 0, 0, 40, 20 ] } },)"
        R"( { "box" : { "id" : "b", "vorlclass" : "newobj", "text" : "io.b", "patching_rect" : [ 0, 50, 40, 20 ] } } ] })");
    // Made just before "newfrom", so that its id marks where the search for the new patcher
    // begins.
    _jpatcher *probe = patcher_with(0);
    EXPECT_EQ(ask("newfrom"), 0);
    _jpatcher *made = keep(made_after(probe));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made->name->name).rfind("Untitled", 0), 0u) << made->name->name;
    EXPECT_EQ(object_attr_getlong(made, _common_symbols->s_locked), 0);
    EXPECT_TRUE(jpatchercontroller_isdirty(made->controller));
    EXPECT_EQ(undo_count(made), 1);
    EXPECT_EQ(linklist_getsize(made->boxes), 2);
    // Patcher content must not also open a text editor. This holds only while other tests leave
    // the pointer null.
    EXPECT_EQ(g_last_editor, nullptr);
}

TEST_F(NewFromClipboard, PlainTextOpensATextEditorHoldingIt)
{
    editor_new(nullptr, 0, nullptr);  // registers the stand-in editor class
    // The first editor served only to register the class. With it gone and the pointer null, an
    // editor found below must be the one "newfrom" opened.
    object_free(g_last_editor);
    g_last_editor = nullptr;
    put("some plain words");
    EXPECT_EQ(ask("newfrom"), 0);
    ASSERT_NE(g_last_editor, nullptr);
    EXPECT_EQ(*g_last_editor->text, "some plain words");
    EXPECT_EQ(std::string(g_last_editor->title->name).rfind("Untitled", 0), 0u);
    object_free(g_last_editor);
    g_last_editor = nullptr;
}

}  // namespace
