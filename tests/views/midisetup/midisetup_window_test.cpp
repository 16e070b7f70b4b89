// The MIDI Setup window on the program's own display over the loopback driver's ports: one window,
// opened again where it was closed; the table's cells, menus and text styles; edits reaching the port,
// its driver and every MIDI object using it; the rows made again when the drivers change their ports;
// and a double click on a MIDI box popping up its port menu.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "support/graphics/display_environment.h"
#include "support/views/patcher_window.h"
#include "support/views/shown_toolkit.h"
#include "views/midisetup/deviceviewer.h"
#include "views/midisetup/midi_views_fixture.h"
#include "views/midisetup/midisetup.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/support/menu_script.h"
#include "support/kernel/core_double.h"
#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysmidi.h"

namespace vorl::test {
namespace {

// Opens the MIDI setup window on a real display and works its table through the dataview calls for
// cell text, values, menus and styles. A test gets the viewer from open(), finds a port's row by
// name and direction, and then reads or edits cells of that row. Effects are checked on the port
// itself, in the driver's posted lines and in the messages heard by a listening box. Window
// changes and deferred calls take effect later, so the tests wait for them with settle_until.
class MidiSetupWindow : public MidiViews {
protected:
    // The focus is given back once after the whole suite, since the double click test takes it and
    // does not release it.
    static void TearDownTestSuite() { release_the_focus(); }
    void SetUp() override
    {
        MidiViews::SetUp();
        shown_patchers_up();
    }
    // Opens the window and waits for its view.
    t_deviceviewer *open()
    {
        midisetup_show();
        // The setup object appears at once, while its view and window may take longer; hence the
        // wait below.
        object *setup = views::midisetup::current_setup();
        EXPECT_NE(setup, nullptr);
        if (!setup)
            return nullptr;
        object *patcher = views::midisetup::setup_patcher(setup);
        // The view is tested first, so that window_of is not called without one.
        EXPECT_TRUE(settle_until([patcher] { return first_view(patcher) && window_of(first_view(patcher)); }));
        return reinterpret_cast<t_deviceviewer *>(views::midisetup::setup_viewer(setup));
    }
    // The direction is needed because an input and an output can share a name, as "Loop" does. The
    // answer is null when no row matches. Rows are made again when the ports change, so ask for
    // the row again after such a change.
    static t_devdisplay *row(t_deviceviewer *v, const char *name, bool input)
    {
        for (t_devdisplay *r : input ? *v->inrows : *v->outrows)
            if (std::string(r->port->name->name) == name)
                return r;
        return nullptr;
    }
    static std::string text(t_deviceviewer *v, const char *column, t_devdisplay *r)
    {
        char buffer[256];
        jdataview_getcelltext(v->dv, gensym(column), r, buffer, sizeof buffer);
        return buffer;
    }
    // Writes a cell as an edit in the table would. In a menu column the value is the index of the
    // chosen item, not the text shown.
    static void set(t_deviceviewer *v, const char *column, t_devdisplay *r, long value)
    {
        atom a;
        atom_setlong(&a, value);
        jdataview_setcellvalue(v->dv, gensym(column), r, 1, &a);
    }
    // The menu of the cell: its item texts and which are enabled.
    static std::vector<std::pair<std::string, bool>> menu(t_deviceviewer *v, const char *column, t_devdisplay *r)
    {
        long count = 0, current = -1;
        atom *items = nullptr;
        char *enabled = nullptr;
        jdataview_getcellmenu(v->dv, gensym(column), r, &count, &items, &enabled, &current);
        std::vector<std::pair<std::string, bool>> out;
        for (long i = 0; i < count; ++i) {
            char *t = nullptr;
            long length = 0;
            // With length 0 and a null pointer, atom_gettext allocates the text itself, so it is
            // freed once it has been copied.
            atom_gettext(1, items + i, &length, &t, 0);
            // A missing text becomes an empty one, and without the array of states an item counts
            // as disabled.
            out.emplace_back(t ? t : "", enabled && enabled[i]);
            sysmem_freeptr(t);
        }
        sysmem_freeptr(enabled);
        return out;
    }
};

TEST_F(MidiSetupWindow, OneWindowOpensAgainWhereItWasClosed)
{
    double rect[4];
    views::midisetup::remembered_rect(rect);
    // Before the window has been closed anywhere there is a default place: left 300, top 100,
    // width 386, height 400.
    EXPECT_EQ(std::vector<double>(rect, rect + 4), (std::vector<double>{300, 100, 386, 400}));
    ASSERT_NE(open(), nullptr);
    object *setup = views::midisetup::current_setup();
    object *patcher = views::midisetup::setup_patcher(setup);
    // The window's patcher opens locked, so its contents cannot be edited like those of an
    // ordinary patcher.
    EXPECT_NE(object_attr_getlong(patcher, gensym("locked")), 0);
    midisetup_show();
    EXPECT_EQ(views::midisetup::current_setup(), setup) << "a second opening only brings it to the front";

    views::VorlTopLevelWindow *window = window_of(first_view(patcher));
    ASSERT_NE(window, nullptr);
    window->setBounds(window->getBounds().withPosition(420, 160).withSize(450, 300));
    // A window manager may apply the move later, so the test waits until the new left edge is
    // reported.
    ASSERT_TRUE(settle_until([&] { return window->getX() == 420; }));
    t_rect placed{};
    // The place is read back instead of assumed to be 420, 160, 450 by 300, because a window's
    // bounds and the saved rectangle need not agree. Both later comparisons use this value.
    views::patcherview_getsaverect(first_view(patcher), &placed);
    // Freeing the patcher closes the window. After this the setup pointer from above is stale, so
    // the setup is asked for again.
    object_free(patcher);
    EXPECT_EQ(views::midisetup::current_setup(), nullptr) << "closing frees the setup object";
    views::midisetup::remembered_rect(rect);
    EXPECT_EQ(std::vector<double>(rect, rect + 4),
              (std::vector<double>{placed.x, placed.y, placed.width, placed.height}));

    ASSERT_NE(open(), nullptr);
    t_rect again{};
    views::patcherview_getsaverect(first_view(views::midisetup::setup_patcher(views::midisetup::current_setup())),
                                   &again);
    EXPECT_EQ(std::vector<double>({again.x, again.y, again.width, again.height}),
              (std::vector<double>{placed.x, placed.y, placed.width, placed.height}));
}

TEST_F(MidiSetupWindow, TheManagersOpenHookShowsTheWindowFromTheLowQueue)
{
    object_method(sysmidi_getinstance(), gensym("open"));
    // Checked before any waiting, since settle_until lets the low queue run and the window would
    // then be there.
    EXPECT_EQ(views::midisetup::current_setup(), nullptr) << "deferred";
    EXPECT_TRUE(settle_until([] { return views::midisetup::current_setup() != nullptr; }));
    // No result is compared here: the message just has to be handled while the window is open.
    object_method(sysmidi_getinstance(), gensym("midisetup_invalidate"));
}

TEST_F(MidiSetupWindow, CellsShowThePortsAndMenusOfferFreeLetters)
{
    // A second input, made before the window opens so that it gets a row. It gives a port without
    // the mark and a rival for the letters.
    tell("createinport B loopback");
    in_port("Loop")->portflags = 4;  // as a driver marks a port
    t_deviceviewer *v = open();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->inrows->size(), 2u);
    ASSERT_EQ(v->outrows->size(), 1u);
    t_devdisplay *a = row(v, "Loop", true), *b = row(v, "B", true), *out = row(v, "Loop", false);
    ASSERT_TRUE(a && b && out);

