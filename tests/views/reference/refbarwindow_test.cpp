// The reference window in the sidebar drawer of a patcher shown in a real window: the history of
// operator lists and pages (back returns to the operator list, a new page after going back empties the
// forward list, going forward does not), the sidebar's height with and without details, the one
// selected box documented (two selected change nothing, a selection made during a drag is taken at its
// end), the user guide's pages asked of the global object, and the help command only where classes have
// help.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/files/json_text.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/views/patcher_window.h"
#include "support/views/shown_toolkit.h"
#include "views/patcherview/patcherview.h"
#include "views/reference/reference_doubles.h"
#include "views/reference/refbar.h"
#include "views/reference/refbarwindow.h"
#include "views/windows/drawercontroller.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Two boxes holding objects of the classes "*" and "+", which select() finds by those names.
constexpr const char *kTwoBoxes =
           R"({"patcher": {"rect": [100.0, 100.0, 500.0, 400.0], "boxes": [)"
           R"({"box": {"id": "obj-1", "vorlclass": "newobj", "text": "* 2", "numinlets": 2, "numoutlets": 1,)"
           R"( "patching_rect": [20.0, 20.0, 60.0, 22.0]}},)"
           R"({"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
           R"( "patching_rect": [20.0, 80.0, 60.0, 22.0]}}]}})";

// The fixture shows a patcher in a real window, opens the reference in its sidebar drawer and
// hands the tests the reference window behind it. The namespace given to open() decides what
// appears: "joxatest" has an operator dictionary bound to its symbol, "box" has none here. Tests
// then act through links, commands and the view's selection, and read the outcome from the
// window's current page, its forward list and the sections of its sidebar box. The view must be
// showing before the drawer can be used.
class ReferenceWindow : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        shown_patchers_up();
        refbar_initclass();
        refbarwindow_initclass();
        operators = json_dictionary(R"({"math": {"abs": {"digest": "Absolute value"}},
                                        "logic": {"and": {"digest": "Both"}}})");
        // The operator list is found through the symbol named like the namespace. The symbol only
        // points at the dictionary, which stays the fixture's.
        gensym("joxatest")->thing = operators;
        help.supply("*", R"({"digest": "Multiply", "methods": {"int": {"digest": "Times the argument"}}})");
        help.supply("abc", R"({"digest": "A page", "description": "About abc"})");
    }
    void TearDown() override
    {
        // The patcher goes first, while the operators its window may show still exist. The symbol
        // is then cleared before the dictionary is freed, so that it never points at freed memory.
        if (patcher)
            object_free(patcher);
        gensym("joxatest")->thing = nullptr;
        object_free(operators);
        BuiltinPatcherRun::TearDown();
    }

    // The patcher of that namespace shown in its window, and its sidebar drawer showing the reference.
    t_refbarwindow *open(const char *classnamespace)
    {
        patcher = lowload_jpatcher_frombuffer(kTwoBoxes, static_cast<long>(std::strlen(kTwoBoxes)));
        if (!patcher)
            return nullptr;
        // Set before the patcher is shown and the drawer opened, since the namespace decides what
        // the window shows first.
        object_method(patcher, gensym("setclassnamespace"), gensym(classnamespace));
        object_attr_setchar(patcher, _common_symbols->s_locked, 0);
        object_method(patcher, gensym("vis"));
        view = first_view(patcher);
        if (!view || !view->drawercontroller)
            return nullptr;
        drawercontroller_reference(view->drawercontroller, _common_symbols->s_empty, nullptr);
        auto *controller = reinterpret_cast<_drawercontroller *>(view->drawercontroller);
        object *sidebar = controller->referenceview;
        // The drawer holds only a view; the reference window is that view's owner.
        auto *x = sidebar ? reinterpret_cast<t_refbarwindow *>(object_attr_getobj(sidebar, _common_symbols->s_owner))
                          : nullptr;
        // The drawer's view does not become visible at once, so the wait lets events run until it
        // does, or gives up and returns null.
        if (!x || !settle_until([x] { return object_attr_getlong(x->view, gensym("visible")) != 0; }, 5))
            return nullptr;
        // The window follows its owner's active tab from the first change it hears of.
        object_method(x, gensym("notify"), _common_symbols->s_nobox, gensym("activetabviewchanged"), &view->ob,
                      nullptr);
        return x;
    }

    bool enabled(t_refbarwindow *x, const char *command)
    {
        // The command's state is read from the answer alone; the flag is there because the message
        // takes a place to write to.
        long flag = 0;
        return reinterpret_cast<long>(object_method(x, gensym("updatecommand"), gensym(command), &flag)) != 0;
    }

    void link(t_refbarwindow *x, std::initializer_list<const char *> words)
    {
        std::vector<atom> atoms(words.size());
        size_t i = 0;
        for (const char *w : words)
            atom_setsym(&atoms[i++], gensym(w));
        // The first word picks the message: "operators" asks for the operator list, anything else
        // is a document link of key and value pairs. All words are passed on as symbols. The size
        // is tested first because an empty list has no first word to look at.
        object_method_typed(x, gensym(words.size() && std::string(*words.begin()) == "operators" ? "linkshowoperators"
                                                                                                  : "showdoc"),
                            static_cast<long>(atoms.size()), atoms.data(), nullptr);
    }

    std::vector<std::string> sections(t_refbarwindow *x)
    {
        std::vector<std::string> names;
        // No sidebar box means nothing is shown, which gives the same empty list as a box without
        // sections.
        if (x->refbar)
            for (const auto &s : reinterpret_cast<t_refbar *>(x->refbar)->state->sections)
                names.push_back(s->name->name);
        return names;
    }

    // Selects the boxes of those classes, in that order.
    void select(std::initializer_list<const char *> classes)
    {
        std::vector<atom> boxes;
        for (const char *name : classes)
            for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
                if (object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(b))) == gensym(name)) {
                    atom a;
                    atom_setobj(&a, b);
                    boxes.push_back(a);
                }
        // Sets the whole selection in one step, so the boxes given replace those selected before.
        object_attr_setvalueof(view, gensym("selectedboxes"), static_cast<long>(boxes.size()), boxes.data());
    }

    object *patcher = nullptr;
    _patcherview *view = nullptr;
    _dictionary *operators = nullptr;
    ReferenceHelp help;
};

