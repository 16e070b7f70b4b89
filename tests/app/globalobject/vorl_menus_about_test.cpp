// The menus the global object fills from folders (Extras only under an English interface, Examples
// without "lib" folders, snippets by their type), the About window built once and again after it is
// closed, and the support information: its entries, handed over by name, and copied as JSON.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/sysabout.h"
#include "app/core/vorl_object_extras.h"
#include "desktop/clipboard_store.h"
#include "global_object.h"
#include "prefs/preferences/preferences.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "files/path/appfolders.h"
#include "files/textprefs/textpreferences.h"
#include "objects/outside/outside_boxes.h"
#include "views/svgbutton/svgcolor.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/jpatcher_api.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Filler = void (*)(object *, t_jmenu *, t_jcommand *);

// The texts of a menu's items, a submenu's items after its own as "name/item".
std::vector<std::string> item_texts(t_jmenu *menu, const std::string &prefix = "")
{
    // Walks the menu depth first, handing its own path down as the prefix: a submenu "sub" holding
    // "y" gives "sub" and then "sub/y".
    std::vector<std::string> texts;
    for (long i = 0; i < jmenu_itemcount(menu); ++i) {
        t_jmenuitem *item = jmenu_getitem(menu, i);
        char text[512] = {};
        jmenuitem_gettext(item, text);
        texts.push_back(prefix + text);
        if (t_jmenu *sub = jmenuitem_getsubmenu(item))
            for (const std::string &inner : item_texts(sub, prefix + text + "/"))
                texts.push_back(inner);
    }
    return texts;
}

// Fixture with an empty menu that fill() hands to one of the global object's menu fillers; the
// test then reads the menu back with item_texts().
class FolderMenus : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        patcher_classes_up();
        menu_ = jmenu_new(gensym("fm_menu"), gensym("Menu"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                          0, 0, nullptr);
    }
    void TearDown() override { jmenu_free(menu_); }
    void fill(const char *filler, const char *command)
    {
        // The filler takes pointers to a menu and a command, so its function is looked up by
        // message name and called directly with its real signature instead of through send().
        vorl::as_fn<Filler>(zgetfn(global_object(), gensym(filler)))(global_object(), menu_, menu_command(command));
    }
    t_jmenu *menu_ = nullptr;
};

// Without a translations folder only English is there to choose.
TEST_F(FolderMenus, SettranslationRefusesALanguageWithoutATranslation)
{
    core_double().clear();
    send("settranslation", {S("Klingon (tlh)")});
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"Klingon (tlh): no such translation"});
    send("settranslation", {});
    // The language is still English after both the unknown name and the message without a name.
    EXPECT_EQ(vorl_translation(), gensym("English (en)"));
}

TEST_F(FolderMenus, TheExamplesMenuLeavesOutLibFoldersAndFilesOfOtherKinds)
{
    // Made through the path layer, which keeps the folders it knows.
    short examples_id = 0, lib = 0, sub = 0;
    ASSERT_EQ(path_createfolder(path_appsupport_vorlfolder(), "Examples", &examples_id), 0);
    ASSERT_EQ(path_createfolder(examples_id, "lib", &lib), 0);
    ASSERT_EQ(path_createfolder(examples_id, "sub", &sub), 0);
    char folder[VORL_PATH_CHARS] = {}, native[VORL_PATH_CHARS] = {};
    // The path layer knows the folder by its id; the id is turned into a native name with slashes
    // so that the standard library can write files there.
    ASSERT_EQ(path_topathname(examples_id, "", folder), 0);
    ASSERT_EQ(path_nameconform(folder, native, PATH_STYLE_SLASH, PATH_TYPE_NATIVE), 0);
    const std::filesystem::path examples(native);
    for (const char *file : {"a.vorlpat", "b.txt", "c.kvxd", "lib/hidden.vorlpat", "sub/y.vorlpat", "sub/z.txt"})
        std::ofstream(examples / file) << "{}";
    // Makes sure the filler will look in the folder just made, and not in some other examples
    // folder.
    ASSERT_EQ(path_examplesfolder(), examples_id);
    fill("listexamples", "fm_example");
    // Patcher files are listed without their extension, the text files are left out in both
    // folders, and "lib" is missing together with the patcher inside it.
    EXPECT_EQ(item_texts(menu_), (std::vector<std::string>{"a", "c", "sub", "sub/y"}));
    // The folder lies in the application's support folder and not in a scratch folder, so it has
    // to be removed by hand.
    std::filesystem::remove_all(examples);
}