    EXPECT_EQ(text(v, "name", a), "Loop");
    // The cell shows "-" for a port without a letter, while the menu offers "_" for the same
    // choice.
    EXPECT_EQ(text(v, "abbrev", b), "-") << "no letter";
    set(v, "abbrev", a, 1);
    // The menu index is stored as it is: 0 stands for no letter, 1 for a, 2 for b.
    EXPECT_EQ(a->port->abbrev, 1);
    EXPECT_EQ(text(v, "abbrev", a), "a");
    set(v, "offset", b, 3);
    // One step in the menu is 16 channels, so index 3 is stored as 3 * 16 = 48. Reading the value
    // back gives 48 / 16 = 3, while the cell's text shows the offset itself.
    EXPECT_EQ(b->port->channeloffset, 48);
    EXPECT_EQ(text(v, "offset", b), "48");
    long count = 0;
    atom value;
    jdataview_getcellvalue(v->dv, gensym("offset"), b, &count, &value);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(atom_getlong(&value), 3) << "the menu index";

    const auto letters_b = menu(v, "abbrev", b);
    // The entry for no letter and the 26 letters make 27.
    ASSERT_EQ(letters_b.size(), 27u);
    EXPECT_EQ(letters_b[0], (std::pair<std::string, bool>{"_", true}));
    EXPECT_EQ(letters_b[1], (std::pair<std::string, bool>{"a", false})) << "input A has it";
    EXPECT_EQ(letters_b[2], (std::pair<std::string, bool>{"b", true}));
    // Letters are taken separately for inputs and outputs, so input A's letter is still free for
    // an output.
    EXPECT_EQ(menu(v, "abbrev", out)[1], (std::pair<std::string, bool>{"a", true})) << "no output has it";
    const auto offsets = menu(v, "offset", a);
    // Offsets run from 0 in steps of 16, so the last of the 20 entries is 19 * 16 = 304.
    ASSERT_EQ(offsets.size(), 20u);
    EXPECT_EQ(offsets[3].first, "48");
    EXPECT_EQ(offsets[19].first, "304");

