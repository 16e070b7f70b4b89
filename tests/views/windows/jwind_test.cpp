// jwind_test.cpp: the window object without a display, over a fake owner that records what it is told:
// theme colours as toolkit colours, making, closing with the save question and inner windows, saving
// and saving as through a fake save dialog, the old "window" sub-commands' arguments, the window list
// and the untitled names.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "files/path/appfolders.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_dialog.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/jwind.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Runs the window object against a fakeowner whose methods append a line to one static list,
// told(), so that a test compares the calls and their order in one go. The Jwind fixture empties
// that list, initialises the window class and installs a FakeDialog before a test. A test then
// makes an owner, sets its answers in the struct's fields, wraps it with window_of and calls the
// jwind_ functions or sends messages. The window reaches the owner by method and attribute names,
// so it sees what the test wrote in the fields, and its own writes show there too.
std::vector<std::string> &told()
{
    static std::vector<std::string> lines;
    return lines;
}

// The owner of a window: its document's attributes, and answers set by the test.
struct fakeowner {
    // The header comes first, so that the address of the struct and the address of its object are
    // the same and the casts in owner() and window_of() hold.
    object ob;
    char dirty;
    symbol *filepath;
    symbol *filename;
    symbol *name;
    object *patcher;
    short okclose;      // the answer to "okclose"; -1: no answer given (stays 0)
    long saveto;        // the answer to "saveto"
    // Nonzero makes jwind_close answer -1, even for an owner that is not dirty.
    long forbidclose;
    // Set by a test of plain saving, so that owner_saveto also records its last argument.
    bool saving;
    char hashorizscroll;
    char hasvertscroll;
};

void owner_close(fakeowner *) { told().emplace_back("close"); }
void owner_close_canceled(fakeowner *) { told().emplace_back("close_canceled"); }
// Leaves no line in told(), so the expected lists never mention that it was asked.
long owner_forbidclose(fakeowner *x) { return x->forbidclose; }
// The answer travels through the pointer and the return value is 0 whatever it is. The question is
// recorded whole, which lets tests check that the document's name is in it.
long owner_okclose(fakeowner *x, char *question, short *answer)
{
    told().push_back(std::string("okclose ") + question);
    *answer = x->okclose;
    return 0;
}
// Saving as gives no third value: only a save's is recorded.
long owner_saveto(fakeowner *x, char *name, long, long from_savepath)
{
    // With saving set the line reads "saveto e6_saved.vorlpat 0"; without it the line ends after
    // the name, as in "saveto chosen.vorlpat".
    told().push_back("saveto " + std::string(name) + (x->saving ? " " + std::to_string(from_savepath) : ""));
    // 0 accepts the save. With 1, jwind_save goes on to the save dialog.
    return x->saveto;
}
long owner_getdefext(fakeowner *, char *ext)
{
    // Copies nine bytes, terminator included, into the caller's buffer. This extension is what
    // turns "Untitled" into the offered "Untitled.vorlpat".
    std::strcpy(ext, ".vorlpat");
    return 0;
}

