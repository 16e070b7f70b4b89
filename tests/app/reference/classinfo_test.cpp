// Class information and what reads it: the provider's lookups (null while it keeps nothing, as this
// application ships no class documentation; what a supplier keeps otherwise), emptied by a database
// change and by invalidation; every reader going on without it; the descriptions left out of the
// documentation by their marks and the admitting flags; the help menu's related entries under their
// headings and the one a choice opens; and the documentation search opened with the encoded query.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/reference/help_openers.h"
#include "app/reference/interface_help_impl.h"
#include "app/reference/refpage.h"
#include "app/reference/tabmenu.h"
#include "kernel/base/method_cast.h"
#include "support/files/json_text.h"
#include "support/kernel/class_stand_in.h"
#include "support/kernel/core_double.h"
#include "support/kernel/main_queue.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/reference/objectinfo.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The documentation browser as the openers make it: the locations it was made with, and the records
// made, which the test frees.
std::vector<std::string> g_browser_locations;
std::vector<object *> g_browser_records;

struct BrowserRecord {
    object ob;
};

void *browser_record_new(symbol *, long ac, atom *av)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_nobox, gensym("unibrowser"));
    g_browser_locations.push_back(ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av)->name : "");
    auto *made = c ? static_cast<object *>(object_alloc(c)) : nullptr;
    if (made)
        g_browser_records.push_back(made);
    return made;
}

// The global object's document messages, as "message argument".
std::vector<std::string> g_documents;

// One function serves the three messages, with the selector telling them apart. A "showdoc" with
// its file name is kept as "showdoc counting.vorltut.xml", and arguments after the first are
// dropped.
void documents_message(object *, symbol *s, long ac, atom *av)
{
    g_documents.push_back(std::string(s->name) + (ac > 0 ? std::string(" ") + atom_getsym(av)->name : ""));
}

// A description of a method or attribute with the marks of its long and symbol-array attributes.
struct Description {
    object ob;
    long undocumented, obsolete, duvwrappermethod, snapshot, groupreference;
    // The number of entries of undocumentedfor in use, at most its capacity of 4. The array
    // attribute reads it as its count.
    long forcount;
    symbol *undocumentedfor[4];
};

// An object that names its help.
struct HelpNamed {
    object ob;
};

// The marks are exposed as attributes because the code under test is handed a plain object and
// looks them up by name. The class is made once, and later calls return the same pointer.
vorlclass *description_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("refdescription", nullptr, nullptr, sizeof(Description), nullptr, 0);
        // Each mark is a long stored at the given offset in Description, so a test can set it
        // through the attribute or in the struct with the same effect.
        const auto flag = [made](const char *name, long offset) {
            class_addattr(made,
                          static_cast<object *>(attr_offset_new(name, _common_symbols->s_long, 0, nullptr, nullptr, offset)));
        };
        flag("undocumented", offsetof(Description, undocumented));
        flag("obsolete", offsetof(Description, obsolete));
        flag("duvwrappermethod", offsetof(Description, duvwrappermethod));
        flag("snapshot", offsetof(Description, snapshot));
        flag("groupreference", offsetof(Description, groupreference));
        // An array attribute needs two offsets, one for the count and one for the symbols. Setting
        // forcount to 2 makes the first two names count.
        class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                "undocumentedfor", _common_symbols->s_symbol, 4, 0, nullptr, nullptr,
                                offsetof(Description, forcount), offsetof(Description, undocumentedfor))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Its instances answer "helpname" with "counter", written into the caller's buffer. That is the
// name an "undocumentedfor" list has to hold for the description to be left out.
vorlclass *helpnamed_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("refhelpnamed", nullptr, nullptr, sizeof(HelpNamed), nullptr, 0);
        class_addmethod(made, as_method(+[](HelpNamed *, char *name) { std::strcpy(name, "counter"); }), "helpname",
                        AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Each entry finds its menu text in a different way: "ticker" has no digest here and takes it from
// its own class information, "nolt_step" has none at all, "counting" brings its digest along,
// "timing" falls back to its name, and "site" is opened by its "href".
constexpr const char *kCounterInfo = R"({
    "digest": "Count in time",
    "seealsos": {"object": {"ticker": {}, "nolt_step": {"vorlpackage": "nolt"}},
                 "tutorial": {"counting": {"digest": "Counting step by step"}},
                 "vignette": {"timing": {}},
                 "url": {"site": {"href": "https://example.invalid/count"}}}
})";