    for (const char *column : {"name", "abbrev", "offset"}) {
        long style = 0, second = 0;
        jdataview_getcelltextstyle(v->dv, gensym(column), a, &style, &second);
        EXPECT_EQ(style, 2) << column << " of the marked port";
        jdataview_getcelltextstyle(v->dv, gensym(column), b, &style, &second);
        EXPECT_EQ(style, 0) << column << " of a plain port";
    }
}

TEST_F(MidiSetupWindow, EditsReachTheDriverAndEveryObjectUsingThePort)
{
    // The class must be registered before the patcher is loaded, because its box is made from the
    // text "portlistener".
    portlistener_up();
    // The listener sits in a subpatcher, so the port messages have to reach nested patchers as
    // well.
    object *p = patcher_of({"p sub"}, {"portlistener"});
    ASSERT_NE(p, nullptr);
    t_deviceviewer *v = open();
    ASSERT_NE(v, nullptr);
    t_devdisplay *loop = row(v, "Loop", true);
    ASSERT_NE(loop, nullptr);
    // Emptied after the window has opened, so that only the effects of the edits below are
    // compared.
    port_messages().clear();
    core_double().clear();
    set(v, "enable", loop, 0);
    EXPECT_EQ(loop->port->enable, 0);
    // The loopback driver posts this line itself, which shows that the edit went past the port's
    // field to the driver.
    EXPECT_TRUE(was_posted("loopback: portenable Loop 1 -> 0"));
    EXPECT_EQ(port_messages(), std::vector<std::string>{"inportupdate Loop"});
    set(v, "mappingenable", row(v, "Loop", false), 1);
    EXPECT_EQ(row(v, "Loop", false)->port->mapping, 1);
    // The list was not cleared in between, so it holds both edits in order, each heard once and
    // each with its own direction.
    EXPECT_EQ(port_messages(), (std::vector<std::string>{"inportupdate Loop", "outportupdate Loop"}));

    // A driver's change of its ports makes the rows again.
    tell("createinport Later loopback");
    // Creating the port does not change the table by itself; the rows follow when the manager's
    // notification arrives.
    EXPECT_EQ(v->inrows->size(), 1u);
    object_notify(sysmidi_getinstance(), gensym("sysmidi_changed"), nullptr);
    EXPECT_EQ(v->inrows->size(), 2u);
    // A removed port's row goes.
    tell("deleteinport Later");
    // No notification is sent by the test here: removing a port takes its row out directly.
    EXPECT_EQ(v->inrows->size(), 1u);
    // The viewer's list and the table's section must agree, or the table would show a row without
    // a port.
    EXPECT_EQ(jdataview_section_getnumrows(v->dv, v->insection), 1);
}

TEST_F(MidiSetupWindow, ADoubleClickPopsUpThePortMenu)
{
    // The scripted key presses reach the menu only while the program has the focus.
    hold_the_focus();
    object *p = patcher_of({"notein"});
    auto *x = midi_object(p, "notein");
    ASSERT_NE(x, nullptr);
    // Starting without a port means that all_ports can be 1 at the end only through the menu
    // choice.
    object_method(x, gensym("port"), gensym("none"));
    // A fixed pointer position makes the menu's place predictable: 400 - 50 = 350 for its left
    // edge, within 12 pixels.
    juce::Desktop::setMousePosition({400, 300});
    // "None", then "All Devices by Channel".
    MenuScript script({press(juce::KeyPress::downKey), press(juce::KeyPress::downKey),
                       press(juce::KeyPress::returnKey)});
    // The script stands ready beforehand because the menu opens and closes within this call, so
    // the checks after it need no waiting.
    object_method(x, gensym("dblclick"));
    EXPECT_FALSE(script.bounds.isEmpty()) << "a menu showed";
    EXPECT_EQ(x->all_ports, 1);
    // Listening to all devices uses the flag alone, and no single port is kept beside it.
    EXPECT_EQ(x->port, nullptr);
    EXPECT_NEAR(script.bounds.getX(), 350, 12) << "50 pixels left of the pointer";
}

}  // namespace
}  // namespace vorl::test
