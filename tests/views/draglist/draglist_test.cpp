// The drag list: items counted and rebuilt from the owner, the item height (an unchanged one redraws
// nothing), separator lines in the owner's colours, presses left of the reorder handle kept from the
// owner, selection and deselection told, empty context menus and keys left alone.
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/objects/box_probe.h"
#include "views/draglist/draglist.h"
#include "views/draglist/playlist_component.h"
#include "views/support/contained_view.h"
#include "vorl/atom.h"
#include "graphics/drag/jdrag_record.h"
#include "vorl/class.h"
#include "vorl/jdrag.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using vorl::views::PlaylistComponent;

// The box comes first, so one address serves as the object, the box and the whole record.
// make_owner and record convert between them on that ground; a field placed before the box would
// break both.
struct t_listowner {
    t_jbox box;
    long count;
    long reorder;
};

// One list for the whole process, since the owner's methods are plain functions with no way to the
// fixture. It keeps its entries from test to test until cleared.
std::vector<std::string> &told()
{
    static std::vector<std::string> heard;
    return heard;
}

long owner_count(t_listowner *x) { return x->count; }
long owner_reorder(t_listowner *x) { return x->reorder; }
// The horizontal position is cut to a whole number, so a press at 9 on item 1 is noted as
// "itemmousedown 1 9".
void owner_mousedown(t_listowner *, long index, t_pt *point, double *, long *)
{
    told().push_back("itemmousedown " + std::to_string(index) + " " + std::to_string(long(point->x)));
}
void owner_selected(t_listowner *, long index) { told().push_back("itemselected " + std::to_string(index)); }
// Answers with no entries, the case in which no menu result may follow.
void owner_menu(t_listowner *, long, long *count, symbol ***names)
{
    told().push_back("getcontextualmenu");
    *count = 0;
    *names = nullptr;
}
void owner_menuresult(t_listowner *, long, long) { told().push_back("contextualmenuresult"); }
long owner_itemaccepts(t_listowner *, void *, void *, t_jdrag *drag) { return drag != nullptr; }
// Adds one to the count as a real owner would on taking the drop, so a rebuilt list shows one item
// more.
long owner_itemdrop(t_listowner *x, long isitem, long index, t_jdrag *)
{
    told().push_back("item_dragdrop " + std::to_string(isitem) + " " + std::to_string(index));
    x->count += 1;
    return 1;
}
// Writes the arguments as one line, symbols by name and the others as whole numbers. The answer
// goes back through rv, as the method is registered with AT_VARARGS_RESULT and returns nothing
// itself.
void owner_dropfiles(t_listowner *x, symbol *, long argc, atom *argv, atom *rv)
{
    std::string heard = "dropfiles";
    for (long i = 0; i < argc; ++i)
        heard += " " + (atom_gettype(argv + i) == AT_SYMBOL ? std::string(atom_getsym(argv + i)->name)
                                                             : std::to_string(atom_getlong(argv + i)));
    told().push_back(heard);
    x->count += 1;
    atom_setlong(rv, 1);
}

object *make_owner(long count)
{
    // The class is made and registered on the first call only; later owners share it.
    static vorlclass *c = [] {
        vorlclass *made = class_new("listowner", nullptr, nullptr, sizeof(t_listowner), nullptr, 0);
        class_addmethod(made, as_method(owner_count), "getnumitems", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_reorder), "display_reorder", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_mousedown), "itemmousedown", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_selected), "itemselected", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_menu), "getcontextualmenu", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_menuresult), "contextualmenuresult", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_itemaccepts), "item_acceptsdrag", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_itemdrop), "item_dragdrop", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_dropfiles), "dropfiles", AT_VARARGS_RESULT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<t_listowner *>(object_alloc(c));
    // Set before the owner is handed to a list, which takes its number of items from here.
    x->count = count;
    return &x->box.b_ob;
}

t_listowner *record(object *o) { return reinterpret_cast<t_listowner *>(o); }

// The component pointer is borrowed from the view and must not be used once the view has dropped
// it.
class DragList : public testing::Test {
protected:
    void SetUp() override
    {
        builtin_classes_up();
        draglist_initclass();
        told().clear();
        // The owner comes before the list because it is the list's creation argument. The
        // component exists only after "newpatcherview" has been sent, so it is fetched last.
        owner = make_owner(5);
        atom arg;
        atom_setobj(&arg, owner);
        list = object_new_typed(_common_symbols->s_nobox, gensym("draglist"), 1, &arg);
        ASSERT_NE(list, nullptr);
        object_method(list, gensym("newpatcherview"), view.get());
        component = dynamic_cast<PlaylistComponent *>(view.contained());
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(view.box(), owner);
    }
    void TearDown() override
    {
        // Taken down in reverse: the view lets go of its component first, then the list goes, and
        // the owner it was made with goes last.
        view.drop();
        object_free(list);
        object_free(owner);
    }
    // Counts what the component really holds, not what the owner claims, so it shows whether a
    // rebuild took place.
    int items() { return component->getRootItem().getNumSubItems(); }
    void size(double height)
    {
        atom a;
        atom_setfloat(&a, height);
        object_method_typed(list, gensym("size"), 1, &a, nullptr);
    }
    ContainedView view;
    object *owner = nullptr, *list = nullptr;
    PlaylistComponent *component = nullptr;
};

