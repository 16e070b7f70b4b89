// The "svgcolor" button: its remap tables keep eight entries and one per source colour, the table in
// force follows the mouse and the state, "clear" empties what it names, the remap attributes set the
// first replacement, the drawing is recoloured through the tables, toggle mode flips at every release,
// short remaps and unknown dictionaries are reported, a draggable button drags its box or dictionary,
// and the tooltip is the enclosing box view's.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "graphics/drag/jdrag_record.h"
#include "views/support/contained_view.h"
#include "views/svgbutton/svg_button_component.h"
#include "views/svgbutton/svgcolor.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/jdrag.h"
#include "vorl/jsvg.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A 10 × 10 square filled with pure red.
const char *const kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";

// Each test gets a freshly loaded patcher holding one button whose drawing comes from a temporary
// SVG file. Messages go to the box through send, and results are read either from the struct
// behind x() or from the component that buttonIn obtains. The box is a pointer into the patcher,
// so TearDown frees the patcher and not the box.
class SvgColor : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        // The class is registered before the patcher is loaded, because the JSON below asks for a
        // box of class "svgcolor" and the loader has to find it by that name.
        svgcolor_initclass();
        svgFile = juce::File::createTempFile(".svg");
        ASSERT_TRUE(svgFile.replaceWithText(kRedSquare));
        const std::string json =
            R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"svgcolor","varname":"button",)"
            R"("patching_rect":[20,20,40,40],"filename":")" +
            svgFile.getFullPathName().toStdString() + R"("}}]}})";
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        ASSERT_NE(patcher, nullptr);
        box = named(patcher, "button");
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        // A fatal assertion in SetUp skips the test body but still runs TearDown, so the patcher
        // may be null here.
        if (patcher)
            object_free(patcher);
        svgFile.deleteFile();
        // Each test reads its own file, which the process-wide SVG cache would otherwise keep.
        jgraphics_shutdown();
        BuiltinPatcherRun::TearDown();
    }
    // The cast holds because SetUp loads box as an "svgcolor"; another class in the JSON would
    // make each field read through x() meaningless.
    t_svgcolor *x() const { return reinterpret_cast<t_svgcolor *>(box); }
    // The button the box gives the view.
    vorl::views::SvgButtonComponent *buttonIn(ContainedView &view) const
    {
        // The box is handed the view and puts its component into it. The cast gives null if the
        // view holds nothing or another kind of component, so callers assert the result before
        // using it.
        object_method(box, gensym("newpatcherview"), view.get());
        return dynamic_cast<vorl::views::SvgButtonComponent *>(view.contained());
    }
    void send(const char *message, const char *atoms)
    {
        long ac = 0;
        // Starting from null makes the parser allocate the atom array, which is why it is freed
        // here once the message has been delivered.
        atom *av = nullptr;
        // A failed assertion leaves this helper, not the calling test, so the message is then not
        // sent and the test's own checks go on.
        ASSERT_EQ(atom_setparse(&ac, &av, atoms), 0);
        object_method_typed(box, gensym(message), ac, av, nullptr);
        sysmem_freeptr(av);
    }
    std::vector<std::string> errors() const
    {
        std::vector<std::string> out;
        // Lines of kind 1 are kept in console order, so a test can compare the texts and the order
        // in which they were reported.
        for (const ConsoleLine &line : console())
            if (line.kind == 1)
                out.push_back(line.text);
        return out;
    }
    juce::File svgFile;
    object *patcher = nullptr;
    object *box = nullptr;
};

TEST_F(SvgColor, ATableKeepsEightEntriesAndOnePerSourceColour)
{
    // Each message is four source components followed by four replacement components. The sources
    // are reds of 0, 0.1 and so on up to 0.8, so slot 7 ends with 0.7 and the source 0.8 finds the
    // table full.
    for (int i = 0; i < 9; ++i)
        send("remap_on", (std::to_string(i / 10.0) + " 0 0 1 0 1 0 1").c_str());
    // This refers to the live table, so the checks after the next message see its effect without
    // fetching the table again.
    const t_svgcolor_remap &on = x()->remaps[SVGCOLOR_REMAP_ON];
    ASSERT_EQ(on.count, 8);
    EXPECT_DOUBLE_EQ(on.sources[7].red, 0.7) << "the ninth was left out";
    // Red 0.3 is already in slot 3. A known source is matched even when the table is full, so its
    // replacement turns from green to blue while the count stays at 8.
    send("remap_on", "0.3 0 0 1 0 0 1 1");
    EXPECT_EQ(on.count, 8);
    EXPECT_DOUBLE_EQ(on.replacements[3].blue, 1.0) << "the same source replaces its replacement";

    // Both messages name the same red source: the first adds an entry, the second overwrites its
    // green replacement with blue.
    send("remap_off", "1 0 0 1 0 1 0 1");
    send("remap_off", "1 0 0 1 0 0 1 1");
    EXPECT_EQ(x()->remaps[SVGCOLOR_REMAP_OFF].count, 1);

    long count = 0;
    // The caller supplies the arrays, and eight places match the most a table can hold.
    t_jrgba sources[8], replacements[8];
    // The table index is cast to a pointer because the arguments of an untyped object_method call
    // travel as pointer-sized values.
    object_method(box, gensym("getremap"), reinterpret_cast<void *>(SVGCOLOR_REMAP_OFF), &count, sources, replacements);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(replacements[0].blue, 1.0);
}

