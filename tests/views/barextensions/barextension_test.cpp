// Bar extensions without a window: where "bang" puts a side-bar extension's button in the right toolbar
// (before "showsidebarsearch" with or without a spacer, or at the end) and that freeing the box takes
// back exactly its own entries; a second box of the same command installs nothing and takes nothing
// back; "int" opens the extension in the drawer only while its command is off; the extension patcher is
// loaded from its file with the listed attributes and freed with the box; and a top-bar extension is a
// 26-pixel strip unless it names a height, shown and hidden by its command in the transport bar; the
// drawer tabs' enabler answers from the window and the tab the drawer shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/menus/toolbar.h"
#include "extension_probe.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_toolbarmods.h"
#include "patcher/jpatcher_class.h"
#include "views/barextensions/barextension.h"
#include "views/barextensions/sidebarextension.h"
#include "views/barextensions/topbarextension.h"
#include "views/frame/bar_container.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_drawer.h"
#include "views/patcherview/patcherview_extensions.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The definition SetUp gives the right toolbar. Comparing with it after a box is freed is an exact
// check: a spacer left behind or an entry out of order fails as surely as a leftover button.
const std::vector<std::string> kRightToolbar{"inspector", "showsidebarsearch", "last"};

// Every test works on the patcher and view that openBoxes loads through Canvas. Boxes are
// addressed by number, and the tests read results back from the toolbar definitions, the command
// states and the extension structures.
class BarExtensions : public Canvas {
protected:
    // The extension classes are registered before a test loads a patcher, because the box texts
    // name them as objects to create.
    void SetUp() override
    {
        Canvas::SetUp();
        sidebarextension_initclass();
        topbarextension_initclass();
        // Icons and extension files are found in the fixtures' folder, the default one meanwhile.
        const std::string folder = std::string(VORL_TEST_DATA_DIR) + "/views/barextensions/ext_panel.vorlpat";
        // Only the path id is kept. The file name that path_frompathname splits off goes unused,
        // since the boxes name their files themselves and find them through the default path.
        short path = 0;
        char file[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname(folder.c_str(), &path, file), 0);
        previousDefault = path_getdefault();
        path_setdefault(path, 0);
        // Fresh toolbar definitions and command groups for every test.
        define_toolbar("right_patcher", kRightToolbar);
        // The top-bar tests expect their button and its spacer in front of "formatpalette".
        define_toolbar("top_patcher", {"formatpalette", "end"});
        for (const char *group :
             {"default_excluded", "noltpatcher_hidden", "joxaeditor_hidden", "readonlypatcher_hidden"})
            jcommandgroup_new(gensym(group), 0, nullptr);
    }
    // Canvas is torn down first, so whatever it releases still runs with the fixtures' folder as
    // the default path.
    void TearDown() override
    {
        Canvas::TearDown();
        path_setdefault(previousDefault, 0);
    }
    // Saved by SetUp and put back by TearDown. Tests that loop over cases call TearDown and then
    // SetUp by hand, in that order, so the saved value is restored before it is read again.
    short previousDefault = 0;
    // Builds the toolbar from plain names in the given order. Each name becomes a symbol atom, so
    // entries() can be compared directly with a list of strings.
    static void define_toolbar(const char *id, const std::vector<std::string> &names)
    {
        std::vector<atom> atoms(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            atom_setsym(&atoms[i], gensym(names[i].c_str()));
        jtoolbar_new(gensym(id), static_cast<long>(atoms.size()), atoms.data());
    }
    static std::vector<std::string> entries(const char *id) { return toolbar_entries(gensym(id)); }
    // A patcher of extension boxes, each given as its object box text, named "e1", "e2", ...
    void openBoxes(const std::vector<std::string> &texts) { openJson(extension_boxes_json(texts), 300, 200); }
    // The cast is unchecked: n must number a box whose text is one of the extension classes. The
    // pointer is of no use once freeBox(n) has run, so tests keep what they need beforehand.
    _barextension *extension(int n) const
    {
        return reinterpret_cast<_barextension *>(named(patcher, ("e" + std::to_string(n)).c_str()));
    }
    void bang(int n) const { object_method(&extension(n)->ob, gensym("bang")); }
    // The message argument travels as a pointer-sized value, hence the cast of the long.
    void sendInt(int n, long value) const
    {
        object_method(&extension(n)->ob, gensym("int"), reinterpret_cast<void *>(value));
    }
    // Looks the jbox up by its scripting name and frees that, so the whole box goes, as it would
    // when deleted from the patcher.
    void freeBox(int n) const
    {
        const std::string name = "e" + std::to_string(n);
        object_free(jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym(name.c_str())));
    }
    // Starts at -1, which differs from both unchecked (0) and checked (1), so a state that was not
    // filled in cannot pass for either.
    long state(const char *command) const
    {
        long s = -1;
        jmenu_command_getstate(gensym(command), &s);
        return s;
    }
    bool added(const char *command) const
    {
        return jpatcher_toolbarmods_contains(reinterpret_cast<_jpatcher *>(patcher), gensym("toolbaradditions"),
                                             gensym(command)) != 0;
    }
    // Gives the fixture's view its frame component. Tests that look at the drawer or the transport
    // bar call this first, because they read both through root->framecomponent.
    _patcherview *frameView()
    {
        auto *v = reinterpret_cast<_patcherview *>(view);
        views::patcherview_makeframe(v);
        return v;
    }
    static object *patcherOf(object *patcherview) { return object_attr_getobj(patcherview, gensym("patcher")); }
    // Counts by walking the patcher's box list; an empty patcher has no first object and gives 0.
    static long boxesOf(object *p)
    {
        long n = 0;
        for (object *b = jpatcher_get_firstobject(p); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            ++n;
        return n;
    }
    static double lockedRed(object *p) { return locked_red(p); }
};

TEST_F(BarExtensions, TheButtonGoesBeforeItsItemWithItsSpacerOrAtTheEndAndFreeingTakesBackExactlyItsEntries)
{
    struct Case {
        const char *command;
        const char *options;
        // The whole toolbar after "bang", in order; a spacer appears as the entry " ".
        std::vector<std::string> installed;
    };
    // Without options the button lands before "showsidebarsearch" and a spacer follows it.
    // "@before last" moves the pair in front of "last". An item that is not in the toolbar puts
    // the button at the end, and there no spacer is added although "@spaceafter" was not turned
    // off.
    const std::vector<Case> cases{
        {"extbefore", "", {"inspector", "extbefore", " ", "showsidebarsearch", "last"}},
        {"extnospace", "@spaceafter 0", {"inspector", "extnospace", "showsidebarsearch", "last"}},
        {"extnamed", "@before last", {"inspector", "showsidebarsearch", "extnamed", " ", "last"}},
        {"extunknown", "@before nosuchitem", {"inspector", "showsidebarsearch", "last", "extunknown"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // For the third case this reads "sidebarextension @cmd extnamed @toolbaricon ext_icon.svg
        // @label Panel @before last".
        openBoxes({std::string("sidebarextension @cmd ") + c.command + " @toolbaricon ext_icon.svg @label Panel " +
                   c.options});
        bang(1);
        EXPECT_EQ(entries("right_patcher"), c.installed);
        EXPECT_NE(jcommand_lookup(gensym(c.command)), nullptr) << "the button's command is made";
        EXPECT_TRUE(added(c.command)) << "the patcher's windows show the button";
        EXPECT_TRUE(jcommandgroup_contains(gensym("default_excluded"), gensym(c.command)))
            << "other patchers' windows do not";
        EXPECT_EQ(barextension_lookup(patcher, gensym(c.command)), &extension(1)->ob);
        freeBox(1);
        EXPECT_EQ(entries("right_patcher"), kRightToolbar);
        EXPECT_FALSE(added(c.command));
        EXPECT_EQ(barextension_lookup(patcher, gensym(c.command)), nullptr);
        // A new canvas and new toolbar definitions for the next case. The closing SetUp also
        // leaves a live fixture for the TearDown that the test framework runs at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(BarExtensions, ASecondBoxOfTheSameCommandInstallsNothingAndTakesNothingBack)
{
    openBoxes({"sidebarextension @cmd twice @toolbaricon ext_icon.svg",
               "sidebarextension @cmd twice @toolbaricon ext_icon.svg"});
    // Box 1 claims the command and box 2 finds it taken. The second "bang" of box 1 checks that an
    // extension already installed does not add its button again.
    bang(1);
    bang(2);
    bang(1);
    const std::vector<std::string> once{"inspector", "twice", " ", "showsidebarsearch", "last"};
    EXPECT_EQ(entries("right_patcher"), once) << "one button, one spacer";
    EXPECT_EQ(barextension_lookup(patcher, gensym("twice")), &extension(1)->ob);
    EXPECT_EQ(extension(2)->installed, 0);
    // Both boxes share the command, so if box 2 acted on it the extension opened would be the one
    // registered, box 1's. That is why box 1's view is the one examined.
    sendInt(2, 1);
    EXPECT_EQ(extension(1)->patcherview, nullptr) << "\"int\" of a box that did not install does nothing";
    // The box that did not install is freed while the other's entries are still there. Removing
    // entries by command name alone, without regard to "installed", would take away the first
    // box's button here.
    freeBox(2);
    EXPECT_EQ(entries("right_patcher"), once) << "the first box's button stays";
    EXPECT_EQ(barextension_lookup(patcher, gensym("twice")), &extension(1)->ob);
    freeBox(1);
    EXPECT_EQ(entries("right_patcher"), kRightToolbar);
}

TEST_F(BarExtensions, AMissingIconAddsNoButtonButTheExtensionIsInstalled)
{
    openBoxes({"sidebarextension @cmd noicon @toolbaricon nosuchicon.svg"});
    // Drops what loading the patcher may have posted, so the line searched for below must come
    // from "bang".
    clear_console();
    bang(1);
    EXPECT_EQ(entries("right_patcher"), kRightToolbar);
    EXPECT_EQ(extension(1)->installed, 1);
    EXPECT_EQ(barextension_lookup(patcher, gensym("noicon")), &extension(1)->ob);
    bool posted = false;
    for (const ConsoleLine &line : console())
        posted = posted || line.text == "noicon: can't find toolbar icon nosuchicon.svg";
    EXPECT_TRUE(posted);
    // Installed but without a button: freeing must cope with having no toolbar entries to take
    // back.
    freeBox(1);
    EXPECT_EQ(entries("right_patcher"), kRightToolbar);
}

TEST_F(BarExtensions, IntOneOpensTheExtensionInTheDrawerOnlyWhileItsCommandIsOff)
{
    openBoxes({"sidebarextension @cmd drawerext @toolbaricon ext_icon.svg @name ext_panel.vorlpat @width 321"});
    _patcherview *root = frameView();
    // The frame already exists, so what keeps the drawer shut here is the missing "bang" and not
    // the lack of a place to show it.
    sendInt(1, 1);
    EXPECT_EQ(extension(1)->patcherview, nullptr) << "\"int\" before \"bang\" does nothing";
    bang(1);
    sendInt(1, 1);
    // Kept to compare with later: closing and reopening must give this same view.
    object *shown = extension(1)->patcherview;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(root->framecomponent->isDrawerOpen());
    EXPECT_EQ(state("drawerext"), 1);
    EXPECT_EQ(extension(1)->owner, &root->ob);
    EXPECT_EQ(object_attr_getlong(&root->ob, gensym("drawerwidth")), 321) << "the extension's width";
    // The command is now checked, so a second 1 has to be ignored. If "int" simply toggled the
    // drawer, this would close it. The repeated 0 further down checks the same in the other
    // direction.
    sendInt(1, 1);
    EXPECT_TRUE(root->framecomponent->isDrawerOpen()) << "already open: nothing toggles";
    EXPECT_EQ(extension(1)->patcherview, shown);
    EXPECT_EQ(state("drawerext"), 1);
    sendInt(1, 0);
    EXPECT_FALSE(root->framecomponent->isDrawerOpen());
    EXPECT_EQ(state("drawerext"), 0);
    sendInt(1, 0);
    EXPECT_FALSE(root->framecomponent->isDrawerOpen());
    sendInt(1, 1);
    EXPECT_TRUE(root->framecomponent->isDrawerOpen());
    EXPECT_EQ(extension(1)->patcherview, shown) << "the view is made once and kept";
    // Freed with the drawer open on it, so the box has to close the panel itself while its view
    // still exists.
    freeBox(1);
    EXPECT_FALSE(root->framecomponent->isDrawerOpen()) << "freeing closes its panel";
}

TEST_F(BarExtensions, TheExtensionPatcherComesFromTheFileWithTheListedAttributes)
{
    openBoxes({"sidebarextension @cmd withbg @name ext_panel.vorlpat @attrs bgcolor @scrollbars 1",
               "sidebarextension @cmd plain @name ext_panel.vorlpat"});
    // Sends "open" directly, with the view and the command, and returns the view that shows the
    // extension. The boxes here get no "bang", so loading is tested apart from installing.
    const auto openView = [this](int n, const char *command) {
        return static_cast<object *>(object_method(&extension(n)->ob, gensym("open"), view, gensym(command)));
    };
    struct Case {
        int box;
        const char *command;
        double red;
        long scrolls;
    };
    // A patcher made for no extension box carries the default background. Its locked red is the
    // value expected when the file's colour is not asked for; the patcher itself is freed as soon
    // as that is read.
    object *probe = barextension_makepatcher(nullptr, {0, 0, 10, 10});
    const double palette = lockedRed(probe);
    object_free(probe);
    // Both boxes load the same file, so the differences come from their attributes: box 1 lists
    // bgcolor and gets the file's red of 0.2 with scroll bars on, box 2 gets the palette's red
    // with scroll bars off.
    for (const Case &c : {Case{1, "withbg", 0.2, 1}, Case{2, "plain", palette, 0}}) {
        SCOPED_TRACE(c.command);
        object *shown = openView(c.box, c.command);
        ASSERT_NE(shown, nullptr);
        object *p = patcherOf(shown);
        ASSERT_EQ(p, extension(c.box)->patcher);
        EXPECT_DOUBLE_EQ(lockedRed(p), c.red) << "\"bgcolor\" from the file only when listed";
        EXPECT_EQ(object_attr_getlong(p, gensym("presentation")), 1) << "the file opens in presentation";
        EXPECT_EQ(object_attr_getlong(p, gensym("noedit")), 1);
        EXPECT_EQ(object_attr_getlong(p, gensym("enablehscroll")), c.scrolls);
        EXPECT_EQ(object_attr_getlong(p, gensym("enablevscroll")), c.scrolls);
        EXPECT_EQ(boxesOf(p), 2);
        t_rect r{};
        jpatcher_get_rect(p, &r);
        EXPECT_EQ(r.width, 400);
        EXPECT_EQ(r.height, 400);
        EXPECT_EQ(openView(c.box, c.command), shown) << "opened again, the same view";
    }
    // Passing a zero count and a null pointer makes the getter allocate the atoms, and the caller
    // has to release them with sysmem_freeptr.
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(&extension(1)->ob, gensym("attrs"), &ac, &av);
    ASSERT_EQ(ac, 1);
    EXPECT_STREQ(atom_getsym(av)->name, "bgcolor");
    sysmem_freeptr(av);
}

TEST_F(BarExtensions, AMissingFileLeavesTheExtensionPatcherAsItWas)
{
    openBoxes({"sidebarextension @cmd missing @name nosuchfile.vorlpat",
               "sidebarextension @cmd reload @name ext_panel.vorlpat"});
    clear_console();
    // Opening still yields a view when the file is missing; its patcher is merely empty, and the
    // failure shows in the console.
    object *empty = static_cast<object *>(object_method(&extension(1)->ob, gensym("open"), view, gensym("missing")));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(jpatcher_get_firstobject(patcherOf(empty)), nullptr);
    bool posted = false;
    for (const ConsoleLine &line : console())
        posted = posted || line.text == "can't find nosuchfile.vorlpat";
    EXPECT_TRUE(posted);
    object *loaded = static_cast<object *>(object_method(&extension(2)->ob, gensym("open"), view, gensym("reload")));
    ASSERT_NE(loaded, nullptr);
    // Setting "name" on an extension that is already open reloads its patcher at once. The old
    // boxes may go only after the new file has been found, otherwise a mistyped name would empty
    // the panel.
    object_attr_setsym(&extension(2)->ob, gensym("name"), gensym("nosuchfile.vorlpat"));
    EXPECT_NE(jpatcher_get_firstobject(patcherOf(loaded)), nullptr) << "a reload from a missing file keeps the boxes";
    object_attr_setsym(&extension(2)->ob, gensym("name"), gensym("ext_panel.vorlpat"));
    // A count of 2 and not 4 shows that the file's boxes were not added to those already there.
    EXPECT_EQ(boxesOf(patcherOf(loaded)), 2) << "a reload replaces the boxes";
}

// The extension patcher was never freed with its side-bar extension; it goes with the box now, its
// views with it.
TEST_F(BarExtensions, FreeingTheBoxFreesItsExtensionPatcherAndItsViews)
{
    openBoxes({"sidebarextension @cmd freed @toolbaricon ext_icon.svg @name ext_panel.vorlpat"});
    frameView();
    bang(1);
    // The counts are taken after "bang" and before the first "int", so the differences below are
    // what opening creates: one patcher and two views. Both must be back at these figures once the
    // box is freed.
    const long patchers = vorl::patcher::patcher_instances();
    const long views = views::patcherview_instances();
    sendInt(1, 1);
    ASSERT_NE(extension(1)->patcherview, nullptr);
    EXPECT_EQ(vorl::patcher::patcher_instances(), patchers + 1);
    EXPECT_EQ(views::patcherview_instances(), views + 2) << "the shown view and the retained one";
    freeBox(1);
    EXPECT_EQ(vorl::patcher::patcher_instances(), patchers);
    EXPECT_EQ(views::patcherview_instances(), views);
}

TEST_F(BarExtensions, ATopBarIs26PixelsHighUnlessItNamesAHeight)
{
    // No height and a height of 0 both mean the default of 26; 40 is used as given.
    const std::pair<const char *, double> cases[] = {{"", 26.0}, {"@height 0", 26.0}, {"@height 40", 40.0}};
    for (const auto &[options, height] : cases) {
        SCOPED_TRACE(options);
        openBoxes({std::string("topbarextension @cmd strip @toolbaricon ext_icon.svg @name ext_panel.vorlpat ") +
                   options});
        EXPECT_EQ(topbarextension_createview(view), nullptr) << "nothing before \"bang\"";
        bang(1);
        const std::vector<std::string> top{"strip", " ", "formatpalette", "end"};
        EXPECT_EQ(entries("top_patcher"), top);
        // Creating the strip also records the view as the extension's owner, which is checked
        // below. The patcher is 2500 wide in every case; only its height follows the box.
        object *strip = topbarextension_createview(view);
        ASSERT_NE(strip, nullptr);
        t_rect r{};
        jpatcher_get_rect(patcherOf(strip), &r);
        EXPECT_EQ(r.width, 2500);
        EXPECT_EQ(r.height, height);
        EXPECT_EQ(extension(1)->owner, view);
        freeBox(1);
        EXPECT_EQ(entries("top_patcher"), std::vector<std::string>({"formatpalette", "end"}));
        TearDown();
        SetUp();
    }
}

TEST_F(BarExtensions, TheTopBarCommandShowsTheExtensionInTheTransportBarAndFreeingHidesIt)
{
    // The two commands differ, yet the second box is refused. Side-bar extensions are told apart
    // by command, while a patcher takes a single top bar whatever its command.
    openBoxes({"topbarextension @cmd strip @toolbaricon ext_icon.svg @name ext_panel.vorlpat",
               "topbarextension @cmd second @toolbaricon ext_icon.svg"});
    _patcherview *root = frameView();
    bang(1);
    bang(2);
    EXPECT_EQ(extension(2)->installed, 0) << "one top bar per patcher";
    const long views = views::patcherview_instances();
    sendInt(1, 1);
    views::PatcherFrameComponent &frame = *root->framecomponent;
    EXPECT_TRUE(frame.isTransportBarVisible());
    EXPECT_EQ(state("strip"), 1);
    ASSERT_NE(extension(1)->patcherview, nullptr);
    // The bar container can hold a component even without an extension, so a non-null pointer
    // proves little; the component's name tells the two apart.
    juce::Component *shown =
        frame.getBarContainer(views::PatcherFrameComponent::transportContainer).getBarComponent();
    EXPECT_NE(shown, nullptr);
    EXPECT_NE(shown->getName(), "transport") << "the extension's view, not the empty bar";
    sendInt(1, 0);
    EXPECT_FALSE(frame.isTransportBarVisible());
    EXPECT_EQ(state("strip"), 0);
    EXPECT_EQ(views::patcherview_instances(), views + 1) << "the hidden bar's view is closed, the retained one kept";
    // Shown again so that the box is freed while its bar is visible. Freeing must then hide the
    // bar and release the retained view too, which brings the count back to its starting value.
    sendInt(1, 1);
    freeBox(1);
    EXPECT_FALSE(frame.isTransportBarVisible());
    EXPECT_EQ(views::patcherview_instances(), views);
}

// A window's view lends its window to the tool its drawer shows; the extension's view outlives that
// window, and used it when the extension was freed after it (at quit, the patcher's boxes go after its
// windows). The view going gives its window back.
TEST_F(BarExtensions, AViewGoingTakesItsWindowBackFromTheExtensionItsDrawerShows)
{
    // The static initializer runs once per process, so the class is registered a single time even
    // if the test is repeated. Its instances are bare objects that serve only as a window to lend.
    static vorlclass *const windowClass = [] {
        vorlclass *c = class_new("barextensiontestwindow", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    openBoxes({"sidebarextension @cmd lent @toolbaricon ext_icon.svg @name ext_panel.vorlpat"});
    bang(1);
    // A second view of the patcher, in a window of its own, opens the extension in its drawer.
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    auto *windowed =
        reinterpret_cast<_patcherview *>(object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args));
    ASSERT_NE(windowed, nullptr);
    views::patcherview_makeframe(windowed);
    object *window = static_cast<object *>(object_alloc(windowClass));
    // The holder has to be in place before the extension is opened, since the drawer hands it on
    // to the tool's view at that moment.
    windowed->holder = window;
    // Names the second view explicitly, so the extension opens in that view's drawer and not in
    // the fixture's own view.
    barextension_setopen(patcher, &windowed->ob, gensym("lent"), 1);
    auto *tool = reinterpret_cast<_patcherview *>(extension(1)->patcherview);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->holder, window) << "the drawer lends its window";
    // The order matters: the view goes first, then the window, then the extension's box. The
    // tool's view outlives both, and a holder it still kept would point to freed memory by the
    // time the box is freed.
    object_free(windowed);
    EXPECT_EQ(tool->holder, nullptr) << "and takes it back when its view goes";
    EXPECT_EQ(tool->visible, 0);
    object_free(window);
    // From here on the console holds only what freeing the box posts, so an empty console means
    // that no stale object was touched.
    clear_console();
    freeBox(1);
    EXPECT_TRUE(console().empty()) << "no bad object met";
}

// A window holder as the drawer tabs' enabler asks it: "getwind" answers the holder itself, whose
// "hasgrow" says whether the window can be resized.
struct TestHolder {
    // Must stay the first member: the allocated object is used both as a TestHolder and as a plain
    // object, which works only if both start at the same address.
    object ob;
    // Read through the attribute of the same name, which finds it by offsetof; the long here has
    // to match the attribute's declared type.
    long hasgrow;
};

object *holder_getwind(TestHolder *x) { return &x->ob; }

TEST_F(BarExtensions, ADrawerTabIsCheckedWhileTheDrawerShowsItAndNeedsAResizableWindow)
{
    static vorlclass *const holderClass = [] {
        vorlclass *c = class_new("sidebartabtestholder", nullptr, nullptr, sizeof(TestHolder), nullptr, 0);
        class_addmethod(c, vorl::as_method(holder_getwind), "getwind", AT_DIRECT, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("hasgrow", _common_symbols->s_long, 0, nullptr, nullptr,
                                                                offsetof(TestHolder, hasgrow))));
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    openBoxes({"sidebarextension @cmd drawertab @toolbaricon ext_icon.svg @name ext_panel.vorlpat"});
    _patcherview *root = frameView();
    // Saved because the test swaps the root's holder for its own around each call of the enabler.
    object *const realHolder = root->holder;
    bang(1);
    auto *holder = static_cast<TestHolder *>(object_alloc(holderClass));
    holder->hasgrow = 1;
    symbol *const tab = gensym("drawertab"), *const other = gensym("othertab");
    struct Case {
        const char *what;
        bool open;           // the drawer shows the extension's tab
        symbol *asked;       // the tab the command stands for
        bool by_selection;   // no box is selected
        bool editable;       // the holder is no window object
        long hasgrow;
        bool held;
        // What the enabler returns, the command's check mark afterwards, and the value it writes
        // through its "showing" pointer.
        long answer, check, showing;
    };
    // With the drawer open on the tab, the plain query gives 1, 1, 1. Counted by the empty
    // selection, it is still enabled and showing but loses its check mark: 1, 0, 1. In the last
    // three rows the enabler refuses and the mark stays at the -1 set before the call.
    const Case cases[] = {
        {"closed", false, tab, false, false, 1, true, 1, 0, 0},
        {"shown", true, tab, false, false, 1, true, 1, 1, 1},
        {"another tab shown", true, other, false, false, 1, true, 1, 0, 0},
        {"counted by the selection", false, tab, true, false, 1, true, 0, 0, 0},
        {"shown, counted by the empty selection", true, tab, true, false, 1, true, 1, 0, 1},
        {"not resizable", true, tab, false, false, 0, true, 0, -1, 0},
        {"no holder", true, tab, false, false, 1, false, 0, -1, 0},
        {"editable only in a window object", true, tab, false, true, 1, true, 0, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // "int" acts by the command's check mark, which the cases before set as they asked.
        jmenu_command_setstate(tab, root->framecomponent->isDrawerOpen() ? 1 : 0);
        sendInt(1, c.open ? 1 : 0);
        ASSERT_EQ(root->framecomponent->isDrawerOpen(), c.open);
        holder->hasgrow = c.hasgrow;
        // A value the enabler does not use for checked or unchecked, so the expectations can tell
        // a mark it cleared (0) from one it left alone (-1).
        jmenu_command_setstate(tab, -1);
        long showing = 0;
        // The test holder stands in only while the enabler looks: views the drawer makes take the real one.
        root->holder = c.held ? &holder->ob : nullptr;
        const long answer =
            views::patcherview_sidebartab_enable(root, tab, c.asked, c.by_selection, &showing, true, c.editable);
        // Put back before the next round, whose "int" may open the drawer and use the view's
        // holder.
        root->holder = realHolder;
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(state("drawertab"), c.check);
        EXPECT_EQ(showing, c.showing);
    }
    // Relies on what the last case left behind: the drawer is open on the extension's tab and
    // hasgrow is 1. The extension's own enabler must therefore enable the command and check it.
    root->holder = &holder->ob;
    const long answer = views::patcherview_extensionsidebar_enable(root, tab);
    root->holder = realHolder;
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(state("drawertab"), 1) << "an extension's own tab, shown";
    // Freed by hand because the test allocated it, and only after the root has its real holder
    // back.
    object_free(holder);
}

}  // namespace
}  // namespace vorl::test