TEST_F(DragList, ItemsFollowTheOwnerAndAnUnchangedHeightRedrawsNothing)
{
    EXPECT_EQ(items(), 5);
    EXPECT_EQ(component->getRootItem().getSubItem(0)->getItemHeight(), 30);
    // The unchanged height has to be tried first, while the redraw flags are still 0; the change
    // to 20 sets them.
    size(30.0);
    EXPECT_EQ(record(owner)->box.redrawflags, 0) << "the same height redraws nothing";
    size(20.0);
    EXPECT_EQ(component->getRootItem().getSubItem(0)->getItemHeight(), 20);
    EXPECT_NE(record(owner)->box.redrawflags, 0);
    record(owner)->count = 0;
    object_method(list, gensym("refresh"));
    EXPECT_EQ(items(), 0);
    // The list is empty by now, so item 3 no longer exists and the request has nothing to repaint.
    object_method(list, gensym("repaintitem"), reinterpret_cast<void *>(3L));
}

TEST_F(DragList, AnEmptyListStillShowsItsSeparatorLines)
{
    record(owner)->count = 0;
    object_method(list, gensym("refresh"));
    // With rows 30 high, a height of 70 has room for lines at 0, 30 and 60; y 15 falls midway
    // between two lines and shows the background.
    component->setSize(100, 70);
    const juce::Image shot = component->createComponentSnapshot(component->getLocalBounds());
    for (int y : {0, 30, 60})
        EXPECT_EQ(shot.getPixelAt(50, y), juce::Colours::black) << y;
    EXPECT_EQ(shot.getPixelAt(50, 15), juce::Colours::white);
}

TEST_F(DragList, PressesLeftOfTheReorderHandleAreNotToldAndSelectionIs)
{
    record(owner)->reorder = 1;
    view.show(200, 200);
    told().clear();
    // At 30 a row, y 45 lies in item 1. The pair 8 and 9 marks the edge: a press at 8 is kept from
    // the owner, one at 9 is told.
    click_through_peer(*component, 8, 45);
    EXPECT_EQ(std::count(told().begin(), told().end(), "itemmousedown 1 8"), 0);
    told().clear();
    click_through_peer(*component, 9, 45);
    EXPECT_NE(std::find(told().begin(), told().end(), "itemmousedown 1 9"), told().end());
    // Selected first so that there is something to deselect; the record is cleared afterwards to
    // leave only the deselection's message.
    component->getRootItem().getSubItem(3)->setSelected(true, true);
    told().clear();
    component->getRootItem().getSubItem(3)->setSelected(false, false);
    // Item 3 was deselected, yet the owner hears index 0, so this message reads the same as one
    // for item 0 being selected.
    EXPECT_EQ(told(), std::vector<std::string>{"itemselected 0"});
    told().clear();
    component->getRootItem().getSubItem(2)->setSelected(true, true);
    EXPECT_EQ(told(), std::vector<std::string>{"itemselected 2"});
}

TEST_F(DragList, AnEmptyContextMenuAndKeysAreLeftAlone)
{
    view.show(200, 200);
    told().clear();
    juce::ComponentPeer *peer = component->getPeer();
    ASSERT_NE(peer, nullptr);
    const auto right = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    const auto now = juce::Time::currentTimeMillis() + 5000;
    // The right button goes down over item 0 and comes up 10 ms later. The owner is asked for its
    // menu once, and the press is not passed on as an ordinary one.
    send_mouse_through_peer(*peer, {50, 15}, right, now);
    send_mouse_through_peer(*peer, {50, 15}, {}, now + 10);
    run_toolkit();
    EXPECT_EQ(std::count(told().begin(), told().end(), "getcontextualmenu"), 1);
    EXPECT_EQ(std::count(told().begin(), told().end(), "contextualmenuresult"), 0);
    EXPECT_EQ(std::count(told().begin(), told().end(), "itemmousedown 0 50"), 0);
    // False means the key was not used, which lets the toolkit offer it to the parent components.
    // The inner tree view is checked too, as it has key handling of its own.
    EXPECT_FALSE(component->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_FALSE(component->getTreeView().keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
}

TEST_F(DragList, DropsBetweenItemsAndDroppedFilesRebuildTheItems)
{
    vorl::views::PlaylistItem &root = component->getRootItem();
    // A drag travels through the toolkit as text, so the record is turned into a string here for
    // the target to find again.
    const juce::var described(juce::String(jdrag_tostring(jdrag_new())));
    const juce::DragAndDropTarget::SourceDetails source(described, nullptr, {10, 10});
    EXPECT_FALSE(root.isInterestedInDragSource({juce::var(), nullptr, {}})) << "no drag record, no interest";
    ASSERT_TRUE(root.isInterestedInDragSource(source));
    told().clear();
    // Index 2 is the gap the drop falls in; the 0 before it in the owner's message says the drop
    // is not on an item.
    root.itemDropped(source, 2);
    EXPECT_EQ(told(), std::vector<std::string>{"item_dragdrop 0 2"});
    // The owner's count went from 5 to 6 during the drop, and no "refresh" is sent here: the drop
    // itself must rebuild the items.
    EXPECT_EQ(items(), 6);
    told().clear();
    root.filesDropped(juce::StringArray("/tmp/a.wav"), 4);
    // The gap's index 4 leads the arguments and the path ends them. The owner adds one more,
    // taking the list from 6 items to 7.
    EXPECT_EQ(told(), std::vector<std::string>{"dropfiles 4 0 1 /tmp/a.wav"});
    EXPECT_EQ(items(), 7);
}

}  // namespace
}  // namespace vorl::test
