// A patcher toolbar's items from its definition, without a window: the ids of named entries and spacers
// and the ids the factory offers; which edge takes which definition of a group (none, no pin); the items'
// lengths along the toolbar; the pinned state a patcher stores; what the edit menu offers, and saving
// the toolbar as the default of the patcher's kind; an item's caption text and its control's caption
// menu; a patcher view's toolbars following its refreshes, its "invalidatetoolbar" and its requests to
// lay the items out again.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "desktop/menus/key_commands.h"
#include "patcher/editing/jpatcher_toolbarmods.h"
#include "prefs/simpleprefs/simpleprefs.h"
#include "support/graphics/display_environment.h"
#include "views/glue/interface_help.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/patcherview/patcherview.h"
#include "views/toolbars/patcher_toolbar_factory.h"
#include "views/toolbars/patcher_toolbar_pin.h"
#include "views/support/toolbar_fixture.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;
using views::PatcherToolbarItemFactory;
using Toolbar = PatcherToolbarComponent;

// Copied into a standard vector, which the test macros can compare and print.
std::vector<int> ids_of(const juce::Array<int> &ids) { return {ids.begin(), ids.end()}; }

// The ids in the order shown, spacers and repeats included, unlike the list of the factory, which
// names each kind once.
std::vector<int> shown_ids(const Toolbar &t)
{
    std::vector<int> ids;
    for (int i = 0; i < t.getNumItems(); ++i)
        ids.push_back(t.getItemId(i));
    return ids;
}

// Keeps the names as an atomarray in the patcher under the key, in the form the tests use for
// "toolbarexclusions" and "toolbaradditions". It puts the list there directly, without going
// through a toolbar's menu.
void store_list(object *patcher, const char *key, std::initializer_list<const char *> names)
{
    std::vector<atom> atoms(names.size());
    size_t i = 0;
    for (const char *name : names)
        atom_setsym(&atoms[i++], gensym(name));
    object_obex_store(patcher, gensym(key),
                      reinterpret_cast<object *>(atomarray_new(static_cast<long>(atoms.size()), atoms.data())));
}

// The popup's entries, in order; the popup is destroyed.
std::vector<juce::PopupMenu::Item> popup_entries(t_jpopupmenu *popup)
{
    // The entries are copied out because the popup does not outlive this function. The iterator
    // stays on the top level and does not go into submenus.
    std::vector<juce::PopupMenu::Item> entries;
    for (juce::PopupMenu::MenuItemIterator it(*popup); it.next();)
        entries.push_back(it.getItem());
    jpopupmenu_destroy(popup);
    return entries;
}

class ToolbarItems : public ToolbarTest {
protected:
    // A patcher's own view, its frame showing a toolbar set whose top toolbar holds the items a and b of
    // the test's bar.
    void openViewWithToolbars(object **patcherview, views::PatcherFrameComponent **own)
    {
        patcherview_initclass();
        definition(unique("bar"), {"a", "b"});
        symbol *bar = gensym(unique("bar").c_str());
        // The group takes its definitions in the order bottom, top, left, right. Here bottom and
        // top share one bar and the two sides have none.
        jtoolbargroup_new(gensym(unique("group").c_str()), bar, bar, nullptr, nullptr);
        atom a;
        atom_setobj(&a, patcher);
        *patcherview = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
        ASSERT_NE(*patcherview, nullptr);
        *own = reinterpret_cast<_patcherview *>(*patcherview)->framecomponent;
        ASSERT_NE(*own, nullptr);
        // Set last: naming the group makes the frame build its items, so the bar and the group
        // have to exist by then. The assertions above leave only this helper, which is why its
        // callers wrap it in ASSERT_NO_FATAL_FAILURE. The caller frees the view.
        object_attr_setsym(*patcherview, gensym("toolbarid"), gensym(unique("group").c_str()));
    }
};