TEST_F(ReferenceWindow, BackReturnsToTheOperatorListAndOnlyANewPageEmptiesForward)
{
    t_refbarwindow *x = open("joxatest");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(sections(x), (std::vector<std::string>{"math", "logic"})) << "nothing selected: the operator list";
    EXPECT_EQ(object_attr_getsym(x->patcher, gensym("title")), gensym("Operators"));
    // Asking for the list already shown still adds to the history, which gives the later steps
    // something to go back to.
    link(x, {"operators"});
    link(x, {"operators"});
    ASSERT_TRUE(enabled(x, "refbar_back"));
    EXPECT_FALSE(enabled(x, "refbar_fwd"));
    link(x, {"type", "refpage", "name", "abc"});
    EXPECT_EQ(sections(x).size(), 10u) << "a page of its own";
    object_method(x, gensym("refbar_back"));
    EXPECT_EQ(sections(x), (std::vector<std::string>{"math", "logic"})) << "back to the operator list";
    // The operator list is no page, so no name is current while it shows.
    EXPECT_EQ(x->current, nullptr);
    object_method(x, gensym("refbar_back"));
    // Two steps back have left two entries ahead: the page abc and an operator list. Going forward
    // takes one and leaves one, while the new page below drops the rest.
    ASSERT_EQ(x->forward->size(), 2u);
    object_method(x, gensym("refbar_fwd"));
    EXPECT_EQ(x->forward->size(), 1u) << "going forward keeps the rest of the forward list";
    link(x, {"type", "refpage", "name", "abc"});
    ASSERT_EQ(x->current, gensym("abc"));
    EXPECT_EQ(object_attr_getsym(x->patcher, gensym("title")), gensym("abc reference"));
    EXPECT_FALSE(enabled(x, "refbar_fwd")) << "a new page after going back empties the forward list";
    EXPECT_TRUE(enabled(x, "refbar_back"));
}

TEST_F(ReferenceWindow, TheSidebarLeavesRoomForTheCommentAndTheDetailsWhenShown)
{
    t_refbarwindow *x = open("joxatest");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->refbar, nullptr);
    // Hidden, shown and hidden again, so that the last step proves the room comes back when the
    // details go.
    for (long details : {0L, 1L, 0L}) {
        object_attr_setlong(x, gensym("showdetails"), details);
        double r[4] = {};
        ASSERT_EQ(object_attr_getdouble_array(x->view, _common_symbols->s_rect, 4, r), 4);
        t_rect bar{};
        jbox_get_patching_rect(reinterpret_cast<t_jbox *>(x->refbar), &bar);
        EXPECT_EQ(bar.y, 33);
        // The box begins 33 below the top, and the details take another 120 at the bottom. In a
        // view 400 high it is 367 high without them and 247 with them.
        EXPECT_EQ(bar.height, r[3] - (details ? 153 : 33)) << "showdetails " << details;
        // The details and the panel are hidden and shown together.
        EXPECT_EQ(jbox_get_hidden(reinterpret_cast<t_jbox *>(x->details)) != 0, details == 0);
        EXPECT_EQ(jbox_get_hidden(reinterpret_cast<t_jbox *>(x->panel)) != 0, details == 0);
    }
}