vorlclass *owner_class()
{
    // A static initialiser runs once in the process, so the class is registered on the first call
    // and later tests get the same pointer.
    static vorlclass *const c = [] {
        using vorl::as_method;
        // The size is that of the whole fakeowner, since owner() writes to fields beyond the
        // object header.
        vorlclass *made = class_new("e6owner", nullptr, nullptr, sizeof(fakeowner), nullptr, 0);
        class_addmethod(made, as_method(owner_close), "close", 0);
        class_addmethod(made, as_method(owner_close_canceled), "close_canceled", 0);
        class_addmethod(made, as_method(owner_forbidclose), "forbidclose", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_okclose), "okclose", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_saveto), "saveto", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_getdefext), "getdefext", AT_DIRECT, 0);
        symbol *const ch = _common_symbols->s_char;
        symbol *const sym = _common_symbols->s_symbol;
        // Attributes are bound to fields by offset, and the type symbol has to match the field's C
        // type: char for the flags, symbol or object for the pointers. This is how a window can
        // clear dirty or the scroll bar flags in a struct it knows nothing about.
        class_addattr(made, static_cast<object *>(attr_offset_new("dirty", ch, 0, nullptr, nullptr, offsetof(fakeowner, dirty))));
        class_addattr(made, static_cast<object *>(attr_offset_new("filepath", sym, 0, nullptr, nullptr, offsetof(fakeowner, filepath))));
        class_addattr(made, static_cast<object *>(attr_offset_new("filename", sym, 0, nullptr, nullptr, offsetof(fakeowner, filename))));
        class_addattr(made, static_cast<object *>(attr_offset_new("name", sym, 0, nullptr, nullptr, offsetof(fakeowner, name))));
        class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr, nullptr, offsetof(fakeowner, patcher))));
        class_addattr(made, static_cast<object *>(attr_offset_new("hashorizscroll", ch, 0, nullptr, nullptr, offsetof(fakeowner, hashorizscroll))));
        class_addattr(made, static_cast<object *>(attr_offset_new("hasvertscroll", ch, 0, nullptr, nullptr, offsetof(fakeowner, hasvertscroll))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The save dialog: records the name it is offered and answers as the test says.
class FakeDialog final : public interface_dialog {
public:
    // The name buffer works both ways: it arrives holding the name to offer and, unless cancelled,
    // leaves holding the chosen one. The offer is recorded before the cancel check, so a cancelled
    // dialog is seen too.
    short saveas(char *name, short *, uint32_t *, const uint32_t *, short) override
    {
        offered.emplace_back(name);
        if (cancel)
            return 1;
        std::strcpy(name, "chosen.vorlpat");
        return 0;
    }
    std::vector<std::string> offered;
    // Cancelling is the default, so a test has to ask for a successful save as by setting this to
    // false.
    bool cancel = true;
};

class Jwind : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        jwind_initclass();
        // The list is static and outlives a test; lines left by the one before would otherwise
        // break the comparisons.
        told().clear();
        set_dialog_interface(&dialog);
    }
    void TearDown() override
    {
        // The dialog is a member of the fixture, so the pointer to it must be withdrawn before the
        // fixture is destroyed.
        set_dialog_interface(nullptr);
        // A window goes before the owner it was made for, and both go before the base fixture is
        // torn down.
        for (auto [window, owner] : made)
            object_free(window), object_free(owner);
        BuiltinPatcherRun::TearDown();
    }
    // Sets dirty alone. The other fields keep what object_alloc gave them, and the tests count on
    // that being zero or null, for instance on a null filepath for a document never saved.
    fakeowner *owner(bool dirty = false)
    {
        auto *o = static_cast<fakeowner *>(object_alloc(owner_class()));
        o->dirty = dirty;
        return o;
    }
    // Passes the owner as the window's single argument and notes the pair for TearDown. An owner
    // is freed through that note, so it should be given to window_of exactly once: never means it
    // is not freed, twice means it is freed twice.
    _jwind *window_of(fakeowner *o)
    {
        atom a;
        atom_setobj(&a, o);
        auto *w = reinterpret_cast<_jwind *>(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &a));
        made.emplace_back(&w->ob, &o->ob);
        return w;
    }
    // Sends a message without arguments and gives its pointer-sized result back as a number.
    static long send(_jwind *w, const char *message) { return reinterpret_cast<long>(object_method(w, gensym(message))); }
    FakeDialog dialog;
    std::vector<std::pair<object *, object *>> made;
};

TEST(ThemeColour, TakesTheThemesColourTruncatedAndKeepsTheCallersForAnUnknownName)
{
    const t_jrgba orange{1.0, 0.5, 0.0, 0.25};
    jcolor_new(gensym("e6_orange"), &orange, &orange, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    // Starts at blue, so that the later check for no blue also shows that the colour was
    // overwritten.
    juce::Colour colour = juce::Colours::blue;
    jcolor_getjucecolor(gensym("e6_orange"), colour);
    EXPECT_EQ(colour.getRed(), 255);
    // 0.5 * 255 is 127.5: truncation gives 127 where rounding would give 128. Alpha, 0.25 * 255 =
    // 63.75, is allowed one step either way.
    EXPECT_EQ(colour.getGreen(), 127);
    EXPECT_EQ(colour.getBlue(), 0);
    EXPECT_NEAR(colour.getFloatAlpha(), 0.25, 1.0 / 255);
    juce::Colour kept = juce::Colours::blue;
    jcolor_getjucecolor(gensym("e6_no_such_colour"), kept);
    EXPECT_EQ(kept, juce::Colours::blue);
}

TEST_F(Jwind, IsMadeOnlyForAnObject)
{
    // Two refusals, both answered with null: no argument at all, then an argument that is a symbol
    // and not an object.
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 0, nullptr), nullptr);
    atom not_an_object;
    atom_setsym(&not_an_object, gensym("owner"));
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &not_an_object), nullptr);
}