// The preference editors are the patchers of the application's "preference-editors" folder but the
// Audio Status editor, which the preferences' Audio tab shows; choosing one loads it and says which
// item was chosen, an item the menu no longer holds loads nothing.
TEST_F(FolderMenus, ThePreferenceEditorsListThePatchersButAudioStatusAndOpenTheOneChosen)
{
    // The application's folder holds "preference-editors".
    ScratchFolder application("app-editors");
    for (const char *file : {"Colors.vorlpat", "Audio Status.vorlpat", "notes.txt"})
        application.write(std::string("preference-editors/") + file,
                          R"({ "patcher" : { "boxes" : [ ], "lines" : [ ] } })");
    // The application's folder is a global, so it points at the scratch folder only while the menu
    // is filled and is put back before anything else uses it.
    const short saved_application = g_vorl_path;
    ASSERT_EQ(path_frompathname(application.path().c_str(), &g_vorl_path, nullptr), 0);
    fill("listeditors", "fm_editor");
    g_vorl_path = saved_application;
    // Flag 4 marks each item as one that opens a window.
    EXPECT_EQ(item_texts(menu_), std::vector<std::string>{"Colors..."});

    // Choosing an item sends its id, so the id is read from the menu and not assumed.
    const long item = jmenuitem_getid(jmenu_getitem(menu_, 0));
    core_double().clear();
    send("editor", {L(0), L(item)});
    const std::vector<object *> opened = loaded_from("Colors.vorlpat");
    EXPECT_EQ(opened.size(), 1u);
    char line[64];
    // The id is posted in hexadecimal, so an id of 255 would read "ff".
    std::snprintf(line, sizeof line, "prefeditors_fromcmd cmd %lx", item);
    EXPECT_EQ(posted_texts(), std::vector<std::string>{line});
    // No item has this id, so the count stays at the one patcher opened before.
    send("editor", {L(0), L(item + 1000)});
    EXPECT_EQ(loaded_from("Colors.vorlpat").size(), 1u);
    for (object *p : opened)
        object_free(p);
}

TEST_F(FolderMenus, ASnippetsTypeComesFromItsSnippetInfoAndIsEmptyWithout)
{
    ScratchFolder folder("app-snippets");
    folder.write("typed.vorlsnip", R"({ "patcher" : { "snippetinfo" : { "type" : "joxaaudio" } } })");
    folder.write("plain.vorlsnip", R"({ "patcher" : { "boxes" : [ ] } })");
    folder.write("broken.vorlsnip", "not json");
    short path = 0;
    ASSERT_EQ(path_frompathname(folder.path().c_str(), &path, nullptr), 0);
    // The type is read from "snippetinfo" inside the patcher. A snippet without that entry and a
    // file that cannot be parsed both answer the empty symbol, so a caller gets a symbol in all
    // three cases.
    EXPECT_EQ(vorl_snippet_type("typed.vorlsnip", path), gensym("joxaaudio"));
    EXPECT_EQ(vorl_snippet_type("plain.vorlsnip", path), gensym(""));
    EXPECT_EQ(vorl_snippet_type("broken.vorlsnip", path), gensym(""));
}

// Fixture that registers the patcher and box classes before the About window is built from them.
class About : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        patcher_classes_up();
        outside_boxes_initclass();
        svgcolor_initclass();
    }
};

TEST_F(About, ShownTwiceItIsOneWindowAndAfterClosingANewOne)
{
    core_double().clear();
    send("about", {});
    // Building the window must post nothing; the texts are printed on failure, as they name what
    // went wrong.
    EXPECT_TRUE(posted_texts().empty()) << testing::PrintToString(posted_texts());
    t_sysabout *x = sysabout_get();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->patcher, nullptr);
    object *first = x->patcher;
    send("about", {});
    EXPECT_EQ(sysabout_get(), x);
    // The same patcher pointer shows that the second message reused the open window instead of
    // building another.
    EXPECT_EQ(x->patcher, first);
    long count = 0;
    atom *rect = nullptr;
    ASSERT_EQ(object_attr_getvalueof(first, gensym("rect"), &count, &rect), 0);
    ASSERT_EQ(count, 4);
    // Only the last two of the four values, the width and height, are checked; the window's
    // position is left open.
    EXPECT_EQ(atom_getfloat(rect + 2), 492);
    EXPECT_EQ(atom_getfloat(rect + 3), 444);
    // Reading the value allocated the atoms, and the caller has to free them.
    sysmem_freeptr(rect);
    EXPECT_NE(object_attr_getlong(first, gensym("locked")), 0);
    ASSERT_NE(x->copiednote, nullptr);
    // The note exists from the start but stays hidden until the support link is followed.
    EXPECT_EQ(object_attr_getlong(x->copiednote, gensym("hidden")), 1);
    // Each link tells the About object, which the link never owns.
    ASSERT_NE(x->supportlink, nullptr);
    EXPECT_EQ(object_attr_getobj(x->supportlink, gensym("listener")), &x->ob);
    EXPECT_EQ(object_attr_getsym(x->supportlink, gensym("listenermessage")), gensym("linkaction"));
    EXPECT_EQ(object_attr_getsym(x->legallink, gensym("text")), gensym("<a href=\"legal\">Legal Information</a>"));

    // Freeing the patcher stands for closing the window. The About object outlives it and must
    // drop its pointer, since that null is what the test sees before the next "about" builds a new
    // window for the same object.
    object_free(first);
    EXPECT_EQ(x->patcher, nullptr);
    send("about", {});
    EXPECT_EQ(sysabout_get(), x);
    ASSERT_NE(x->patcher, nullptr);
}

