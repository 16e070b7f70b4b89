// The menu commands of the global object: the enabling answers the menus ask for, the key-command
// table and its insert-object keys, the engines installed as preference choices, and the commands
// that only say they are gone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/core/interface.h"
#include "app/core/vorl_object_messages.h"
#include "desktop/menus/key_commands.h"
#include "global_object.h"
#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "support/kernel/core_double.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Runs on the program's one global object, so menu commands, key definitions, installed engines
// and attribute values outlive a test. Tests therefore use names of their own, often with "uc_",
// or put changed values back.
class Commands : public GlobalObject {
protected:
    void SetUp() override
    {
        // The base set-up brings the kernel's objects up and must come first. Clearing the core
        // double afterwards lets a test count only the lines that its own messages post.
        GlobalObject::SetUp();
        core_double().clear();
    }
    // The answer of "updatecommand", as the menus ask it.
    static long update(const char *command)
    {
        // The method is fetched and called directly because its answer is a return value and it
        // also takes a pointer to a long. The -2 for a missing method stays distinct from -1,
        // which is a real answer; the value left in check is dropped, and tests read the menu's
        // check through check_of instead.
        method fn = zgetfn(global_object(), gensym("updatecommand"));
        long check = 0;
        return fn ? vorl::as_fn<long (*)(object *, symbol *, long *)>(fn)(global_object(), gensym(command), &check)
                  : -2;
    }
    static long check_of(const char *command)
    {
        // Starting at -1 keeps a state that was never written from passing for unchecked (0) or
        // checked (1).
        long state = -1;
        jmenu_command_getstate(gensym(command), &state);
        return state;
    }
    static atom lookup(const char *message, const std::vector<AtomValue> &values)
    {
        std::vector<atom> atoms = make_atoms(values);
        atom returned{};
        // object_method_typed is used where send uses typedmess, since the reply atom is what
        // these tests look at.
        object_method_typed(global_object(), gensym(message), static_cast<long>(atoms.size()), atoms.data(),
                            &returned);
        return returned;
    }
    static symbol *lookup_symbol(const char *message, const std::vector<AtomValue> &values)
    {
        const atom returned = lookup(message, values);
        // A reply that is no symbol gives nullptr, so it cannot be mistaken for ps_, the answer
        // for a key with nothing stored.
        return atom_gettype(&returned) == AT_SYMBOL ? atom_getsym(&returned) : nullptr;
    }
};

