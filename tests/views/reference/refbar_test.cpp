// The reference sidebar box in an open patcher view: the sections of an operator dictionary and of a
// class's information as its list shows them (headers, rows, secondary texts), placeholders left out,
// the two filters hiding headers and renumbering rows, the fixed attributes apart from the others, a
// selection told through the box's attributes, and what a double click opens by the entry's kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files/json_text.h"
#include "views/reference/reference_doubles.h"
#include "views/reference/refbar.h"
#include "views/reference/refbar_component.h"
#include "views/support/canvas_fixture.h"
#include "patcher/editing/jpatcher_makers.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using views::reference::RefbarComponent;

// Each entry serves a case. The digest "TEXT HERE" is a placeholder, so "pass" is listed by name
// alone, while the entry OBJARG_NAME is left out entirely. "max" holds "pa" in its digest but not
// in its name, which tells the two filters apart, and "pow" names a package.
constexpr const char *kOperators = R"({
    "a": {"abs": {"digest": "Absolute value"}, "pass": {"digest": "TEXT HERE"}, "OBJARG_NAME": {}},
    "b": {"pack": {"digest": "Combine into a list"}, "max": {"digest": "The greater, as with pa"},
          "pow": {"digest": "Power", "vorlpackage": "Joxa"}, "t": {"digest": "Trigger"}}
})";

// The attributes differ in "option": 1 puts an attribute among the fixed ones. The related entries
// each take their text from elsewhere: the tutorial from its digest, the object from its
// displayname, and the address, having neither, from its key.
constexpr const char *kClassInfo = R"({
    "digest": "Count in time",
    "inlets": {"0": {"digest": "Start or stop"}},
    "methods": {"bang": {"digest": "Output now"}, "OBJARG_NAME": {"digest": "never shown"}},
    "attributes": {"interval": {"digest": "Time between", "option": 0},
                   "quantize": {"digest": "Align", "option": 1},
                   "autostart": {"option": 1}},
    "seealsos": {"tutorial": {"counting": {"digest": "Counting tutorial"}},
                 "object": {"ticker": {"displayname": "Ticker"}},
                 "url": {"site": {"href": "https://example.invalid/count"}}}
})";

// The fixture opens an empty patcher view and stands in for the reference data through help.
// make() puts a sidebar box into the view, categories() or the box's objectname gives it sections,
// and shown() reads the list back as plain lines. The sections in x->state are what the list
// draws, so the tests compare both sides: the lines for what is visible, the state for kinds,
// names and marks.
class RefbarBox : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        refbar_initclass();
        open({}, 400, 600);
        // Supplied before any box is made, because a box given an objectname has its sections as
        // soon as it exists. "ticker" is there for the related object, whose digest comes from its
        // own information.
        help.supply("counter", kClassInfo);
        help.supply("ticker", R"({"digest": "A steady clock"})");
    }

    t_refbar *make(const char *objectname)
    {
        // The name is quoted so that an empty one still counts as the attribute's value.
        t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                        "@vorlclass refbar @objectname \"%s\" @patching_rect 0 0 300 500", objectname);
        // Not an ASSERT, which can only be used in functions returning void; after a failure null
        // is returned and component() passes it on.
        EXPECT_NE(box, nullptr);
        return reinterpret_cast<t_refbar *>(box);
    }

    RefbarComponent *component(t_refbar *x) { return x ? x->state->component.getComponent() : nullptr; }

    // What the list shows: "# label" for a header, "name - secondary" (or "name") for a row.
    std::vector<std::string> shown(t_refbar *x)
    {
        std::vector<std::string> lines;
        RefbarComponent *c = component(x);
        if (!c)
            return lines;
        views::HierarchicalListBox &list = c->getList();
        // The list keeps its row count until told to look again, so without this the rows from
        // before a filter could be read.
        list.updateContent();
        for (int row = 0; row < list.getNumRows(); ++row) {
            void *section = nullptr;
            int inSection = 0;
            bool header = false;
            // Turns a row of the whole list into a section and a row within it. For a header no
            // item exists, so the loop moves on before asking for one.
            list.rowToSectionAndRow(row, &section, inSection, header);
            if (header) {
                lines.push_back("# " + list.getModel()->getSectionHeaderName(section).toStdString());
                continue;
            }
            juce::Image icon;
            juce::String text, secondary;
            list.getModel()->getSectionItem(section, inSection, icon, nullptr, text, secondary);
            lines.push_back(text.toStdString() + (secondary.isEmpty() ? "" : " - " + secondary.toStdString()));
        }
        return lines;
    }

    // New sections, then the empty filter that shows all their entries.
    void categories(t_refbar *x, const char *json)
    {
        _dictionary *d = json_dictionary(json);
        object_method(x, gensym("dictionary_categories"), d);
        // Freed as soon as the message returns, so the box must have taken over what it needs from
        // the dictionary.
        object_free(d);
        object_method(x, gensym("perform_filter_contains"), _common_symbols->s_empty);
    }

    ReferenceHelp help;
};

