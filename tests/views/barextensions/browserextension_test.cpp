// The browser extension box in a patcher window: "bang" without a file name or command does nothing,
// two boxes of one command give one button (before "*" of the left toolbar) and freeing each takes back
// only its own; a missing icon is reported and makes no button; "int" opens the browser side bar showing
// the extension's file only while its command is off and closes it only while on, the file's background
// kept when "attrs" lists bgcolor and the theme's otherwise; the extension widens the side bar to its
// "width" and never narrows it; a new file name reloads the open category's patcher; freeing the box
// closes the side bar that shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/browser/categoryowner.h"
#include "desktop/menus/toolbar.h"
#include "extension_probe.h"
#include "kernel/base/method_cast.h"
#include "views/barextensions/barextension.h"
#include "views/barextensions/browserextension.h"
#include "views/barextensions/extension_categoryowner.h"
#include "views/filebrowser/patcherbrowser.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/frame/browserbarholder.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/popover/jpopupholder.h"
#include "views/results/results.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

const std::vector<std::string> kLeftToolbar{"browser_objects", "*", "last"};

class BrowserExtensions : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        results_initclass();
        jpopupholder_initclass();
        browserbarholder_initclass();
        patcherbrowser_initclass();
        browserextension_initclass();
        // Icons and extension files are found in the fixtures' folder, the default one meanwhile.
        const std::string folder = std::string(VORL_TEST_DATA_DIR) + "/views/barextensions/ext_panel.vorlpat";
        short path = 0;
        char file[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname(folder.c_str(), &path, file), 0);
        previousDefault = path_getdefault();
        path_setdefault(path, 0);
        std::vector<atom> atoms(kLeftToolbar.size());
        for (size_t i = 0; i < kLeftToolbar.size(); ++i)
            atom_setsym(&atoms[i], gensym(kLeftToolbar[i].c_str()));
        jtoolbar_new(jtoolbar_patcherlefttoolbar(), static_cast<long>(atoms.size()), atoms.data());
        for (const char *group : {"default_excluded", "noltpatcher_hidden", "joxaeditor_hidden", "readonlypatcher_hidden"})
            jcommandgroup_new(gensym(group), 0, nullptr);
    }
    void TearDown() override
    {
        Canvas::TearDown();
        path_setdefault(previousDefault, 0);
    }
    static std::vector<std::string> leftEntries() { return toolbar_entries(jtoolbar_patcherlefttoolbar()); }
    // A patcher of extension boxes, each given as its object box text, named "e1", "e2", ...
    void openExtensions(const std::vector<std::string> &texts) { openJson(extension_boxes_json(texts), 400, 300); }
    _barextension *ext(int n) const
    {
        return reinterpret_cast<_barextension *>(named(patcher, ("e" + std::to_string(n)).c_str()));
    }
    void bangExt(int n) const { object_method(&ext(n)->ob, gensym("bang")); }
    void intExt(int n, long value) const { object_method(&ext(n)->ob, gensym("int"), reinterpret_cast<void *>(value)); }
    void freeExt(int n) const
    {
        const std::string name = "e" + std::to_string(n);
        object_free(jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym(name.c_str())));
    }
    views::PatcherFrameComponent *frame()
    {
        auto *v = reinterpret_cast<_patcherview *>(view);
        views::patcherview_makeframe(v);
        return dynamic_cast<views::PatcherFrameComponent *>(v->framecomponent);
    }
    // The patcher of the view's open browser, or null.
    object *browserPatcher() const
    {
        t_patcherbrowser *b = patcherbrowser_of(view);
        return b ? patcherbrowser_getpatcher(b) : nullptr;
    }
    // The boxes of the file ("+ 1" and "+ 2") the patcher holds.
    static long fileBoxes(object *p)
    {
        long n = 0;
        for (object *b = jpatcher_get_firstobject(p); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if (object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(b))) == gensym("+"))
                ++n;
        return n;
    }
    static double lockedRed(object *p) { return locked_red(p); }
    short previousDefault = 0;
};

