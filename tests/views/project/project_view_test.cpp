// The project view in a window on the program's own display: what its clicks, menus and drops send a
// model (any object answering the project's messages): the "addprojectitem" menu over empty space, an
// item's contextual menu chosen or dismissed, files dropped below the last row; a header of an empty
// category drags nothing; and the rows' look (bold italic global top-level items, the warning colour of
// a changed missing item, implicit items set in) against a reference picture.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "project/items/project_items.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/reference_picture.h"
#include "support/graphics/xdnd_source.h"
#include "support/kernel/main_queue.h"
#include "support/platform/scratch_folder.h"
#include "support/views/patcher_window.h"
#include "support/views/shown_toolkit.h"
#include "views/project/project_view_fixture.h"
#include "views/support/menu_script.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;
using views::project::ProjectCategoryHeaderItem;
using views::project::ProjectItem;

// A model of one category ("Things") with the names given, recording what it is sent.
struct t_recmodel {
    // Stays the first member, since an instance is handed around as a plain object pointer.
    object ob;
};

// Only the address counts: it is handed out as the category and comes back in later messages,
// where it is tested for null at most.
int g_things = 0;  // the category reference
// Read afresh at each request for items, so a test can change the rows by changing this list and
// refreshing.
std::vector<std::string> g_names;
// One line for each message of interest, in the order received. It is global because the message
// functions are plain functions, so SetUp has to clear it.
std::vector<std::string> g_sent;

// A null symbol is spelled out as "none", which lets an expected line state that no item was
// passed.
std::string text_of(symbol *s) { return s ? s->name : "none"; }

// Numbers travel in the pointer-sized return value, as in the other functions here that answer
// with a cast integer.
void *rec_numcategories(t_recmodel *) { return reinterpret_cast<void *>(1); }
void *rec_reference(t_recmodel *, long) { return &g_things; }
// Serves both the request for all items and the one for explicit items, so the model has no
// implicit rows. The array is allocated here and not kept, which leaves it to the caller; the one
// extra atom keeps the allocation non-empty when there are no names.
void *rec_items(t_recmodel *, const void *, long *count, atom **out)
{
    *count = static_cast<long>(g_names.size());
    *out = static_cast<atom *>(sysmem_newptr(static_cast<long>((g_names.size() + 1) * sizeof(atom))));
    for (size_t i = 0; i < g_names.size(); ++i)
        atom_setsym(*out + i, gensym(g_names[i].c_str()));
    // An empty category is reported as -1, a filled one as 0. The array and the count are set in
    // both cases.
    return reinterpret_cast<void *>(g_names.empty() ? -1 : 0);
}
// Gives the same kind and flags for whatever name is asked. The strings belong to the symbol and
// to a literal, so the caller has nothing to free.
void rec_item(t_recmodel *, const void *, symbol *name, const char **shown, const char **kind, long *flags)
{
    *shown = name->name;
    *kind = "patcher";
    *flags = 6;
}
void rec_headername(t_recmodel *, const void *, const char **out) { *out = "Things"; }
// The place of a label in the array is the number that comes back as the choice: "Open" is 0 and
// "Remove" is 1. The array is left to the caller, as with the items.
void *rec_menu(t_recmodel *, const void *, symbol *, long *count, symbol ***labels)
{
    *count = 2;
    *labels = static_cast<symbol **>(sysmem_newptr(2 * sizeof(symbol *)));
    (*labels)[0] = gensym("Open");
    (*labels)[1] = gensym("Remove");
    return nullptr;
}
void rec_menuresult(t_recmodel *, const void *, symbol *name, long chosen)
{
    g_sent.push_back("contextualmenuresult " + text_of(name) + " " + std::to_string(chosen));
}
// Writes category, item, count and paths into one line, so that a single comparison checks them
// all: two files dropped outside any row give "dropfiles none none 2 /tmp/a.txt /tmp/b.txt".
void *rec_dropfiles(t_recmodel *, const void *category, symbol *item, long count, atom *paths)
{
    std::string line = std::string("dropfiles ") + (category ? "things" : "none") + " " + text_of(item) + " " +
                       std::to_string(count);
    for (long i = 0; i < count; ++i)
        line += " " + text_of(atom_getsym(paths + i));
    g_sent.push_back(line);
    return nullptr;
}
// Accepts files wherever they are, so what a drop test sees depends on the view's choice of target
// and not on a refusal by the model.
void *rec_candrop(t_recmodel *) { return reinterpret_cast<void *>(1); }
void rec_note(t_recmodel *, const void *, symbol *name) { g_sent.push_back("selected " + text_of(name)); }

