// repler_test.cpp: the console's command line: its shared history, its own commands ("help", "?",
// "add", "del"), Shift+Return shortcuts, clicks on a highlighted shortcut, the controllee's "<p>"
// shortcut and the "+" menu's receive names.
#include <algorithm>
#include <string>
#include <vector>

#include "console_fixture.h"

#include "app/console/genericrepl.h"
#include "app/reference/refpage.h"
#include "app/console/repler.h"
#include "app/console/repler_history.h"
#include "kernel/core/init.h"
#include "objects/messaging/through.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "support/files/json_text.h"
#include "support/patcher/patcher_run.h"
#include "views/textfield/textfield.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using console::repl_history;
using Lines = std::vector<std::string>;

// Fixture with one repler box inside a bare patcher. Tests drive it in two ways: enter() goes
// through the text field and the history, while run() hands a line straight to the command
// interpreter.
class CommandLine : public ConsoleTest {
protected:
    // The classes are registered before the patcher and its box are made, since both are created
    // by class name. The history is shared by every command line in the process, so it is emptied
    // here to keep lines from earlier tests out.
    void SetUp() override
    {
        ConsoleTest::SetUp();
        patcher_classes_up();
        textfield_initclass();
        repler_initclass();
        repl_history().clear();
        patcher = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 0, nullptr));
        ASSERT_NE(patcher, nullptr);
        t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass repler @varname cl");
        ASSERT_NE(box, nullptr);
        repler = reinterpret_cast<t_repler *>(jbox_get_object(box));
        // Sent by hand, once the box exists, to finish the repler's setup before a test uses it.
        object_method(repler, gensym("init"), nullptr, nullptr, nullptr);
    }
    // Freeing the patcher frees the repler box in it, so the repler pointer must not be used after
    // this. The shared history outlives both and is cleared separately.
    void TearDown() override
    {
        object_free(patcher);
        repl_history().clear();
        ConsoleTest::TearDown();
    }
    void type(const char *text) { repler_settext(repler, text); }
    // Sets the field's text and then enters it, as a typed line followed by Return; modifiers
    // carries the keys held down.
    void enter(const char *text, long modifiers = 0)
    {
        type(text);
        repler_enter_line(repler, modifiers);
    }
    // Executes the line on behalf of the box without touching its text field. The pump lets the
    // posted answers arrive, so texts() can be read right after a run.
    void run(const char *line)
    {
        genericrepl_exec(genericrepl_initclass(), nullptr, &repler->box.b_ob, line, nullptr, nullptr, nullptr);
        pump();
    }
    std::string shown() const { return std::string(repler_fieldtext(repler)); }
    // Reads the shortcut list afresh on each call, in its own order, so a test can compare
    // snapshots taken before and after a change.
    Lines labels() const
    {
        Lines all;
        for (const t_replershortcut *s : *repler->shortcuts)
            all.emplace_back(s->label->name);
        return all;
    }

    object *patcher = nullptr;
    t_repler *repler = nullptr;
};

// One sequence of entered lines and the entries expected to remain.
struct HistoryCase {
    const char *name;
    Lines entered;
    Lines kept;  // newest first
};

class History : public ::testing::TestWithParam<HistoryCase> {};

// Uses a local history, so neither the shared one nor the preferences play a part.
TEST_P(History, KeepsOneEntryPerChange)
{
    console::ReplHistory history;
    for (const std::string &line : GetParam().entered)
        history.add(line);
    EXPECT_EQ(history.entries(), GetParam().kept);
}

// Only a line equal to the one just before it is dropped. A, B, A keeps three entries because B
// lies between the two A's, while A, B, B leaves B, A.
INSTANTIATE_TEST_SUITE_P(Sequences, History,
                         ::testing::Values(HistoryCase{"Repeated", {"A", "A"}, {"A"}},
                                           HistoryCase{"Returning", {"A", "B", "A"}, {"A", "B", "A"}},
                                           HistoryCase{"RepeatAfterOther", {"A", "B", "B"}, {"B", "A"}}),
                         [](const auto &test) { return std::string(test.param.name); });

TEST(HistoryWalk, UpWalksToOldestAndStopsDownComesBack)
{
    console::ReplHistory history;
    for (const char *line : {"one", "two", "three"})
        history.add(line);
    // The caller owns the walking position; up and down move it, and the history itself is not
    // changed by the walk.
    long position = 0;
    Lines ups;
    // Four steps over three entries: the last one finds nothing older and answers "one" again. The
    // "-" would show up in the list if up ever gave no value.
    for (int i = 0; i < 4; ++i)
        ups.push_back(history.up(position).value_or("-"));
    EXPECT_EQ(ups, (Lines{"three", "two", "one", "one"}));
    // down is also given the text now in the field. From "one" it goes to "two", then "three", and
    // a step past the newest entry gives an empty line to type in.
    EXPECT_EQ(history.down(position, "one"), "two");
    EXPECT_EQ(history.down(position, "two"), "three");
    EXPECT_EQ(history.down(position, "three"), "");
    // With no entries at all there is nothing to show, which is told apart from the empty line by
    // an absent value.
    EXPECT_EQ(console::ReplHistory().down(position, "x"), std::nullopt);
}

