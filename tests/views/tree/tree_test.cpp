// The tree widget: "jdatatreetest" showing the default folder's contents (dot names left out, a link
// loop shown without contents) and posting each item's freeing when its view goes; "jdtquery" filled by
// "add" and telling its listeners of selection, opening and showing; clicks on item components toggling
// near the left edge and reported to the owner.
#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/support/contained_view.h"
#include "views/support/notice_recorder.h"
#include "views/tree/datatree_component.h"
#include "views/tree/jdatatree.h"
#include "vorl/class.h"
#include "vorl/jpatcher_api.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using vorl::views::DataTreeComponent;
using vorl::views::DataTreeItemComponent;
using Rows = std::vector<std::string>;

// Each item below the component as its depth in dots and its name, in tree order.
void collect(juce::TreeViewItem *item, int depth, Rows &out)
{
    // The root has depth 0 and so no dots, while "b.txt" inside "sub" comes out as "..b.txt". A
    // parent is written before its children, which gives the order the tests compare.
    out.push_back(std::string(size_t(depth), '.') + item->getUniqueName().toStdString());
    for (int i = 0; i < item->getNumSubItems(); ++i)
        collect(item->getSubItem(i), depth + 1, out);
}

// Gives an empty list for a null component, for one of another type and for a tree without a root,
// so a comparison simply fails instead of crashing.
Rows rows(juce::Component *c)
{
    Rows out;
    if (auto *tree = dynamic_cast<DataTreeComponent *>(c); tree && tree->getRootItem())
        collect(tree->getRootItem(), 0, out);
    return out;
}

// The tree's messages are sent with plain pointer-sized arguments, so a number has to be dressed
// as a pointer on its way through object_method.
void *as_arg(long n) { return reinterpret_cast<void *>(n); }

// Holds two tree boxes side by side: "folders", made here on the scratch folder, and "query",
// found by name in a loaded patcher. Both start without a view; a test gives one by sending
// "newpatcherview".
class TreeBoxes : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        // Comes before the patcher is loaded and before a box is made by its class name below.
        jdatatree_initclass();
        scratch.write("a.txt", "a");
        // Dot names are planted at two levels, here and as "sub/.x", so leaving them out is
        // checked below the root as well.
        scratch.write(".hidden", "h");
        scratch.write("sub/b.txt", "b");
        scratch.write("sub/.x", "x");
        scratch.write("sub/deep/c.txt", "c");
        // The link sits inside "sub" and points at the scratch folder itself, so a reader that
        // followed it would find "sub/loop" again without end.
        std::filesystem::create_directory_symlink(scratch.path(), scratch.path() / "sub" / "loop");
        short path = 0;
        char file[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname(scratch.path().c_str(), &path, file), 0);
        patcher = load("views/trees.vorlpat");
        ASSERT_NE(patcher, nullptr);
        query = named(patcher, "query");
        ASSERT_NE(query, nullptr);
        // The folder box reads the default folder when made, which a patcher's loading sets to its own.
        previous_default = path_getdefault();
        path_setdefault(path, 0);
        t_jbox *made = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                         "@vorlclass jdatatreetest @patching_rect 0 240 200 200");
        ASSERT_NE(made, nullptr);
        // What newobject_sprintf gives is the box; the tests send their messages to the object
        // fetched from it.
        folders = jbox_get_object(made);
        ASSERT_NE(folders, nullptr);
    }
    void TearDown() override
    {
        // The default folder is shared by the whole process, so the earlier one goes back here.
        // The scratch folder itself is destroyed later, with the fixture.
        path_setdefault(previous_default, 0);
        BuiltinPatcherRun::TearDown();
    }
    ScratchFolder scratch{"views-tree"};
    short previous_default = 0;
    object *patcher = nullptr, *folders = nullptr, *query = nullptr;
};

// Seven names are left of what SetUp wrote: the folder, a.txt, sub, b.txt, deep, c.txt and loop.
// The same seven are expected again as freed items and as rows of a second view.
TEST_F(TreeBoxes, TheFolderTreeSkipsDotNamesAndShowsFoldersWithTheirContents)
{
    ContainedView view;
    object_method(folders, gensym("newpatcherview"), view.get());
    // The root item carries the last part of the folder's path, which differs from run to run and
    // so is worked out here.
    const std::string top = scratch.path().filename().string();
    EXPECT_EQ(rows(view.contained()), (Rows{top, ".a.txt", ".sub", "..b.txt", "..deep", "...c.txt", "..loop"}))
        << "the link back up is shown without contents";
    // Clearing just before the drop leaves only what the drop itself posts to be counted.
    clear_console();
    view.drop();
    std::vector<std::string> freed;
    // Takes the console's lines without filtering, so the count of 7 also fails if dropping the
    // view posts anything else.
    for (const ConsoleLine &line : console())
        freed.push_back(line.text);
    EXPECT_EQ(freed.size(), 7u) << "every item goes with the view, the root's too";
    // The names are searched for rather than compared in order, since the order of freeing is not
    // part of what is checked.
    for (const char *name : {"a.txt", "c.txt", "loop"})
        EXPECT_NE(std::find(freed.begin(), freed.end(), std::string("jdatatreetest: free called for ") + name),
                  freed.end())
            << name;
    EXPECT_NE(std::find(freed.begin(), freed.end(), "jdatatreetest: free called for " + top), freed.end());
    ContainedView again;
    object_method(folders, gensym("newpatcherview"), again.get());
    EXPECT_EQ(rows(again.contained()).size(), 7u) << "a later view shows the folder again";
}