TEST_F(ToolbarItems, NamedEntriesAndSpacersGetTheirIdsAndTheFactoryOffersEachKindOnce)
{
    definition(unique("bar"), {"a", "-", "b", ":", "c"});
    makeFrame(unique("bar"));
    Toolbar &bottom = toolbar(Toolbar::bottom);

    // Ids count places in the definition from 1, and spacers have fixed negative ids but still use
    // up a place. "b" is therefore 3 and "c" is 5, with "-" as -1 and ":" as -100 between them.
    EXPECT_EQ(shown_ids(bottom), (std::vector<int>{1, -1, 3, -100, 5}));
    juce::Array<int> all;
    bottom.getFactory()->getAllToolbarItemIds(all);
    // The factory lists the named entries first and the spacer kinds after them, so the order
    // differs from that of the row.
    EXPECT_EQ(ids_of(all), (std::vector<int>{1, 3, 5, -1, -100}));
    EXPECT_TRUE(bottom.isVisible());
    EXPECT_NE(bottom.getPin(), nullptr);
    // The small spacer takes a quarter of the depth.
    EXPECT_EQ(bottom.getItemComponent(3)->getWidth(), 9);

    // Without a group the other edges stay empty.
    for (int edge : {Toolbar::top, Toolbar::left, Toolbar::right}) {
        EXPECT_EQ(toolbar(edge).getNumItems(), 0) << edge;
        EXPECT_FALSE(toolbar(edge).isVisible()) << edge;
    }
}

TEST_F(ToolbarItems, AGroupGivesEachEdgeItsDefinitionAndAMissingOneLeavesAnEmptyToolbarWithoutPin)
{
    definition(unique("bottom"), {"a"});
    definition(unique("top"), {"b", "c"});
    definition(unique("right"), {"d", "e", "f"});
    // Bottom, top, left and right in this order; the null in third place is what leaves the left
    // edge without a definition.
    jtoolbargroup_new(gensym(unique("group").c_str()), gensym(unique("bottom").c_str()),
                      gensym(unique("top").c_str()), nullptr, gensym(unique("right").c_str()));
    makeFrame(unique("group"));
    EXPECT_EQ(toolbar(Toolbar::bottom).getNumItems(), 1);
    EXPECT_EQ(toolbar(Toolbar::top).getNumItems(), 2);
    EXPECT_EQ(toolbar(Toolbar::right).getNumItems(), 3);
    EXPECT_EQ(toolbar(Toolbar::left).getNumItems(), 0);
    EXPECT_EQ(toolbar(Toolbar::left).getPin(), nullptr);
    EXPECT_NE(toolbar(Toolbar::right).getPin(), nullptr);
    EXPECT_TRUE(toolbar(Toolbar::right).isVertical());
}

TEST_F(ToolbarItems, TheFrameFindsACommandsItemInTheBottomToolbarFirstAndNoneWhereNoToolbarHoldsIt)
{
    // Three different cases: `shared` is in both toolbars and shows which one is searched first,
    // `other` is only in the top one, and `absent` is a registered command that neither holds. The
    // last expectation asks for a name that is not even a command.
    const std::string shared = unique("shared"), other = unique("other"), absent = unique("absent");
    command(shared, "Shared");
    command(other, "Other");
    command(absent, "Absent");
    definition(unique("bottom"), {shared.c_str()});
    definition(unique("top"), {other.c_str(), shared.c_str()});
    jtoolbargroup_new(gensym(unique("group").c_str()), gensym(unique("bottom").c_str()),
                      gensym(unique("top").c_str()), nullptr, nullptr);
    makeFrame(unique("group"));

    // The comparison is by address, so it tells the bottom item from the one the top toolbar has
    // for the same command.
    EXPECT_EQ(frame->getToolbarItemForCommand(gensym(shared.c_str())), item(Toolbar::bottom, 0));
    EXPECT_EQ(frame->getToolbarItemForCommand(gensym(other.c_str())), item(Toolbar::top, 0));
    EXPECT_EQ(frame->getToolbarItemForCommand(gensym(absent.c_str())), nullptr);
    EXPECT_EQ(frame->getToolbarItemForCommand(gensym(unique("nocommand").c_str())), nullptr);
}

