// The help subsystem's side of the patcher windows' help menus: the "?" tab's menu of a help patcher
// (its reference page name stored with the patcher or taken from its help file's name, headed by its
// help object name, "Reference" alone, nothing without a name), an object class's menu with and
// without "Help", an object's reference page file name, the user guide's further assistance texts for
// inlets and outlets with their log lines, and the application's table that brings them to the views.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/reference/interface_help_impl.h"
#include "app/reference/help_openers.h"
#include "app/reference/refpage_names.h"
#include "app/reference/tabmenu.h"
#include "app/reference/topics.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "kernel/nametab/nametab.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/glue/interface_help.h"
#include "views/menus/jpopupmenu_look.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A patcher view as the help menu asks it: its patcher, and the view of its current tab.
struct FakeView {
    object ob;
    object *patcher;
    object *tab;
};

// Answers through the out pointer, and the return value carries nothing.
void *current_tab(FakeView *x, void **out)
{
    *out = x->tab;
    return nullptr;
}

// The two fields are reached in different ways: the patcher is read as an attribute, the current
// tab is asked for by message. The class is made on the first call and reused.
vorlclass *fake_view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("helpmenuview", nullptr, nullptr, sizeof(FakeView), nullptr, 0, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(FakeView, patcher))));
        class_addmethod(made, as_method(current_tab), "currenttabpatcherview", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// An object that names its own reference page (or, with an empty name, none).
struct Named {
    object ob;
};

// Read at the time of the call and not when the object is made, so a test can change the answer of
// an object that already exists. An empty string makes the object answer with an empty name.
std::string g_ownRefpage;

vorlclass *named_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("helpnamed", nullptr, nullptr, sizeof(Named), nullptr, 0, 0);
        // Writes straight into the caller's buffer, and even an empty name overwrites its first
        // character. That separates "answered with nothing" from "did not answer".
        class_addmethod(made, as_method(+[](Named *, char *name) { std::strcpy(name, g_ownRefpage.c_str()); }),
                        "refpagename", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

struct Item {
    int id;  // 0 for the header
    std::string text;

    // Lets whole menus be compared as vectors of items.
    bool operator==(const Item &) const = default;
};

// GoogleTest uses this to print items when a comparison fails, for example 2 "Reference".
std::ostream &operator<<(std::ostream &out, const Item &item) { return out << item.id << " \"" << item.text << "\""; }

// Lists the top level in order. Headings get ID 0, whatever the menu itself stores for them.
std::vector<Item> items_of(t_jpopupmenu *menu)
{
    std::vector<Item> items;
    for (juce::PopupMenu::MenuItemIterator it(*jpopupmenu_getjucemenu(menu)); it.next();) {
        const juce::PopupMenu::Item &item = it.getItem();
        items.push_back({item.isSectionHeader ? 0 : item.itemID, item.text.toStdString()});
    }
    return items;
}

class HelpMenus : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        fake_view_class();
        named_class();
        patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        ASSERT_NE(patcher, nullptr);
        view = static_cast<FakeView *>(object_alloc(fake_view_class()));
        view->patcher = patcher;
    }
    void TearDown() override
    {
        // TearDown also runs when a fatal check in SetUp has failed, so either pointer may still
        // be null. The view goes first because it refers to the patcher.
        if (view)
            object_free(view);
        if (patcher)
            object_free(patcher);
        BuiltinPatcherRun::TearDown();
    }
    // Sets the field in the patcher's structure, so that no file has to exist under that name.
    void setFilename(const char *name) { reinterpret_cast<_jpatcher *>(patcher)->filename = gensym(name); }

    object *patcher = nullptr;
    FakeView *view = nullptr;
};

