// document_open_test.cpp: the ways of opening a document: by name on the search path, as the user does
// with an open window answered instead of a new load, and the start-up and internal entries.
#include "document_fixture.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {


// The windows class the loader asks for open top-level windows: each window names its file and
// patcher; "iterate" visits them in order until the visitor answers non-zero.
struct fake_window {
    // The object header has to stay first: the result of object_alloc is cast to fake_window, and
    // show() hands out &w->ob as the window itself.
    object ob;
    symbol *filepath;
    // Borrowed: TearDown frees the windows but not their patchers, so the test that made a patcher
    // frees it.
    object *patcher;
};

std::vector<object *> &open_windows()
{
    static std::vector<object *> windows;
    return windows;
}

// Stops at the first window for which the visitor answers non-zero and hands that answer back; 0
// means that no window was accepted or none is open.
long windows_iterate(long (*visit)(object *, void *, object *), void *arg)
{
    for (object *w : open_windows())
        if (const long answer = visit(w, arg, w))
            return answer;
    return 0;
}

// Built and registered on the first call, then reused. show() asks for it before allocating, so
// the class is there before the first window.
vorlclass *window_class()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("jwind", nullptr, nullptr, sizeof(fake_window), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("filepath", _common_symbols->s_symbol, 0, nullptr,
                                                                   nullptr, offsetof(fake_window, filepath))));
        class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                                   nullptr, offsetof(fake_window, patcher))));
        class_addmethod(made, vorl::as_method(windows_iterate), "iterate", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class DocumentOpen : public Documents {
protected:
    // Runs after a failed assertion too. The low-memory mark is a global: left set, it would make
    // loads in the next test be refused, so it is cleared here and not just in the tests.
    void TearDown() override
    {
        for (object *w : open_windows())
            object_free(w);
        open_windows().clear();
        g_vorl_memislow = 0;
        Documents::TearDown();
    }
    // Shows the patcher in a window of the file (name in the folder, as the loader names it).
    void show(object *patcher, const char *name, short path)
    {
        auto *w = static_cast<fake_window *>(object_alloc(window_class()));
        char filepath[VORL_PATH_CHARS] = {};
        // A negative path is joined with the name into a full path name; any other value leaves
        // the name as it came. The text must match the loader's own naming, or the window is not
        // found.
        if (path < 0)
            path_topathname(path, name, filepath);
        else
            std::snprintf(filepath, sizeof filepath, "%s", name);
        w->filepath = gensym(filepath);
        w->patcher = patcher;
        open_windows().push_back(&w->ob);
    }
};

TEST_F(DocumentOpen, AnOpenWindowOfTheFileIsAnsweredWithoutReadingIt)
{
    // These contents make no patcher, so a non-null answer below can only come from the window,
    // and null shows that the window was not used.
    write("shown.vorlpat", "no longer a patcher");
    object *open = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    show(open, "shown.vorlpat", folder());
    EXPECT_EQ(loader_findtoplevelwindow("shown.vorlpat", folder()), open);
    EXPECT_EQ(loader_findtoplevelwindow("other.vorlpat", folder()), nullptr);
    EXPECT_EQ(fileload_unique("shown.vorlpat", folder(), 0, 1), open) << "the file is not read";
    EXPECT_EQ(fileload_unique("shown.vorlpat", folder(), 0, 0), nullptr) << "without unique the file is read";
    EXPECT_EQ(nameload_unique_internal("shown.vorlpat", folder(), 0x4A534F4E, 0, nullptr, 1, 1), open);
    // Only the last argument differs from the call above: with 0 the open window is passed over
    // and the file gives null.
    EXPECT_EQ(nameload_unique_internal("shown.vorlpat", folder(), 0x4A534F4E, 0, nullptr, 1, 0), nullptr);
    object_free(open);
}

TEST_F(DocumentOpen, ANameOnTheSearchPathOpensAsADocument)
{
    write("doc.vorlpat", empty_patcher);
    write("help.vorlhelp", empty_patcher);
    struct Case {
        const char *name;
        object *(*open)(const char *name);
        bool opens;
    };
    const Case cases[] = {
        {"doc.vorlpat", [](const char *n) { return nameload(n, 0, nullptr, 1); }, true},
        {"help.vorlhelp", [](const char *n) { return nameload(n, 0, nullptr, 1); }, true},
        {"absent.vorlpat", [](const char *n) { return nameload(n, 0, nullptr, 1); }, false},
        {"doc.vorlpat", stringload, true},
        {"absent.vorlpat", stringload, false},
    };
    for (const Case &c : cases) {
        core_double().clear();
        object *p = c.open(c.name);
        EXPECT_EQ(p != nullptr && ispatcher(p), c.opens) << c.name;
        // Holds for the absent names as well: these entries answer null without posting, unlike
        // newload, which reports a name it cannot find.
        EXPECT_TRUE(core_double().lines().empty()) << c.name;
        if (p)
            object_free(p);
    }
}

TEST_F(DocumentOpen, TheInternalEntriesTypeTheFileAndRefuseWhileMemoryIsLow)
{
    const short path = write("doc.vorlpat", empty_patcher);
    object *p = primload("doc.vorlpat", path);
    ASSERT_NE(p, nullptr);
    object_free(p);
    EXPECT_EQ(primload("absent.vorlpat", path), nullptr);
    p = intload("doc.vorlpat", path, 0, 0, nullptr, 0);
    ASSERT_NE(p, nullptr);
    object_free(p);
    // intload succeeded with the same arguments just above, so its null answer comes from the mark
    // alone. TearDown resets the mark.
    g_vorl_memislow = 2;
    EXPECT_EQ(intload("doc.vorlpat", path, 0, 0, nullptr, 0), nullptr);
    EXPECT_EQ(nameload("doc.vorlpat", 0, nullptr, 0), nullptr);
}

TEST_F(DocumentOpen, AResultMadeWhileMemoryRanLowIsDiscarded)
{
    write("doc.vorlpat", empty_patcher);
    // The box makes memory run low while the document is built.
    const short path = write("low.vorlpat", R"({"patcher":{"boxes":[{"box":{"vorlclass":"testabs","id":"a",
        "abstraction":"doc"}}]}})");
    // Either mark makes the load answer null, but the out-of-memory line is expected for mark 1
    // only.
    for (short mark : {short{1}, short{2}}) {
        core_double().clear();
        // The hook fires from a box, when the outer load is already under way, so the load is
        // given up after it began and not refused at its start.
        before_abstraction() = [mark] { g_vorl_memislow = mark; };
        EXPECT_EQ(fileload("low.vorlpat", path), nullptr) << mark;
        EXPECT_EQ(posted_count("low.vorlpat: can't load, out of memory"), mark == 1 ? 1 : 0) << mark;
        // Without this reset the second round would begin with memory already low.
        g_vorl_memislow = 0;
    }
}

}  // namespace
}  // namespace vorl::test