TEST_F(ToolbarItems, TheFirstItemPrefers34PixelsLaterOnes29AndAControlItsLength)
{
    command(unique("one"), "One");
    command(unique("two"), "Two");
    // The control is given its preferred length, 120, and its smallest, 60. It may shrink to 60
    // but never grow past 120.
    control(unique("dial"), "Dial", 120, 60);
    // The temporary strings last until the whole call has ended, so the pointers are valid while
    // the definition reads them.
    definition(unique("bar"), {unique("one").c_str(), unique("two").c_str(), unique("dial").c_str()});
    makeFrame(unique("bar"));
    // For a depth of 34 both commands may run from 27 to 37 and differ only in the preferred
    // length.
    struct Case {
        int index, preferred, minimum, maximum;
    } cases[] = {{0, 34, 27, 37}, {1, 29, 27, 37}, {2, 120, 60, 120}};
    for (const Case &c : cases) {
        int preferred = 0, minimum = 0, maximum = 0;
        ASSERT_TRUE(item(Toolbar::bottom, c.index)->getToolbarItemSizes(34, false, preferred, minimum, maximum));
        EXPECT_EQ(preferred, c.preferred) << c.index;
        EXPECT_EQ(minimum, c.minimum) << c.index;
        EXPECT_EQ(maximum, c.maximum) << c.index;
    }
    // A hidden entry is left out of the row.
    hidden.insert(gensym(unique("two").c_str()));
    // The three values are needed only to make the call; what counts is the answer false, which
    // tells the toolbar to leave the item out.
    int p = 0, mn = 0, mx = 0;
    EXPECT_FALSE(item(Toolbar::bottom, 1)->getToolbarItemSizes(34, false, p, mn, mx));
}

TEST_F(ToolbarItems, TheStoredPinnedStateOfAnEdgeWinsOverTheMaskOfUnpinnedToolbars)
{
    // A stored 1 means pinned, 2 means unpinned and 0 leaves it to the mask, where the value 2 is
    // the top edge and 15 is all four. With 1 and mask 2 the top stays pinned although its bit is
    // set; with 2 and mask 0 it is unpinned although no bit is.
    struct Case {
        long toptoolbarpinned, mask;
        bool top, bottom, left, right;
    } cases[] = {
        {0, 0, true, true, true, true},   {0, 2, false, true, true, true}, {1, 2, true, true, true, true},
        {2, 0, false, true, true, true},  {0, 15, false, false, false, false},
    };
    definition(unique("all"), {"a"});
    jtoolbargroup_new(gensym(unique("group").c_str()), gensym(unique("all").c_str()), gensym(unique("all").c_str()),
                      gensym(unique("all").c_str()), gensym(unique("all").c_str()));
    for (const Case &c : cases) {
        // Both attributes are set before the frame is made, since a new frame takes its pins from
        // them.
        object_attr_setlong(patcher, gensym("toptoolbarpinned"), c.toptoolbarpinned);
        object_attr_setlong(patcher, gensym("toolbars_unpinned_last_save"), c.mask);
        // The frame goes before the view it shows. In the first round there may be no view yet;
        // later rounds free the one of the round before, as makeFrame makes another.
        frame.reset();
        if (view)
            object_free(view);
        makeFrame(unique("group"));
        const std::string where = "top " + std::to_string(c.toptoolbarpinned) + " mask " + std::to_string(c.mask);
        EXPECT_EQ(toolbar(Toolbar::top).isPinned(), c.top) << where;
        EXPECT_EQ(toolbar(Toolbar::bottom).isPinned(), c.bottom) << where;
        EXPECT_EQ(toolbar(Toolbar::left).isPinned(), c.left) << where;
        EXPECT_EQ(toolbar(Toolbar::right).isPinned(), c.right) << where;
    }
}