TEST_F(Commands, UpdatecommandAnswersByItsRules)
{
    // Answers are 1 for enabled, 0 for disabled and -1 for a command without a rule.
    // "stopscheduler" gives 1 and "resume" 0 because the scheduler is running here.
    struct Case {
        const char *command;
        long answer;
    } cases[] = {{"documentation", 1},    {"newproj", 1},   {"uc_unruled", -1}, {"stopscheduler", 1},
                 {"resume", 0},           {"tracestep", 0}, {"tracepause", 0},  {"disablealldebugging", 0},
                 {"removeallwiretaps", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(update(c.command), c.answer) << c.command;
}

TEST_F(Commands, AnUnruledCommandWithoutAttributeKeepsItsCheck)
{
    menu_command("uc_plain");
    // The check is set to 1 first, so that an update which wrongly reset it to 0 would show.
    jmenu_command_setstate(gensym("uc_plain"), 1);
    EXPECT_EQ(update("uc_plain"), -1);
    EXPECT_EQ(check_of("uc_plain"), 1);
}

TEST_F(Commands, ACommandNamedAfterAnIntegerAttributeShowsItsValue)
{
    menu_command("locked");
    object_attr_setlong(global_object(), gensym("locked"), 1);
    // The answer is still -1, as no rule decides the enabling, yet asking has copied the
    // attribute's value into the command's check.
    EXPECT_EQ(update("locked"), -1);
    EXPECT_EQ(check_of("locked"), 1);
    object_attr_setlong(global_object(), gensym("locked"), 0);
    update("locked");
    EXPECT_EQ(check_of("locked"), 0);
    // Put back to 1 because the attribute belongs to the shared global object.
    object_attr_setlong(global_object(), gensym("locked"), 1);
}

TEST_F(Commands, TheSchedulerCommandsFollowItsStateAndThePreference)
{
    sched_stop();
    EXPECT_EQ(update("stopscheduler"), 0);
    EXPECT_EQ(update("resume"), 1);
    // The scheduler has to run again before the preference is tried; while it is stopped,
    // "stopscheduler" answers 0 anyway and the preference would prove nothing.
    sched_restart();
    preferences_setlong("disableschedstop", 1);
    EXPECT_EQ(update("stopscheduler"), 0);
    // Clearing the preference shows that it alone caused the 0, and leaves the shared setting off
    // for other tests.
    preferences_setlong("disableschedstop", 0);
    EXPECT_EQ(update("stopscheduler"), 1);
}

TEST_F(Commands, DefinecommandStoresTheKeyAndTheInsertObjectKey)
{
    // The order is key, context, message, then the message's arguments. An "insertobj" definition
    // is also entered in the table that finds the key by object name, here "newobj" to "n".
    send("definecommand", {S("n"), S("patcher"), S("insertobj"), S("newobj")});
    EXPECT_EQ(interface_lookupinsertobj(gensym("newobj")), gensym("n"));
    EXPECT_EQ(interface_lookupinsertobj(gensym("uc_nothing")), nullptr);

    // Lookups name the context before the key, the reverse of "definecommand".
    const atom found = lookup("lookupcommand", {S("patcher"), S("n")});
    ASSERT_EQ(atom_gettype(&found), AT_OBJECT);
    // The reply's object pointer really addresses an array of atoms: the argument count, a long,
    // the message, then its arguments. This definition reads back as 1, 0, insertobj, newobj.
    const auto *block = static_cast<const atom *>(atom_getobj(&found));
    EXPECT_EQ(atom_getlong(block), 1);  // one argument after the message
    EXPECT_EQ(atom_getlong(block + 1), 0);
    EXPECT_EQ(atom_getsym(block + 2), gensym("insertobj"));
    EXPECT_EQ(atom_getsym(block + 3), gensym("newobj"));

    // An undefined key is answered with the symbol ps_ and not an object, so callers must check
    // the atom's type before reading a block.
    EXPECT_EQ(lookup_symbol("lookupcommand", {S("patcher"), S("uc_nokey")}), ps_);
    // Fewer than three atoms define nothing.
    send("definecommand", {S("uc_short"), S("patcher")});
    EXPECT_EQ(lookup_symbol("lookupcommand", {S("patcher"), S("uc_short")}), ps_);
}

TEST_F(Commands, InstructionsBelongToTheDefinitionTheyWereGivenFor)
{
    // At this point "q" has no definition in the "patcher" context, so the text has nothing to
    // attach to and is dropped.
    send("definecommandinstructions", {S("patcher"), S("q"), S("no such key")});
    EXPECT_EQ(lookup_symbol("lookupcommandinstructions", {S("patcher"), S("q")}), ps_);
    send("definecommand", {S("q"), S("patcher"), S("quit")});
    send("definecommandinstructions", {S("patcher"), S("q"), S("Quits")});
    EXPECT_EQ(lookup_symbol("lookupcommandinstructions", {S("patcher"), S("q")}), gensym("Quits"));
    // A new definition of the key drops the old one's instructions.
    send("definecommand", {S("q"), S("patcher"), S("newtable")});
    EXPECT_EQ(lookup_symbol("lookupcommandinstructions", {S("patcher"), S("q")}), ps_);
}

// Reads the choices an attribute offers from its "enumvals", leaving out ps_. The result is empty
// when no engine has been installed.
std::vector<symbol *> engines(const char *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_attr_getvalueof(global_object(), gensym(attribute), gensym("enumvals"), &ac, &av);
    std::vector<symbol *> names;
    for (long i = 0; i < ac; ++i)
        if (atom_getsym(av + i) != ps_)  // the empty list's placeholder
            names.push_back(atom_getsym(av + i));
    // The array was allocated for the caller, who frees it. The collected names stay valid because
    // they point to interned symbols, not into the array.
    if (av)
        sysmem_freeptr(av);
    return names;
}

TEST_F(Commands, AnEngineIsInstalledOnceAndOnlyForThisPlatform)
{
    send("installvideoengine", {S("qt"), S("windows")});
    EXPECT_TRUE(engines("videoengine").empty());
    send("installvideoengine", {S("avf")});
    // This second "avf" adds nothing on any platform: on a Mac the name is already listed, and
    // elsewhere "mac" does not match. The first one names no platform and is accepted.
    send("installvideoengine", {S("avf"), S("mac")});
    EXPECT_EQ(engines("videoengine"), std::vector<symbol *>{gensym("avf")});
    send("installglengine", {S("gl2")});
    EXPECT_EQ(engines("gfxengine"), std::vector<symbol *>{gensym("gl2")});
}

TEST_F(Commands, GlengineNamesTheCoreProfileAsSuch)
{
    // "glengine" translates "gl3" to "glcore" before storing it, whereas the "gfxengine" message
    // below stores "gl2" as given.
    send("glengine", {S("gl3")});
    EXPECT_EQ(object_attr_getsym(global_object(), gensym("gfxengine")), gensym("glcore"));
    send("gfxengine", {S("gl2")});
    EXPECT_EQ(object_attr_getsym(global_object(), gensym("gfxengine")), gensym("gl2"));
}

TEST_F(Commands, NewtableSaysItIsNoLongerSupported)
{
    send("newtable", {});
    const std::vector<PostedLine> bugs = posted_of_kind(3);
    // The size is asserted before the first line is read, as indexing an empty vector would be
    // undefined.
    ASSERT_EQ(bugs.size(), 1u);
    EXPECT_EQ(bugs[0].text, "vorl_newtable: no longer supported");
}

TEST_F(Commands, SnaptogridChecksItsCommandOnChange)
{
    // The command must exist before the value changes, or there is no check to move. No
    // "updatecommand" is asked here, unlike for "locked": the change itself must set the check.
    menu_command("snaptogrid");
    send("snaptogrid", {L(1)});
    EXPECT_EQ(g_vorl_snaptogrid, 1);
    EXPECT_EQ(check_of("snaptogrid"), 1);
    send("snaptogrid", {L(0)});
    EXPECT_EQ(check_of("snaptogrid"), 0);
}

// The commands of the shipped description that the global object receives (no "target", or "vorl")
// each reach a message or an attribute of its class, but those whose work belongs to parts still to
// come.
TEST_F(Commands, EveryCommandOfTheDescriptionForTheGlobalObjectHasItsMessage)
{
    const std::vector<atom> entries = shipped_section("commands");
    // An unreadable description yields an empty list, with which the loop below would pass without
    // testing anything.
    ASSERT_FALSE(entries.empty());
    const std::set<std::string> waiting{"pastefrom_box"};
    std::vector<std::string> missing;
    for (const atom &a : entries) {
        auto *entry = static_cast<_dictionary *>(atom_getobj(&a));
        symbol *message = nullptr;
        // Preset to "vorl" so that an entry without a "target" counts as the global object's. A
        // message left null makes the entry be skipped.
        symbol *target = gensym("vorl");
        dictionary_getsym(entry, gensym("message"), &message);
        dictionary_getsym(entry, gensym("target"), &target);
        // A checked command may set the attribute of its name.
        if (message && target == gensym("vorl") && !waiting.count(message->name) &&
            !zgetfn(global_object(), message) && !object_attr_get(global_object(), message))
            missing.push_back(message->name);
    }
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

// The recent submenus are filled from lists that stay empty: an item left in one goes and none comes,
// also when asking whether the command is enabled fills it again; choosing from them, by item or by
// name, opens nothing and says nothing.
TEST_F(Commands, TheRecentSubmenusStayEmptyAndChoosingFromThemOpensNothing)
{
    // The filler is the message that rebuilds a submenu; a null by_name marks a command that has
    // no choose-by-name message.
    struct Case {
        const char *command, *filler, *by_name;
    } cases[] = {{"openrecent", "listrecent", "recentbyname"},
                 {"openrecentproject", "listrecentprojects", "recentprojectbyname"},
                 {"openrecenthelpfile", "listrecenthelpfiles", nullptr}};
    for (const Case &c : cases) {
        t_jcommand *command = jcommand_lookup(gensym(c.command));
        // menu_command does not fit here: it passes no filler, and "updatecommand" could then not
        // refill the submenu.
        if (!command)
            command = jcommand_new(gensym(c.command), gensym(c.command), gensym("vorl"), gensym("vorl"),
                                   gensym(c.filler), nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
        atom item;
        atom_setsym(&item, gensym(c.command));
        t_jmenu *menu = jmenu_new(gensym((std::string("rc_") + c.command).c_str()), gensym("Recent"), nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 1, &item);
        // The count of the fresh menu is the baseline, so the test need not assume how many items
        // the command itself accounts for.
        const long shown = jmenu_itemcount(menu);
        core_double().clear();

        t_jmenuitem *left = jmenu_addenum(menu, command, "left.vorlpat");
        ASSERT_NE(left, nullptr) << c.command;
        // The id is read and the item chosen while it still exists; the filler called next removes
        // it, after which left must not be used.
        const long id = jmenuitem_getid(left);
        send(c.command, {S("left.vorlpat"), L(id), L(0)});
        object_method(global_object(), gensym(c.filler), menu, command);
        EXPECT_EQ(jmenu_itemcount(menu), shown) << c.filler;

        // A second stale item goes in, this time to be cleared through "updatecommand" and not by
        // calling the filler directly.
        jmenu_addenum(menu, command, "left.vorlpat");
        update(c.command);
        EXPECT_EQ(jmenu_itemcount(menu), shown) << c.command;
        if (c.by_name)
            send(c.by_name, {S("/tmp/left.vorlpat")});
        // Covers everything since the clear above: choosing by item, both refills and choosing by
        // name.
        EXPECT_TRUE(core_double().lines().empty()) << c.command;
        jmenu_free(menu);
    }
}

TEST_F(Commands, OpenWithTheDialogCancelledOpensNothing)
{
    // An empty choice stands for a cancelled dialog, and has to be set before "open" asks for a
    // file.
    core_double().set_dialog_choice(std::nullopt);
    send("open", {L(0)});
    EXPECT_TRUE(posted_texts().empty());
}

TEST(BrowsableUrl, OnlyWebAndFileAddressesThatCannotPassForAnOption)
{
    struct Case {
        const char *url;
        bool browsable;
    } cases[] = {{"http://vorl.example.org", true}, {"HTTPS://vorl.example.org/a?b=c", true},
                 {"file:///tmp/page.html", true},   {"ftp://host/file", false},
                 {"https://", false},               {"-https://x", false},
                 {"--help", false},                 {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false},    {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(vorl_browsable_url(c.url), c.browsable) << c.url;
}

TEST_F(Commands, ShowdocNeedsANameAndAnswersMinusOneForOneItCannotPlace)
{
    // No argument and a number in place of a name are both refused, each with one error, hence the
    // two expected below.
    send("showdoc", {});
    send("showdoc", {L(3)});
    const std::vector<PostedLine> errors = posted_of_kind(1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "vorl showdoc needs URL/filename and optional style arg");
    // Drops those two errors, so that the last check sees only what the direct call posts.
    core_double().clear();
    method fn = zgetfn(global_object(), gensym("showdoc"));
    ASSERT_NE(fn, nullptr);
    atom name;
    atom_setsym(&name, gensym("uc-nowhere.vorlvig.xml"));
    // Called directly to get at the return value: a name that cannot be placed gives -1 silently,
    // while a missing name posts an error.
    EXPECT_EQ(vorl::as_fn<long (*)(object *, symbol *, long, atom *)>(fn)(global_object(), gensym("showdoc"), 1, &name),
              -1);
    EXPECT_TRUE(posted_texts().empty());
}

}  // namespace
}  // namespace vorl::test