TEST_F(Jwind, EachWindowIsRegisteredInNoboxUnderANameOfItsOwn)
{
    _jwind *first = window_of(owner());
    _jwind *second = window_of(owner());
    symbol *names[2] = {};
    // Looks both ways for each window: from the pointer to its name space and name, then from that
    // name back to the same pointer. The names are written through the pointers into names[], to
    // be compared after the loop.
    for (auto [w, name] : {std::pair{first, &names[0]}, std::pair{second, &names[1]}}) {
        symbol *name_space = nullptr;
        ASSERT_EQ(object_findregisteredbyptr(&name_space, name, &w->ob), VORL_ERR_NONE);
        EXPECT_EQ(name_space, _common_symbols->s_nobox);
        EXPECT_EQ(object_findregistered(_common_symbols->s_nobox, *name), &w->ob);
    }
    EXPECT_NE(names[0], names[1]);
}

// What the owner's answer to "okclose" does to a dirty window's close.
struct OkcloseCase {
    short answer;
    long result;
    std::vector<std::string> told;
    // Shows whether the window cleared the owner's dirty flag, which it does for one of the
    // answers.
    char dirty_after;
};

class OkcloseAnswers : public Jwind, public ::testing::WithParamInterface<OkcloseCase> {};

TEST_P(OkcloseAnswers, DecideTheCloseWithoutAsking)
{
    fakeowner *o = owner(true);
    o->name = gensym("doc");
    o->okclose = GetParam().answer;
    _jwind *w = window_of(o);
    EXPECT_EQ(jwind_close(w), GetParam().result);
    // The question comes first in all three cases, so a case lists just the lines that follow it.
    std::vector<std::string> expected{"okclose Save changes to doc before closing?"};
    expected.insert(expected.end(), GetParam().told.begin(), GetParam().told.end());
    EXPECT_EQ(told(), expected);
    EXPECT_EQ(o->dirty, GetParam().dirty_after);
}

// Answer 4 cancels: the result is -1 and the owner hears close_canceled. Answers 3 and 2 both
// close with result 0, but 3 leaves the document dirty while 2 clears the flag.
INSTANTIATE_TEST_SUITE_P(Jwind, OkcloseAnswers,
                         ::testing::Values(OkcloseCase{4, -1, {"close_canceled"}, 1}, OkcloseCase{3, 0, {"close"}, 1},
                                           OkcloseCase{2, 0, {"close"}, 0}));

TEST_F(Jwind, ReferencesHideTheWindowUntilReleased)
{
    fakeowner *o = owner();
    _jwind *w = window_of(o);
    // retain and imbed add one reference each. While the count is 2 a close still answers 0, yet
    // the owner is not told; after two releases the same call reaches it. The releases themselves
    // send the owner nothing.
    send(w, "retain");
    send(w, "imbed");
    EXPECT_EQ(object_attr_getlong(w, gensym("refcount")), 2);
    EXPECT_EQ(jwind_close(w), 0);
    EXPECT_TRUE(told().empty());
    send(w, "release");
    send(w, "release");
    EXPECT_EQ(jwind_close(w), 0);
    EXPECT_EQ(told(), std::vector<std::string>{"close"});
}

TEST_F(Jwind, ForbiddenCloseIsCancelled)
{
    fakeowner *o = owner();
    o->forbidclose = 1;
    EXPECT_EQ(jwind_close(window_of(o)), -1);
    // No okclose line appears: the owner is clean and the refusal comes without a question.
    EXPECT_EQ(told(), std::vector<std::string>{"close_canceled"});
}

const char *const kWithSubpatcher =
    R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": "p inner", "varname": "inner",)"
    R"( "patching_rect": [20.0, 20.0, 60.0, 22.0], "patcher": {"boxes": []}}}]}})";

