// Opening texts in text editor windows on the program's own display: a text file in a window titled by
// its name that keeps its file, texts read as UTF-8 or as Mac Roman, a missing file, a compiled
// patcher's message text (untitled when its name has no text suffix), a message buffer, and the file
// chosen in the open dialog.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/base/fourcc.h"
#include "support/graphics/display_environment.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/views/jed_windows.h"
#include "views/texteditor/jed.h"
#include "views/texteditor/jed_open.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

std::string attr(object *editor, const char *name) { return object_attr_getsym(editor, gensym(name))->name; }

// The message text of a buffer of the given messages.
std::string message_text(binbuf *contents)
{
    char **text = nullptr;
    long size = 0;
    binbuf_totext(contents, &text, &size);
    std::string out = text ? std::string(*text, static_cast<size_t>(size)) : "";
    sysmem_freehandle(text);
    return out;
}

binbuf *buffer_of(const char *messages)
{
    binbuf *contents = binbuf_new();
    char *text = const_cast<char *>(messages);
    binbuf_text(contents, &text, -1);
    return contents;
}

class JedOpen : public testing::Test {
protected:
    void SetUp() override
    {
        patcher_classes_up();
        jed_initclass();
        before_ = jed_windows();
        core_double().clear();
        ASSERT_EQ(path_frompathname(scratch.path().c_str(), &folder, nullptr), 0);
    }
    void TearDown() override
    {
        core_double().set_dialog_choice(std::nullopt);
        for (object *x : made())
            object_free(x);
    }
    // The windows opened during the test.
    std::vector<object *> made() const
    {
        std::vector<object *> now = jed_windows();
        std::erase_if(now, [this](object *x) { return std::ranges::find(before_, x) != before_.end(); });
        return now;
    }
    // The one window the test opened.
    object *opened() const
    {
        const std::vector<object *> now = made();
        return now.size() == 1 ? now.front() : nullptr;
    }
    void write(const std::string &name, std::string_view bytes) const { scratch.write(name, bytes); }
    std::string whole_path(const char *name) const
    {
        char full[VORL_PATH_CHARS] = {};
        path_topathname(folder, name, full);
        return full;
    }

    ScratchFolder scratch{"texteditor"};
    short folder = 0;

private:
    std::vector<object *> before_;
};

TEST_F(JedOpen, ATextFileOpensInAShownWindowTitledByItsNameThatKeepsItsFile)
{
    write("notes.txt", "first line\nsecond line\n");
    EXPECT_EQ(jed_openfile("notes.txt", folder), 0);
    object *editor = opened();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(views::jed_text(editor), "first line\nsecond line\n");
    EXPECT_EQ(attr(editor, "title"), "notes.txt");
    EXPECT_EQ(attr(editor, "filename"), "notes.txt");
    EXPECT_EQ(attr(editor, "filepath"), whole_path("notes.txt"));
    EXPECT_TRUE(views::jed_isshowing(editor));
    EXPECT_TRUE(posted_texts().empty());
}

// Bytes that are valid UTF-8 are taken as they are, any others as Mac Roman.
TEST_F(JedOpen, ATextIsReadAsUtf8WhenValidElseAsMacRoman)
{
    struct Case {
        const char *name;
        const char *bytes;
        const char *shown;
    } cases[] = {
        {"plain.txt", "ascii only", "ascii only"},
        {"utf8.txt", "caf\xC3\xA9 \xE2\x86\x92 na\xC3\xAFve", "caf\xC3\xA9 \xE2\x86\x92 na\xC3\xAFve"},
        {"roman.txt", "caf\x8E \xA5 na\x95ve", "caf\xC3\xA9 \xE2\x80\xA2 na\xC3\xAFve"},
    };
    for (const Case &c : cases) {
        write(c.name, c.bytes);
        EXPECT_EQ(jed_openfile(c.name, folder), 0) << c.name;
        object *editor = opened();
        ASSERT_NE(editor, nullptr) << c.name;
        EXPECT_EQ(views::jed_text(editor), c.shown) << c.name;
        object_free(editor);
    }
    EXPECT_TRUE(posted_texts().empty()) << testing::PrintToString(posted_texts());
}

// A file that is not there, that holds no text, or a compiled patcher in a form that is no longer read,
// is reported by the reading and then by the opening.
TEST_F(JedOpen, AFileThatCannotBeReadIsReportedAndOpensNothing)
{
    struct Case {
        const char *name;
        std::optional<std::string> bytes;
        std::vector<std::string> reports;
    } cases[] = {
        {"gone.txt", std::nullopt, {"gone.txt: can't open", "gone.txt: can't open, error 1"}},
        {"binary.dat", std::string("ab\0\0\0cd", 7), {"binary.dat: read failed", "binary.dat: can't open, error 1"}},
        {"old.qjb", std::string("\0\0\0\x01old form", 12),
         {"old.qjb: can't read old format files", "old.qjb: read failed error 1"}},
    };
    for (const Case &c : cases) {
        core_double().clear();
        if (c.bytes)
            write(c.name, *c.bytes);
        EXPECT_EQ(jed_openfile(c.name, folder), -1) << c.name;
        EXPECT_TRUE(made().empty()) << c.name;
        EXPECT_EQ(posted_texts(), c.reports);
    }
}

