// The drawer controller and the divider without a window: the sidebar's tabs are the seven tools unless
// the patcher's associated object names its own, a click the associated object takes opens nothing
// else, other tabs open the sidebar extension the patcher registered (an unknown name nothing); the
// drawer width of a view with a width of its own never reaches the preference; and a divider drag
// asks for widths within the minimum and the room its parent leaves.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/frame/drawer_component.h"
#include "views/frame/frame_view.h"
#include "views/windows/drawercontroller.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A patcher as the controller sees one: its associated object and its sidebar extensions.
struct drawerpatcher {
    object ob;
    void *obex;
    object *assoc;
};

// An associated object naming its own tabs and taking (or not) the clicks on them.
struct drawerassoc {
    object ob;
    long tabcount;
    symbol *tabs[4];
    long takesclicks;
    std::vector<std::string> *clicks;
};

// A sidebar extension counting what it is asked to open.
struct drawerextension {
    object ob;
    std::vector<std::string> *opened;
};

object *getassoc(drawerpatcher *x) { return x->assoc; }

void drawertabclicked(drawerassoc *x, object *, symbol *tab, void **handled)
{
    x->clicks->push_back(tab->name);
    *handled = x->takesclicks ? x : nullptr;
}

object *extension_open(drawerextension *x, object *, symbol *tab)
{
    x->opened->push_back(tab->name);
    return nullptr;
}

template <typename T>
vorlclass *test_class(const char *name, void (*add)(vorlclass *))
{
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(T), nullptr, 0);
    add(c);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

class DrawerController : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        static vorlclass *const patcherClass = test_class<drawerpatcher>("drawertestpatcher", [](vorlclass *c) {
            class_obexoffset_set(c, offsetof(drawerpatcher, obex));
            class_addmethod(c, as_method(getassoc), "getassoc", AT_DIRECT, 0);
        });
        static vorlclass *const assocClass = test_class<drawerassoc>("drawertestassoc", [](vorlclass *c) {
            class_addmethod(c, as_method(drawertabclicked), "drawertabclicked", AT_DIRECT, 0);
            class_addattr(c, static_cast<object *>(attr_offset_array_new(
                                 "drawertabs", _common_symbols->s_symbol, 4, 0, nullptr, nullptr,
                                 offsetof(drawerassoc, tabcount), offsetof(drawerassoc, tabs))));
        });
        static vorlclass *const extensionClass = test_class<drawerextension>(
            "drawertestextension",
            [](vorlclass *c) { class_addmethod(c, as_method(extension_open), "open", AT_DIRECT, 0); });
        view = frameview_new(canvas);
        patcher = static_cast<drawerpatcher *>(object_alloc(patcherClass));
        view->patcher = &patcher->ob;
        assoc = static_cast<drawerassoc *>(object_alloc(assocClass));
        assoc->clicks = &clicks;
        extension = static_cast<drawerextension *>(object_alloc(extensionClass));
        extension->opened = &opened;
        extensions = hashtab_new(0);
        hashtab_store(extensions, gensym("Mappings"), &extension->ob);
        object_obex_store(patcher, gensym("__browserextensions__"), reinterpret_cast<object *>(extensions));
        controller = drawercontroller_new(&view->ob);
        ASSERT_NE(controller, nullptr);
        preferences_setlong("drawerwidth", 400);
    }
    void TearDown() override
    {
        object_free(controller);
        // The patcher's store would free the table with the patcher; the test owns it and its extension.
        object_obex_chuck(patcher, gensym("__browserextensions__"));
        hashtab_chuck(extensions);
        object_free(patcher);
        object_free(extension);
        object_free(assoc);
        object_free(view);
        preferences_setlong("drawerwidth", 400);
        BuiltinPatcherRun::TearDown();
    }
    std::vector<std::string> tabs() const
    {
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(controller, gensym("tabs"), &ac, &av);
        std::vector<std::string> names;
        for (long i = 0; i < ac; ++i)
            names.emplace_back(atom_getsym(av + i)->name);
        sysmem_freeptr(av);
        return names;
    }

    juce::Component canvas;
    frameview *view = nullptr;
    drawerpatcher *patcher = nullptr;
    drawerassoc *assoc = nullptr;
    drawerextension *extension = nullptr;
    _hashtab *extensions = nullptr;
    object *controller = nullptr;
    std::vector<std::string> clicks, opened;
};

TEST_F(DrawerController, TheTabsAreTheSevenToolsUnlessTheAssociatedObjectNamesItsOwn)
{
    const std::vector<std::string> tools{"Inspector", "Reference", "Vorl", "Lessons", "Snapshots", "Mappings", "Search"};
    EXPECT_EQ(tabs(), tools) << "without an associated object";
    patcher->assoc = &assoc->ob;
    assoc->tabs[0] = gensym("Parts");
    assoc->tabs[1] = gensym("Notes");
    assoc->tabcount = 2;
    EXPECT_EQ(tabs(), (std::vector<std::string>{"Parts", "Notes"}));
}