TEST_F(ToolbarItems, OnePinOrAllFourFollowTheClickedToolbar)
{
    definition(unique("all"), {"a"});
    jtoolbargroup_new(gensym(unique("group").c_str()), gensym(unique("all").c_str()), gensym(unique("all").c_str()),
                      gensym(unique("all").c_str()), gensym(unique("all").c_str()));
    makeFrame(unique("group"));
    // The single pin: it changes the clicked toolbar alone, and the top one serves as the check
    // that the others kept theirs.
    toolbar(Toolbar::left).pin(false);
    EXPECT_FALSE(toolbar(Toolbar::left).isPinned());
    EXPECT_TRUE(toolbar(Toolbar::top).isPinned());
    // The left one is unpinned, so pinning all by it pins every edge, and again unpins them all.
    toolbar(Toolbar::left).setAllToolbarsPinned(!toolbar(Toolbar::left).isPinned());
    for (int edge : {0, 1, 2, 3})
        EXPECT_TRUE(toolbar(edge).isPinned()) << edge;
    // All four are pinned by now, so the negation gives false. The clicked toolbar's own state
    // decides for all edges, whichever of them is clicked.
    toolbar(Toolbar::top).setAllToolbarsPinned(!toolbar(Toolbar::top).isPinned());
    for (int edge : {0, 1, 2, 3})
        EXPECT_FALSE(toolbar(edge).isPinned()) << edge;
}

TEST_F(ToolbarItems, TheEditMenuOffersRemovalOfTheClickedControlAndResettingOnlyWhenSomethingDiffers)
{
    const std::string one = unique("one"), two = unique("two"), dial = unique("dial");
    command(one, "One");
    command(two, "Two");
    control(dial, "Volume", 100, 100);
    definition(unique("bar"), {one.c_str(), two.c_str(), dial.c_str()});
    makeFrame(unique("bar"));
    Toolbar &bottom = toolbar(Toolbar::bottom);
    Toolbar::EditMenu menu;

    // A right-click on the control's own component is a click on its item.
    ASSERT_EQ(bottom.itemContaining(item(Toolbar::bottom, 2)->getControlComponent()), item(Toolbar::bottom, 2));
    // The toolbar itself lies in no item, so a click on its empty part finds none.
    EXPECT_EQ(bottom.itemContaining(&bottom), nullptr);
    // The same `menu` is filled again and again in this test, so each call has to replace what the
    // last one left; after the click on no item, "Volume" must be gone from the label.
    ASSERT_TRUE(bottom.getEditMenu(item(Toolbar::bottom, 2), menu));
    EXPECT_EQ(menu.removeLabel, "Volume");
    EXPECT_EQ(menu.removeName, gensym(dial.c_str()));
    EXPECT_TRUE(menu.additions.empty());
    EXPECT_FALSE(menu.offersReset) << "the patcher changed nothing";

    std::vector<juce::PopupMenu::Item> shown = popup_entries(bottom.makeEditMenuPopup(menu));
    // Removal, separator and saving make three entries. The reset entry is missing because the
    // patcher stores no change yet.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Remove Volume from Toolbar");
    EXPECT_EQ(shown[0].itemID, Toolbar::removeItem);
    EXPECT_TRUE(shown[1].isSeparator);
    EXPECT_EQ(shown[2].itemID, Toolbar::saveAsDefault);

    // The patcher hides "two" (excluded): it can be added, and resetting would bring it back.
    hidden.insert(gensym(two.c_str()));
    store_list(patcher, "toolbarexclusions", {two.c_str()});
    ASSERT_TRUE(bottom.getEditMenu(nullptr, menu));
    EXPECT_EQ(menu.removeLabel, "");
    EXPECT_EQ(menu.additions, std::vector<symbol *>{gensym(two.c_str())});
    EXPECT_TRUE(menu.offersReset);
    shown = popup_entries(bottom.makeEditMenuPopup(menu));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Add Two");
    // The id of an addition is its place among the additions counted from 1. "two" is the second
    // entry of the bar, but the only addition, so its id here is 1.
    EXPECT_EQ(shown[0].itemID, 1);
    EXPECT_TRUE(shown[1].isSeparator);
    EXPECT_EQ(shown[2].text, "Save Toolbar as Default");
    EXPECT_EQ(shown[3].text, "Reset Toolbar to Factory Default");
    EXPECT_EQ(shown[3].itemID, Toolbar::resetToFactory);
    // Resetting takes the name out of the patcher's stored exclusions, which the lookup below
    // confirms with 0.
    bottom.resetToDefault();
    EXPECT_EQ(jpatcher_toolbarmods_contains(reinterpret_cast<_jpatcher *>(patcher), gensym("toolbarexclusions"),
                                            gensym(two.c_str())),
              0);

    // An added item that shows also differs from the factory's toolbar.
    hidden.clear();
    store_list(patcher, "toolbaradditions", {one.c_str()});
    ASSERT_TRUE(bottom.getEditMenu(nullptr, menu));
    EXPECT_TRUE(menu.offersReset);

    // A command in the "permanent" group cannot be removed.
    jcommandgroup_new(gensym("permanent"), 0, nullptr);
    jcommandgroup_append(gensym("permanent"), gensym(one.c_str()));
    ASSERT_TRUE(bottom.getEditMenu(item(Toolbar::bottom, 0), menu));
    EXPECT_EQ(menu.removeName, nullptr);
    jcommandgroup_new(gensym("permanent"), 0, nullptr);

    // A view owned by another object than the partner host's owner has no edit menu.
    view->owner = patcher;
    EXPECT_FALSE(bottom.getEditMenu(item(Toolbar::bottom, 2), menu));
}