// A compiled patcher shows its message text; one whose name has no text suffix opens untitled and keeps
// no file, so that saving it asks for a name.
TEST_F(JedOpen, ACompiledPatcherOpensAsItsMessageText)
{
    binbuf *contents = buffer_of("#N vpatcher 10 20 300 200; #P newex 20 20 40 22 9109513 + 1; #P pop;");
    const std::string expected = message_text(contents);
    struct Case {
        const char *name;
        bool titled;
    } cases[] = {{"legacy.pat", true}, {"legacy", true}, {"legacy.qjb", false}};
    for (const Case &c : cases) {
        ASSERT_EQ(binbuf_write(contents, c.name, folder, 1), 0) << c.name;
        uint32_t type = 0;
        path_getvorlfiletype(c.name, folder, &type);
        ASSERT_EQ(type, fourcc("vrlb")) << c.name;
        EXPECT_EQ(jed_openfile(c.name, folder), 0) << c.name;
        object *editor = opened();
        ASSERT_NE(editor, nullptr) << c.name << testing::PrintToString(posted_texts());
        EXPECT_EQ(views::jed_text(editor), expected) << c.name;
        EXPECT_EQ(attr(editor, "filename"), c.titled ? c.name : "") << c.name;
        if (c.titled)
            EXPECT_EQ(attr(editor, "title"), c.name);
        else
            EXPECT_EQ(attr(editor, "title").rfind("Untitled", 0), 0u) << attr(editor, "title");
        object_free(editor);
    }
    freeobject(reinterpret_cast<object *>(contents));
}

TEST_F(JedOpen, AMessageBufferOpensInAShownWindowWithoutAFile)
{
    binbuf *contents = buffer_of("hello 1 2.5; world;");
    jed_binbuf(contents);
    object *editor = opened();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(views::jed_text(editor), message_text(contents));
    EXPECT_EQ(attr(editor, "filename"), "");
    EXPECT_TRUE(views::jed_isshowing(editor));
    freeobject(reinterpret_cast<object *>(contents));
}

// A text said to be UTF-8 that is not is refused: the window keeps what it showed.
TEST_F(JedOpen, ATextThatIsNotValidUtf8IsRefusedAndTheWindowKeepsItsText)
{
    write("kept.txt", "kept");
    ASSERT_EQ(jed_openfile("kept.txt", folder), 0);
    object *editor = opened();
    ASSERT_NE(editor, nullptr);
    const auto answer = reinterpret_cast<intptr_t>(
        object_method(editor, _common_symbols->s_settext, const_cast<char *>("bad \xFF byte"), _common_symbols->s_utf_8));
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(views::jed_text(editor), "kept");
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"invalid text data, could not display in editor window"});
}

// The dialog offers patchers and texts under its own key; the file chosen opens, a cancel opens nothing.
TEST_F(JedOpen, TheFileChosenInTheOpenDialogOpensAsText)
{
    write("chosen.txt", "picked");
    jed_open();
    EXPECT_TRUE(made().empty()) << "cancelled";
    core_double().set_dialog_choice(DialogChoice{"chosen.txt", folder, FILETYPE_TEXT});
    jed_open();
    object *editor = opened();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(views::jed_text(editor), "picked");
    EXPECT_EQ(attr(editor, "title"), "chosen.txt");

    uint32_t types[32] = {};
    short count = 0;
    typelist_make(types, 1, &count);
    const std::vector<DialogRequest> asked = core_double().dialog_requests();
    ASSERT_EQ(asked.size(), 2u);
    for (const DialogRequest &request : asked) {
        EXPECT_EQ(request.kind, "open");
        EXPECT_EQ(request.key, fourcc("otxt"));
        EXPECT_EQ(request.types, std::vector<uint32_t>(types, types + count));
    }
}

// At quit the editors without an owner, whose windows alone close them, are freed before the toolkit
// goes; an editor with an owner is the owner's to free.
TEST_F(JedOpen, AtQuitTheEditorsWithoutAnOwnerAreFreedAndOwnedOnesKept)
{
    object *owner = &dictionary_new()->ob;  // any object will do
    write("a.txt", "a");
    ASSERT_EQ(jed_openfile("a.txt", folder), 0);
    object *owned = jed_new(owner, 1);
    ASSERT_EQ(made().size(), 2u);
    jed_freeownerless();
    EXPECT_EQ(made(), std::vector<object *>{owned});
    object_free(owned);
    object_free(owner);
}

}  // namespace
}  // namespace vorl::test