TEST_F(HelpMenus, TheTabMenuIsHeadedByTheHelpObjectNameAndOffersTheReferenceAlone)
{
    // The reference name is the stored one, or, if that is missing or empty, the one taken from
    // the help file's name. The header is the stored help object name, except that "jpatcher" is
    // passed over for the reference name. "clocker" with "line.vorlhelp" is thus headed "clocker"
    // and refers to "line". With neither a stored name nor a help file there is no menu.
    struct Case {
        const char *refpagename;     // stored with the patcher, or null
        const char *helpobjectname;  // stored with the patcher, or null
        const char *filename;
        const char *header;  // null: no menu
        const char *reference;
    };
    const Case cases[] = {
        {"metro", nullptr, "", "metro", "metro"},
        {"metro", "clocker", "", "clocker", "metro"},
        {"metro", "jpatcher", "", "metro", "metro"},
        {nullptr, nullptr, "abc.def.vorlhelp", "abc_def", "abc_def"},
        {nullptr, "clocker", "line.vorlhelp", "clocker", "line"},
        {"", nullptr, "line.vorlhelp", "line", "line"},
        {nullptr, nullptr, "plain.vorlpat", nullptr, nullptr},
        {nullptr, nullptr, "", nullptr, nullptr},
    };
    symbol *const untouched = gensym("untouched");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.refpagename ? c.refpagename : "-") + " " +
                     (c.helpobjectname ? c.helpobjectname : "-") + " " + c.filename);
        // The cases share one patcher, so names stored by an earlier case are removed first. A
        // null in the table then really means that nothing is stored.
        object_obex_chuck(patcher, gensym("##refpagename##"));
        object_obex_chuck(patcher, gensym("##helpobjectname##"));
        if (c.refpagename)
            object_obex_storesym(patcher, gensym("##refpagename##"), gensym(c.refpagename));
        if (c.helpobjectname)
            object_obex_storesym(patcher, gensym("##helpobjectname##"), gensym(c.helpobjectname));
        setFilename(c.filename);
        t_jpopupmenu *menu = nullptr;
        // Markers that the function would have to overwrite. They let the cases without a menu
        // prove that no output was written.
        auto *seealso = reinterpret_cast<_linklist *>(1);
        symbol *help = untouched, *help2 = untouched, *reference = untouched;
        tabmenu_makehelpfilemenu(&view->ob, &menu, &seealso, &help, &help2, &reference);
        if (!c.header) {
            EXPECT_EQ(menu, nullptr);
            EXPECT_EQ(seealso, reinterpret_cast<_linklist *>(1)) << "every output left alone";
            EXPECT_EQ(help, untouched);
            EXPECT_EQ(help2, untouched);
            EXPECT_EQ(reference, untouched);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(items_of(menu), (std::vector<Item>{{0, c.header}, {TABMENU_REFERENCE, "Reference"}}));
        EXPECT_EQ(seealso, nullptr) << "no class information, so no related entries";
        // Both help names follow the header and only the reference name can differ, as in the case
        // with "clocker" and "metro".
        EXPECT_EQ(help, gensym(c.header));
        EXPECT_EQ(help2, gensym(c.header));
        EXPECT_EQ(reference, gensym(c.reference));
        jpopupmenu_destroy(menu);
    }
}

TEST_F(HelpMenus, AHelpFilesNameGivesTheReferencePageName)
{
    // Only the first dot of the remaining name turns into an underscore, so "x.y.z.vorlhelp" gives
    // "x_y.z". The name ends where ".vorlhelp" begins, which also cuts off a further ".bak".
    // Without that ending there is no name.
    const std::pair<const char *, const char *> cases[] = {
        {"abc.def.vorlhelp", "abc_def"}, {"abc.vorlhelp", "abc"},     {"x.y.z.vorlhelp", "x_y.z"},
        {"abc.vorlhelp.bak", "abc"},     {"abc.vorlpat", nullptr},    {"", nullptr},
    };
    for (const auto &[file, expected] : cases) {
        setFilename(file);
        symbol *found = tabmenu_fallbackrefpagename(_common_symbols->s_box, patcher);
        EXPECT_EQ(found, expected ? gensym(expected) : nullptr) << file;
    }
    // A missing patcher is allowed and gives no name.
    EXPECT_EQ(tabmenu_fallbackrefpagename(_common_symbols->s_box, nullptr), nullptr);
}