TEST_F(ToolbarItems, SavingTheToolbarAsDefaultWritesUnderTheKeyOfThePatchersNamespace)
{
    definition(unique("bar"), {"a"});
    makeFrame(unique("bar"));
    store_list(patcher, "toolbarexclusions", {"a"});
    // One preferences dictionary serves the whole process. Both keys are removed before the test
    // so that no old entry can pass for a saved one, and again at the end so that other toolbars
    // do not pick up this default.
    _dictionary *prefs = simpleprefs_dictionary();
    for (const char *key : {"default_toolbarmods", "default_toolbarmods_gen"})
        dictionary_deleteentry(prefs, gensym(key));

    // The namespace becomes the end of the key: "gen" saves under "default_toolbarmods_gen", while
    // "box" further down uses the plain "default_toolbarmods".
    object_attr_setsym(patcher, gensym("classnamespace"), gensym("gen"));
    // An empty menu description is enough, because saving reads the patcher's stored changes and
    // not the offered entries.
    toolbar(Toolbar::bottom).performEditMenuChoice({}, Toolbar::saveAsDefault);
    EXPECT_FALSE(dictionary_hasentry(prefs, gensym("default_toolbarmods"))) << "never the plain key";
    // Points at the dictionary inside the preferences, so the test does not free it.
    object *saved = nullptr;
    ASSERT_EQ(dictionary_getdictionary(prefs, gensym("default_toolbarmods_gen"), &saved), 0);
    long count = 0;
    atom *names = nullptr;
    ASSERT_EQ(dictionary_getatoms(reinterpret_cast<_dictionary *>(saved), gensym("toolbarexclusions"), &count, &names),
              0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(atom_getsym(names), gensym("a"));

    // The plain key was shown to be missing above, so finding it now proves that this second save
    // wrote it.
    object_attr_setsym(patcher, gensym("classnamespace"), gensym("box"));
    toolbar(Toolbar::bottom).performEditMenuChoice({}, Toolbar::saveAsDefault);
    EXPECT_TRUE(dictionary_hasentry(prefs, gensym("default_toolbarmods")));
    for (const char *key : {"default_toolbarmods", "default_toolbarmods_gen"})
        dictionary_deleteentry(prefs, gensym(key));
}

TEST_F(ToolbarItems, ACaptionNamesTheCommandOrItsLabelWithTheKeyThatInsertsIt)
{
    const std::string plain = unique("plain"), captioned = unique("captioned"), dial = unique("dial");
    command(plain, "Comment");
    command(captioned, "Lock", 0, nullptr, nullptr, "Lock the patcher");
    control(dial, "Volume", 100, 100);
    definition(unique("bar"), {plain.c_str(), captioned.c_str(), dial.c_str()});
    // The tie between key and caption is this atom: the key "c" inserts an object with the
    // command's own name, so the caption of that command shows the key.
    atom inserted;
    atom_setsym(&inserted, gensym(plain.c_str()));
    desktop::menus::keycommand_define(gensym("c"), gensym("patcher"), gensym("insertobj"), 1, &inserted);
    makeFrame(unique("bar"));

    // The key stands between two thin spaces, U+2009, inside the brackets; ordinary spaces would
    // make the comparison fail.
    const juce::String thin = juce::String::charToString(juce::juce_wchar(0x2009));
    EXPECT_EQ(item(Toolbar::bottom, 0)->getCaptionText(), "Comment  (" + thin + "c" + thin + ")");
    EXPECT_EQ(item(Toolbar::bottom, 1)->getCaptionText(), "Lock the patcher");
    // A control's own text wins over its label.
    EXPECT_EQ(item(Toolbar::bottom, 2)->getCaptionText(), "Volume");
    // While the control reports no text of its own, its label "Volume" is the caption. Once it
    // does, that text is used, and it is asked for at each call, not kept from the first.
    control_log().captionInfo = "Volume -6 dB";
    EXPECT_EQ(item(Toolbar::bottom, 2)->getCaptionText(), "Volume -6 dB");
    // Key commands are shared by all tests, so this one is removed again.
    desktop::menus::keycommands_clear();
}

TEST_F(ToolbarItems, AControlHostsItsComponentAndItsCaptionMenuShowsADashedEntryDisabledWithoutTheDash)
{
    const std::string dial = unique("dial");
    control(dial, "Volume", 100, 100);
    definition(unique("bar"), {dial.c_str()});
    makeFrame(unique("bar"));
    views::PatcherToolbarItemComponent *dialItem = item(Toolbar::bottom, 0);
    ASSERT_NE(dialItem, nullptr);
    EXPECT_EQ(control_log().made, 1);
    ASSERT_NE(dialItem->getControlComponent(), nullptr);
    // The control's bounds are relative to the item, so equality with the item's local bounds
    // means that it fills the item completely.
    EXPECT_EQ(dialItem->getControlComponent()->getBounds(), dialItem->getLocalBounds());
    dialItem->setEnabled(false);
    EXPECT_FALSE(dialItem->getControlComponent()->isEnabled()) << "the item passes its enablement on";

    ASSERT_TRUE(dialItem->offersCaptionMenu());
    // The menu belongs to the caller; popup_entries reads it and destroys it.
    t_jpopupmenu *menu = dialItem->makeCaptionMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<juce::PopupMenu::Item> items = popup_entries(menu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].isSectionHeader);
    EXPECT_EQ(items[1].text, "Louder");
    // The control's entries are numbered from 1000 in their order, so the second is 1001.
    EXPECT_EQ(items[1].itemID, 1000);
    EXPECT_TRUE(items[1].isEnabled);
    EXPECT_EQ(items[2].text, "Quieter");
    EXPECT_EQ(items[2].itemID, 1001);
    EXPECT_FALSE(items[2].isEnabled);
    // The id is turned back into the index the control knows: 1001 - 1000 = 1. The choice is
    // handed over directly, without a shown menu, so the disabled state of the entry plays no
    // part.
    dialItem->captionMenuChosen(1001);
    EXPECT_EQ(control_log().chosen, 1);
}

