// Commands: shortcut texts become key records, items take the standard edit ids or ids from 4353 on, a
// newer command of a name wins, and a chosen item sends its command's message to the right receiver:
// the inverse message under the inverse label, a toggle's new state with "optionsdirty", a class's
// registered command run, nothing when no receiver is found; updates change nothing while they are held.
#include <gtest/gtest.h>

#include "desktop/menus/jm.h"
#include "desktop/menus/menus_internal.h"
#include "kernel/base/method_cast.h"
#include "menu_support.h"
#include "support/logging/log_capture.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/menu.h"

namespace vorl::test {
namespace {

// Follows commands from registration to the message a receiver hears. The helper registers a
// command with one symbol as both name and label, menu_of turns a list of such names into items
// with ids, and jmenu_process leads from an id back to the command, whose target decides who
// receives the message. MenuReceiver records what arrives, and a Binding ties a receiver to a
// target name for the length of a scope. The command registry, the id counter and the hold on
// updates are shared by all tests, so names carry a prefix of their own and menus are freed at the
// end.
t_jcommand *command(const char *name, const char *target = "vorl", long flags = 0, const char *inverse = nullptr,
                    const char *inverse_label = nullptr, const char *shortcut = nullptr)
{
    return jcommand_new(gensym(name), gensym(name), gensym(target), nullptr, nullptr,
                        inverse ? gensym(inverse) : nullptr, inverse_label ? gensym(inverse_label) : nullptr,
                        shortcut ? gensym(shortcut) : nullptr, flags, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, 0, nullptr, 0, nullptr);
}

TEST(MenuCommands, ShortcutTextsBecomeKeyRecords)
{
    // Modifiers are a sum: shift alone is 1 and opt with ctrl is 6, so alt shift ctrl gives 7, alt
    // counting the same as opt. A letter has kind 1 and keeps its case, a function key has kind 2
    // and its number in fkey. "F0" and "Fx" name no function key and give an all-zero record,
    // while "F" alone is the letter.
    struct Case {
        const char *text;
        t_jshortcut expected;
    } cases[] = {
        {"F12", {16, 2, 12, 0, 0}},
        {"Fx", {0, 0, 0, 0, 0}},
        {"F0", {0, 0, 0, 0, 0}},
        {"F", {'F', 1, 0, 0, 0}},
        {"shift F", {'F', 1, 0, 1, 0}},
        {"shift x", {'x', 1, 0, 1, 0}},
        {"opt ctrl F5", {16, 2, 5, 6, 0}},
        {"alt shift ctrl k", {'k', 1, 0, 7, 0}},
        {"del", {9, 1, 0, 0, 23}},
        {"shift del", {9, 1, 0, 1, 23}},
    };
    for (const Case &c : cases) {
        // Starting from -1 shows that the parser writes each field, also those that end up 0.
        t_jshortcut s{-1, -1, -1, -1, -1};
        jmenu_parseshortcut(gensym(c.text), &s);
        EXPECT_EQ(s.key, c.expected.key) << c.text;
        EXPECT_EQ(s.kind, c.expected.kind) << c.text;
        EXPECT_EQ(s.fkey, c.expected.fkey) << c.text;
        EXPECT_EQ(s.modifiers, c.expected.modifiers) << c.text;
        EXPECT_EQ(s.glyph, c.expected.glyph) << c.text;
    }
    t_jcommand *none = command("cmdtest_noshortcut");
    t_jshortcut s{};
    jcommand_getshortcut(none, &s);
    EXPECT_EQ(s.kind, 0);
}

TEST(MenuCommands, ItemsTakeStandardEditIdsOrTheCounterFrom4353)
{
    // Earlier tests of the program may have taken ids: the counter is read, not assumed unused.
    const long next = vorl::desktop::menus::state().counter + 1;
    EXPECT_GE(next, 4353);
    command("cmdtest_first");
    command("paste");
    t_jmenu *menu = menu_of("cmdtest_ids", {"cmdtest_first", "paste", "-", "cmdtest_first"});
    ASSERT_EQ(jmenu_itemcount(menu), 4);
    // "paste" takes its fixed id and neither it nor the separator moves the counter. With the
    // counter at 4352, the first item gets 4353 and the last 4354; two items of one command still
    // have different ids.
    EXPECT_EQ(jmenuitem_getid(jmenu_getitem(menu, 0)), next);
    EXPECT_EQ(jmenuitem_getid(jmenu_getitem(menu, 1)), 4101);
    EXPECT_EQ(jmenuitem_getid(jmenu_getitem(menu, 3)), next + 1);
    EXPECT_EQ(jmenuitem_fromid(4101), jmenu_getitem(menu, 1));
    t_jm *native = jmenu_getnative(menu);
    ASSERT_EQ(native->items.size(), 4u);
    EXPECT_EQ(native->items[1].id, 4101);
    EXPECT_TRUE(native->items[2].is_separator());
    // Indices count from 1 while jmenu_getitem counts from 0, and the separator takes up a place.
    EXPECT_EQ(jmenuitem_getindex(jmenu_getitem(menu, 3)), 4);
    jmenu_free(menu);
    // Freeing the menu also withdraws its item ids and its name, so neither lookup may return a
    // dangling pointer.
    EXPECT_EQ(jmenuitem_fromid(4101), nullptr);
    EXPECT_EQ(jmenu_lookup(gensym("cmdtest_ids")), nullptr);
}

TEST(MenuCommands, ANewerCommandOfANameWinsAndTheDuplicateIsLogged)
{
    LogCapture capture;
    t_jcommand *older = command("cmdtest_twice");
    t_jcommand *newer = command("cmdtest_twice");
    EXPECT_NE(older, newer);
    EXPECT_EQ(jcommand_lookup(gensym("cmdtest_twice")), newer);
    EXPECT_TRUE(capture.contains("jcommand_new: duplicate command for cmdtest_twice"));
    // The older command stays the caller's to free. Freeing it must not remove the registry entry
    // by name alone, because that entry now belongs to the newer one.
    object_free(older);  // the registry let go of it
    EXPECT_EQ(jcommand_lookup(gensym("cmdtest_twice")), newer) << "freeing the older keeps the newer";
    object_free(newer);
    EXPECT_EQ(jcommand_lookup(gensym("cmdtest_twice")), nullptr) << "a freed command is no longer found";
    jmenu_command_enableall_fortarget(gensym("vorl"), 1);  // walks the registry: meets no freed command
}

TEST(MenuCommands, TheInverseLabelSendsTheInverseMessageUntilTheNextUpdate)
{
    MenuReceiver vorl;
    Binding bound("vorl", vorl.get());
    command("cmdtest_show", "vorl", 0, "cmdtest_hide", "Hide It");
    t_jmenu *menu = menu_of("cmdtest_inverse", {"cmdtest_show"});
    const long id = jmenuitem_getid(jmenu_getitem(menu, 0));

    EXPECT_EQ(jmenu_process(id, nullptr), 0);
    // Inverting changes the item's text and the message it sends but not its id: the same
    // jmenu_process call now sends "cmdtest_hide", until jmenu_update puts the plain label back.
    EXPECT_EQ(jmenu_command_invert(gensym("cmdtest_show"), 1), 0);
    EXPECT_EQ(jmenu_getnative(menu)->items[0].text, "Hide It");
    EXPECT_EQ(jmenu_process(id, nullptr), 0);
    jmenu_update(menu, nullptr);
    EXPECT_EQ(jmenu_getnative(menu)->items[0].text, "cmdtest_show");
    EXPECT_EQ(jmenu_process(id, nullptr), 0);
    const std::string n = std::to_string(id);
    // The item's id goes along as the only argument, as text in the record.
    EXPECT_EQ(vorl.heard(), (std::vector<Heard>{{"cmdtest_show", {n}}, {"cmdtest_hide", {n}}, {"cmdtest_show", {n}}}));
    jmenu_free(menu);
}

TEST(MenuCommands, ACheckedToggleSendsZeroThenOptionsDirtyUnlessFlagged)
{
    MenuReceiver vorl;
    Binding bound("vorl", vorl.get());
    command("cmdtest_toggle", "vorl", JCOMMAND_FLAG_TOGGLE | JCOMMAND_FLAG_CHECKED);
    command("cmdtest_quiet", "vorl", JCOMMAND_FLAG_TOGGLE | JCOMMAND_FLAG_NO_OPTIONSDIRTY);
    t_jmenu *menu = menu_of("cmdtest_toggles", {"cmdtest_toggle", "cmdtest_quiet"});
    EXPECT_TRUE(jmenu_getnative(menu)->items[0].checked);

    // Choosing a toggle sends the state it changes to: the first item starts checked and sends 0,
    // the second starts unchecked and sends 1. "optionsdirty" comes after the toggle's own
    // message, and the second command's flag leaves it out.
    jmenu_process(jmenuitem_getid(jmenu_getitem(menu, 0)), nullptr);
    jmenu_process(jmenuitem_getid(jmenu_getitem(menu, 1)), nullptr);
    EXPECT_EQ(vorl.heard(), (std::vector<Heard>{{"cmdtest_toggle", {"0"}}, {"optionsdirty", {}}, {"cmdtest_quiet", {"1"}}}));

    // Without an item (a toolbar's command) a toggle sends nothing.
    vorl.clear();
    // The answer is 0 although nothing was sent, so a 0 here does not prove that a receiver heard
    // something.
    EXPECT_EQ(jmenuitem_process(jcommand_lookup(gensym("cmdtest_toggle")), nullptr, 0, nullptr), 0);
    EXPECT_TRUE(vorl.heard().empty());
    jmenu_free(menu);
}

TEST(MenuCommands, ReceiversAreTheWindowItsOwnerOrWhatIsBound)
{
    MenuReceiver window, owner, bound_owner, named;
    // Links the owner to the window; this is how the target "owner" is found when a window is
    // passed.
    window.assoc(owner.get());
    command("cmdtest_forwindow", "window");
    command("cmdtest_forowner", "owner");
    command("cmdtest_fornamed", "cmdtest_receiver");
    t_jmenu *menu = menu_of("cmdtest_receivers", {"cmdtest_forwindow", "cmdtest_forowner", "cmdtest_fornamed"});
    const long forwindow = jmenuitem_getid(jmenu_getitem(menu, 0));
    const long forowner = jmenuitem_getid(jmenu_getitem(menu, 1));
    const long fornamed = jmenuitem_getid(jmenu_getitem(menu, 2));

    EXPECT_EQ(jmenu_process(forwindow, window.get()), 0);
    // The same window is passed as above, but this message goes to its associated object, so each
    // of the two hears exactly one.
    EXPECT_EQ(jmenu_process(forowner, window.get()), 0);
    EXPECT_EQ(window.heard().size(), 1u);
    EXPECT_EQ(owner.heard().size(), 1u);

    // "owner" without a window: the object bound to "owner"; none bound: nothing sent.
    {
        Binding b("owner", bound_owner.get());
        EXPECT_EQ(jmenu_process(forowner, nullptr), 0);
    }
    EXPECT_EQ(bound_owner.heard().size(), 1u);
    {
        // With null bound to the name there is no receiver, and the answer turns to -1.
        Binding b("owner", nullptr);
        EXPECT_EQ(jmenu_process(forowner, nullptr), -1);
    }
    // The receiver is looked up when the item is chosen, not when the menu is built: this id fails
    // now and works below, once the name is bound.
    EXPECT_EQ(jmenu_process(fornamed, nullptr), -1);
    {
        Binding b("cmdtest_receiver", named.get());
        EXPECT_EQ(jmenu_process(fornamed, nullptr), 0);
    }
    EXPECT_EQ(named.heard().size(), 1u);
    // Still one message, so neither failed call nor the named target reached this receiver.
    EXPECT_EQ(bound_owner.heard().size(), 1u);
    EXPECT_EQ(jmenu_process(999999, nullptr), -1);
    jmenu_free(menu);
}

// A class's commands (`class_addcommand`) take the whole message with a place for their answer; chosen
// from a menu, plain and toggle items alike run them with the item's arguments.
struct Commander {
    // Must stay the first member: the class system treats the start of the allocation as the
    // object header.
    object ob;
    // A pointer to a vector the test owns. class_new is told only a size, so no C++ constructor
    // runs for this struct and a vector held by value would never be set up.
    std::vector<Heard> *heard;