TEST_F(TreeBoxes, ShowRootBeforeAnyViewIsAppliedByTheNext)
{
    // No view exists yet, so the box has to remember the setting until "newpatcherview" makes a
    // tree to apply it to.
    object_method(query, gensym("showroot"), as_arg(1));
    ContainedView view;
    object_method(query, gensym("newpatcherview"), view.get());
    auto *tree = dynamic_cast<DataTreeComponent *>(view.contained());
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isRootItemVisible());
    // With a view present the same message takes effect at once, without a new view.
    object_method(query, gensym("showroot"), as_arg(0));
    EXPECT_FALSE(tree->isRootItemVisible());
}

TEST_F(TreeBoxes, TheQueryTreeTellsItsListenersOfShowingOpeningAndSelection)
{
    object *recorder = make_notice_recorder();
    // Attached before the view is made, so that the "vis" notice is heard.
    object_attach_byptr(recorder, query);
    notices().clear();
    EXPECT_EQ(object_method(query, gensym("add"), nullptr, gensym("early"), nullptr), nullptr)
        << "nothing is added before a view";
    ContainedView view;
    object_method(query, gensym("newpatcherview"), view.get());
    EXPECT_EQ(notices_of("vis"), 1);
    auto *first = static_cast<_jdatatreeitem *>(object_method(query, gensym("add"), nullptr, gensym("first"), nullptr));
    // The first argument after the message is the parent. The null given for "first" put it
    // directly under "root"; here "first" is the parent, so "child" lands at depth 2.
    auto *child = static_cast<_jdatatreeitem *>(object_method(query, gensym("add"), first, gensym("child"), nullptr));
    ASSERT_TRUE(first && child);
    EXPECT_EQ(rows(view.contained()), (Rows{"root", ".first", "..child"}));
    EXPECT_EQ(object_method(&child->ob, gensym("getparent")), first);
    const char *text = nullptr;
    object_method(query, gensym("getitemtext"), child, &text);
    EXPECT_STREQ(text, "child");
    EXPECT_EQ(object_method(query, gensym("getselected")), nullptr);
    // Selection is asked of the item, but the answer is read back from the box, which shows that
    // the two stay in step.
    object_method(&child->ob, gensym("select"));
    EXPECT_EQ(object_method(query, gensym("getselected")), child);
    notices().clear();
    // These are the calls an item makes to its owner, sent by hand. Four calls give three notices:
    // an "onselect" with 0, which is a deselection, tells the listeners nothing.
    object_method(query, gensym("onopenclose"), first, as_arg(1));
    object_method(query, gensym("onopenclose"), first, as_arg(0));
    object_method(query, gensym("onselect"), first, as_arg(0));
    object_method(query, gensym("onselect"), first, as_arg(1));
    ASSERT_EQ(notices().size(), 3u);
    EXPECT_EQ(notices()[0].message, "itemopened");
    EXPECT_EQ(notices()[1].message, "itemclosed");
    EXPECT_EQ(notices()[2].message, "selected");
    EXPECT_EQ(notices()[2].data, first);
    // The recorder is detached while both objects still exist, and only then freed.
    object_detach_byptr(recorder, query);
    object_free(recorder);
}

// An owner that writes down what the item components tell it.
std::vector<std::string> &told()
{
    // Lives for the whole process and is shared by the owners made below, so a test clears it
    // before the step it wants to observe.
    static std::vector<std::string> heard;
    return heard;
}

// Needs no fields of its own, because what an owner hears goes to told().
struct t_owner {
    object ob;
};

std::string name_of(void *item) { return static_cast<_jdatatreeitem *>(item)->name->name; }
void owner_openclose(t_owner *, void *item, long open)
{
    told().push_back("onopenclose " + name_of(item) + " " + std::to_string(open));
}
// The y position is dropped: the cases differ only in x, and y depends on the layout.
void owner_click(t_owner *, void *item, long x, long) { told().push_back("onclick " + name_of(item) + " " + std::to_string(x)); }
long owner_filled(t_owner *) { return 1; }