class ClassInformation : public BuiltinPatcherRun {
protected:
    // The provider must exist before anything is stored in it, hence the fatal check straight
    // after object_refpage_init. What is replaced after that, the help interface and the receiver
    // bound to "vorl", is remembered for TearDown.
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        object_refpage_init();
        ASSERT_NE(classinfo_provider_get(), nullptr);
        objectinfo_initclass();
        static vorlclass *const browser = class_new("unibrowser", vorl::as_method(browser_record_new), nullptr,
                                                    sizeof(BrowserRecord), nullptr, AT_VARARGS, 0);
        // From here on, code that creates a "unibrowser" reaches browser_record_new, and no
        // browser window opens.
        ASSERT_EQ(stand_in_class(_common_symbols->s_nobox, browser), 0);
        before = set_help_interface(&vorl::app::help_interface());
        static vorlclass *const documents = [] {
            vorlclass *made = class_new("refdocuments", nullptr, nullptr, sizeof(object), nullptr, 0);
            for (const char *message : {"showdoc", "launchbrowser", "showuserguide"})
                class_addmethod(made, vorl::as_method(documents_message), message, AT_VARARGS, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        recorder = static_cast<object *>(object_alloc(documents));
        // The openers send their document messages to whatever the symbol "vorl" is bound to. The
        // binding lives in the symbol itself and would outlast the test, so the old one is kept.
        bound = gensym("vorl")->thing;
        gensym("vorl")->thing = recorder;
        g_documents.clear();
        g_browser_locations.clear();
    }
    void TearDown() override
    {
        // Restored before the recorder is freed, or the symbol would point to a dead object. The
        // base class is taken down last because it was set up first.
        gensym("vorl")->thing = bound;
        set_help_interface(before);
        for (object *record : g_browser_records)
            object_free(record);
        g_browser_records.clear();
        object_free(recorder);
        object_refpage_free();
        BuiltinPatcherRun::TearDown();
    }
    // Parses the text and stores the dictionary under the class name. The tests keep no pointer to
    // it and do not free it.
    static void supply(const char *classname, const char *json) { classinfo_provider_store(gensym(classname), json_dictionary(json)); }

    object *recorder = nullptr;
    void *bound = nullptr;
    interface_help *before = nullptr;
};

TEST_F(ClassInformation, LookupsAnswerWhatTheProviderKeepsUntilItIsEmptied)
{
    symbol *const counter = gensym("counter");
    EXPECT_EQ(object_refpage_get_class_info_fromclassname(counter), nullptr) << "nothing ships";
    EXPECT_EQ(object_refpage_get_fallback_dictionary_item(nullptr, counter), nullptr);
    supply("counter", kCounterInfo);
    _dictionary *info = object_refpage_get_class_info_fromclassname(counter);
    ASSERT_NE(info, nullptr);
    // Both lookups must give the same pointer, so no copy is made for the caller, who must not
    // free what it gets.
    EXPECT_EQ(object_refpage_get_class_info_fromclassname_ex(_common_symbols->s_box, counter), info) << "borrowed";

    // The lambdas below capture nothing, so they convert to this plain function pointer.
    struct Case {
        const char *how;
        void (*empty)();
    };
    const Case cases[] = {
        {"invalidate", [] { classinfo_provider_invalidate(classinfo_provider_get()); }},
        {"a database update",
         [] {
             // The notice may leave its work to the main queue. Draining the queue makes sure that
             // it has run before the lookup that follows.
             object_method(classinfo_provider_get(), gensym("notify"), _common_symbols->s_nobox, gensym("update"),
                           nullptr, nullptr);
             drain_main_queue();
         }},
    };
    for (const Case &c : cases) {
        // Stored afresh for each case, since the case before has emptied the provider. The check
        // after it shows that the entry was there to be lost.
        supply("counter", kCounterInfo);
        ASSERT_NE(object_refpage_get_class_info_fromclassname(counter), nullptr);
        c.empty();
        EXPECT_EQ(object_refpage_get_class_info_fromclassname(counter), nullptr) << c.how;
    }
    long progress = 50;
    supply("counter", kCounterInfo);
    // The same notice as above, except that its last argument points to a number. That marks it as
    // a progress report, and the stored entry has to survive it.
    object_method(classinfo_provider_get(), gensym("notify"), _common_symbols->s_nobox, gensym("update"), nullptr,
                  &progress);
    drain_main_queue();
    EXPECT_NE(object_refpage_get_class_info_fromclassname(counter), nullptr) << "progress is no change";
}

TEST_F(ClassInformation, DescriptionsAreLeftOutByTheirMarksUnlessTheFlagsAdmitThem)
{
    // One description serves every case, and its marks are reset at the start of each round.
    auto *d = static_cast<Description *>(object_alloc(description_class()));
    auto *named = static_cast<HelpNamed *>(object_alloc(helpnamed_class()));
    struct Case {
        const char *mark;
        long flags;
        object *x;
        long expected;
    };
    // 0x600 is 0x200 and 0x400 together. A "duvwrappermethod" is admitted by 0x200 alone, a
    // "snapshot" is not and needs the fuller value, and "undocumented" stays out even with both.
    // "undocumentedfor" works only with an object whose help name is in the list, so without one
    // the description stays in.
    const Case cases[] = {
        {"", 0, nullptr, 0},
        {"undocumented", 0x600, nullptr, 1},
        {"obsolete", 0, nullptr, 1},
        {"duvwrappermethod", 0, nullptr, 1},
        {"duvwrappermethod", 0x600, nullptr, 0},
        {"duvwrappermethod", 0x200, nullptr, 0},
        {"snapshot", 0, nullptr, 1},
        {"snapshot", 0x600, nullptr, 0},
        {"snapshot", 0x200, nullptr, 1},
        {"undocumentedfor", 0, &named->ob, 1},
        {"undocumentedfor", 0, nullptr, 0},
    };
    for (const Case &c : cases) {
        d->undocumented = d->obsolete = d->duvwrappermethod = d->snapshot = 0;
        d->forcount = 0;
        const std::string mark = c.mark;
        if (mark == "undocumentedfor") {
            // The matching name is the second of two, so a reader that compares only the first
            // entry would fail here.
            d->forcount = 2;
            d->undocumentedfor[0] = gensym("other");
            d->undocumentedfor[1] = gensym("counter");
        } else if (!mark.empty()) {
            // Set by attribute name, so the table's text is at once the label and the mark to
            // switch on.
            object_attr_setlong(d, gensym(c.mark), 1);
        }
        EXPECT_EQ(object_refpage_method_is_undocumented(c.x, &d->ob, c.flags), c.expected)
            << c.mark << " flags " << c.flags;
    }
    EXPECT_EQ(object_refpage_method_is_groupreference(nullptr, &d->ob), 0);
    d->groupreference = 1;
    EXPECT_EQ(object_refpage_method_is_groupreference(nullptr, &d->ob), 1);
    object_free(named);
    object_free(d);
}

// Flattens a menu to lines that can be compared: a heading becomes "# text", a choice becomes its
// ID followed by its text, as in "2 Reference".
std::vector<std::string> menu_texts(t_jpopupmenu *menu)
{
    std::vector<std::string> items;
    for (juce::PopupMenu::MenuItemIterator it(*jpopupmenu_getjucemenu(menu)); it.next();) {
        const juce::PopupMenu::Item &item = it.getItem();
        items.push_back(item.isSectionHeader ? "# " + item.text.toStdString()
                                             : std::to_string(item.itemID) + " " + item.text.toStdString());
    }
    return items;
}

TEST_F(ClassInformation, TheHelpMenuListsRelatedEntriesAndAChoiceOpensOne)
{
    supply("counter", kCounterInfo);
    // Gives "ticker" information of its own, from which the menu takes "A steady clock".
    // "nolt_step" gets none and is listed by name alone.
    supply("ticker", R"({"digest": "A steady clock"})");
    t_jpopupmenu *menu = nullptr;
    _linklist *seealso = nullptr;
    tabmenu_makeobjectmenu(_common_symbols->s_box, gensym("counter"), gensym("counter"), 1, &menu, &seealso);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(seealso, nullptr);
    // Related entries are numbered from 10 in one run across the headings, which take no number
    // themselves: 10 and 11 are objects, 12 the tutorial, 13 the topic and 14 the link.
    EXPECT_EQ(menu_texts(menu), (std::vector<std::string>{"# counter", "1 Help", "2 Reference", "# Related Objects",
                                                          "10  ticker  -  A steady clock", "11 nolt_step",
                                                          "# Tutorials", "12 Counting step by step", "# Topics",
                                                          "13 timing", "14 site"}));
    struct Case {
        long item;
        std::vector<std::string> documents;
    };
    // A tutorial and a topic become file names with different endings, and a link passes on its
    // address unchanged. 15 lies past the last entry and 3 belongs to no entry, so both open
    // nothing.
    const Case cases[] = {
        {12, {"showdoc counting.vorltut.xml"}},
        {13, {"showdoc timing.vorlvig.xml"}},
        {14, {"launchbrowser https://example.invalid/count"}},
        {15, {}},
        {3, {}},
    };
    for (const Case &c : cases) {
        g_documents.clear();
        tabmenu_result(menu, nullptr, gensym("counter"), gensym("counter"), c.item, seealso);
        EXPECT_EQ(g_documents, c.documents) << "item " << c.item;
    }
    // Item 10 is an object, so the choice leads to a help search and not to a document message. No
    // such file exists here, and the posted line is the evidence.
    core_double().clear();
    tabmenu_result(menu, nullptr, gensym("counter"), gensym("counter"), 10, seealso);
    ASSERT_EQ(core_double().lines().size(), 1u) << "a related object's help is looked for";
    EXPECT_EQ(core_double().lines()[0].text, "no help file found for ticker");
    // The list and the menu were handed to the caller, who releases each in its own way. The list
    // must live as long as choices are looked up in it.
    object_free(seealso);
    jpopupmenu_destroy(menu);
}

TEST_F(ClassInformation, EveryReaderGoesOnWithoutClassInformation)
{
    t_jpopupmenu *menu = nullptr;
    // A non-null marker that is never dereferenced. Finding null afterwards proves that the
    // function wrote the output itself.
    auto *seealso = reinterpret_cast<_linklist *>(1);
    tabmenu_makeobjectmenu(_common_symbols->s_box, gensym("counter"), gensym("counter"), 0, &menu, &seealso);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(seealso, nullptr);
    // Without "Help" the reference entry keeps its number 2, so an item number means the same in
    // either menu.
    EXPECT_EQ(menu_texts(menu), (std::vector<std::string>{"# counter", "2 Reference"}));
    // 12 would be a related entry, but there is no list to find it in, and the choice must pass
    // without effect.
    tabmenu_result(menu, nullptr, gensym("counter"), gensym("counter"), 12, nullptr);
    EXPECT_TRUE(g_documents.empty());
    jpopupmenu_destroy(menu);
    EXPECT_EQ(object_refpage_get_class_info(nullptr), nullptr);
}

TEST_F(ClassInformation, TheDocumentationSearchOpensAtTheEncodedQuery)
{
    // Longer than the opener keeps: of the 600 characters, 511 reach the location. The string must
    // outlive the table below, which holds only a pointer to its text.
    const std::string longQuery(600, 'q');
    // A space becomes %20 and '#' becomes %23, while a slash stays as it is. An empty query still
    // opens the search page.
    const std::pair<const char *, std::string> cases[] = {
        {"a b", "#search/a%20b"},
        {"x/y#z", "#search/x/y%23z"},
        {"", "#search/"},
        {longQuery.c_str(), "#search/" + std::string(511, 'q')},
    };
    for (const auto &[query, location] : cases) {
        g_browser_locations.clear();
        classname_openquery(query);
        // Comparing the whole list also shows that each query opens exactly one browser.
        EXPECT_EQ(g_browser_locations, std::vector<std::string>{location}) << query;
    }
}

}  // namespace
}  // namespace vorl::test
