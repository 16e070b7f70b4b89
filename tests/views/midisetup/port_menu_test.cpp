// The port menus of the MIDI objects over the loopback driver's ports: the items and the tick for
// each kind of object and port choice, the all-devices label of the system-exclusive inputs, no menu
// without ports, what a chosen item does to the object, and the manager's port changes and removals
// reaching boxes in nested subpatchers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/midisetup/midi_views_fixture.h"
#include "views/midisetup/midisetup.h"
#include "views/midisetup/port_menu.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysmidi.h"

namespace vorl::test {
namespace {

using objects::midi::t_midicommon;

// The context items of the object's box, the ticked one with its "!".
std::vector<std::string> context_items(t_midicommon *x)
{
    // Both start out empty, so an object that offers no items leaves the loop nothing to do and
    // the result is an empty list, which WithoutPortsThereIsNoMenu checks for.
    long count = 0;
    symbol **items = nullptr;
    object_method(x, gensym("objectspecific_enumerate"), &count, &items);
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.emplace_back(items[i]->name);
    // Only the array is released here. The entries are symbols, which belong to the symbol table,
    // and their names have already been copied into texts.
    sysmem_freeptr(items);
    return texts;
}

// Adds nothing to MidiViews; the name groups these tests. They rely on the fixture's "Loop" port
// being there as both an input and an output.
class PortMenus : public MidiViews {};

TEST_F(PortMenus, ContextItemsListThePortsAndTickTheChoice)
{
    struct Case {
        const char *label;
        const char *text;     // the box
        const char *message;  // sent to the object first, or null
        std::vector<std::string> items;
    };
    // The context list starts with a separator, so its positions are one higher than in the popup
    // menu: for "notein" None is 1, the all-devices item 3 and Loop 5. The chosen-item messages in
    // ChoicesSetThePortOrTheAllDevicesMode use these positions.
    const std::vector<Case> cases = {
        {"an input on every device", "notein", nullptr, {"-", "None", "-", "!All Devices by Channel", "-", "Loop"}},
        {"an input set to none", "notein", "port none", {"-", "!None", "-", "All Devices by Channel", "-", "Loop"}},
        {"an input on a port", "ctlin Loop", nullptr, {"-", "None", "-", "All Devices by Channel", "-", "!Loop"}},
        {"the raw input knows no all-devices item", "midiin", nullptr, {"-", "None", "-", "!Loop"}},
        {"an output lists outputs only", "noteout", "port none", {"-", "!None", "-", "Loop"}},
    };
    for (const Case &c : cases) {
        object *p = patcher_of({c.text});
        ASSERT_NE(p, nullptr) << c.label;
        // The class name is the text up to the first space, so "ctlin Loop" looks for "ctlin". In
        // "notein" find gives npos, and substr then takes the whole text.
        t_midicommon *x = midi_object(p, std::string(c.text).substr(0, std::string(c.text).find(' ')).c_str());
        ASSERT_NE(x, nullptr) << c.label;
        if (c.message) {
            const std::string m = c.message;
            // "port none" is cut at position 4 into the selector "port" and the argument "none". A
            // message in the table needs a space: with npos, space + 1 wraps to 0 and the whole
            // message would be sent as its own argument.
            const size_t space = m.find(' ');
            object_method(x, gensym(m.substr(0, space).c_str()), gensym(m.substr(space + 1).c_str()));
        }
        EXPECT_EQ(context_items(x), c.items) << c.label;
    }
}

TEST_F(PortMenus, PopupMenusNameTheirItemsAndTickAsTheFlagsSay)
{
    using views::midisetup::build_port_menu;
    using views::midisetup::PortMenu;
    // Puts the menu into the same form as context_items, a "!" before a ticked item, so the
    // expected lists of both tests read alike. Unlike the context list, this one has no leading
    // separator.
    auto texts = [](const PortMenu &menu) {
        std::vector<std::string> out;
        for (const auto &item : menu.items)
            out.push_back((item.ticked ? "!" : "") + item.text);
        return out;
    };
    // The record of the input port is what the menu compares its entries with. The output port of
    // the same name is a different record, which the "gone from the list" case uses.
    midiportinfo *loop = in_port("Loop");
    ASSERT_NE(loop, nullptr);
    struct Case {
        const char *label;
        const char *class_name;
        long flags;
        midiportinfo *current;
        long input;
        std::vector<std::string> items;
    };
    // A null current port is ambiguous, and the flags settle it: for "notein" 6 ticks None while 2
    // ticks the all-devices item. An output's record among the inputs matches no entry, so with
    // flags 2 the tick falls back to the all-devices item although the port is also named "Loop".
    const std::vector<Case> cases = {
        {"None current", "notein", 6, nullptr, 1, {"!None", "-", "All Devices by Channel", "-", "Loop"}},
        {"every device", "notein", 2, nullptr, 1, {"None", "-", "!All Devices by Channel", "-", "Loop"}},
        {"system-exclusive input", "sysexin", 2, nullptr, 1, {"None", "-", "!All Devices", "-", "Loop"}},
        {"extended input", "xmidiin", 2, loop, 1, {"None", "-", "All Devices", "-", "!Loop"}},
        {"no all-devices item: None ticked", "midiin", 3, nullptr, 1, {"!None", "-", "Loop"}},
        {"a port gone from the list", "notein", 2, out_port("Loop"), 1,
         {"None", "-", "!All Devices by Channel", "-", "Loop"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts(build_port_menu(c.class_name, c.flags, c.current, c.input)), c.items) << c.label;

    // A disabled port stays in the menu and keeps its tick; only its text gains " (disabled)". The
    // same record is passed again, so the entry is still matched by port and not by label.
    tell("portenable Loop 0 0");
    EXPECT_EQ(texts(build_port_menu("notein", 2, loop, 1)),
              (std::vector<std::string>{"None", "-", "All Devices by Channel", "-", "!Loop (disabled)"}));
}

TEST_F(PortMenus, ChoicesSetThePortOrTheAllDevicesMode)
{
    using views::midisetup::apply_port_choice;
    using views::midisetup::build_port_menu;
    // The positions used below are 0 None, 1 separator, 2 all devices, 3 separator, 4 Loop, which
    // makes 5 the first position past the end.
    const auto menu = build_port_menu("notein", 6, nullptr, 1);
    // Starts at a real port so that the null after choosing None is known to have been written by
    // the call.
    midiportinfo *chosen = in_port("Loop");
    EXPECT_EQ(apply_port_choice(menu, 0, &chosen), -1) << "None";
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(apply_port_choice(menu, 1, &chosen), 0) << "a separator";
    // Every device and None both leave a null port, so the caller has to look at the answer to
    // tell them apart: 1 here, -1 for None. An answer of 0 means that nothing was chosen.
    EXPECT_EQ(apply_port_choice(menu, 2, &chosen), 1) << "every device";
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(apply_port_choice(menu, 4, &chosen), 1) << "the port";
    EXPECT_EQ(chosen, in_port("Loop"));
    EXPECT_EQ(apply_port_choice(menu, 5, &chosen), 0) << "beyond the items";

    // Through the context menu: a "notein" set to none, then every device, then the port.
    object *p = patcher_of({"notein"});
    t_midicommon *x = midi_object(p, "notein");
    ASSERT_NE(x, nullptr);
    object_method(x, gensym("port"), gensym("none"));
    // Gives the ports an abbreviation of 1, so that the letter the object shows after the port is
    // chosen has a known value to be compared with.
    sysmidi_iterate([](midiportinfo *port, void *) { port->abbrev = 1; }, nullptr, 1);
    object_method(x, gensym("objectspecific_itemchosen"), reinterpret_cast<void *>(3));
    EXPECT_EQ(x->all_ports, 1);
    EXPECT_EQ(x->port, nullptr);
    EXPECT_EQ(x->port_id, 0);
    object_method(x, gensym("objectspecific_itemchosen"), reinterpret_cast<void *>(5));
    EXPECT_EQ(x->port, in_port("Loop"));
    // The object keeps the port's id plus one, which leaves 0 free to mean no particular port, as
    // the check after choosing every device shows.
    EXPECT_EQ(x->port_id, in_port("Loop")->id + 1);
    EXPECT_EQ(x->letter, 1);
    EXPECT_EQ(x->all_ports, 0);
    // Position 1 is None. The port was set just before, so this also shows that the port and its
    // letter are cleared. With a null port, all_ports at 0 is what sets none apart from every
    // device.
    object_method(x, gensym("objectspecific_itemchosen"), reinterpret_cast<void *>(1));
    EXPECT_EQ(x->port, nullptr);
    EXPECT_EQ(x->letter, 0);
    EXPECT_EQ(x->all_ports, 0);
}

TEST_F(PortMenus, WithoutPortsThereIsNoMenu)
{
    // The input and the output named "Loop" are separate ports and need separate messages. With
    // one left, one of the two objects below would still have an entry to offer.
    tell("deleteinport Loop");
    tell("deleteoutport Loop");
    ASSERT_EQ(in_port("Loop"), nullptr);
    object *p = patcher_of({"notein", "noteout"});
    for (const char *name : {"notein", "noteout"}) {
        t_midicommon *x = midi_object(p, name);
        ASSERT_NE(x, nullptr) << name;
        EXPECT_TRUE(context_items(x).empty()) << name;
        midiportinfo *port = nullptr;
        // The object's own input field picks the dialog for its direction. An answer of 0 is the
        // same "nothing chosen" that apply_port_choice gives.
        EXPECT_EQ((x->input ? sysmidi_inputdialog : sysmidi_outputdialog)(gensym(name), 6, &port), 0) << name;
    }
}

TEST_F(PortMenus, PortChangesAndRemovalsReachBoxesInNestedSubpatchers)
{
    // The listener is set up before a patcher with "portlistener" boxes is built, and messages
    // recorded earlier are dropped so that the counts below are exact.
    portlistener_up();
    port_messages().clear();
    // The port has to exist before the patcher is built, because "notein Extra" looks for it by
    // name when the box is made.
    tell("createinport Extra loopback");
    ASSERT_NE(in_port("Extra"), nullptr);
    // The second list is the content of "p sub". One listener sits at the top and one in the
    // subpatcher, so a broadcast that reaches both levels is recorded twice.
    object *p = patcher_of({"portlistener", "p sub"}, {"portlistener", "notein Extra"});
    ASSERT_NE(p, nullptr);
    t_midicommon *nested = midi_object(p, "notein");
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->port, in_port("Extra"));

    tell("portenable Extra 0 0");
    EXPECT_EQ(port_messages(), (std::vector<std::string>{"inportupdate Extra", "inportupdate Extra"}));
    // Emptied so that the removal is counted on its own, apart from the two update messages.
    port_messages().clear();
    // The port's name is read while the boxes hear of it: under the address checker a record freed
    // before the broadcast shows.
    tell("deleteinport Extra");
    EXPECT_EQ(in_port("Extra"), nullptr);
    EXPECT_EQ(port_messages(), (std::vector<std::string>{"inportdeleted Extra", "inportdeleted Extra"}));
    // The object held the removed port's record, so it must let go of it during the broadcast.
    // Loop is the input that remains, and the object ends up there.
    EXPECT_EQ(nested->port, in_port("Loop")) << "the nested box chose again";
}

}  // namespace
}  // namespace vorl::test