    static long run(Commander *x, symbol *s, long ac, atom *av, atom *result)
    {
        Heard h{s->name, {}};
        for (long i = 0; i < ac; ++i)
            h.args.push_back(std::to_string(atom_getlong(av + i)));
        x->heard->push_back(h);
        // The command's answer travels through result, apart from the function's own return value.
        atom_setlong(result, 1);
        return 0;
    }
};

TEST(MenuCommands, AClassCommandRunsFromItsItem)
{
    // Static, so the class is made once per process even if the test is repeated.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("cmdtest_commander", nullptr, nullptr, sizeof(Commander), nullptr, 0);
        for (const char *name : {"cmdtest_classplain", "cmdtest_classtoggle"})
            class_addcommand(made, as_method(&Commander::run), nullptr, nullptr, name);
        return made;
    }();
    std::vector<Heard> heard;
    auto *commander = static_cast<Commander *>(object_alloc(c));
    // Has to be set before the first command runs, since run writes through it.
    commander->heard = &heard;
    MenuReceiver window, vorl;
    Binding bound("vorl", vorl.get());
    // The commander is the window's owner here, so commands with the target "owner" reach it; the
    // receiver bound to "vorl" plays no part in that.
    window.assoc(&commander->ob);
    command("cmdtest_classplain", "owner");
    command("cmdtest_classtoggle", "owner", JCOMMAND_FLAG_TOGGLE | JCOMMAND_FLAG_NO_OPTIONSDIRTY);
    t_jmenu *menu = menu_of("cmdtest_classcommands", {"cmdtest_classplain", "cmdtest_classtoggle"});
    const long plain = jmenuitem_getid(jmenu_getitem(menu, 0));