TEST_F(SvgColor, TheTableInForceFollowsTheMouseAndTheState)
{
    // Setting the count is enough here: the choice depends on whether a table is empty, and its
    // colours play no part.
    auto fill = [this](long table) { x()->remaps[table].count = 1; };
    auto empty = [this] {
        for (t_svgcolor_remap &t : x()->remaps)
            t.count = 0;
    };
    struct Case {
        const char *what;
        std::vector<long> filled;
        bool down, over;
        int state;
        long picked;
    };
    // Taken together, the cases fix the priority: mousedown while pressed, then mouseover while
    // the mouse is over, then on for state 1, each passed over when its table is empty. Off is the
    // last resort, even when it is empty too.
    const Case cases[] = {
        {"over a pressed button whose mousedown table is empty", {SVGCOLOR_REMAP_MOUSEOVER}, true, true, 0,
         SVGCOLOR_REMAP_MOUSEOVER},
        {"a non-empty mousedown table wins",
         {SVGCOLOR_REMAP_MOUSEOVER, SVGCOLOR_REMAP_MOUSEDOWN},
         true,
         true,
         0,
         SVGCOLOR_REMAP_MOUSEDOWN},
        {"on with an empty on table shows off", {SVGCOLOR_REMAP_OFF}, false, false, 1, SVGCOLOR_REMAP_OFF},
        {"on with an on table", {SVGCOLOR_REMAP_ON, SVGCOLOR_REMAP_OFF}, false, false, 1, SVGCOLOR_REMAP_ON},
        {"over an on button with a mouseover table", {SVGCOLOR_REMAP_ON, SVGCOLOR_REMAP_MOUSEOVER}, false, true, 1,
         SVGCOLOR_REMAP_MOUSEOVER},
        {"nothing anywhere", {}, false, false, 0, SVGCOLOR_REMAP_OFF},
    };
    for (const Case &c : cases) {
        // The box is shared by the cases, so tables filled for the previous one have to be emptied
        // first.
        empty();
        for (long t : c.filled)
            fill(t);
        EXPECT_EQ(vorl::views::svgcolor_pick_remap(x(), c.down, c.over, c.state), c.picked) << c.what;
    }
}

// Counts the repaints asked of the component it caches for, painting nothing itself.
struct RepaintCounter : juce::CachedComponentImage {
    explicit RepaintCounter(int &c) : count(c) {}
    void paint(juce::Graphics &) override {}
    // The comma expression counts the request and then yields false, which tells JUCE to stop
    // there and not pass the repaint on to the parent.
    bool invalidateAll() override { return ++count, false; }
    bool invalidate(const juce::Rectangle<int> &) override { return ++count, false; }
    void releaseResources() override {}
    int &count;
};