TEST_F(BrowserExtensions, OnlyABoxWithANameAndACommandGetsTheButtonOfItsCommandOnce)
{
    openExtensions({"browserextension @cmd noname @toolbaricon ext_icon.svg",
                    "browserextension @name ext_panel.vorlpat @toolbaricon ext_icon.svg",
                    "browserextension @cmd brtwice @name ext_panel.vorlpat @toolbaricon ext_icon.svg @label Twice",
                    "browserextension @cmd brtwice @name ext_panel.vorlpat @toolbaricon ext_icon.svg"});
    bangExt(1);
    bangExt(2);
    EXPECT_EQ(leftEntries(), kLeftToolbar);
    EXPECT_EQ(barextension_lookup(patcher, gensym("noname")), nullptr);
    EXPECT_EQ(ext(1)->installed, 0);
    bangExt(3);
    bangExt(4);
    bangExt(3);
    const std::vector<std::string> once{"browser_objects", "brtwice", "*", "last"};
    EXPECT_EQ(leftEntries(), once) << "one button, before \"*\", no spacer";
    EXPECT_EQ(barextension_lookup(patcher, gensym("brtwice")), &ext(3)->ob);
    EXPECT_EQ(ext(4)->installed, 0);
    t_jcommand *command = jcommand_lookup(gensym("brtwice"));
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(jcommand_getlabel(command)->name, "Twice");
    EXPECT_NE(categoryowner_getcreator(gensym("brtwice")), nullptr);
    freeExt(4);
    EXPECT_EQ(leftEntries(), once) << "the first box's button stays";
    freeExt(3);
    EXPECT_EQ(leftEntries(), kLeftToolbar);
    EXPECT_EQ(barextension_lookup(patcher, gensym("brtwice")), nullptr);
}

// An icon is a name on the search path: a missing one, or one given as a path of its own (even of a
// file that is there), is reported and makes no button.
TEST_F(BrowserExtensions, AMissingIconIsReportedAndMakesNoButton)
{
    const std::string path = std::string(VORL_TEST_DATA_DIR) + "/views/barextensions/ext_icon.svg";
    openExtensions({"browserextension @cmd noicon @name ext_panel.vorlpat @toolbaricon nosuchicon.svg",
                    "browserextension @cmd pathicon @name ext_panel.vorlpat @toolbaricon " + path});
    const struct {
        int box;
        std::string line;
    } cases[] = {{1, "noicon: can't find toolbar icon nosuchicon.svg"},
                 {2, "pathicon: can't find toolbar icon " + path}};
    for (const auto &c : cases) {
        clear_console();
        bangExt(c.box);
        EXPECT_EQ(leftEntries(), kLeftToolbar);
        bool posted = false;
        for (const ConsoleLine &line : console())
            posted = posted || line.text == c.line;
        EXPECT_TRUE(posted) << c.line;
    }
}