// A clipboard of the test's own.
class HeldClipboard final : public vorl::desktop::ClipboardStore {
public:
    // Installs itself and remembers the store it replaces, which the destructor puts back; such
    // clipboards must therefore end in the reverse order of their making.
    HeldClipboard() : previous_(vorl::desktop::set_clipboard_store(this)) {}
    ~HeldClipboard() override { vorl::desktop::set_clipboard_store(previous_); }
    std::string text() override { return held; }
    void put(std::string_view text) override { held = text; }
    long foreign_changes() override { return 0; }
    std::string held;

private:
    ClipboardStore *previous_;
};

TEST_F(About, TheSupportLinkShowsTheNoteAndCopiesTheSupportInformation)
{
    HeldClipboard clipboard;
    t_sysabout *x = sysabout_show();
    ASSERT_NE(x, nullptr);
    // The message is sent as a link would send it, with the link's target as its only argument.
    atom link;
    atom_setsym(&link, gensym("support"));
    typedmess(&x->ob, gensym("linkaction"), 1, &link);
    EXPECT_EQ(object_attr_getlong(x->copiednote, gensym("hidden")), 0);
    // The keys are looked for with their quotes, as they stand in JSON text; for the platform the
    // spaces around the colon have to match too.
    for (const char *key : {"\"version\"", "\"platform\" : \"linux\"", "\"osversion\"", "\"eventinterval\"",
                            "\"mixerparallel\"", "\"packages\""})
        EXPECT_NE(clipboard.held.find(key), std::string::npos) << key << " in " << clipboard.held;
    // Closes the window, so the next test does not find this one still open.
    object_free(x->patcher);
}

TEST_F(About, TheSupportInformationGoesByNameToTheObjectAskingForIt)
{
    recorder("support_asker");
    send("getsupportinfo", {S("support_asker")});
    ASSERT_EQ(g_heard.size(), 1u);
    const std::string heard = g_heard[0];
    ASSERT_EQ(heard.rfind("dictionary ", 0), 0u) << heard;
    // The reply carries only the dictionary's registered name, which follows the 11 characters of
    // "dictionary ". Finding it also retains it, so it has to be released below.
    _dictionary *d = dictobj_findregistered_retain(gensym(heard.substr(11).c_str()));
    ASSERT_NE(d, nullptr);
    const char *platform = nullptr;
    ASSERT_EQ(dictionary_getstring(d, gensym("platform"), &platform), 0);
    EXPECT_STREQ(platform, "linux");
    // Starts below zero, so an entry that was never written cannot pass the check for a value of
    // at least 0.
    long interval = -1;
    EXPECT_EQ(dictionary_getlong(d, gensym("eventinterval"), &interval), 0);
    EXPECT_GE(interval, 0);
    dictobj_release(d);
    // Nothing bound: nothing is sent and nothing fails.
    g_heard.clear();
    send("getsupportinfo", {S("support_nobody")});
    EXPECT_TRUE(g_heard.empty());
    object_free(static_cast<object *>(gensym("support_asker")->thing));
    gensym("support_asker")->thing = nullptr;
}

// The interface-colour editor's menu lists the application's colour files, then those the user saved,
// by name without their extension.
TEST_F(FolderMenus, TheColourFilesAreTheApplicationsThenTheUsersSavedOnes)
{
    ScratchFolder application("app-colours");
    application.write("interfaces/Dark.vorlcolors", "{}");
    application.write("interfaces/notes.txt", "");
    short saved = 0;
    // The user's saved files are in a preferences folder, which is again found as a path id and
    // made into a native name to write to.
    ASSERT_EQ(preferences_path("customized-interfaces", 1, &saved), 0);
    char folder[VORL_PATH_CHARS] = {}, native[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_topathname(saved, "", folder), 0);
    ASSERT_EQ(path_nameconform(folder, native, PATH_STYLE_SLASH, PATH_TYPE_NATIVE), 0);
    const std::filesystem::path mine = std::filesystem::path(native) / "Mine.vorlcolors";
    std::ofstream(mine) << "{}";
    const short saved_application = g_vorl_path;
    ASSERT_EQ(path_frompathname(application.path().c_str(), &g_vorl_path, nullptr), 0);
    fill("listcolorfiles", "fm_colorfile");
    g_vorl_path = saved_application;
    // Only the test's own file is removed, as the preferences folder is not a scratch folder.
    std::filesystem::remove(mine);
    // The application's file comes first and the user's after it, both without extension, and the
    // text file beside "Dark" is left out.
    EXPECT_EQ(item_texts(menu_), (std::vector<std::string>{"Dark", "Mine"}));
}

}  // namespace
}  // namespace vorl::test
