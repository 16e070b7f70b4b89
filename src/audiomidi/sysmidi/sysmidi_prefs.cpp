// sysmidi_prefs.cpp: each MIDI driver's preferences file "midi@<driver>.txt" in the settings folder,
// the ports' letters, offsets and switches (also of ports absent now) followed by the driver's own
// lines, and the shut-down that writes them all and stops the drivers.
#include <string>

#include "audiomidi/sysmidi/sysmidi.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/base/object_valid.h"
#include "vorl/message.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::audiomidi {

namespace {

std::string prefs_file(const sysmididriver *driver) { return std::string("midi@") + driver->name->name + ".txt"; }

// The manager's messages a preferences line may send; the file is outside input, so nothing else.
bool setting_message(symbol *selector)
{
    // gensym gives one symbol per text, so comparing pointers compares the names.
    for (const char *name : {"createport", "portabbrev", "portoffset", "portenable", "mappingenable", "driverselect"})
        if (selector == gensym(name))
            return true;
    return false;
}

// The messages the manager sends a driver itself, which a preferences line must not.
bool manager_only(symbol *selector)
{
    // "portenable" is on both lists: a "#SM" line may send it to the manager, a "#MD" line may not
    // send it to the driver.
    for (const char *name : {"mididriverinfo", "setup", "openports", "portenable", "saveprefs", "setupdialog", "stop",
                             "createinport", "createoutport", "deleteinport", "deleteoutport", "free"})
        if (selector == gensym(name))
            return true;
    return false;
}

// Appends to b the lines of one list's ports; the caller holds ports_mutex. A nonzero input means
// the list holds input ports.
void add_port_lines(binbuf *b, const PortList &list, const sysmididriver *driver,
                    long input)
{
    symbol *const sm = gensym("#SM");
    symbol *const direction = gensym(input ? "innum" : "outnum");
    // The lines name the direction in two ways: "innum" or "outnum" ahead of the port's name, or a
    // closing 0 for input and 1 for output.
    const int output = input ? 0 : 1;
    for (const auto &port : list) {
        if (port->driver != driver || !port->save)
            continue;
        // Written ahead of the port's settings, so that a reader going down the file meets the
        // port's creation before them.
        if (port->dynamic)
            textpreferences_addraw(b, "ssss", sm, gensym("createport"), direction, port->name);
        textpreferences_addraw(b, "ssssl", sm, gensym("portabbrev"), direction, port->name, static_cast<int>(port->abbrev));
        textpreferences_addraw(b, "ssssl", sm, gensym("portoffset"), direction, port->name,
                               static_cast<int>(port->channeloffset));
        textpreferences_addraw(b, "sssll", sm, gensym("portenable"), port->name, static_cast<int>(port->enable), output);
        textpreferences_addraw(b, "sssll", sm, gensym("mappingenable"), port->name, static_cast<int>(port->mapping),
                               output);
    }
}

}  // namespace

void read_driver_prefs(sysmididriver *driver)
{
    Manager *m = manager();
    if (!m || !driver || !driver->name)
        return;
    symbol *const md = gensym("#MD");
    md->thing = driver;
    // Sorts each line by receiver. In the "vorl midi" form the first argument is the real selector
    // and is taken off: "vorl midi portoffset innum x 16" has argc 4 and reaches the manager as
    // portoffset with 3 arguments.
    const auto reader = [&](symbol *receiver, symbol *selector, long argc, atom *argv) {
        if (receiver == gensym("#SM") && setting_message(selector))
            typedmess(m->self, selector, argc, argv);
        else if (receiver == gensym("#MD") && !manager_only(selector))
            typedmess(driver, selector, argc, argv);
        else if (receiver == gensym("vorl") && selector == gensym("midi") && argc > 0 &&
                 atom_gettype(argv) == AT_SYMBOL && setting_message(atom_getsym(argv)))
            typedmess(m->self, atom_getsym(argv), argc - 1, argv + 1);
    };
    const std::string file = prefs_file(driver);
    // The second file is tried only for the default driver, and only when reading its own file
    // returns nonzero; its lines pass through the same checks.
    if (textpreferences_readmessages(file.c_str(), 0, {"vorl", "#SM", "#MD"}, reader) != 0 &&
        driver->name == gensym(default_driver))
        textpreferences_readmessages("vorlmidiprefs.txt", 0, {"vorl", "#SM", "#MD"}, reader);
    // The name stands for this driver only during the read.
    md->thing = nullptr;
}

}  // namespace vorl::audiomidi

void sysmidi_savedriverprefs(sysmididriver *driver, void *)
{
    vorl::audiomidi::Manager *m = vorl::audiomidi::manager();
    short folder = 0;
    // These checks come before the text is opened, so an early return leaves nothing open.
    if (!m || !driver || !driver->name || preferences_path(nullptr, 1, &folder) != 0)
        return;
    binbuf *b = textpreferences_open();
    textpreferences_add(b, "sss", gensym("midi"), gensym("driverselect"), gensym(""));
    {
        // The lock covers just the four lists and is released before the driver's own saveprefs
        // runs, which could otherwise deadlock if it took the same mutex exclusively.
        std::shared_lock lock(m->ports_mutex);
        vorl::audiomidi::add_port_lines(b, m->inports, driver, 1);
        vorl::audiomidi::add_port_lines(b, m->outports, driver, 0);
        vorl::audiomidi::add_port_lines(b, m->missinginports, driver, 1);
        vorl::audiomidi::add_port_lines(b, m->missingoutports, driver, 0);
    }
    static symbol *const saveprefs = gensym("saveprefs");
    // The driver is handed "#MD" as the receiver for its lines, the name the reader routes back to
    // it.
    if (vorl::audiomidi::has_method(driver, saveprefs))
        object_method(driver, saveprefs, gensym("#MD"), b);
    textpreferences_close(b, vorl::audiomidi::prefs_file(driver).c_str(), folder);
}

void sysmidi_stop()
{
    vorl::audiomidi::Manager *m = vorl::audiomidi::manager();
    if (!m)
        return;
    // A copy, so a driver that changes the manager's list while it saves or stops does not upset
    // these loops.
    const std::vector<sysmididriver *> drivers = m->drivers;
    // All drivers are saved before the first is stopped, so a stop that alters the port lists
    // cannot affect what is written.
    for (sysmididriver *driver : drivers)
        sysmidi_savedriverprefs(driver, m->self);
    static symbol *const stop = gensym("stop");
    for (sysmididriver *driver : drivers)
        if (vorl::audiomidi::has_method(driver, stop))
            object_method(driver, stop);
}
