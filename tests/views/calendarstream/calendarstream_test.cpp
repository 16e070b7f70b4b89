// The calendar stream box in a patcher view: one header per section that has events (none for an
// empty model), the model's header names, a header folded by a click left of x 25 only, event rows
// as high as "size" says (rounded, in every stream box), and no box without a calendar to show.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/calendarstream/calendarstream.h"
#include "views/calendarstream/calendarstream_component.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// The sections the stand-in data model answers, with their numbers of events.
std::vector<std::pair<std::string, long>> g_sections;

// It holds no data of its own. Every answer is read from g_sections at the time of the call, so a
// test fills that table before it opens a box.
struct StreamModel {
    object ob;
};

// The class is looked up by name on each call, which works because a model can only be made after
// SetUp has registered it.
void *streammodel_new(object *) { return object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("calendarstream_datamodel"))); }
long streammodel_count(StreamModel *) { return static_cast<long>(g_sections.size()); }
// at() throws for an index outside the table. gensym gives one symbol for each name, so the symbol
// handed out here can be compared by its address in streammodel_items.
symbol *streammodel_reference(StreamModel *, long i) { return gensym(g_sections.at(static_cast<size_t>(i)).first.c_str()); }
// With {"today", 0} and {"last2weeks", 3}, asking for "last2weeks" passes over the first entry and
// gives 3; a name that is not in the table gives 0, the same as a section without events.
long streammodel_items(StreamModel *, symbol *s)
{
    for (const auto &[name, count] : g_sections)
        if (gensym(name.c_str()) == s)
            return count;
    return 0;
}
// Each event gets the same text and kind, since the tests look only at how many rows there are and
// how high. The text is a literal, so the pointer stays good after the return.
void streammodel_item(StreamModel *, symbol *, long, const char **text, symbol **kind)
{
    *text = "an event";
    *kind = gensym("patcher");
}
// The header's name is the section's own name, which lets a test compare headers() with the names
// it put in g_sections.
void streammodel_header(StreamModel *, symbol *s, const char **text) { *text = s->name; }

class CalendarStreamBox : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // SetUp runs for each test but the class stays registered for the whole program, so a
        // static initialiser makes it the first time only.
        static const bool registered = [] {
            vorlclass *c = class_new("calendarstream_datamodel", as_method(streammodel_new), nullptr,
                                     sizeof(StreamModel), nullptr, 0);
            class_addmethod(c, as_method(streammodel_count), "getnumcategories", AT_DIRECT, 0);
            class_addmethod(c, as_method(streammodel_reference), "getcategoryreference", AT_DIRECT, 0);
            class_addmethod(c, as_method(streammodel_items), "getnumitemsforcategory", AT_DIRECT, 0);
            class_addmethod(c, as_method(streammodel_item), "getitemincategory", AT_DIRECT, 0);
            class_addmethod(c, as_method(streammodel_header), "getcategoryheadername", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, c);
            return true;
        }();
        (void)registered;
        calendarstream_initclass();
        // The box looks for its calendar behind this symbol, so the pointer has to be there before
        // openStream; with null there no stream box is made.
        gensym("##calhack##")->thing = &calendar;
    }
    void TearDown() override
    {
        // The symbol outlives the test while calendar is a member of the fixture, so a pointer
        // left here would lead a later test to a destroyed object.
        gensym("##calhack##")->thing = nullptr;
        Canvas::TearDown();
    }
    // A stream box of 240 × 240 in a view; its component.
    views::CalendarStreamComponent *openStream()
    {
        openJson(R"({"patcher": {"rect": [0, 0, 300, 300], "boxes": [{"box": {"vorlclass": "calendarstream",)"
                 R"( "id": "obj-1", "patching_rect": [0.0, 0.0, 240.0, 240.0]}}]}})",
                 300, 300);
        // The cast checks no class, so this is only for a box known to be a stream; a missing box
        // gives null, which the tests assert against before they use the component.
        auto *stream = reinterpret_cast<t_calendarstream *>(box(0));
        return stream ? stream->component : nullptr;
    }
    // The names come in tree order. The cast relies on the root's direct children all being header
    // items, with the event rows one level below them.
    static std::vector<std::string> headers(views::CalendarStreamComponent &c)
    {
        std::vector<std::string> names;
        for (int i = 0; i < c.getRoot().getNumSubItems(); ++i)
            names.push_back(static_cast<views::CalendarStreamHeaderItem *>(c.getRoot().getSubItem(i))->getCategory()->name);
        return names;
    }
    // A single click without a drag, at a fixed height of 10; only x differs between clicks,
    // because x decides whether a header folds.
    static juce::MouseEvent clickAt(juce::Component &c, float x)
    {
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, 10.0f}, {}, 0, 0, 0, 0, 0, &c,
                                &c, juce::Time::getCurrentTime(), {x, 10.0f}, juce::Time::getCurrentTime(), 1, false);
    }

    // A zeroed object that serves as the calendar the box has to find; it must live as long as the
    // symbol points to it.
    object calendar{};
};