TEST_F(CommandLine, HistorySavedAndReadBackFromSimplePreferences)
{
    console::ReplHistory history;
    history.add("first");
    history.add("x 1 2");
    // Saving also clears the dirty mark, so an unchanged history is not seen as needing another
    // save.
    history.save();
    EXPECT_FALSE(history.dirty());
    // A second, separate history shows that the entries came from the preferences and not from
    // memory. The line "x 1 2" must come back as one entry, not split at its spaces.
    console::ReplHistory read;
    read.load();
    EXPECT_EQ(read.entries(), (Lines{"x 1 2", "first"}));

    // Stored entries need not be symbols: the integer 12 reads back as "12" and the float 0.5 as
    // "0.5000", with four decimals.
    atom stored[3];
    atom_setlong(stored, 12);
    atom_setfloat(stored + 1, 0.5);
    atom_setsym(stored + 2, gensym("word"));
    // The entry written by save() is removed first, so that only the three atoms stored here are
    // read.
    dictionary_deleteentry(simpleprefs_dictionary(), gensym("repl_history"));
    dictionary_appendatoms(simpleprefs_dictionary(), gensym("repl_history"), 3, stored);
    // Loading replaces what the history held: the two earlier lines are gone, and the stored order
    // is kept.
    read.load();
    EXPECT_EQ(read.entries(), (Lines{"12", "0.5000", "word"}));
}

// The same rules as for a local history, now reached by entering lines in the box: the second "A"
// in a row is dropped, the one after "B" is kept.
TEST_F(CommandLine, EnteredLinesGoToTheSharedHistory)
{
    enter("A");
    enter("A");
    EXPECT_EQ(repl_history().entries(), (Lines{"A"}));
    enter("B");
    enter("A");
    EXPECT_EQ(repl_history().entries(), (Lines{"A", "B", "A"}));
    type("");
    // The first step up shows the newest entry, "A", and the next one the entry before it, "B".
    repler_history_up(repler);
    EXPECT_EQ(shown(), "A");
    repler_history_up(repler);
    EXPECT_EQ(shown(), "B");
}

// The commands can be spelled in several ways: "?", "man whatis" and "_ doc what is" all end in a
// documentation lookup for the last word. A name without documentation gets a line saying so, not
// silence.
TEST_F(CommandLine, OwnCommandsPost)
{
    run("_ help");
    run("? foo");
    run("man whatis bar");
    run("_ doc what is baz");
    const Lines posted = texts();
    EXPECT_EQ(posted, (Lines{"commands are: add <button> or del <button>", "no documentation available for foo",
                             "no documentation available for bar", "no documentation available for baz"}));
}

// Class information, when some is kept, describes the class and its methods; the lookup lends it, so
// asking twice finds it still there.
TEST_F(CommandLine, KeptClassInformationDescribesTheClassAndItsMethods)
{
    object_refpage_init();
    classinfo_provider_store(gensym("replcounter"),
                             json_dictionary(R"({"digest": "Count", "methods": {"bang": {"digest": "Step once"}}})"));
    // The two-word form looks up a method of the class and the one-word form the class itself. The
    // second lookup would fail if the first had released the stored dictionary.
    run("? replcounter bang");
    run("? replcounter");
    EXPECT_EQ(texts(), (Lines{"replcounter - bang (method): Step once", "replcounter: Count"}));
    object_refpage_free();
}

TEST_F(CommandLine, DocumentationUnavailableInHostedEdition)
{
    // The flags are global to the process, so the old value is put back right after the run and
    // before the check.
    const int flags = vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_HOSTED);
    run("? foo");
    vorl_target_flags_exchange(flags);
    EXPECT_EQ(texts(), (Lines{"Vorl documentation is not available within Zarn"}));
}

TEST_F(CommandLine, DefaultShortcutsAndAddDelete)
{
    // The default labels are kept as the reference for the last check; "+" must be the last of
    // them.
    const Lines defaults = labels();
    ASSERT_FALSE(defaults.empty());
    EXPECT_EQ(defaults.back(), "+");
    for (const char *name : {"?", "_"})
        EXPECT_NE(std::find(defaults.begin(), defaults.end(), name), defaults.end()) << name;
    run("_ add synth");
    Lines added = labels();
    ASSERT_GE(added.size(), 2u);
    // A new shortcut goes in just before the closing "+", which makes it the last but one.
    EXPECT_EQ(added[added.size() - 2], "synth");
    // Deleting "synth" takes it away again, but deleting "?" has no effect, so the labels end up
    // equal to the defaults.
    run("_ del synth");
    run("_ del ?");  // permanent
    EXPECT_EQ(labels(), defaults);
}