TEST_F(DrawerController, AClickTheAssociatedObjectTakesOpensNothingElse)
{
    struct Case {
        bool withAssoc;
        long takes;
        const char *tab;
        std::vector<std::string> clicked, opened;
        const char *activeName;
    };
    const Case cases[] = {
        {true, 1, "Mappings", {"Mappings"}, {}, "Mappings"},
        {true, 0, "Mappings", {"Mappings"}, {"Mappings"}, "Mappings"},
        {false, 0, "Mappings", {}, {"Mappings"}, ""},
        {false, 0, "Unheard", {}, {}, ""},
    };
    for (const Case &c : cases) {
        clicks.clear();
        opened.clear();
        object_attr_setsym(controller, gensym("activeviewname"), _common_symbols->s_empty);
        patcher->assoc = c.withAssoc ? &assoc->ob : nullptr;
        assoc->takesclicks = c.takes;
        drawercontroller_clicked(controller, gensym(c.tab));
        EXPECT_EQ(clicks, c.clicked) << c.tab << " " << c.withAssoc;
        EXPECT_EQ(opened, c.opened) << c.tab << " " << c.withAssoc;
        // An extension that made no view leaves the active name as it was.
        EXPECT_STREQ(object_attr_getsym(controller, gensym("activeviewname"))->name, c.activeName);
    }
}

TEST_F(DrawerController, AViewWithItsOwnDrawerWidthLeavesThePreferenceAlone)
{
    struct Case {
        long own;
        long answered;
        long preferenceAfterSet;
    };
    for (const Case &c : {Case{0, 400, 333}, Case{250, 250, 400}}) {
        preferences_setlong("drawerwidth", 400);
        view->drawerwidth = c.own;
        EXPECT_EQ(object_attr_getlong(controller, gensym("drawerwidth")), c.answered) << c.own;
        object_attr_setlong(controller, gensym("drawerwidth"), 333);
        EXPECT_EQ(preferences_getlong("drawerwidth"), c.preferenceAfterSet) << c.own;
    }
}

TEST_F(DrawerController, TheDefaultTabIsTheConsoleForAViewWithoutAnInspector)
{
    EXPECT_STREQ(drawercontroller_defaulttab(controller)->name, "Vorl");
}

// A divider between a target and its parent's edge, telling a listener of its drag.
class Divider : public testing::Test, public views::DividerComponentListener {
protected:
    void dividerBarDragStart(juce::Component *) override { ++starts; }
    void dividerBarDragged(juce::Component *, int width, int) override { widths.push_back(width); }
    void dividerBarDragStop(juce::Component *, juce::Rectangle<int> bounds) override { stoppedWith = bounds; }

    // Presses on the divider, drags it dx pixels to the right and lets go.
    static void drag(juce::Component &divider, int dx)
    {
        juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> down(1.0f, 5.0f);
        const juce::Time now = juce::Time::getCurrentTime();
        const auto event = [&](juce::Point<float> at) {
            return juce::MouseEvent(source, at, juce::ModifierKeys::leftButtonModifier,
                                    juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &divider,
                                    &divider, now, down, now, 1, dx != 0);
        };
        divider.mouseDown(event(down));
        divider.mouseDrag(event(down + juce::Point<float>(static_cast<float>(dx), 0.0f)));
        divider.mouseUp(event(down + juce::Point<float>(static_cast<float>(dx), 0.0f)));
    }

    int starts = 0;
    std::vector<int> widths;
    juce::Rectangle<int> stoppedWith;
};

TEST_F(Divider, ADragStaysWithinTheMinimumAndTheRoomOfItsParent)
{
    struct Case {
        int side;
        int minimum;
        int dx;
        int width;
    };
    using D = views::DividerComponent;
    // The parent is 500 wide; the divider 3; the target 200 wide at the start.
    const Case cases[] = {
        {D::targetOnRight, 0, -50, 250},   {D::targetOnRight, 0, 300, 0},  {D::targetOnRight, 0, -1000, 497},
        {D::targetOnLeft, 100, 20, 220},   {D::targetOnLeft, 100, -150, 100}, {D::targetOnLeft, 100, 1000, 497},
    };
    for (const Case &c : cases) {
        juce::Component parent, target;
        parent.setSize(500, 300);
        target.setBounds(c.side == D::targetOnLeft ? 0 : 300, 0, 200, 300);
        D divider(&target, this, c.side, c.minimum);
        parent.addAndMakeVisible(target);
        parent.addAndMakeVisible(divider);
        widths.clear();
        starts = 0;
        drag(divider, c.dx);
        EXPECT_EQ(starts, 1);
        ASSERT_EQ(widths.size(), 1u);
        EXPECT_EQ(widths[0], c.width) << "side " << c.side << " dx " << c.dx;
        EXPECT_EQ(stoppedWith, target.getBounds()) << "the stop reports the bounds the drag began with";
    }
}

}  // namespace
}  // namespace vorl::test