object *make_recmodel()
{
    // The class is built and registered once, on the first call; each call then allocates a new
    // instance, which the caller frees.
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("projectrecmodel", nullptr, nullptr, sizeof(t_recmodel), nullptr, 0);
        // as_method drops the signatures, so the compiler cannot check them against the messages:
        // each function's parameters must match what the view sends under that name.
        const std::pair<method, const char *> methods[] = {
            {as_method(rec_numcategories), "getnumcategories"},
            {as_method(rec_reference), "getcategoryreference"},
            {as_method(rec_items), "getitemsforcategory"},
            {as_method(rec_items), "getexplicititemsforcategory"},
            {as_method(rec_item), "getitemincategory"},
            {as_method(rec_headername), "getcategoryheadername"},
            {as_method(rec_menu), "getcontextualmenu"},
            {as_method(rec_menuresult), "contextualmenuresult"},
            {as_method(rec_dropfiles), "dropfiles"},
            {as_method(rec_candrop), "candropfiles"},
            {as_method(rec_note), "categoryitemselected"},
        };
        for (const auto &[fn, name] : methods)
            class_addmethod(made, fn, name, AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// A view that records the menus popped up over it.
struct t_recview {
    object ob;
};
std::vector<std::string> g_popups;
// Notes whether a menu came along and where, for example "a menu at 150,250". The menu itself is
// not opened, so the test does not have to dismiss it.
void recview_popupmenu(t_recview *, t_jmenu *menu, long x, long y)
{
    g_popups.push_back(std::string(menu ? "a menu" : "none") + " at " + std::to_string(x) + "," + std::to_string(y));
}
object *make_recview()
{
    // Registered once and instantiated per call, in the same way as the recording model.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("projectrecview", nullptr, nullptr, sizeof(t_recview), nullptr, 0);
        class_addmethod(made, vorl::as_method(recview_popupmenu), "popupmenu", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// The application's own interface description, which has the "addprojectitem" menu.
void read_interface()
{
    // The result of the first attempt is kept for the whole run: a later call does not read the
    // file again, and after a failure it fails at once.
    static const bool read = [] {
        // Climbs two levels from the test data folder: from /src/tests/data it would reach
        // /src/resources/interfaces/vorlinterface.json.
        const fs::path description = fs::path(VORL_TEST_DATA_DIR).parent_path().parent_path() / "resources" /
                                     "interfaces" / "vorlinterface.json";
        short folder = 0;
        char name[VORL_PATH_CHARS];
        if (path_frompathname(description.string().c_str(), &folder, name) != 0)
            return false;
        // The menu system and the .json file type are set up before the description is loaded
        // through them.
        jmenu_init();
        fileformat_add(gensym(".json"), gensym("JSON"), 0, gensym("JSON"), nullptr);
        jmenu_interface_fromfile(name, folder);
        // Loading is judged by its effect, the presence of a dictionary, because the load call's
        // own result is not used.
        return jmenu_interface_getdictionary() != nullptr;
    }();
    ASSERT_TRUE(read);
    jmenu_startup();
}

class ProjectViewShown : public ProjectView {
protected:
    // Runs once after the last test of the suite and gives back the focus that the menu test takes
    // with hold_the_focus().
    static void TearDownTestSuite() { release_the_focus(); }
    void SetUp() override
    {
        ProjectView::SetUp();
        shown_patchers_up();
        // The logs are globals and would otherwise still hold lines from the test before.
        g_sent.clear();
        g_popups.clear();
        // Two names give three rows in the tree: the header at row 0, "first" at row 1 and
        // "second" at row 2.
        g_names = {"first", "second"};
    }
    void TearDown() override
    {
        // The patcher with the box goes first, then the model that box was showing, then the base
        // fixture. Both are null in tests that do not call show_in_window().
        if (window_patcher)
            object_free(window_patcher);
        if (model)
            object_free(model);
        ProjectView::TearDown();
    }
    // The box in a patcher shown in a window, showing the recording model.
    void show_in_window()
    {
        model = make_recmodel();
        const std::string json =
            R"({"patcher": {"rect": [100, 100, 300, 300], "boxes": [{"box": {"id": "obj-1", "vorlclass": "projectview", "patching_rect": [0, 0, 300, 300]}}]}})";
        window_patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(window_patcher, nullptr);
        // The patcher holds a single box, so its first object is the view box. Storing it in the
        // inherited boxobject is what makes component() and click() work on this window too.
        boxobject = jbox_get_object(reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(window_patcher)));
        object_attr_setobj(boxobject, gensym("model"), model);
        object_method(window_patcher, gensym("vis"));
        // The component and the patcher's view may appear only once the message loop has run, so
        // both are waited for before the refresh that fills the tree.
        ASSERT_TRUE(settle_until([this] { return component() != nullptr && first_view(window_patcher); }));
        object_method(boxobject, gensym("refresh"));
        // Gives the tree time to lay out its rows, on which the positions used by the tests
        // depend.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
    }
    object *window_patcher = nullptr;
    object *model = nullptr;
};

TEST_F(ProjectViewShown, ARightClickOnEmptySpaceOffersTheAddMenu)
{
    read_interface();
    ASSERT_NE(jmenu_lookup(gensym("addprojectitem")), nullptr);
    // The tree is made directly over a recording view and has no items, so every point in it is
    // empty space.
    object *view = make_recview();
    views::project::ProjectViewTreeView tree(view);
    tree.setBounds(0, 0, 200, 200);
    const juce::Time now = juce::Time::getCurrentTime();
    // Both presses are at the same point and differ only in the button, so the button alone
    // accounts for the different outcome.
    auto event = [&](juce::ModifierKeys mods) {
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {50, 150}, mods, 0, 0, 0, 0, 0, &tree,
                                &tree, now, {50, 150}, now, 1, false);
    };
    tree.mouseDown(event(juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE(g_popups.empty()) << "a plain click does nothing";
    tree.mouseDown(event(juce::ModifierKeys::rightButtonModifier));
    // The menu is asked for in screen coordinates, hence the conversion of the point from the
    // tree's own.
    const juce::Point<int> screen = tree.localPointToGlobal(juce::Point<int>(50, 150));
    EXPECT_EQ(g_popups, std::vector<std::string>{"a menu at " + std::to_string(screen.x) + "," +
                                                 std::to_string(screen.y)});
    object_free(view);
}

TEST_F(ProjectViewShown, AnItemsMenuSendsTheChoiceAndNothingWhenDismissed)
{
    hold_the_focus();
    show_in_window();
    ASSERT_EQ(static_cast<juce::TreeView *>(component()->getTree())->getNumRowsInTree(), 3);
    {
        // The script has to exist before the click, since the menu is opened and answered while
        // click() is still running.
        MenuScript script({press(juce::KeyPress::escapeKey)});
        // Rows are 24 high, so y = 36 falls in row 1 (24 to 47), the item "first".
        click({60, 36}, juce::ModifierKeys::rightButtonModifier);
        // Tells a menu that was shown and dismissed from one that did not open, as both would
        // leave the same log.
        EXPECT_FALSE(script.bounds.isEmpty()) << "the menu showed";
    }
    // The press itself selects the row, which accounts for the one line; no menu result follows
    // it.
    EXPECT_EQ(g_sent, std::vector<std::string>{"selected first"}) << "a dismissed menu sends nothing";
    g_sent.clear();
    {
        // The first Down highlights "Open", the second "Remove", and Return chooses it, which
        // gives index 1.
        MenuScript script({press(juce::KeyPress::downKey), press(juce::KeyPress::downKey),
                           press(juce::KeyPress::returnKey)});
        click({60, 36}, juce::ModifierKeys::rightButtonModifier);
    }
    // The row is still selected from the first click, so no second "selected" line is expected.
    EXPECT_EQ(g_sent, std::vector<std::string>{"contextualmenuresult first 1"});
}

TEST_F(ProjectViewShown, FilesDroppedBelowTheLastRowReachTheProjectWithoutACategory)
{
    show_in_window();
    auto *tree = static_cast<juce::TreeView *>(component()->getTree());
    // Three rows of 24 end at y = 72, so 250 is well below them and neither a category nor an item
    // is passed.
    tree->filesDropped({"/tmp/a.txt", "/tmp/b.txt"}, 40, 250);
    EXPECT_EQ(g_sent, std::vector<std::string>{"dropfiles none none 2 /tmp/a.txt /tmp/b.txt"});
    g_sent.clear();
    // y = 29 is five pixels into row 1, so this drop belongs to the category.
    tree->filesDropped({"/tmp/c.txt"}, 40, 24 + 5);
    ASSERT_EQ(g_sent.size(), 1u);
    // Only the start is compared: the category is what matters here, and the item named after it
    // is left open.
    EXPECT_EQ(g_sent[0].rfind("dropfiles things ", 0), 0u) << g_sent[0];
}

TEST_F(ProjectViewShown, FilesDroppedFromAnotherApplicationArriveThroughTheWindow)
{
    ScratchFolder folder("projectxdnd");
    const std::string file = folder.write("dropped.txt", "text");
    show_in_window();
    views::VorlTopLevelWindow *window = window_of(first_view(window_patcher));
    ASSERT_NE(window, nullptr);
    // Plays the part of the other application in an X11 drag and drop, so the drop passes through
    // the real window and not through a direct call to the tree.
    XdndSource source({file});
    ASSERT_TRUE(source.ready());
    const auto target =
        static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(window->getWindowHandle()));
    // Positions are sent in screen coordinates. The local y of 200 is below the three rows, so
    // "none none" is expected in the log.
    const juce::Point<int> at = component()->localPointToGlobal(juce::Point<int>(60, 200));
    ASSERT_TRUE(source.enter(target));
    ASSERT_TRUE(source.position(target, at.x, at.y));
    // The window's answer has to arrive before accepted() means anything. The source is pumped
    // inside the condition because it must take in replies while the test waits.
    ASSERT_TRUE(settle_until([&] {
        source.pump();
        return source.status_seen();
    }));
    EXPECT_TRUE(source.accepted());
    ASSERT_TRUE(source.drop(target));
    // The drop is complete only when the window reports that it has finished; reading the log
    // earlier could find it empty.
    ASSERT_TRUE(settle_until([&] {
        source.pump();
        return source.finished();
    }));
    EXPECT_EQ(g_sent, std::vector<std::string>{"dropfiles none none 1 " + file});
}

TEST_F(ProjectViewShown, AHeaderOfAnEmptyCategoryStartsNoDrag)
{
    add("song", "patcher");
    show();
    const void *media = nullptr;
    // Iterates by reference because the address of the category is its identity in the view; the
    // address of a copy would match nothing.
    for (const project_category &c : project_categories())
        if (std::string(c.name->name) == "media")
            media = &c;
    ASSERT_NE(media, nullptr);
    // The only item added is a patcher, so "media" is empty. Its header is made by hand and not
    // fetched from the tree.
    ProjectCategoryHeaderItem empty(component(), media, false);
    EXPECT_TRUE(empty.getDragSourceDescription().isVoid());
    auto *patchers = dynamic_cast<ProjectCategoryHeaderItem *>(row(0));
    ASSERT_NE(patchers, nullptr);
    // Asking for the description also has an effect: it writes the first item's name and role into
    // the view box, which the next two checks read.
    EXPECT_FALSE(patchers->getDragSourceDescription().toString().isEmpty()) << "its first item drags for it";
    EXPECT_EQ(viewbox()->name, gensym("song"));
    EXPECT_EQ(viewbox()->dragrole, gensym("patcher"));
}

TEST_F(ProjectViewShown, RowsShowTopLevelGlobalItemsBoldItalicAndChangedMissingItemsInTheWarningColour)
{
    // The three flags are top-level, explicit and local, so this is the one top-level and the one
    // non-local item. "used" is the only implicit one and gets its place in the tree from uses().
    add("top-global", "patcher", true, true, false);
    add("plain-local", "patcher", false, true, true);
    add("changed-missing", "patcher", false, true, true);
    add("used", "patcher", false, false, true);
    uses("plain-local", "used");
    project_item *changed = project_item_find(project, gensym("changed-missing"));
    // Set on the record before show(), so that the rows are built with the item already missing
    // and changed.
    changed->missing = 1;
    changed->changedlocal = 1;
    show(260, 200);
    // Fixes the order before painting, since the picture depends on it: the implicit item stands
    // beneath its user although it was added last.
    ASSERT_EQ(lines(), (std::vector<std::string>{"<Patchers>", "  top-global", "  plain-local", "    used",
                                                 "  changed-missing"}));
    juce::Image image(juce::Image::ARGB, 260, 24 * 5, true);
    {
        juce::Graphics g(image);
        for (int i = 0; i < 5; ++i) {
            // Restores the origin after each row. Without it the offsets would add up, 0, 24, 72,
            // 144, and from the fourth row on the painting would fall outside the 120-pixel image.
            juce::Graphics::ScopedSaveState state(g);
            g.setOrigin(0, 24 * i);
            row(i)->paintItem(g, 260, 24);
            row(i)->paintOpenCloseButton(g, {0, 0, 0, 24}, juce::Colours::black, false);
        }
    }
    // When the run has just written the reference there is nothing to compare it with.
    if (wrote_reference(image, "views/project/item_rows.png"))
        return;
    expect_like_reference(image, "views/project/item_rows.png", 24, "project_item_rows.png");
}

}  // namespace
}  // namespace vorl::test