// A clean outer window asks about its dirty inner window first; cancelling that keeps both open.
TEST_F(Jwind, ClosingAsksAboutDirtyInnerWindowsFirst)
{
    object *outer_patcher = lowload_jpatcher_frombuffer(kWithSubpatcher, static_cast<long>(std::strlen(kWithSubpatcher)));
    ASSERT_NE(outer_patcher, nullptr);
    object *inner_patcher = named(outer_patcher, "inner");
    ASSERT_NE(inner_patcher, nullptr);
    // Neither owner refers to the other. What ties the two windows together is that the inner
    // owner's patcher has the outer owner's patcher as its parent, so this link is checked before
    // the close relies on it.
    ASSERT_EQ(jpatcher_get_parentpatcher(inner_patcher), outer_patcher);
    fakeowner *outer = owner();
    outer->patcher = outer_patcher;
    fakeowner *inner = owner(true);
    inner->patcher = inner_patcher;
    inner->name = gensym("inner");
    inner->okclose = 4;
    _jwind *outer_window = window_of(outer);
    window_of(inner);
    // The inner answer 4 makes the outer close fail as well. A single close_canceled is expected,
    // and no close from either owner.
    EXPECT_EQ(jwind_close(outer_window), -1);
    EXPECT_EQ(told(), (std::vector<std::string>{"okclose Save changes to inner before closing?", "close_canceled"}));
    told().clear();
    // With answer 2 the inner document may go without saving, so both windows close, one "close"
    // line from each owner.
    inner->okclose = 2;
    EXPECT_EQ(jwind_close(outer_window), 0);
    EXPECT_EQ(told(), (std::vector<std::string>{"okclose Save changes to inner before closing?", "close", "close"}));
    object_free(outer_patcher);
}

// The file a save writes to, or the name save as offers.
TEST_F(Jwind, SavesToItsFileOrOffersANameInTheDialog)
{
    namespace fs = std::filesystem;
    // The process number in the folder's name keeps test runs at the same time out of each other's
    // files.
    const fs::path folder = fs::temp_directory_path() / ("e6_jwind_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "e6_saved.vorlpat";
    std::ofstream(file) << "{}";
    fakeowner *o = owner(true);
    // The owner holds the full path, but saveto and the dialog are given the bare file name.
    o->filepath = gensym(file.c_str());
    o->saving = true;
    _jwind *w = window_of(o);
    EXPECT_EQ(jwind_save(w), 0);
    EXPECT_EQ(told(), std::vector<std::string>{"saveto e6_saved.vorlpat 0"});
    EXPECT_TRUE(dialog.offered.empty());

    told().clear();
    o->saveto = 1;  // refused: save as follows, and its dialog is cancelled
    // The single saveto line is the refused attempt. The cancelled dialog adds none, and its
    // cancellation gives the -1.
    EXPECT_EQ(jwind_save(w), -1);
    EXPECT_EQ(told(), std::vector<std::string>{"saveto e6_saved.vorlpat 0"});
    EXPECT_EQ(dialog.offered, std::vector<std::string>{"e6_saved.vorlpat"});
    fs::remove_all(folder);
}

TEST_F(Jwind, AnUnnamedDocumentIsOfferedUntitledAndSavingAnswersMinusOneWhenTheDialogIsCancelled)
{
    _jwind *w = window_of(owner(true));
    EXPECT_EQ(jwind_save(w), -1);
    EXPECT_EQ(dialog.offered, std::vector<std::string>{"Untitled.vorlpat"});
    EXPECT_TRUE(told().empty());
    // Now the dialog answers, so the name it wrote into the buffer is the one handed to the owner.
    // saving is unset, hence no number after the name.
    dialog.cancel = false;
    EXPECT_EQ(jwind_saveas(w), 0);
    EXPECT_EQ(told(), std::vector<std::string>{"saveto chosen.vorlpat"});
}

TEST_F(Jwind, ADocumentAmongTheExamplesIsSavedAsElsewhere)
{
    namespace fs = std::filesystem;
    char support[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_toabsolutesystempath(path_appsupport_vorlfolder(), "", support), VORL_ERR_NONE);
    fs::create_directories(fs::path(support) / "Examples");
    const fs::path file = fs::path(support) / "Examples" / "e6_example.vorlpat";
    std::ofstream(file) << "{}";
    fakeowner *o = owner(true);
    o->filepath = gensym(file.c_str());
    // Emptied just before the save, so that front() is the first message the save itself posts.
    clear_console();
    // The file's place under Examples is enough to turn a save into a save as. The owner is not
    // asked to write there, and since the dialog is cancelled nothing is written elsewhere either.
    EXPECT_EQ(jwind_save(window_of(o)), -1);
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().front().text, "Please save Examples to a new location");
    EXPECT_EQ(dialog.offered, std::vector<std::string>{"e6_example.vorlpat"});
    EXPECT_TRUE(told().empty());
    fs::remove(file);
}