// The help subsystem as a command's caption asks it: the one command with topics and its two links.
class CaptionTopics final : public interface_help {
public:
    // Installs itself as the help interface and keeps the one that was there. An object of this
    // class has to live as long as the captions are asked, and two of them have to end in the
    // reverse order of their making.
    explicit CaptionTopics(symbol *command) : command(command), previous(set_help_interface(this))
    {
        for (const char *title : {"Timing", "Clocks"}) {
            _dictionary *link = dictionary_new();
            dictionary_appendsym(link, gensym("title"), gensym(title));
            links.push_back(link);
        }
    }
    // The earlier interface is put back before the links are freed, so nobody can ask this object
    // for links that are gone.
    ~CaptionTopics() override
    {
        set_help_interface(previous);
        for (_dictionary *link : links)
            object_free(link);
    }
    bool hastopics(symbol *c) override { return c == command; }
    // The array is newly allocated for the caller at each call, while the dictionaries in it still
    // belong to this object. For another command the count is 0 and the array is null.
    void enumeratetopics(symbol *c, long *count, atom **out) override
    {
        *count = c == command ? static_cast<long>(links.size()) : 0;
        *out = *count ? static_cast<atom *>(sysmem_newptr(*count * static_cast<long>(sizeof(atom)))) : nullptr;
        for (long i = 0; i < *count; ++i)
            atom_setobj(*out + i, links[static_cast<size_t>(i)]);
    }
    // Keeps the command's name and the index, counted from 0, as one string, so that a test can
    // check both at once.
    void topicchosen(symbol *c, long index) override { chosen.push_back(std::string(c->name) + " " + std::to_string(index)); }