    EXPECT_EQ(jmenu_process(plain, window.get()), 0);
    EXPECT_EQ(jmenu_process(jmenuitem_getid(jmenu_getitem(menu, 1)), window.get()), 0);
    // The plain item passes its id; the toggle, unchecked at first, passes its new state 1.
    EXPECT_EQ(heard, (std::vector<Heard>{{"cmdtest_classplain", {std::to_string(plain)}}, {"cmdtest_classtoggle", {"1"}}}));
    jmenu_free(menu);
    object_free(&commander->ob);
}

TEST(MenuCommands, UpdatesAskTheReceiverAndDoNothingWhileHeld)
{
    MenuReceiver receiver;
    Binding bound("cmdtest_updater", receiver.get());
    command("cmdtest_updated", "cmdtest_updater");
    t_jmenu *menu = menu_of("cmdtest_updates", {"cmdtest_updated"});
    t_jm *native = jmenu_getnative(menu);

    // The receiver's answer to an update decides whether the item is enabled: 0 disables it, 1
    // enables it.
    receiver.answer(0);
    jmenu_update(menu, nullptr);
    EXPECT_FALSE(native->items[0].enabled);
    receiver.answer(std::nullopt);  // no opinion keeps the stored state
    jmenu_update(menu, nullptr);
    EXPECT_FALSE(native->items[0].enabled);
    receiver.answer(1);
    jmenu_update(menu, nullptr);
    EXPECT_TRUE(native->items[0].enabled);

    EXPECT_EQ(jmenu_command_setstate(gensym("cmdtest_updated"), 1), 0);
    EXPECT_TRUE(native->items[0].checked);
    jmenu_inhibitupdates(1);
    // While updates are held, setting a state is refused with -1, and the update below does not
    // act on the receiver's 0. Both the check mark and the enabled state therefore survive.
    EXPECT_EQ(jmenu_command_setstate(gensym("cmdtest_updated"), 0), -1);
    receiver.answer(0);
    jmenu_update(menu, nullptr);
    // The hold is shared by all menus, so it has to be lifted again before other tests run.
    jmenu_inhibitupdates(0);
    EXPECT_TRUE(native->items[0].checked);
    EXPECT_TRUE(native->items[0].enabled);
    long state = -1;
    EXPECT_EQ(jmenu_command_getstate(gensym("cmdtest_updated"), &state), 0);
    // The stored state is 1 as well, so the refused call changed neither the item nor the command.
    EXPECT_EQ(state, 1);

    EXPECT_EQ(jmenu_command_setstate(gensym("cmdtest_nosuch"), 1), -1);
    EXPECT_EQ(jmenu_command_enable(gensym("cmdtest_nosuch"), 1), -1);
    // Enabling by name reaches the native item at once, with no jmenu_update in between.
    EXPECT_EQ(jmenu_command_enable(gensym("cmdtest_updated"), 0), 0);
    EXPECT_FALSE(native->items[0].enabled);
    jmenu_free(menu);
}

}  // namespace
}  // namespace vorl::test