TEST_F(Jwind, WindowSubcommandsNeedASymbolFirstAndANameThatFits)
{
    _jwind *w = window_of(owner());
    atom number;
    atom_setlong(&number, 3);
    const std::string long_name(300, 'x');
    atom too_long;
    atom_setsym(&too_long, gensym(long_name.c_str()));
    // Three bad argument lists: none, a number first, and a symbol of 300 characters. The count
    // travels as a pointer-sized value beside the atoms, and each attempt must post exactly one
    // message.
    for (auto [count, atoms] : {std::pair<long, atom *>{0, nullptr}, {1, &number}, {1, &too_long}}) {
        clear_console();
        object_method(w, gensym("window"), gensym("window"), reinterpret_cast<void *>(count), atoms);
        ASSERT_EQ(console().size(), 1u);
        EXPECT_EQ(console().front().text, "patcher: window: bad arguments");
    }
}

TEST_F(Jwind, QueuedFlagsStopAtTwentyAndExecAppliesThemToTheOwner)
{
    fakeowner *o = owner();
    o->hashorizscroll = o->hasvertscroll = 1;
    _jwind *w = window_of(o);
    std::vector<atom> flags(21);
    for (atom &a : flags)
        atom_setsym(&a, gensym("nogrow"));
    // The twenty-first flag is the opposite of the others. If it were queued, grow would have the
    // last word over the twenty nogrow flags; dropped, both scroll bars end up off.
    atom_setsym(&flags.back(), gensym("grow"));
    object_method(w, gensym("jw_flags"), gensym("flags"), reinterpret_cast<void *>(21L), flags.data());
    EXPECT_EQ(w->pendingcount, 20);
    // Applying the flags also empties the queue, so the count returns to 0.
    object_method(w, gensym("jw_exec"), gensym("exec"), nullptr, nullptr);
    EXPECT_EQ(w->pendingcount, 0);
    EXPECT_EQ(o->hashorizscroll, 0);
    EXPECT_EQ(o->hasvertscroll, 0);
}

TEST(Untitled, NamesGoOnAboveARestoredOne)
{
    EXPECT_STREQ(jwind_getuntitledprefix(), "Untitled");
    // The number in use only rises: after 7 the next name is 8, and restoring the lower 3 does not
    // bring the count back, so 9 follows. The count belongs to the process and not to a fixture,
    // so names taken earlier in the same run would shift these numbers.
    jwind_setuntitlednum_inuse(7);
    EXPECT_EQ(jwind_nextuntitled(), gensym("Untitled8"));
    jwind_setuntitlednum_inuse(3);
    EXPECT_EQ(jwind_nextuntitled(), gensym("Untitled9"));
}

TEST_F(Jwind, IterateVisitsOwnersUntilOneAnswers)
{
    fakeowner *first = owner();
    fakeowner *second = owner();
    window_of(first);
    window_of(second);
    std::vector<object *> seen;
    // The callback is passed as a plain function and can capture nothing, so the list goes in
    // through arg. Its nonzero answer, 5, ends the walk at the window made first and becomes the
    // result.
    const long answer = jwind_iterate(
        [](object *owner, void *arg, object *) -> long {
            static_cast<std::vector<object *> *>(arg)->push_back(owner);
            return 5;
        },
        &seen);
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(seen, std::vector<object *>{&first->ob});
}

}  // namespace
}  // namespace vorl::test