TEST_F(CommandLine, ShiftReturnHighlightsFirstWordAndClickRemovesIt)
{
    // The highlighted shortcut is the first word of the line, "synth", and not the whole of "synth
    // 440".
    enter("synth 440", 0x2);
    ASSERT_NE(repler->hilited, nullptr);
    EXPECT_STREQ(repler->hilited->label->name, "synth");
    // The field is emptied first, so the text seen afterwards comes from the insertion alone: the
    // label and a space, ready for arguments.
    object_method(repler, gensym("clear"));
    object_method(repler, gensym("inserthilitedshortcut"));
    EXPECT_EQ(shown(), "synth ");
    type("synth 220");
    // The rectangle is copied before the click, because the click clears hilited. One pixel in
    // from the corner lies inside the shortcut.
    const t_rect r = repler->hilited->rect;
    repler_mousedown_at(repler, {r.x + 1, r.y + 1}, 0);
    EXPECT_EQ(repler->hilited, nullptr);
    // Removing the highlight also takes its word and the space after it out of the line: "synth
    // 220" becomes "220".
    EXPECT_EQ(shown(), "220");
}

// "select" asks the patcher to edit the command line's box again ("selectbox" with the box, the text's
// length and 0); a patcher without a view keeps the request for its first view.
TEST_F(CommandLine, SelectAsksThePatcherToEditTheBoxAgain)
{
    type("synth 440");
    // Looks the list up anew on each call, since it does not exist until a request is kept; the
    // pointer stays null until then.
    const auto pending = [&] {
        object *kept = nullptr;
        object_obex_lookup(patcher, gensym("##pendingviewinvocations##"), &kept);
        return reinterpret_cast<_linklist *>(kept);
    };
    ASSERT_EQ(pending(), nullptr);
    object_method(repler, gensym("select"));
    ASSERT_NE(pending(), nullptr) << "the patcher kept no request";
    EXPECT_EQ(linklist_getsize(pending()), 1);
}

TEST_F(CommandLine, ControlleeAddsPatcherShortcutAndTarget)
{
    // A second patcher, so that the target found can be told from the one holding the command
    // line.
    object *other = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 0, nullptr));
    object_attr_setobj(repler, gensym("controllee"), other);
    EXPECT_EQ(repler->controllee, other);
    Lines with = labels();
    EXPECT_NE(std::find(with.begin(), with.end(), "<p>"), with.end());
    object *found = nullptr;
    // The "target" method answers through the pointer it is given.
    object_method(repler, gensym("target"), gensym("<p>"), &found);
    EXPECT_EQ(found, other);
    // The controllee is taken away before the other patcher is freed, so the repler is not left
    // with a pointer to a freed object. The "<p>" shortcut must go with it.
    object_attr_setobj(repler, gensym("controllee"), nullptr);
    Lines without = labels();
    EXPECT_EQ(std::find(without.begin(), without.end(), "<p>"), without.end());
    object_free(other);
}

TEST_F(CommandLine, GlobalTargetsComeAndGoAsShortcuts)
{
    // Another command line answers "getshortcutinfo", so it can stand in as a global target.
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass repler");
    ASSERT_NE(box, nullptr);
    // Nothing tells the repler about the change: storing a name in the global table, or removing
    // it, is enough for the next look at its shortcuts to differ.
    hashtab_store(repl_globaltargets(), gensym("sequencer"), jbox_get_object(box));
    Lines added = labels();
    EXPECT_NE(std::find(added.begin(), added.end(), "sequencer"), added.end());
    // Removes the key but leaves the object alone; it still belongs to the patcher, which frees it
    // in TearDown.
    hashtab_chuckkey(repl_globaltargets(), gensym("sequencer"));
    Lines removed = labels();
    EXPECT_EQ(std::find(removed.begin(), removed.end(), "sequencer"), removed.end());
}

TEST_F(CommandLine, ReceiverMenuNeverListsHiddenNames)
{
    t_through *visible = through_new(gensym("lfo"));
    t_through *hidden = through_new(gensym("##hidden##"));
    // The choices are gathered while both receive names exist. They are held by value, so the
    // names can be detached before the labels are checked.
    const std::vector<ReceiverChoice> choices = repler_receiverchoices(repler);
    through_detach(visible);
    through_detach(hidden);
    Lines items;
    for (const ReceiverChoice &c : choices)
        items.push_back(c.label);
    EXPECT_NE(std::find(items.begin(), items.end(), "Receive Objects"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "lfo"), items.end());
    // The test looks for "##" anywhere in a label, so a hidden name inside a longer label would be
    // caught as well.
    EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                             [](const std::string &s) { return s.find("##") != std::string::npos; }));
}

}  // namespace
}  // namespace vorl::test