object *make_owner()
{
    // A static initialised by a lambda registers the class once per process, however many owners
    // are made. The caller frees the owner it gets.
    static vorlclass *c = [] {
        vorlclass *made = class_new("treeowner", nullptr, nullptr, sizeof(t_owner), nullptr, 0);
        class_addmethod(made, as_method(owner_openclose), "onopenclose", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_click), "onclick", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// The same owner answering "getdisclosurestyle" with 1.
object *make_filling_owner()
{
    // Has its own class name, so both kinds of owner can be registered in one process.
    static vorlclass *c = [] {
        vorlclass *made = class_new("treeownerfilled", nullptr, nullptr, sizeof(t_owner), nullptr, 0);
        class_addmethod(made, as_method(owner_filled), "getdisclosurestyle", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// The plain owner has no "getdisclosurestyle" method at all, so the first round also covers an
// owner that cannot answer the question.
TEST(TreeItems, TrianglesAreFilledOnlyWhenTheOwnerAsks)
{
    // There is no fixture here, so the test brings the classes up by itself.
    builtin_classes_up();
    jdatatree_initclass();
    for (bool filled : {false, true}) {
        object *owner = filled ? make_filling_owner() : make_owner();
        auto tree = std::make_unique<DataTreeComponent>(nullptr, owner);
        _jdatatreeitem *root = jdatatreeitem_new(gensym("root"), nullptr);
        _jdatatreeitem *item = jdatatreeitem_new(gensym("item"), nullptr);
        jdatatreeitem_addsubitem(root, item);
        tree->setRootItem(root->component);
        // Closed, so that the triangle points right and the pixels checked below lie where
        // expected.
        item->component->setOpen(false);
        // The image starts fully transparent, so any alpha found later was painted by the item.
        juce::Image image(juce::Image::ARGB, 30, 20, true);
        {
            // The inner block ends the Graphics before the pixels are read.
            juce::Graphics g(image);
            item->component->paintOpenCloseButton(g, {0, 0, 30, 20}, juce::Colours::red, false);
        }
        // The closed triangle runs from (11, 7) to (15.5, 10) and back to (11, 13).
        EXPECT_EQ(image.getPixelAt(12, 10).getAlpha() > 128, filled) << "inside the triangle";
        // Holds for both styles: an outline crosses this pixel just as a filled shape covers it,
        // which proves that something was drawn in the unfilled round too.
        EXPECT_GT(image.getPixelAt(11, 10).getAlpha(), 0) << "on its left edge";
        // The tree goes first, since it was given the owner and must not outlive it.
        tree.reset();
        object_free(owner);
    }
}

TEST(TreeItems, AClickNearTheLeftTogglesTheItemAndIsReported)
{
    builtin_classes_up();
    jdatatree_initclass();
    object *owner = make_owner();
    auto tree = std::make_unique<DataTreeComponent>(nullptr, owner);
    _jdatatreeitem *root = jdatatreeitem_new(gensym("root"), nullptr);
    _jdatatreeitem *item = jdatatreeitem_new(gensym("item"), nullptr);
    _jdatatreeitem *below = jdatatreeitem_new(gensym("below"), nullptr);
    jdatatreeitem_addsubitem(root, item);
    // Gives the item a child, so that it has something to open and close.
    jdatatreeitem_addsubitem(item, below);
    tree->setRootItem(root->component);
    tree->setBounds(10, 10, 200, 200);
    // The clicks are sent through the window's peer, which exists only once the component is on
    // the desktop.
    tree->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    tree->setVisible(true);
    run_toolkit(100);
    // Drops whatever the owner heard while the tree was being set up and shown.
    told().clear();
    ASSERT_TRUE(item->component->isOpen());
    // The position is relative to the tree's top left corner, so adding half the item's height
    // gives a click in the middle of its row.
    const int y = item->component->getItemPosition(true).getY() + item->component->getItemHeight() / 2;
    struct Case {
        int x;
        std::vector<std::string> expected;
        bool open;
    };
    // The cases run in order on one item, each starting from the state the last one left: 21
    // closes it, 40 leaves it closed, 5 opens it again. A toggle is reported before the click that
    // caused it, and a click that toggles nothing is still reported.
    for (const Case &c : {Case{21, {"onopenclose item 0", "onclick item 21"}, false},
                          Case{40, {"onclick item 40"}, false},
                          Case{5, {"onopenclose item 1", "onclick item 5"}, true}}) {
        told().clear();
        click_through_peer(*tree, c.x, y);
        run_toolkit();
        EXPECT_EQ(told(), c.expected) << c.x;
        EXPECT_EQ(item->component->isOpen(), c.open) << c.x;
    }
    // Again the tree is destroyed before the owner it reports to.
    tree.reset();
    object_free(owner);
}

}  // namespace
}  // namespace vorl::test
