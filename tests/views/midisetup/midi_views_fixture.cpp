// midi_views_fixture.cpp: the manager, the hooks and the patchers of the MIDI views' tests.
#include "views/midisetup/midi_views_fixture.h"

#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "views/dataview/test_box.h"
#include "views/midisetup/midisetup.h"
#include "views/support/canvas_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::test {

namespace {

// A patcher's dictionary of the boxes' texts in a row; "p sub" holds the nested texts.
std::string patcher_body(const std::vector<std::string> &texts, const std::vector<std::string> &nested)
{
    // The texts go into the JSON as they are, without escaping, so they must not contain quotes or
    // backslashes.
    std::string json = R"({"rect": [40, 40, 400, 300], "boxes": [)";
    for (size_t i = 0; i < texts.size(); ++i) {
        // The ids count from 1, and each box lies 30 lower than the last: the third has id obj-3
        // and top 20 + 30 * 2 = 80.
        json += (i ? ", " : "") + std::string(R"({"box": {"id": "obj-)") + std::to_string(i + 1) +
                R"(", "vorlclass": "newobj", "text": ")" + texts[i] + R"(", "patching_rect": [10, )" +
                std::to_string(20 + 30 * i) + ", 80, 22]";
        // The inner call gets no nested texts, so nesting ends there: a "p sub" among the nested
        // texts would hold an empty patcher.
        if (texts[i] == "p sub")
            json += R"(, "patcher": )" + patcher_body(nested, {});
        json += "}}";
    }
    return json + "]}";
}

// Carries the search through the iteration: the caller sets the name, and find_class fills in the
// object, which stays null if nothing matches.
struct Found {
    symbol *name;
    objects::midi::t_midicommon *object;
};

long find_class(void *data, object *x)
{
    auto *found = static_cast<Found *>(data);
    // The test for an empty object keeps the first match, since later objects are still compared
    // after it.
    if (!found->object && object_classname(x) == found->name)
        found->object = reinterpret_cast<objects::midi::t_midicommon *>(x);
    return 0;
}

// A box's object that records the port messages it hears, with the port's name read as it hears them.
struct t_portlistener {
    object ob;
};

// The name is copied into the list at once, so a later change or removal of the port does not
// alter the record. A missing port or name is written as "-".
void portlistener_heard(t_portlistener *, midiportinfo *port, const char *message)
{
    port_messages().push_back(std::string(message) + " " + (port && port->name ? port->name->name : "-"));
}

void portlistener_inportupdate(t_portlistener *x, midiportinfo *port, void *) { portlistener_heard(x, port, "inportupdate"); }
void portlistener_outportupdate(t_portlistener *x, midiportinfo *port, void *) { portlistener_heard(x, port, "outportupdate"); }
void portlistener_inportdeleted(t_portlistener *x, midiportinfo *port) { portlistener_heard(x, port, "inportdeleted"); }

void *portlistener_new(symbol *, long, atom *)
{
    // Looked up at the first box and kept from then on, so portlistener_up must have registered
    // the class by that time.
    static vorlclass *const c = class_getifloaded(_common_symbols->s_box, gensym("portlistener"));
    return object_alloc(c);
}

}  // namespace

std::vector<std::string> &port_messages()
{
    // One list for the whole process. It is not emptied between tests, so a test clears it before
    // the step it wants to observe.
    static std::vector<std::string> heard;
    return heard;
}

void portlistener_up()
{
    // The static's initialiser runs once, so further calls do not register the class again.
    static const bool made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("portlistener", as_method(portlistener_new), nullptr, sizeof(t_portlistener), nullptr,
                                 AT_VARARGS, 0);
        class_addmethod(c, as_method(portlistener_inportupdate), "inportupdate", AT_DIRECT, 0);
        class_addmethod(c, as_method(portlistener_outportupdate), "outportupdate", AT_DIRECT, 0);
        class_addmethod(c, as_method(portlistener_inportdeleted), "inportdeleted", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
}

void MidiViews::SetUp()
{
    MidiManager::SetUp();
    patcher_views_up();
    jdataview_initclass();
    midisetup_initclass();
    sysmidi_ui_initclass();
    // The driver is installed before the drivers are loaded, and the window and menu classes above
    // are ready by then.
    install_drivers({"loopback"});
    load_drivers();
}

void MidiViews::TearDown()
{
    // Frees the window's patcher and not the setup object, which goes with it when the window
    // closes.
    if (object *setup = views::midisetup::current_setup())
        object_free(views::midisetup::setup_patcher(setup));
    // The patchers go before the manager, since the objects in their boxes may still refer to its
    // ports.
    for (object *p : patchers)
        object_free(p);
    patchers.clear();
    MidiManager::TearDown();
}

object *MidiViews::patcher_of(const std::vector<std::string> &texts, const std::vector<std::string> &nested)
{
    const std::string json = R"({"patcher": )" + patcher_body(texts, nested) + "}";
    object *p = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
    // A failed load is not kept for TearDown. The caller receives the null and must check it.
    if (p)
        patchers.push_back(p);
    return p;
}

objects::midi::t_midicommon *MidiViews::midi_object(object *patcher, const char *class_name)
{
    Found found{gensym(class_name), nullptr};
    // Descending reaches objects inside "p sub". Boxes without an object are skipped, as
    // find_class makes no test for null.
    jpatcher_iterate(reinterpret_cast<_jpatcher *>(patcher), find_class, &found,
                     JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_SKIPNOOBJECT);
    return found.object;
}

// The second argument chooses the direction, 1 for inputs and 0 for outputs, which is needed
// because "Loop" names a port in both.
midiportinfo *MidiViews::in_port(const char *name) { return sysmidi_nametoport(gensym(name), 1); }
midiportinfo *MidiViews::out_port(const char *name) { return sysmidi_nametoport(gensym(name), 0); }

}  // namespace vorl::test