TEST_F(SvgColor, ClearEmptiesWhatItNamesAndTheAttributesSetTheFirstReplacement)
{
    ContainedView view;
    vorl::views::SvgButtonComponent *button = buttonIn(view);
    ASSERT_NE(button, nullptr);
    button->setSize(40, 40);
    int repaints = 0;
    // The component takes ownership of the counter, which in turn refers to the local variable
    // repaints.
    button->setCachedComponentImage(new RepaintCounter(repaints));
    // One red-to-green entry goes into each table, so every count is 1 before a clear.
    auto fillAll = [this] {
        for (const char *m : {"remap_global", "remap_mouseover", "remap_mousedown", "remap_on", "remap_off"})
            send(m, "1 0 0 1 0 1 0 1");
    };
    // The counts come in the order of the remaps array. In {1, 1, 1, 0, 1} the zero in fourth
    // place is therefore the on table.
    auto counts = [this] {
        std::vector<long> out;
        for (const t_svgcolor_remap &t : x()->remaps)
            out.push_back(t.count);
        return out;
    };
    fillAll();
    send("clear", "");
    EXPECT_EQ(counts(), (std::vector<long>{0, 0, 0, 0, 0}));
    fillAll();
    send("clear", "remap_on");
    EXPECT_EQ(counts(), (std::vector<long>{1, 1, 1, 0, 1}));
    // The fills and clears above may have asked for repaints too; starting from zero leaves just
    // those of the next message.
    repaints = 0;
    send("clear", "nothing_of_ours");
    EXPECT_EQ(counts(), (std::vector<long>{1, 1, 1, 0, 1}));
    EXPECT_EQ(repaints, 1) << "an unknown name clears nothing but repaints";
    // The counter is removed while repaints still exists. The view is declared earlier and so
    // destroyed later, and its button would otherwise keep a reference to a dead variable.
    button->setCachedComponentImage(nullptr);

    // The attribute takes a replacement colour alone. Clearing reset the count but left slot 0's
    // red source in place, so this brings the count from 0 to 1 and maps red to blue.
    send("on_remap", "0 0 1 1");
    const t_svgcolor_remap &on = x()->remaps[SVGCOLOR_REMAP_ON];
    ASSERT_EQ(on.count, 1);
    EXPECT_DOUBLE_EQ(on.sources[0].red, 1.0) << "the source kept through clear";
    EXPECT_DOUBLE_EQ(on.replacements[0].blue, 1.0);
    long ac = 0;
    atom *av = nullptr;
    // Both the count and the array are outputs: the getter allocates the array because av is null,
    // and the test frees it.
    object_attr_getvalueof(box, gensym("on_remap"), &ac, &av);
    ASSERT_EQ(ac, 4);
    // Index 2 is blue. It was set to 1 but reads back as 0, so the colour in use has to be looked
    // up in the table.
    EXPECT_DOUBLE_EQ(atom_getfloat(av + 2), 0.0) << "the attribute does not read what was set";
    sysmem_freeptr(av);
    // The off table still has its one entry from the second fillAll, since the clear that followed
    // named the on table.
    send("off_remap", "0 0 1");
    EXPECT_EQ(x()->remaps[SVGCOLOR_REMAP_OFF].count, 1) << "three atoms change nothing";
}

TEST_F(SvgColor, ShortRemapsAndUnknownDictionariesAreReported)
{
    // Loading the patcher may have written to the console; clearing it leaves just the lines
    // caused by the two messages below.
    clear_console();
    // Seven atoms, one short of a source and a replacement, so no partial entry may be added.
    send("remap_on", "1 0 0 1 0 1 0");
    send("dictionary", "foo");
    EXPECT_EQ(x()->remaps[SVGCOLOR_REMAP_ON].count, 0);
    EXPECT_EQ(errors(), (std::vector<std::string>{"remap_on requires 8 arguments", "no dictionary named foo"}));
    // A dictionary that is found changes the role to "patcherdictionary"; a failed lookup has to
    // leave the box dragging as an object.
    EXPECT_EQ(x()->dragrole, gensym("object"));
}

TEST_F(SvgColor, TheDrawingIsRecolouredByTheTables)
{
    ContainedView view;
    vorl::views::SvgButtonComponent *button = buttonIn(view);
    ASSERT_NE(button, nullptr);
    // The drawing must have loaded from the file, or the pixel checks below would say nothing
    // about the tables.
    ASSERT_TRUE(button->hasDrawable());
    button->setSize(40, 40);
    // A new snapshot is rendered at each call, so it shows the tables and state of that moment.
    // Pixel (20, 20) is the middle of the 40 × 40 button, inside the square.
    auto centre = [button] { return button->createComponentSnapshot(button->getLocalBounds()).getPixelAt(20, 20); };
    EXPECT_EQ(centre(), juce::Colour(0xffff0000)) << "unremapped";
    send("remap_off", "1 0 0 1 0 1 0 1");
    EXPECT_EQ(centre(), juce::Colour(0xff00ff00)) << "the off table";
    send("remap_on", "1 0 0 1 0 0 1 1");
    // State 1 brings the on table into force in place of the off table, so red now becomes blue
    // and not green.
    send("int", "1");
    EXPECT_EQ(button->getState(), 1);
    EXPECT_EQ(centre(), juce::Colour(0xff0000ff)) << "the on table";
    send("clear", "remap_on");
    EXPECT_EQ(centre(), juce::Colour(0xff00ff00)) << "on with an empty on table shows off";
    // The global table maps green to yellow, while the off table still maps red to green. The
    // drawing's source is red, so the global entry does not match; applying the tables one after
    // the other would give yellow.
    send("remap_global", "0 1 0 1 1 1 0 1");
    EXPECT_EQ(centre(), juce::Colour(0xff00ff00)) << "mappings apply to the source colours, never chained";
}

