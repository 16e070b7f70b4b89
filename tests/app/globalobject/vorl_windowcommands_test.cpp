// The menu commands of the global object that open windows, browsers and editors: each says on the
// console when this build has nothing to show for it instead of doing nothing; the commands for
// editors stay silent in a runtime; and the menu fillers fill what they own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/file_dialogs.h"
#include "global_object.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "support/patcher/self_box.h"
#include "views/midisetup/midisetup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/fileformat.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/sched.h"

namespace vorl::test {
namespace {

class WindowCommands : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        saved_flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        core_double().clear();
    }
    void TearDown() override { vorl_target_flags_exchange(saved_flags_); }
    static std::vector<std::string> errors()
    {
        std::vector<std::string> texts;
        for (const PostedLine &line : posted_of_kind(1))
            texts.push_back(line.text);
        return texts;
    }

private:
    int saved_flags_ = 0;
};

TEST_F(WindowCommands, ACommandWithNothingToShowSaysSoOnce)
{
    struct Case {
        const char *command;
        std::vector<AtomValue> args;
        const char *error;
    } cases[] = {
        {"relaunchvorl", {}, "relaunchvorl: this build has no relaunch helper beside the application"},
        {"magnifier", {}, "magnifier: no window system to show it on"},
        {"newtext", {}, "newtext: this build has no class jed"},
        {"showunibrowser", {S("intro")}, "showunibrowser: this build has no class unibrowser"},
        {"docnew", {}, "docnew: this build has no class unibrowser"},
        {"vorlindex", {}, "vorlindex: this build has no class unibrowser"},
        {"documentation", {}, "documentation: this build has no class unibrowser"},
        {"showdoc", {S("/userguide/intro")}, "showdoc: this build has no class unibrowser"},
        {"opendoc", {S("/userguide/intro")}, "opendoc: this build has no class unibrowser"},
        {"reference", {}, "reference: this build has no class unibrowser"},
        {"openweb", {}, "vorl showweb needs URL/filename"},
        // The Audio status is the preferences at their Audio tab.
        {"dspstatus", {}, "preferences: this build has no class singleinspector"},
        {"forcestartuptour", {}, "showtour: this build has no guided tours"},
        {"openrefbar", {S("metro")}, "openrefbar: no patcher window to show the reference in"},
    };
    for (const Case &c : cases) {
        core_double().clear();
        send(c.command, c.args);
        EXPECT_EQ(errors(), std::vector<std::string>{c.error}) << c.command;
    }
}

// "newproj" asks where the new project goes, proposing "New Project" under the dialog's own key (no
// dialog can be shown here: cancelled, said so, nothing made).
TEST_F(WindowCommands, NewprojAsksForTheNewProjectsFolder)
{
    vorl::desktop::dialogs_reset();
    send("newproj", {});
    EXPECT_EQ(errors(),
              std::vector<std::string>{"save dialog \"New Project\": no display to ask on, answered as cancelled"});
    const vorl::desktop::DialogPath *asked = vorl::desktop::dialogpath_find(0x7073706Au /* pspj */);
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(asked->invalid);
    vorl::desktop::dialogs_reset();
}

// "midisetup" opens the one MIDI Setup window, and again only brings it to the front.
TEST_F(WindowCommands, MidisetupOpensTheOneMidiSetupWindow)
{
    patcher_classes_up();
    core_double().clear();
    send("midisetup", {});
    object *setup = vorl::views::midisetup::current_setup();
    ASSERT_NE(setup, nullptr);
    send("midisetup", {});
    EXPECT_EQ(vorl::views::midisetup::current_setup(), setup);
    EXPECT_TRUE(errors().empty());
    object_free(vorl::views::midisetup::setup_patcher(setup));
    EXPECT_EQ(vorl::views::midisetup::current_setup(), nullptr);
}

// "openastext" asks for a patcher or a text under the dialog's own key and opens the choice as text: here
// a file that is not there, which is reported.
TEST_F(WindowCommands, OpenastextOpensTheChosenFileAsTextOrSaysWhyItCannot)
{
    send("openastext", {});
    EXPECT_TRUE(posted_texts().empty()) << "cancelled";
    core_double().set_dialog_choice(DialogChoice{"openastext-gone.txt", 0, FILETYPE_TEXT});
    send("openastext", {});
    core_double().set_dialog_choice(std::nullopt);
    EXPECT_EQ(errors(), (std::vector<std::string>{"openastext-gone.txt: can't open",
                                                  "openastext-gone.txt: can't open, error 1"}));
    const std::vector<DialogRequest> asked = core_double().dialog_requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back().kind, "open");
    EXPECT_EQ(asked.back().key, 0x6F747874u) << "otxt";
    EXPECT_FALSE(asked.back().types.empty());
}

// Without a name the class's own help is looked for, with one the class's help of that name; either
// way at low priority, and here there is none to find.
TEST_F(WindowCommands, OpenhelpLooksForTheHelpAtLowPriorityAndSaysWhenThereIsNone)
{
    for (const std::vector<AtomValue> &args : std::vector<std::vector<AtomValue>>{
             {S("metro")}, {S("metro"), S("")}, {S("metro"), S("metro-timing")}}) {
        core_double().clear();
        send("openhelp", args);
        EXPECT_TRUE(errors().empty()) << args.size();
        sched_dequeue();
        EXPECT_EQ(errors(), std::vector<std::string>{"no help file found for metro"}) << args.size();
    }
    core_double().clear();
    send("openhelp", {});
    sched_dequeue();
    EXPECT_TRUE(errors().empty());
}