    std::vector<std::string> chosen;

private:
    symbol *command;
    interface_help *previous;
    std::vector<_dictionary *> links;
};

TEST_F(ToolbarItems, ACommandWithTopicsOffersTheirDocumentsFromItsCaption)
{
    const std::string topical = unique("topical"), plain = unique("plain");
    command(topical, "Metronome");
    command(plain, "Comment");
    definition(unique("bar"), {topical.c_str(), plain.c_str()});
    makeFrame(unique("bar"));
    // Made after the frame: whether a command has topics is asked when its caption is used, not
    // when the items are built.
    CaptionTopics topics(gensym(topical.c_str()));
    views::PatcherToolbarItemComponent *withTopics = item(Toolbar::bottom, 0);
    views::PatcherToolbarItemComponent *without = item(Toolbar::bottom, 1);
    ASSERT_NE(withTopics, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_FALSE(without->offersCaptionMenu());
    EXPECT_EQ(without->makeCaptionMenu(), nullptr);
    ASSERT_TRUE(withTopics->offersCaptionMenu());
    const std::vector<juce::PopupMenu::Item> items = popup_entries(withTopics->makeCaptionMenu());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].isSectionHeader);
    EXPECT_EQ(items[1].text, "Timing");
    EXPECT_EQ(items[2].text, "Clocks");
    // The entry's own id is handed back, so the test does not depend on how topics are numbered.
    // The recorded " 1" is the index of "Clocks", the second link.
    withTopics->captionMenuChosen(items[2].itemID);
    EXPECT_EQ(topics.chosen, std::vector<std::string>{topical + " 1"});
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// A patcher's own view: its frame's toolbars follow its refreshes and write their pins to the patcher.
TEST_F(ToolbarItems, APatcherViewRebuildsItsToolbarsForANewSetOrOnRefreshAndWritesTheUnpinnedMaskBeforeSaving)
{
    object *patcherview = nullptr;
    views::PatcherFrameComponent *own = nullptr;
    ASSERT_NO_FATAL_FAILURE(openViewWithToolbars(&patcherview, &own));
    ASSERT_EQ(own->getToolbar(Toolbar::top).getNumItems(), 2) << "a new toolbar set makes the items anew";

    // Changes the toolbar alone. The patcher's attribute follows only when the view is told to
    // update it, which is what happens before a save.
    own->getToolbar(Toolbar::top).setPinned(false);
    object_method(patcherview, gensym("update_jpatcher_toolbars_unpinned_last_save_attr"));
    // The top edge has the value 2 in the mask, the same bit that the test of the stored pins
    // reads back.
    EXPECT_EQ(object_attr_getlong(patcher, gensym("toolbars_unpinned_last_save")), 2);

    // The bar is defined again under the same name with a third entry. The items already made do
    // not follow by themselves; the refresh makes them anew.
    definition(unique("bar"), {"a", "b", "c"});
    object_method(patcherview, gensym("refreshtoolbars"));
    EXPECT_EQ(own->getToolbar(Toolbar::top).getNumItems(), 3);
    object_free(patcherview);
}