TEST_F(CalendarStreamBox, OnlySectionsWithEventsHaveAHeader)
{
    struct Case {
        std::vector<std::pair<std::string, long>> sections;
        std::vector<std::string> shown;
    } cases[] = {
        {{{"today", 0}, {"yesterday", 0}, {"last2weeks", 3}, {"last30days", 0}}, {"last2weeks"}},
        {{{"today", 0}, {"yesterday", 0}}, {}},
        {{{"today", 1}, {"7daysago", 2}, {"last2weeks", 0}}, {"today", "7daysago"}},
    };
    for (const Case &c : cases) {
        // The table is set before the box is made, and each case opens a new box, so no rows of
        // the case before remain.
        g_sections = c.sections;
        views::CalendarStreamComponent *stream = openStream();
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(headers(*stream), c.shown);
        // Sections without events add nothing, so the sum over all sections is also the number of
        // rows expected under the headers shown: 0 + 0 + 3 + 0 = 3 in the first case.
        long rows = 0;
        for (const auto &[name, count] : c.sections)
            rows += count;
        long shown = 0;
        for (int i = 0; i < stream->getRoot().getNumSubItems(); ++i)
            shown += stream->getRoot().getSubItem(i)->getNumSubItems();
        EXPECT_EQ(shown, rows);
        EXPECT_EQ(stream->getTreeView().getBounds(), stream->getLocalBounds());
        // The view goes before the patcher it shows. The exchange leaves null in the fixture, so
        // neither the next openStream nor TearDown meets a freed object.
        object_free(std::exchange(view, nullptr));
        object_free(std::exchange(patcher, nullptr));
    }
}

TEST_F(CalendarStreamBox, AHeaderFoldsOnlyByAClickLeftOfItsTitle)
{
    g_sections = {{"today", 2}};
    views::CalendarStreamComponent *stream = openStream();
    ASSERT_NE(stream, nullptr);
    juce::TreeViewItem *header = stream->getRoot().getSubItem(0);
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->isOpen());
    // The clicks act on one header in turn, so each result builds on the last: 40 and 25 leave it
    // open, 24 folds it, 3 opens it again and 120 changes nothing. 25 itself is already outside
    // the folding strip.
    const std::pair<float, bool> clicks[] = {{40, true}, {25, true}, {24, false}, {3, true}, {120, true}};
    for (const auto &[x, open] : clicks) {
        header->itemClicked(clickAt(*stream, x));
        EXPECT_EQ(header->isOpen(), open) << x;
    }
    EXPECT_EQ(header->getItemHeight(), 24);
}

TEST_F(CalendarStreamBox, SizeSetsTheRowsOfEveryStreamRounded)
{
    g_sections = {{"today", 1}};
    views::CalendarStreamComponent *first = openStream();
    ASSERT_NE(first, nullptr);
    // The first box, view and patcher are taken out of the fixture, so that openStream can make a
    // second set while the first stays alive.
    object *firstBox = box(0);
    object *firstView = std::exchange(view, nullptr);
    object *firstPatcher = std::exchange(patcher, nullptr);
    views::CalendarStreamComponent *second = openStream();
    ASSERT_NE(second, nullptr);
    // "size" goes to the first box only, yet the rows of both streams are checked. 30.4 goes down
    // to 30 and the half in 30.5 goes up to 31.
    for (const auto &[size, rows] : {std::pair{30.4, 30}, std::pair{30.5, 31}, std::pair{24.0, 24}}) {
        atom a;
        atom_setfloat(&a, size);
        object_method_typed(firstBox, gensym("size"), 1, &a, nullptr);
        for (views::CalendarStreamComponent *stream : {first, second})
            EXPECT_EQ(stream->getRoot().getSubItem(0)->getSubItem(0)->getItemHeight(), rows) << size;
    }
    // The fixture no longer holds these two, so the test frees them itself, again the view before
    // the patcher.
    object_free(firstView);
    object_free(firstPatcher);
}

TEST_F(CalendarStreamBox, NoBoxIsMadeWithoutACalendar)
{
    gensym("##calhack##")->thing = nullptr;
    g_sections = {{"today", 1}};
    openJson(R"({"patcher": {"rect": [0, 0, 300, 300], "boxes": [{"box": {"vorlclass": "calendarstream",)"
             R"( "id": "obj-1", "patching_rect": [0.0, 0.0, 240.0, 240.0]}}]}})",
             300, 300);
    object *made = box(0);
    // Either outcome will do: no box at all, or a box of some other class in its place. That is
    // why openStream, which casts without looking, is not used here.
    EXPECT_TRUE(!made || object_classname(made) != gensym("calendarstream"));
}

}  // namespace
}  // namespace vorl::test