TEST_F(RefbarBox, AnOperatorDictionaryGivesASectionPerKeyOfObjectsWithoutItsPlaceholders)
{
    t_refbar *x = make("");
    ASSERT_NE(component(x), nullptr);
    // Without a class there is nothing to list, yet the component has to exist already.
    EXPECT_EQ(shown(x), std::vector<std::string>{}) << "no class information: no sections";
    categories(x, kOperators);
    EXPECT_EQ(shown(x), (std::vector<std::string>{"# a", "abs - Absolute value", "pass", "# b", "pack - Combine into a list",
                                                  "max - The greater, as with pa", "pow - Power", "t - Trigger"}));
    long count = 0;
    symbol **names = nullptr;
    object_method(x, gensym("getcategories"), &count, &names);
    // Fatal, since the lines below read two names from the array. The array is the caller's to
    // free.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(names[0], gensym("a"));
    EXPECT_EQ(names[1], gensym("b"));
    sysmem_freeptr(names);
    for (const auto &section : x->state->sections)
        for (_objectinfo *entry : section->entries) {
            EXPECT_EQ(entry->kind, _common_symbols->s_object) << entry->name->name;
            EXPECT_EQ(entry->marked, 1) << "all shown after the empty filter";
        }
    // Index 2 is "pow": entries keep the order of the dictionary, pack, max, pow, t, and are not
    // sorted. The package "Joxa" gives the namespace joxa_dsp.
    EXPECT_EQ(x->state->sections[1]->entries[2]->name_space, gensym("joxa_dsp")) << "the package names the namespace";
}

TEST_F(RefbarBox, FiltersHideHeadersWithoutMatchesAndNumberRowsAmongTheMatches)
{
    t_refbar *x = make("");
    categories(x, kOperators);
    struct Case {
        const char *message;
        const char *text;
        std::vector<std::string> rows;
    };
    // "Starts with" looks at names only, so "pa" finds pass and pack. "Contains" reads digests as
    // well, so the same text also finds max, and "Absolute" finds abs by its digest alone. A
    // section without a match loses its header, as "a" does for "po". The cases share one box, so
    // each filter must undo the one before it.
    const Case cases[] = {
        {"perform_filter_startswith", "pa", {"# a", "pass", "# b", "pack - Combine into a list"}},
        {"perform_filter_startswith", "po", {"# b", "pow - Power"}},
        {"perform_filter_contains", "pa", {"# a", "pass", "# b", "pack - Combine into a list",
                                           "max - The greater, as with pa"}},
        {"perform_filter_contains", "Absolute", {"# a", "abs - Absolute value"}},
        {"perform_filter_contains", "nothing like it", {}},
        {"perform_filter_startswith", "", {"# a", "abs - Absolute value", "pass", "# b", "pack - Combine into a list",
                                           "max - The greater, as with pa", "pow - Power", "t - Trigger"}},
    };
    for (const Case &c : cases) {
        object_method(x, gensym(c.message), gensym(c.text));
        EXPECT_EQ(shown(x), c.rows) << c.message << " " << c.text;
    }
    // The field holds 63 bytes of text, so 37 of the 100 letters are cut off.
    const std::string tooLong(100, 'p');
    object_method(x, gensym("perform_filter_startswith"), gensym(tooLong.c_str()));
    EXPECT_EQ(std::string(x->startswith), std::string(63, 'p')) << "a filter text keeps its first 63 bytes";
}