// "invalidatetoolbar": the view's own frame's toolbars take their items' states again at once.
TEST_F(ToolbarItems, AnInvalidatedPatcherViewsToolbarsTakeTheirItemsStatesAgain)
{
    // The view is set up by hand because openViewWithToolbars uses entries without commands, while
    // this test needs a command whose state can be taken again.
    patcherview_initclass();
    command(unique("cmd"), "Cmd");
    definition(unique("bar"), {unique("cmd").c_str()});
    symbol *bar = gensym(unique("bar").c_str());
    jtoolbargroup_new(gensym(unique("group").c_str()), bar, bar, nullptr, nullptr);
    atom a;
    atom_setobj(&a, patcher);
    object *patcherview = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
    ASSERT_NE(patcherview, nullptr);
    views::PatcherFrameComponent *own = reinterpret_cast<_patcherview *>(patcherview)->framecomponent;
    object_attr_setsym(patcherview, gensym("toolbarid"), gensym(unique("group").c_str()));
    ASSERT_EQ(own->getToolbar(Toolbar::top).getNumItems(), 1);
    auto *it = dynamic_cast<views::PatcherToolbarItemComponent *>(own->getToolbar(Toolbar::top).getItemComponent(0));
    ASSERT_NE(it, nullptr);
    // Puts the button in a state its command does not have. The invalidation asks the command
    // again and so turns it off.
    it->setToggleState(true, juce::dontSendNotification);
    object_method(patcherview, gensym("invalidatetoolbar"));
    EXPECT_FALSE(it->getToggleState()) << "the command is not checked";
    object_free(patcherview);
}

// A view showing no toolbars leaves its window's alone when asked to refresh them; asked to lay out its
// toolbars' items again, it puts every item back in its place.
TEST_F(ToolbarItems, AViewWithoutToolbarsRefreshesNoneAndTheItemsAreLaidOutAgainOnRequest)
{
    object *patcherview = nullptr;
    views::PatcherFrameComponent *own = nullptr;
    ASSERT_NO_FATAL_FAILURE(openViewWithToolbars(&patcherview, &own));
    // The toolbar stays the same object through a refresh and only its items are replaced. The
    // reference can be kept, but an item pointer must be fetched after the last refresh, as is
    // done below.
    Toolbar &top = own->getToolbar(Toolbar::top);
    ASSERT_EQ(top.getNumItems(), 2);

    definition(unique("bar"), {"a", "b", "c"});
    // The definition already has three entries, so an unchanged count of 2 shows that the refresh
    // was skipped and not that there was nothing to do.
    object_attr_setlong(patcherview, gensym("toolbarvisible"), 0);
    object_method(patcherview, gensym("refreshtoolbars"));
    EXPECT_EQ(top.getNumItems(), 2) << "no toolbars shown, none refreshed";
    object_attr_setlong(patcherview, gensym("toolbarvisible"), 1);
    object_method(patcherview, gensym("refreshtoolbars"));
    ASSERT_EQ(top.getNumItems(), 3);

    // Gives the row a definite size, so the items have real places before one of them is moved.
    top.setSize(300, 34);
    juce::ToolbarItemComponent *first = top.getItemComponent(0);
    ASSERT_NE(first, nullptr);
    // A copy of the place the layout chose. The item is then moved and shrunk by hand, and the
    // request has to restore exactly this rectangle.
    const juce::Rectangle<int> placed = first->getBounds();
    ASSERT_FALSE(placed.isEmpty());
    first->setBounds(200, 0, 5, 5);
    object_method(patcherview, gensym("updatevisibletoolbarcommands"));
    EXPECT_EQ(first->getBounds(), placed);
    object_free(patcherview);
}

}  // namespace
}  // namespace vorl::test