TEST_F(ReferenceWindow, TheOneSelectedBoxIsDocumentedAndADragsSelectionWaitsForItsEnd)
{
    t_refbarwindow *x = open("box");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->refbar, nullptr) << "nothing selected in \"box\": nothing shown";
    select({"*"});
    EXPECT_EQ(x->current, gensym("*"));
    EXPECT_EQ(sections(x).size(), 10u) << "the class's information gives its sections";
    EXPECT_EQ(object_attr_getsym(x->patcher, gensym("title")), gensym("* reference"));
    // With two boxes there is no single class to document, so the window keeps the page it has
    // instead of emptying.
    select({"*", "+"});
    EXPECT_EQ(x->current, gensym("*")) << "two selected boxes change nothing";
    select({"*"});
    // From this notification until "enddrag" a new selection is only remembered. "+" is therefore
    // selected but not shown until the second notification arrives, with no further selection
    // needed.
    object_notify(view, gensym("startdrag"), nullptr);
    select({"+"});
    EXPECT_EQ(x->current, gensym("*")) << "not while boxes are dragged";
    object_notify(view, gensym("enddrag"), nullptr);
    EXPECT_EQ(x->current, gensym("+")) << "taken up at the drag's end";
}

TEST_F(ReferenceWindow, DocumentsGoToTheGlobalObjectAndHelpOnlyWhereClassesHaveIt)
{
    t_refbarwindow *x = open("joxatest");
    ASSERT_NE(x, nullptr);
    DocumentMessages documents;
    // Three links, of which only the first is heard: the second has a name with a path in it, the
    // third has no name at all.
    link(x, {"type", "userguide", "name", "a"});
    link(x, {"type", "tutorial", "name", "../escape"});
    link(x, {"type", "userguide"});
    EXPECT_EQ(documents.heard(), std::vector<std::string>{"showdoc /userguide/a"})
        << "a tutorial's name is one file name; a link without a name opens nothing";

    link(x, {"type", "refpage", "name", "abc"});
    ASSERT_NE(x->refbar, nullptr);
    // The page is the same one that has help in the namespace "box" below, so the difference lies
    // in the namespace and not in the class.
    EXPECT_FALSE(enabled(x, "refbar_help")) << "no help in a code-generation namespace";
    EXPECT_TRUE(enabled(x, "refbar_ref"));
    EXPECT_TRUE(enabled(x, "closesidebar"));

    // The member is set to null as the patcher is freed, so TearDown cannot free it a second time
    // if open() fails before giving it a new one.
    object_free(std::exchange(patcher, nullptr));
    t_refbarwindow *y = open("box");
    ASSERT_NE(y, nullptr);
    link(y, {"type", "refpage", "name", "abc"});
    ASSERT_NE(y->refbar, nullptr);
    EXPECT_TRUE(enabled(y, "refbar_help"));
    object_method(y, gensym("refbar_help"));
    EXPECT_EQ(help.helpOpened, std::vector<std::string>{"abc"});
}

// Without an owner the window is a window of its own, showing what it was made with and following no
// active window.
TEST_F(ReferenceWindow, AWindowWithoutAnOwnerShowsItsPageInAWindowOfItsOwn)
{
    // No owner, so no drawer and no call of open(). The fixture's patcher stays null and TearDown
    // passes over it.
    t_refbarwindow *x = refbarwindow_new(gensym("abc"), nullptr, nullptr, nullptr);
    ASSERT_NE(x, nullptr);
    // The window's own patcher is what the test frees at the end; x is not freed separately and is
    // not used after that.
    object *own = x->patcher;
    EXPECT_EQ(x->owner, nullptr);
    EXPECT_EQ(x->current, gensym("abc"));
    EXPECT_EQ(object_attr_getsym(own, gensym("title")), gensym("abc reference"));
    // The window appears some time after the call, so the check waits for it.
    EXPECT_TRUE(settle_until([own] { return window_of(first_view(own)) != nullptr; }, 5)) << "shown in a window";
    EXPECT_EQ(sections(x).size(), 10u);
    object_method(x, gensym("performsearch"), gensym("zzz"));
    // The search reaches the sidebar box as a filter, and a text found nowhere leaves no entry
    // marked.
    EXPECT_EQ(reinterpret_cast<t_refbar *>(x->refbar)->state->sections[0]->marked.size(), 0u);
    object_free(own);
}

}  // namespace
}  // namespace vorl::test