TEST_F(WindowCommands, EditorCommandsAreSilentInARuntime)
{
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    for (const char *command : {"newproj", "filepreferences", "defaults", "editcolors", "newjpatcher", "newfromclipboard"}) {
        core_double().clear();
        send(command, {});
        EXPECT_TRUE(posted_texts().empty()) << command;
    }
}

TEST_F(WindowCommands, TheStartupTourWaitsForItsPreference)
{
    EXPECT_EQ(preferences_getlong("startuptour"), 1) << "on by default";
    preferences_setlong("startuptour", 0);
    send("startuptour", {});
    EXPECT_TRUE(posted_texts().empty());
    preferences_setlong("startuptour", 1);
    send("startuptour", {});
    EXPECT_TRUE(posted_texts().empty()) << "a build without tours says nothing at start-up";
    send("forcestartuptour", {});
    EXPECT_EQ(errors(), std::vector<std::string>{"showtour: this build has no guided tours"});
}

TEST_F(WindowCommands, TheColourFillerAddsSeventeenEmptyItemsAndTheFontFillerNone)
{
    t_jmenu *menu = jmenu_new(gensym("wc_colours"), gensym("Colours"), nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 0, 0, 0, nullptr);
    ASSERT_NE(menu, nullptr);
    t_jcommand *colours = menu_command("wc_color");
    t_jcommand *fonts = menu_command("wc_font");
    using Filler = void (*)(object *, t_jmenu *, t_jcommand *);
    vorl::as_fn<Filler>(zgetfn(global_object(), gensym("listcolors")))(global_object(), menu, colours);
    vorl::as_fn<Filler>(zgetfn(global_object(), gensym("listfonts")))(global_object(), menu, fonts);
    ASSERT_EQ(jmenu_itemcount(menu), 17);
    for (long i = 0; i < jmenu_itemcount(menu); ++i) {
        char text[512] = "unread";
        jmenuitem_gettext(jmenu_getitem(menu, i), text);
        EXPECT_STREQ(text, "") << i;
    }
    jmenu_free(menu);
}

TEST_F(WindowCommands, ARecentItemNotInItsListOpensNothing)
{
    send("openrecent", {S("nowhere.vorlpat"), L(4999)});
    send("recentbyname", {S("nowhere.vorlpat")});
    EXPECT_TRUE(posted_texts().empty());
}

// A stand-in web view: a box that keeps the address it is given.
struct WebView {
    t_jbox box;
    symbol *url;
};

void *webview_new(symbol *, long argc, atom *argv)
{
    return new_self_box<WebView>(class_getifloaded(_common_symbols->s_box, gensym("jweb")), 0, argc, argv);
}
void webview_free(WebView *x) { jbox_free(&x->box); }
void webview_url(WebView *x, symbol *, long argc, atom *argv)
{
    x->url = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
}

// The address goes to the view as it is, even one that attribute text would split into attributes.
TEST_F(WindowCommands, OpenwebShowsThePageInALockedWindowOfItsOwn)
{
    patcher_classes_up();
    // The web view class, once registered, stays for the rest of the program.
    if (!class_findbyname(_common_symbols->s_box, gensym("jweb"))) {
        core_double().clear();
        send("openweb", {S("https://vorl.example.org")});
        EXPECT_EQ(errors(), std::vector<std::string>{"openweb: this build has no web page view"});
        core_double().clear();
    }
    vorlclass *c = class_new("jweb", vorl::as_method(webview_new), vorl::as_method(webview_free), sizeof(WebView),
                             nullptr, AT_VARARGS, 0);
    jbox_initclass(c, 0);
    class_addmethod(c, vorl::as_method(webview_url), "url", AT_VARARGS, 0);
    class_register(_common_symbols->s_box, c);
    const char *address = "https://vorl.example.org/a b?x=\"1\" @title evil";
    send("openweb", {S(address)});
    EXPECT_TRUE(posted_of_kind(1).empty());
    // The newest box of the application is the view.
    auto *newest = static_cast<t_jbox *>(gensym("g_vorl_newest_box")->thing);
    ASSERT_NE(newest, nullptr);
    auto *view = reinterpret_cast<WebView *>(jbox_get_object(newest));
    ASSERT_EQ(object_classname(&view->box.b_ob), gensym("jweb"));
    ASSERT_NE(view->url, nullptr);
    EXPECT_STREQ(view->url->name, address);
    object *patcher = jbox_get_patcher(newest);
    ASSERT_NE(patcher, nullptr);
    EXPECT_NE(object_attr_getlong(patcher, _common_symbols->s_locked), 0);
    EXPECT_STREQ(object_attr_getsym(patcher, gensym("title"))->name, "Web Page");
    object_free(patcher);
}

}  // namespace
}  // namespace vorl::test
