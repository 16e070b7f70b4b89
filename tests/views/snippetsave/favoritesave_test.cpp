// The snippet save owner without a window: proposed names run "snippet-<class>001", then "002" after a
// save, a box named by its object; messages that do nothing before a save ("editclicked" among them)
// change nothing; the clean-up clears the command's state and updates the view.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/kernel/fresh_process.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/frame/favoritesave.h"
#include "views/support/favoritesave_probe.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A view that counts the command updates it is asked for.
struct updatedview {
    // The header has to be the first member: object_alloc's result is used as an updatedview, and
    // &view->ob is handed out as the plain object at the same address.
    object ob;
    long updates;
};

// The test class binds this to the message "commandupdate", so the count rises only when something
// sends the view that message.
void view_commandupdate(updatedview *x) { ++x->updates; }

updatedview *updatedview_new()
{
    // SetUp asks for a view before each test, but the static runs the lambda once per process, so
    // the class is registered a single time. Its name matters to the tests, since it turns up in
    // the proposed name "snippet-snippetsavetestview001".
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snippetsavetestview", nullptr, nullptr, sizeof(updatedview), nullptr, 0);
        class_addmethod(made, as_method(view_commandupdate), "commandupdate", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<updatedview *>(object_alloc(c));
}

class FavoriteSave : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        command = snippet_save_setup("savesnippet");
        view = updatedview_new();
        atom_setobj(&boxes, view);
    }
    void TearDown() override
    {
        object_free(view);
        BuiltinPatcherRun::TearDown();
    }
    // A save of the boxes made by name, as the application makes it, with no frame to show it.
    object *byName(atom *saved)
    {
        // The count is spelled int64_t because a bare 1 would be an int. It says that saved points
        // at one atom, so both &boxes and the address of a single local atom fit.
        return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("favoritesave"), &view->ob, nullptr,
                                                command, int64_t{1}, saved));
    }
    static void cleanup(object *x) { object_method(x, gensym("cleanup")); }

    symbol *command = nullptr;
    updatedview *view = nullptr;
    atom boxes{};
};

// The number is shared by all owners in the process, so a save in another test would move it on.
// Only a fresh process can be sure to start at 001.
TEST_F(FavoriteSave, ProposedNamesRunSnippetClass001ThenAfterASave002)
{
    in_fresh_process([&] {
        object *patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        ASSERT_NE(patcher, nullptr);
        // The box text is "+ 1", yet the name expected below is "snippet-+001": the object's class
        // counts, not its argument.
        t_jbox *adder = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                          "@vorlclass newobj @patching_rect 10 10 60 22 @text \"+ 1\"");
        ASSERT_NE(adder, nullptr);
        atom box;
        atom_setobj(&box, adder);
        object *plain = byName(&boxes);
        object *boxed = byName(&box);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(boxed, nullptr);
        EXPECT_EQ(proposed_name(plain), "snippet-snippetsavetestview001") << "an object that is no box names itself";
        EXPECT_EQ(proposed_name(boxed), "snippet-+001") << "a box is named by its object";
        object_method(boxed, gensym("savebynamereturnkey"), "anything");
        EXPECT_EQ(proposed_name(boxed), "snippet-+002");
        // This owner was made before the other one saved and still goes from 001 to 002, so the
        // number is worked out when asked for, not fixed at creation.
        EXPECT_EQ(proposed_name(plain), "snippet-snippetsavetestview002") << "every snippet save counts on";
        cleanup(plain);
        cleanup(boxed);
        object_free(patcher);
    });
}

TEST_F(FavoriteSave, MessagesWithoutEffectBeforeASaveChangeNothing)
{
    object *x = byName(&boxes);
    ASSERT_NE(x, nullptr);
    // The name is compared with itself later, not with a literal 001, because saves made earlier
    // in this process may have moved the number on.
    const std::string name = proposed_name(x);
    clear_console();
    object_method(x, gensym("editclicked"));
    object_method(x, gensym("savebynamefocuslost"), "typed");
    // The view is only reported as freed here. It stays alive, is read again below and is freed by
    // TearDown.
    object_method(x, gensym("notify"), &view->ob, gensym("free"), nullptr);
    EXPECT_TRUE(console().empty());
    EXPECT_EQ(proposed_name(x), name) << "no save was counted";
    int64_t count = 0;
    object_method(x, gensym("getcount"), &count);
    EXPECT_EQ(count, 1);
    symbol *shownCommand = nullptr;
    object_method(x, gensym("getcmd"), &shownCommand);
    EXPECT_EQ(shownCommand, command);
    EXPECT_STREQ(static_cast<const char *>(object_method(x, gensym("savebynamedescriptionstring"))), "Save Snippet");
    EXPECT_STREQ(static_cast<const char *>(object_method(x, gensym("savebynamesuccessstring"))), "Snippet Saved!");
    // This has to be checked before the clean-up, which itself sends the view one update.
    EXPECT_EQ(view->updates, 0);
    cleanup(x);
}

TEST_F(FavoriteSave, TheCleanUpClearsTheCommandsStateAndUpdatesTheView)
{
    object *x = byName(&boxes);
    ASSERT_NE(x, nullptr);
    // The state is set to 1 first, so that the 0 found afterwards is a change the clean-up made.
    jmenu_command_setstate(command, 1);
    cleanup(x);
    // Starting from -1 means a query that writes nothing cannot pass for a cleared state.
    long state = -1;
    jmenu_command_getstate(command, &state);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(view->updates, 1);
}

}  // namespace
}  // namespace vorl::test