TEST_F(BrowserExtensions, IntOpensTheSideBarWithTheFileOnlyWhileClosedAndClosesItOnlyWhileOpen)
{
    openExtensions({"browserextension @cmd brext @name ext_panel.vorlpat @toolbaricon ext_icon.svg @attrs bgcolor",
                    "browserextension @cmd brplain @name ext_panel.vorlpat @toolbaricon ext_icon.svg"});
    views::PatcherFrameComponent *f = frame();
    ASSERT_NE(f, nullptr);
    intExt(1, 1);
    EXPECT_EQ(patcherbrowser_of(view), nullptr) << "not banged: nothing";
    bangExt(1);
    bangExt(2);
    intExt(1, 0);
    EXPECT_EQ(patcherbrowser_of(view), nullptr) << "\"int 0\" while closed does nothing";
    intExt(1, 1);
    t_patcherbrowser *shown = patcherbrowser_of(view);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(patcherbrowser_isdocked(shown)) << "always in the side bar";
    EXPECT_EQ(f->getActiveBrowserCommand(), gensym("brext"));
    object *kept = browserPatcher();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(fileBoxes(kept), 2) << "the file's boxes";
    EXPECT_DOUBLE_EQ(lockedRed(kept), 0.2) << "the file's background, locked";
    intExt(1, 1);
    EXPECT_EQ(patcherbrowser_of(view), shown) << "\"int 1\" while open does nothing";
    intExt(1, 0);
    EXPECT_EQ(patcherbrowser_of(view), nullptr);
    EXPECT_EQ(f->getBrowserBarComponent(), nullptr);
    intExt(1, 1);
    EXPECT_EQ(browserPatcher(), kept) << "opened again, the content kept";
    EXPECT_EQ(fileBoxes(kept), 2);
    intExt(2, 1);
    EXPECT_EQ(f->getActiveBrowserCommand(), gensym("brplain"));
    t_jrgba theme{};
    jcolor_getcolor(gensym("browser_background"), &theme, nullptr);
    EXPECT_DOUBLE_EQ(lockedRed(browserPatcher()), theme.red) << "without bgcolor the theme's background";
    freeExt(2);
    EXPECT_EQ(f->getBrowserBarComponent(), nullptr) << "freeing the box closes the side bar showing it";
    EXPECT_EQ(leftEntries(), (std::vector<std::string>{"browser_objects", "brext", "*", "last"}));
}

// A new file name shows in the open category's patcher; a missing file is reported and changes nothing.
TEST_F(BrowserExtensions, ANewNameReloadsTheOpenCategorysPatcher)
{
    openExtensions({"browserextension @cmd brname @name ext_panel.vorlpat @toolbaricon ext_icon.svg"});
    frame();
    bangExt(1);
    intExt(1, 1);
    object *kept = browserPatcher();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(fileBoxes(kept), 2);
    // One of the file's boxes goes, so that a reload shows.
    for (object *b = jpatcher_get_firstobject(kept); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        if (object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(b))) == gensym("+")) {
            object_free(b);
            break;
        }
    ASSERT_EQ(fileBoxes(kept), 1);
    clear_console();
    object_attr_setsym(&ext(1)->ob, gensym("name"), gensym("nosuchfile.vorlpat"));
    bool posted = false;
    for (const ConsoleLine &line : console())
        posted = posted || line.text == "can't find nosuchfile.vorlpat";
    EXPECT_TRUE(posted);
    EXPECT_EQ(fileBoxes(kept), 1) << "a missing file changes nothing";
    object_attr_setsym(&ext(1)->ob, gensym("name"), gensym("ext_panel.vorlpat"));
    EXPECT_EQ(fileBoxes(kept), 2) << "the file's boxes replace what the patcher held";
}

TEST_F(BrowserExtensions, TheSideBarWidensToTheExtensionsWidthAndNeverNarrows)
{
    openExtensions({"browserextension @cmd wide @name ext_panel.vorlpat @width 300",
                    "browserextension @cmd nowidth @name ext_panel.vorlpat",
                    "browserextension @cmd narrow @name ext_panel.vorlpat @width 200"});
    for (int n : {1, 2, 3})
        bangExt(n);
    const struct {
        const char *command;
        long width;
    } cases[] = {{"wide", 300}, {"nowidth", 250}, {"narrow", 250}, {"unknown", 250}};
    object *owner = extension_categoryowner_create(gensym("wide"), gensym("box"));
    for (const auto &c : cases) {
        long width = 250;
        object_method(owner, gensym("checkbrowserwidth"), patcher, gensym(c.command), &width);
        EXPECT_EQ(width, c.width) << c.command;
    }
    EXPECT_EQ(extension_categoryowner_open(gensym("wide")), owner);
    object_method(owner, gensym("close"));
    EXPECT_EQ(extension_categoryowner_open(gensym("wide")), nullptr) << "closed, it leaves the open table";
    object_free(owner);
}

}  // namespace
}  // namespace vorl::test