TEST_F(HelpMenus, AnObjectMenuOffersHelpOnlyWhenAskedAndActsOnNothingElse)
{
    t_jpopupmenu *menu = nullptr;
    _linklist *seealso = nullptr;
    tabmenu_makeobjectmenu(_common_symbols->s_box, gensym("metro"), gensym("metro"), 1, &menu, &seealso);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(items_of(menu),
              (std::vector<Item>{{0, "metro"}, {TABMENU_HELP, "Help"}, {TABMENU_REFERENCE, "Reference"}}));
    EXPECT_EQ(seealso, nullptr);
    // Runs through the two real choices as well as numbers that are not in the menu, 10 and 12
    // being where related entries would stand. With a null list these must be ignored too.
    for (long item : {0L, 1L, 2L, 3L, 10L, 12L})
        tabmenu_result(menu, gensym("metro"), gensym("metro"), gensym("metro"), item, nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{}) << "nothing opens here and nothing complains";
    jpopupmenu_destroy(menu);

    // The list of related entries is optional: with a null pointer for it the menu is still made.
    tabmenu_makeobjectmenu(_common_symbols->s_box, gensym("metro"), gensym("metro"), 0, &menu, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(items_of(menu), (std::vector<Item>{{0, "metro"}, {TABMENU_REFERENCE, "Reference"}}));
    jpopupmenu_destroy(menu);
}

TEST_F(HelpMenus, AnObjectsReferencePageIsItsOwnAnswerElseTheCallersBufferStays)
{
    auto *named = static_cast<Named *>(object_alloc(named_class()));
    ASSERT_NE(named, nullptr);
    // The initial text is a marker. If it is still there after a call, the buffer was not written.
    char name[1024] = "kept";
    g_ownRefpage = "own.page";
    object_getrefpagefilename(&named->ob, name);
    EXPECT_STREQ(name, "own.page");

    g_ownRefpage.clear();
    // Put back because the call before has overwritten it. Otherwise an untouched buffer could not
    // be told from an emptied one.
    std::strcpy(name, "kept");
    object_getrefpagefilename(&named->ob, name);
    EXPECT_STREQ(name, "") << "an empty answer and no box: the emptied buffer";
    object_free(named);

    std::strcpy(name, "kept");
    object_getrefpagefilename_ext(patcher, _common_symbols->s_box, name);
    EXPECT_STREQ(name, "kept") << "no \"refpagename\" and no box";
    // The help file name follows the same rule: when there is nothing to answer, the caller's text
    // stays.
    object_gethelpfilename(patcher, name);
    EXPECT_STREQ(name, "kept");
}

// The reference page of an object name: the name tables' help name, "patcher" for "jpatcher", the name
// itself when unknown; a multichannel name whose help name records the wrapper is the wrapper's page; an
// object may name its own page.
TEST_F(HelpMenus, AnObjectNamesReferencePageComesFromTheNameTables)
{
    // Each entry gives a name, the file it stands for and its help name. "duv.refp.b" stands for
    // the wrapper, so its page is the help name with the prefix, "duv.refp_b". The last entry ties
    // the help name "duv.refp.c" to the wrapper too, and the page of "duv.refp.c" must still come
    // out without a second "duv.".
    nametab_add(gensym("refp.a"), gensym("refp_file"), gensym("refp_help"), nullptr);
    nametab_add(gensym("duv.refp.b"), gensym("duv.wrapper~"), gensym("refp_b"), nullptr);
    nametab_add(gensym("duv.refp.c"), gensym("duv.refp.c"), gensym("duv.refp.c"), nullptr);
    nametab_add(gensym("duv.refp.c2"), gensym("duv.wrapper~"), gensym("duv.refp.c"), nullptr);
    const std::pair<const char *, const char *> cases[] = {
        {"jpatcher", "patcher"},           {"refp.unknown", "refp.unknown"}, {"plq.qt.movie", "plq.qt.movie"},
        {"refp.a", "refp_help"},           {"duv.refp.b", "duv.refp_b"},     {"duv.refp.c", "duv.refp.c"},
    };
    for (const auto &[name, page] : cases)
        EXPECT_STREQ(object_refpage_objname2objname(gensym(name))->name, page) << name;
    // Asks by help name and not by object name: "refp_b" was recorded together with the wrapper,
    // "refp_help" with an ordinary file, and the last name was never recorded.
    EXPECT_EQ(object_refpage_helpname_knows_duvwrapper(gensym("refp_b")), 1);
    EXPECT_EQ(object_refpage_helpname_knows_duvwrapper(gensym("refp_help")), 0);
    EXPECT_EQ(object_refpage_helpname_knows_duvwrapper(gensym("refp.never")), 0);

    auto *named = static_cast<Named *>(object_alloc(named_class()));
    ASSERT_NE(named, nullptr);
    // The object's own answer comes before the name table. Once it is empty, the same call falls
    // back to the table and finds "refp_help".
    g_ownRefpage = "own.page";
    EXPECT_STREQ(object_refpage_objname2objname_impl(gensym("refp.a"), &named->ob)->name, "own.page");
    g_ownRefpage.clear();
    EXPECT_STREQ(object_refpage_objname2objname_impl(gensym("refp.a"), &named->ob)->name, "refp_help");
    object_free(named);
}

TEST_F(HelpMenus, AnXmidiinNamesItsOwnReferencePage)
{
    BoxProbe box("xmidiin");
    ASSERT_TRUE(box);
    char name[1024] = "kept";
    object_getrefpagefilename(box.get(), name);
    EXPECT_STREQ(name, "xmidiin");
}

// Nothing is installed to open: help names the help it looked for, as the name table records it for the
// class, else the class's own name; a placeholder names the help it was given; reference pages open
// only for the "nolt" family outside the "box" namespace.
TEST_F(HelpMenus, HelpSaysWhichHelpWasNotFoundAndReferencePagesOpenOnlyForTheNoltFamily)
{
    // File name and help name differ, so the message shows which of them is reported.
    nametab_add(gensym("helprecorded"), gensym("helprecordedfile"), gensym("recordedhelp"), nullptr);
    // No class of this name is expected, so the box that comes back is a placeholder for it.
    object *placeholder = object_new_typed(_common_symbols->s_box, gensym("jbogus"), 0, nullptr);
    ASSERT_NE(placeholder, nullptr);
    object *named = static_cast<object *>(object_alloc(named_class()));
    // A row is either about a class name or about an object. The class name decides which opener
    // is called, and the object is used only when it is null.
    struct Case {
        object *x;
        const char *classname;  // null: help of the object x
        const char *given;
        const char *reported;
    };
    // The placeholder reports the name passed to the call, and with none the message ends after
    // "for ". The other object has no name table entry and is reported by its class name.
    const Case cases[] = {
        {named, nullptr, nullptr, "no help file found for helpnamed"},
        {nullptr, "helprecorded", nullptr, "no help file found for recordedhelp"},
        {placeholder, nullptr, "lostclass", "no help file for lostclass"},
        {placeholder, nullptr, nullptr, "no help file for "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reported);
        // Comparing all lines after this also shows that each call posts exactly one.
        core_double().clear();
        if (c.classname)
            EXPECT_EQ(classname_openhelp(c.classname), -1);
        else
            object_openhelp(c.x, c.given);
        std::vector<std::string> lines;
        for (const PostedLine &line : core_double().lines())
            lines.push_back(line.text);
        EXPECT_EQ(lines, std::vector<std::string>{c.reported});
    }
    core_double().clear();
    EXPECT_EQ(classname_openhelp_ex(gensym("nolt"), "helpnamed"), -1);
    EXPECT_TRUE(core_double().lines().empty()) << "the nolt family has no help of its own to miss";

    // A null namespace counts as open to the family, the "box" namespace does not. "metro" is
    // refused because it lacks the "nolt_" prefix.
    EXPECT_EQ(classname_openrefpage_ex(nullptr, "nolt_delay"), 0);
    EXPECT_EQ(classname_openrefpage_ex(gensym("nolt"), "nolt_delay"), 0);
    EXPECT_EQ(classname_openrefpage_ex(_common_symbols->s_box, "nolt_delay"), -1);
    EXPECT_EQ(classname_openrefpage("metro"), -1);
    // On success the name without its prefix is stored here, "delay" for "nolt_delay".
    symbol *plain = nullptr;
    EXPECT_EQ(object_classname_isnolt(nullptr, gensym("nolt_delay"), &plain), 1);
    EXPECT_EQ(plain, gensym("delay"));
    EXPECT_EQ(object_classname_isnolt(gensym("box"), gensym("nolt_delay"), &plain), 0);
    EXPECT_EQ(object_classname_isnolt(nullptr, nullptr, &plain), 0);
    EXPECT_EQ(plain, gensym("delay")) << "left alone when the name is refused";

    // The boxes reach the openers through the application's table.
    interface_help *before = set_help_interface(&vorl::app::help_interface());
    core_double().clear();
    interface_help_object_openhelp(named, nullptr);
    const long opened = interface_help_classname_openrefpage_ex(gensym("nolt"), "nolt_delay");
    set_help_interface(before);
    EXPECT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(opened, 0);
    object_free(named);
    object_free(placeholder);
}

// Adds a small topics file in a scratch folder, read in SetUp and dropped again in TearDown, to
// what the help menu tests have.
class MoreAssistance : public HelpMenus {
protected:
    void SetUp() override
    {
        HelpMenus::SetUp();
        folder.emplace("app");
        // Covers the different lookups: two inlet texts of which the second is empty, one outlet
        // text, and an object without any assistance.
        folder->write("vorltopics.json", R"({"topics": {},
            "objects": {"metro": {"assistance": {"inlets": ["Toggle the clock", ""],
                                                 "outlets": ["Bangs"]}},
                        "bare": {}}})");
        char name[VORL_PATH_CHARS] = "";
        // The folder has to be known by its number, since topics_read takes that and not a path.
        ASSERT_EQ(path_frompathname(folder->path().c_str(), &path, name), 0);
        vorl::app::topics_read(path);
    }
    void TearDown() override
    {
        // Reading with folder 0 drops the topics, so that none are left for later tests. It comes
        // before the folder is removed and the base class is taken down.
        vorl::app::topics_read(0);
        folder.reset();
        HelpMenus::TearDown();
    }
    // Optional, so that the folder is created in SetUp after the base class is ready and can be
    // removed in TearDown before it goes.
    std::optional<ScratchFolder> folder;
    short path = 0;
};

