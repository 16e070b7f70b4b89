// The commands a window's menus and keys send to its patcher view, as the menus send them (the typed
// call with a place for the answer): undo and redo replay the patcher's history and are enabled only
// when there is something to replay; typing in progress is entered before undo takes its step; commands
// arriving inside an open transaction are dropped; the view's owner takes a command over when it
// answers non-zero; saving and saving as reach the view's window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/box/boxcomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

// Records the messages it hears by name; answers its "undo" with a set value.
struct Listener {
    object ob;
    std::vector<std::string> *heard;
    long answer;

    static long undo(Listener *x, symbol *s, long, atom *, atom *result)
    {
        x->heard->push_back(s->name);
        atom_setlong(result, x->answer);
        return 0;
    }
    static void plain(Listener *x, symbol *s) { x->heard->push_back(s->name); }
    static void save(Listener *x) { plain(x, gensym("save")); }
    static void saveas(Listener *x) { plain(x, gensym("saveas")); }
    static long updatecommand(Listener *x, symbol *, long *handled)
    {
        *handled = 1;
        return x->answer;
    }
};

vorlclass *listener_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("viewcommandlistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(made, as_method(&Listener::undo), "undo", AT_VARARGS_RESULT, 0);
        class_addmethod(made, as_method(&Listener::save), "save", AT_DIRECT, 0);
        class_addmethod(made, as_method(&Listener::saveas), "saveas", AT_DIRECT, 0);
        class_addmethod(made, as_method(&Listener::updatecommand), "updatecommand", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

class ViewCommands : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({{20, 20, 40, 20}}, 300, 200);
    }
    void TearDown() override
    {
        if (listener)
            object_free(&listener->ob);
        Canvas::TearDown();
    }
    Listener *makeListener(long answer)
    {
        listener = static_cast<Listener *>(object_alloc(listener_class()));
        listener->heard = &heard;
        listener->answer = answer;
        return listener;
    }
    // As a chosen menu item sends it: the item's id, and a place for the answer.
    long command(object *to, const char *name)
    {
        atom id, answer;
        atom_setlong(&id, 4104);
        return object_method_typed(to, gensym(name), 1, &id, &answer);
    }
    long enabled(object *to, const char *name)
    {
        long handled = 0;
        return reinterpret_cast<long>(object_method(to, gensym("updatecommand"), gensym(name), &handled));
    }
    void insert()
    {
        atom text;
        atom_setsym(&text, gensym("* 2"));
        patcherview_inserttextobj_autocomplete(view, 1, &text, {100, 100}, 0);
    }
    _patcherview *pv() const { return reinterpret_cast<_patcherview *>(view); }

    std::vector<std::string> heard;
    Listener *listener = nullptr;
};

TEST_F(ViewCommands, UndoAndRedoReplayTheHistoryAndAreEnabledOnlyWithSomethingToReplay)
{
    EXPECT_EQ(enabled(view, "undo"), 0);
    EXPECT_EQ(enabled(view, "redo"), 0);
    insert();
    ASSERT_EQ(boxCount(), 2);
    EXPECT_EQ(enabled(view, "undo"), 1);
    EXPECT_EQ(enabled(view, "redo"), 0);

    EXPECT_EQ(command(view, "undo"), 0);
    EXPECT_EQ(boxCount(), 1);
    EXPECT_EQ(enabled(view, "undo"), 0);
    EXPECT_EQ(enabled(view, "redo"), 1);

    EXPECT_EQ(command(view, "redo"), 0);
    EXPECT_EQ(boxCount(), 2);
    EXPECT_EQ(enabled(view, "undo"), 1);
    EXPECT_EQ(enabled(view, "redo"), 0);
    EXPECT_EQ(enabled(view, "nosuchcommand"), 0) << "a command the view does not have";
}

TEST_F(ViewCommands, UndoEntersTheTypingInProgressFirstAndTakesThatStepBack)
{
    vorl::views::BoxComponent *shown = pc->boxComponentFromBox(box(0));
    ASSERT_TRUE(shown && shown->beginEdit(nullptr));
    shown->insertText("* 3");
    EXPECT_EQ(command(view, "undo"), 0);
    ASSERT_NE(box(0), nullptr);
    EXPECT_EQ(object_attr_getobj(view, gensym("editbox")), nullptr) << "the typing ended";
    EXPECT_STREQ(interface_textfield_gettext(jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0)))), "+ 1");
    EXPECT_EQ(command(view, "redo"), 0);
    EXPECT_STREQ(interface_textfield_gettext(jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0)))), "* 3");
}

TEST_F(ViewCommands, CommandsInsideAnOpenTransactionAreDropped)
{
    insert();
    object *controller = jpatcher_get_controller(patcher);
    jpatchercontroller_begintransaction(controller, "open");
    command(view, "undo");
    EXPECT_EQ(boxCount(), 2);
    jpatchercontroller_endtransaction(controller);
    command(view, "undo");
    EXPECT_EQ(boxCount(), 1);
}

TEST_F(ViewCommands, TheOwnerTakesACommandOverWhenItAnswersNonZero)
{
    insert();
    const struct {
        long answer;
        long boxes_after;
    } cases[] = {{1, 2}, {0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        heard.clear();
        pv()->owner = &makeListener(c.answer)->ob;
        command(view, "undo");
        EXPECT_EQ(heard, std::vector<std::string>{"undo"});
        EXPECT_EQ(boxCount(), c.boxes_after);
        // The owner's enabling answer stands for the view's.
        EXPECT_EQ(enabled(view, "redo"), c.answer);
        pv()->owner = nullptr;
        object_free(&std::exchange(listener, nullptr)->ob);
    }
}

TEST_F(ViewCommands, SavingAndSavingAsReachTheWindow)
{
    EXPECT_EQ(enabled(view, "windsave"), 0) << "no window to save through";
    pv()->holder = &makeListener(0)->ob;
    EXPECT_EQ(enabled(view, "windsave"), 1);
    EXPECT_EQ(enabled(view, "windsaveas"), 1);
    command(view, "windsave");
    command(view, "windsaveas");
    EXPECT_EQ(heard, (std::vector<std::string>{"save", "saveas"}));
    pv()->holder = nullptr;
}

}  // namespace