TEST_F(RefbarBox, AClassesInformationGivesItsSectionsWithTheFixedAttributesApart)
{
    t_refbar *x = make("counter");
    // Sections without entries, such as the outlets, show no header. "autostart" has no digest and
    // stands alone, and the line for Ticker joins the displayname given here with the digest
    // supplied for "ticker".
    EXPECT_EQ(shown(x), (std::vector<std::string>{"# Inlets", "0 - Start or stop", "# Messages", "bang - Output now",
                                                  "# Attributes", "interval - Time between", "# Fixed Attributes",
                                                  "quantize - Align", "autostart", "# See Also", "Counting tutorial",
                                                  "Ticker - A steady clock", "site"}));
    std::vector<std::string> names;
    // The state keeps all ten sections, empty ones included, so an index into it does not match
    // the headers on screen.
    for (const auto &section : x->state->sections)
        names.push_back(section->name->name);
    EXPECT_EQ(names, (std::vector<std::string>{"inlets", "outlets", "objargs", "methods", "attributes", "attributes",
                                               "examples", "seealsos", "tags", "constructors"}))
        << "the fixed attributes' section carries the name \"attributes\" too";
    // The kind, not the section's name, tells a fixed attribute from an ordinary one: index 5
    // holds the fixed ones, index 4 the others.
    EXPECT_EQ(x->state->sections[5]->entries[0]->kind, gensym("option"));
    EXPECT_EQ(x->state->sections[4]->entries[0]->kind, gensym("attribute"));
    EXPECT_EQ(x->state->sections[3]->entries[0]->kind, gensym("message"));
}

TEST_F(RefbarBox, ASelectionIsToldAndADoubleClickOpensByKind)
{
    t_refbar *x = make("counter");
    RefbarComponent *c = component(x);
    ASSERT_NE(c, nullptr);
    views::HierarchicalListBoxModel *model = c->getList().getModel();
    // Searches by label because two sections share the name "attributes". The pointer found is the
    // section's handle for the model, good only as long as the box keeps these sections.
    const auto section_named = [x](const char *label) -> void * {
        for (const auto &s : x->state->sections)
            if (std::string(s->label->name) == label)
                return s.get();
        return nullptr;
    };
    DocumentMessages documents;
    model->selectedRowsChangedInSection(section_named("Messages"), 0);
    EXPECT_EQ(object_attr_getsym(x, gensym("selectedname")), gensym("bang"));
    long ac = 0;
    atom *av = nullptr;
    // The value is a pair, the section's name and then the entry's. Both are needed, since one
    // name can occur in several sections. The atoms are allocated for the caller, who frees them.
    object_attr_getvalueof(x, gensym("selecteditem"), &ac, &av);
    ASSERT_EQ(ac, 2);
    EXPECT_EQ(atom_getsym(av), gensym("methods"));
    EXPECT_EQ(atom_getsym(av + 1), gensym("bang"));
    sysmem_freeptr(av);

    auto *rows = static_cast<views::reference::RefbarModel *>(model);
    void *seealso = section_named("See Also");
    // Opens the tutorial, the object and the address in turn. The first and last send a message to
    // the global object; the middle one goes through the help instead, so only two messages are
    // heard.
    for (int row = 0; row < 3; ++row)
        rows->openRow(seealso, row);
    EXPECT_EQ(documents.heard(), (std::vector<std::string>{"showdoc counting.vorltut.xml",
                                                           "launchbrowser https://example.invalid/count"}));
    EXPECT_EQ(help.helpOpened, std::vector<std::string>{"Ticker"}) << "a related object opens its help";

    categories(x, kOperators);
    // Cleared so that "Ticker" from above cannot hide whether "pow" opens anything.
    help.helpOpened.clear();
    // Fetched anew, because the new dictionary has replaced the sections and the handles taken
    // before it are of no use.
    void *b = x->state->sections[1].get();
    rows->openRow(b, 2);
    EXPECT_TRUE(help.helpOpened.empty()) << "pow belongs to joxa_dsp: nothing opens";
    rows->openRow(b, 0);
    EXPECT_EQ(help.helpOpened, std::vector<std::string>{"pack"});
}

}  // namespace
}  // namespace vorl::test