TEST_F(MoreAssistance, ListedTextsAreGivenAndEveryLookupPastTheObjectIsLogged)
{
    struct Case {
        const char *object;
        long outlet;
        long index;
        const char *text;  // null: none given
        const char *logged;  // null: no line
    };
    // The log line says whether the index lies in the list and, in brackets, how long the list is.
    // Inlet 1 is in range but its text is empty, so "yes" is logged and no text given. Index 2 and
    // index -1 are both out of range. For "bare" and "unknown" there is no list to look in, so
    // nothing is logged.
    const Case cases[] = {
        {"metro", 0, 0, "Toggle the clock", "more index (metro) yes 0 (2)"},
        {"metro", 0, 1, nullptr, "more index (metro) yes 1 (2)"},
        {"metro", 0, 2, nullptr, "more index (metro) no 2 (2)"},
        {"metro", 1, 0, "Bangs", "more index (metro) yes 0 (1)"},
        {"metro", 1, 2, nullptr, "more index (metro) no 2 (1)"},
        {"metro", 1, -1, nullptr, "more index (metro) no -1 (1)"},
        {"bare", 0, 0, nullptr, nullptr},
        {"unknown", 1, 0, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + std::to_string(c.outlet) + " " + std::to_string(c.index));
        // Made anew for each case and before the call, so it holds only this lookup's lines.
        LogCapture log;
        symbol *const untouched = gensym("untouched");
        // A marker symbol instead of null, which shows that the output is left alone when there is
        // no text.
        symbol *text = untouched;
        topics_getmoreassistance(_common_symbols->s_box, gensym(c.object), c.outlet, c.index, &text);
        EXPECT_EQ(text, c.text ? gensym(c.text) : untouched);
        std::vector<std::string> lines;
        // Other code may log as well, so only lines with this beginning are compared.
        for (const std::string &line : log.texts())
            if (line.starts_with("more index"))
                lines.push_back(line);
        EXPECT_EQ(lines, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    }
}

TEST_F(MoreAssistance, WithoutTheTopicsFileNothingIsGiven)
{
    // SetUp has already read the file. Dropping it here gives the state of an application that has
    // no topics file.
    vorl::app::topics_read(0);
    symbol *text = nullptr;
    topics_getmoreassistance(_common_symbols->s_box, gensym("metro"), 0, 0, &text);
    EXPECT_EQ(text, nullptr);
}

TEST_F(MoreAssistance, TheApplicationsTableBringsTheHelpSubsystemToTheViews)
{
    // Both start as null, since without an installed table the wrappers leave them as they are.
    t_jpopupmenu *menu = nullptr;
    symbol *text = nullptr;
    interface_help_tabmenu_makeobjectmenu(_common_symbols->s_box, gensym("metro"), gensym("metro"), 1, &menu, nullptr);
    interface_help_topics_getmoreassistance(_common_symbols->s_box, gensym("metro"), 1, 0, &text);
    EXPECT_EQ(menu, nullptr) << "the views alone have no help";
    EXPECT_EQ(text, nullptr);

    interface_help *before = set_help_interface(&vorl::app::help_interface());
    interface_help_tabmenu_makeobjectmenu(_common_symbols->s_box, gensym("metro"), gensym("metro"), 1, &menu, nullptr);
    interface_help_topics_getmoreassistance(_common_symbols->s_box, gensym("metro"), 1, 0, &text);
    // Put back before the fatal check below, which on failure would return from the test and leave
    // the table installed for others.
    set_help_interface(before);
    ASSERT_NE(menu, nullptr);
    // The heading, "Help" and "Reference".
    EXPECT_EQ(items_of(menu).size(), 3u);
    jpopupmenu_destroy(menu);
    // Outlet side, index 0 of "metro" in the topics file written by the fixture.
    EXPECT_EQ(text, gensym("Bangs"));
}

}  // namespace
}  // namespace vorl::test