TEST_F(SvgColor, ToggleModeFlipsAtEveryReleaseAlsoAfterADrag)
{
    ContainedView view;
    vorl::views::SvgButtonComponent *button = buttonIn(view);
    ASSERT_NE(button, nullptr);
    send("togglemode", "1");
    ASSERT_TRUE(button->getToggleMode());
    // The release is at (5, 5). A drag is imitated by a press position of (30, 30) and the dragged
    // flag, and mouseUp is called directly with no mouseDown before it.
    auto release = [button](bool dragged) {
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {5, 5}, {}, 0, 0, 0, 0, 0, button,
                                 button, juce::Time::getCurrentTime(), dragged ? juce::Point<float>{30, 30}
                                                                                : juce::Point<float>{5, 5},
                                 juce::Time::getCurrentTime(), 1, dragged);
        button->mouseUp(e);
    };
    std::vector<int> states;
    // Clicks and drags alternate so that ignoring drags would show: the states would then be 1, 1,
    // 0, 0 and not 1, 0, 1, 0.
    for (bool dragged : {false, true, false, true}) {
        release(dragged);
        states.push_back(button->getState());
    }
    EXPECT_EQ(states, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(x()->value, 0) << "the box's value changes only through int";
}

TEST_F(SvgColor, PulsingSwingsTheOpacityAndStoppingGivesFullOpacity)
{
    ContainedView view;
    vorl::views::SvgButtonComponent *button = buttonIn(view);
    ASSERT_NE(button, nullptr);
    send("pulsate", "1");
    EXPECT_TRUE(button->isTimerRunning());
    float lowest = 1.0f;
    // The timer callback is called by hand, so the test need not wait for real time. Fifteen steps
    // are enough to pass the lowest opacity and start rising again.
    for (int i = 0; i < 15; ++i) {
        button->timerCallback();
        lowest = std::min(lowest, button->getOpacity());
    }
    // The swing moves in steps and may turn slightly off 0.5, hence a tolerance of about 0.05.
    EXPECT_NEAR(lowest, 0.5f, 0.051f);
    EXPECT_GT(button->getOpacity(), lowest) << "it swings back";
    send("pulsate", "0");
    EXPECT_FALSE(button->isTimerRunning());
    // The comparison is exact because stopping has to restore full opacity at once, wherever the
    // swing had got to.
    EXPECT_EQ(button->getOpacity(), 1.0f);
}

TEST_F(SvgColor, NoBoxIsMadeWithoutABoxDictionary)
{
    // With no arguments there is no dictionary to build the box from, and creation gives null
    // instead of a partly set up object.
    EXPECT_EQ(object_new_typed(_common_symbols->s_box, gensym("svgcolor"), 0, nullptr), nullptr);
}

// What a drag carries, as a patcher reads it back: the box with its role and name while draggable.
TEST_F(SvgColor, ADraggableButtonDragsItsBoxOrItsDictionaryAndAnOtherDoesNot)
{
    ContainedView view;
    vorl::views::SvgButtonComponent *button = buttonIn(view);
    ASSERT_NE(button, nullptr);
    struct Case {
        const char *what;
        const char *draggable;
        const char *dictionary;  // registered under that name and sent first, or null
        const char *role;        // the drag's role, or null for no drag
        const char *item;
    };
    // The order matters, because nothing here takes the dictionary away from the box again. The
    // plain case comes first, and the last case shows that a box which still has a dictionary
    // starts no drag once draggable is 0.
    const Case cases[] = {
        {"a plain box", "1", nullptr, "object", ""},
        {"its dictionary", "1", "svgcolor_drag_dict", "patcherdictionary", "svgcolor_drag_dict"},
        {"not draggable", "0", nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        _dictionary *registered = nullptr;  // released at the end of the case
        if (c.dictionary) {
            symbol *name = gensym(c.dictionary);
            // The name has to be registered before the message is sent, since an unknown name is
            // just reported and leaves the role at "object".
            registered = dictobj_register(dictionary_new(), &name);
            send("dictionary", c.dictionary);
        }
        send("draggable", c.draggable);
        const juce::String description = button->getDragDescription();
        if (!c.role) {
            EXPECT_TRUE(description.isEmpty());
            // Leaving early skips no release: the case without a drag registers no dictionary.
            continue;
        }
        // The description is parsed back into a drag record, so the checks cover what a drop
        // target would receive and not the text's layout.
        t_jdrag *drag = jdrag_fromstring(description.toRawUTF8());
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(jdrag_itemcount(drag), 1);
        EXPECT_EQ(jdrag_getobject(drag, 0), box);
        EXPECT_TRUE(jdrag_matchdragrole(drag, gensym(c.role), 0));
        EXPECT_STREQ(jdrag_getitemstring(drag, 0, 0, 0), c.item);
        dictobj_release(registered);  // the box keeps its own reference
    }
}

}  // namespace
}  // namespace vorl::test
