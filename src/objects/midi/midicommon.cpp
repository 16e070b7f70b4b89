// midicommon.cpp: port choice and the common messages and attributes of the MIDI port classes.
#include "objects/midi/midicommon.h"

#include <cstring>
#include <string>

#include "kernel/sched/interface_sysmidi.h"
#include "kernel/base/method_cast.h"
#include "objects/midi/midiargs.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::objects::midi {

namespace {

// Chooses the port of a MIDI object and keeps that choice current. midicommon_setup resolves it
// from the constructor's arguments and saved_port; port messages, the "name" attribute and port
// notifications change it later. The outcome is held in port, port_id, letter and all_ports, which
// midicommon_accepts and midicommon_picks_by_channel consult. Set-up also registers inputs with a
// distribution point, and midicommon_free undoes that.
bool is_named(symbol *s, const char *lower, const char *capital)
{
    return s && (!std::strcmp(s->name, lower) || !std::strcmp(s->name, capital));
}

bool is_all(symbol *s) { return is_named(s, "all", "All"); }
bool is_none(symbol *s) { return is_named(s, "none", "None"); }

// Storing the id plus 1 keeps a port whose id is 0 apart from no port at all.
void take_port(t_midicommon *x, midiportinfo *port)
{
    x->port = port;
    x->port_id = port ? port->id + 1 : 0;
}

// An input's channel setting for the channel argument c with a port: c's channel on that port.
long channel_setting(const t_midicommon *x, long c)
{
    // With a port at offset 32, channel 3 becomes 35, and 18 wraps to 2 and becomes 34. Without a
    // port, or outside 1 to the total channel count, the value is returned unchanged, 0 included.
    const long channels = x->input ? interface_sysmidi_inchans() : interface_sysmidi_outchans();
    if (!x->port || c < 1 || c > channels)
        return c;
    return (c - 1) % channels_per_port + x->port->channeloffset + 1;
}

// A port notification: the object re-chooses when the port is its own or carries its letter.
void portchanged(t_midicommon *x, midiportinfo *port)
{
    if (!port)
        return;
    const bool own = port == x->port;
    const bool by_letter = x->letter && port->abbrev == x->letter;
    // An object with no current letter and no named port still follows the letter it was created
    // with, once a port carrying that letter is announced.
    const bool by_saved = !x->letter && !x->port_id && x->saved_letter && port->abbrev == x->saved_letter;
    if (!own && !by_letter && !by_saved)
        return;
    x->port = nullptr;
    if (x->plug)
        return;
    const short letter = x->letter ? x->letter : x->saved_letter;
    midiportinfo *found = letter ? interface_sysmidi_abbrevtoport(letter, x->input) : nullptr;
    // The letter is kept even when no port carries it now and the first port stands in, so a later
    // notification for that letter brings the object back to it.
    x->letter = letter;
    take_port(x, found ? found : interface_sysmidi_indextoport(0, x->input));
}

void portupdate(t_midicommon *x, midiportinfo *port, void *) { portchanged(x, port); }
void portdeleted(t_midicommon *x, midiportinfo *port) { portchanged(x, port); }

void port_message(t_midicommon *x, symbol *name) { midicommon_port(x, name); }
void port_anything(t_midicommon *x, symbol *s, long, atom *) { midicommon_port(x, s); }

void enable(t_midicommon *x, long on) { x->enabled = on ? 1 : 0; }

void does_nothing(t_midicommon *) {}

long name_get(t_midicommon *x, void *, long *ac, atom **av)
{
    symbol *name = nullptr;
    // Without a port, both 1 and -1 in all_ports read as "all", while "midiin" and "midiout" read
    // as "none".
    if (x->port)
        name = x->port->name;
    else
        name = gensym(!x->raw && x->all_ports != 0 ? "all" : "none");
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setsym(*av, name);
    return 0;
}

// A name that matches no port, even loosely, leaves the choice as it was, and so does a value that
// is no symbol; neither is reported as an error. On a match the letter follows the port, so later
// notifications for that letter apply.
long name_set(t_midicommon *x, void *, long ac, atom *av)
{
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return 0;
    symbol *name = atom_getsym(av);
    if (is_all(name) || is_none(name)) {
        midicommon_port(x, name);
        return 0;
    }
    if (midiportinfo *port = interface_sysmidi_nametoport_flags(name, x->input, 1)) {
        take_port(x, port);
        x->letter = port->abbrev;
    }
    return 0;
}

long matchport_get(t_midicommon *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setlong(*av, x->matchport ? 1 : 0);
    return 0;
}

long matchport_set(t_midicommon *x, void *, long ac, atom *av)
{
    if (ac > 0)
        x->matchport = atom_getlong(av) != 0 ? 1 : 0;
    return 0;
}

// The attribute has to be added first, because its style, label and category are then attached to
// it by name.
void add_attribute(vorlclass *c, object *attr, const char *name, const char *style, const char *label)
{
    class_addattr(c, attr);
    class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, style);
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym_tr(label));
    class_attr_addattr_format(c, name, "category", _common_symbols->s_symbol, 0, "s", gensym_tr("Behavior"));
}

}  // namespace

// Expects to run inside the constructor call made by getmidiargs, while saved_port still holds the
// port argument. The class name decides which family rules apply.
void midicommon_setup(t_midicommon *x, int64_t port_id, long channel, short letter, short found, bool input)
{
    const SavedPort saved = saved_port();
    const bool four_names = is_all(saved.name) || is_none(saved.name);
    x->plug = nullptr;
    x->port = nullptr;
    x->input = input ? 1 : 0;
    x->matchport = saved.matchport ? 1 : 0;
    x->saved_letter = saved.abbrev;
    interface_sysmidi_openports(x->plug);
    const char *name = object_classname(x)->name;
    x->raw = !std::strcmp(name, "midiin") || !std::strcmp(name, "midiout") ? 1 : 0;
    // Starts at 0 for raw classes and for match port, at -1 otherwise; an explicit "all" or "none"
    // then overrides it with 1 or 0.
    x->all_ports = x->raw || x->matchport ? 0 : -1;
    if (four_names)
        x->all_ports = is_all(saved.name) ? 1 : 0;
    x->port_id = 0;
    long setting = channel;
    if (found) {
        // A found port with id 0 means the port at channel offset 0.
        midiportinfo *port =
            port_id ? interface_sysmidi_idtoport(port_id, x->input) : interface_sysmidi_offsettoport(0, x->input);
        x->port = port;
        x->port_id = port_id + 1;
        // Must follow the assignment of port, which channel_setting reads for the offset.
        setting = channel_setting(x, channel);
    }
    x->channel = static_cast<int16_t>(setting);
    x->letter = letter;
    if (input) {
        x->point = through_new(midicommon_getsymbol(name));
        x->sched = scheduler_fromobject(x);
        // When there is no distribution point the input stays unregistered, and midicommon_free
        // then has nothing to undo.
        if (x->point)
            through_add(x->point, x->sched, x);
    }
    x->enabled = 1;
    // Reached when no port was resolved, an unknown port name included. Outputs and "midiin" take
    // the port at offset 16 times the channel argument, so 2 asks for offset 32; other inputs
    // listen to every port. port_id stays 0, which lets an output still pick its port by channel.
    if (!x->plug && !x->port && !four_names && !x->matchport) {
        if (!input || !std::strcmp(name, "midiin"))
            x->port = interface_sysmidi_offsettoport(channels_per_port * channel, x->input);
        else
            x->all_ports = 1;
    }
}

void midicommon_free(t_midicommon *x)
{
    if (!x->point)
        return;
    // The object leaves the point before detaching from it; clearing the pointer makes a second
    // call do nothing.
    through_rm(x->point, x->sched, x);
    through_detach(x->point);
    x->point = nullptr;
}

// "notein" gives "##stdin_notein##" and "sysexin" gives "##midiin_sysexin##". "xmidiin" shares the
// point of "midiin", so both receive the same input.
symbol *midicommon_getsymbol(const char *class_name)
{
    const bool raw = !std::strcmp(class_name, "midiin") || !std::strcmp(class_name, "xmidiin") ||
                     !std::strcmp(class_name, "sysexin") || !std::strcmp(class_name, "rtin");
    const char *family = !std::strcmp(class_name, "xmidiin") ? "midiin" : class_name;
    return gensym(("##" + std::string(raw ? "midiin_" : "stdin_") + family + "##").c_str());
}

void midicommon_port(t_midicommon *x, symbol *name)
{
    if (x->plug || !name)
        return;
    short abbrev = 0;
    short found = 0;
    const int64_t id = interface_sysmidi_parseport(name, x->input, &abbrev, &found);
    // Finding a port ends any "all" state. For a raw class "all" has the same effect as "none",
    // since all_ports becomes 0 either way.
    if (found) {
        take_port(x, interface_sysmidi_idtoport(id, x->input));
        x->letter = abbrev;
        x->all_ports = 0;
    } else if (is_all(name) || is_none(name)) {
        take_port(x, nullptr);
        x->letter = 0;
        x->all_ports = is_all(name) && !x->raw ? 1 : 0;
    }
}

// With an own port at offset 32, channel 35 becomes 3. Without one the channel stays global, and
// only the state 1 accepts; 0 and -1 refuse. The channel is changed only when the message is
// accepted.
bool midicommon_accepts(const t_midicommon *x, const midiportinfo *from, long *channel)
{
    if (!x->port)
        return x->all_ports == 1;
    if (from != x->port)
        return false;
    *channel -= x->port->channeloffset;
    return true;
}

midiportinfo *midicommon_port_of_channel(long channel)
{
    // Channels 1 to 16 give offset 0 and 17 gives 16. Channel 0 also gives 0, because the division
    // truncates toward zero.
    return interface_sysmidi_offsettoport((channel - 1) / channels_per_port * channels_per_port, 0);
}

bool midicommon_picks_by_channel(const t_midicommon *x)
{
    // Tests port_id and not port, since set-up may have filled port with a default although none
    // was named.
    return !x->port_id && !x->plug && !x->matchport && x->all_ports == -1;
}

void midicommon_addmethods(vorlclass *c, bool input)
{
    using vorl::as_method;
    class_obexoffset_set(c, offsetof(t_midicommon, obex));
    class_addmethod(c, as_method(port_message), "port", AT_SYMBOL, 0);
    // Any otherwise unhandled selector is tried as a port name, so the message "b" alone works
    // like "port b".
    class_addmethod(c, as_method(port_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(enable), "enable", AT_LONG, 0);
    class_addmethod(c, as_method(portupdate), input ? "inportupdate" : "outportupdate", AT_DIRECT, 0);
    class_addmethod(c, as_method(portdeleted), input ? "inportdeleted" : "outportdeleted", AT_DIRECT, 0);
    for (const char *ignored : {"dblclick", "objectspecific_enumerate", "objectspecific_itemchosen"})
        class_addmethod(c, as_method(does_nothing), ignored, AT_DIRECT, 0);
    // The accessors given here and for "matchport" work on the record directly and ignore the
    // offset, hence 0.
    add_attribute(c, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, as_method(name_get),
                                                           as_method(name_set), 0)),
                  "name", "text_onesymbol", "Port Name");
    class_attr_addattr_parse(c, "name", "basic", _common_symbols->s_long, 0, "1");
    add_attribute(c, static_cast<object *>(attr_offset_new("matchport", _common_symbols->s_long, 0,
                                                           as_method(matchport_get), as_method(matchport_set), 0)),
                  "matchport", "onoff", "Enable MIDI for exact port match only");
    class_attr_addattr_parse(c, "matchport", "default", _common_symbols->s_long, 0, "0");
}

void midicommon_addzerobased(vorlclass *c, long offset)
{
    // With no accessors given, the value is read and written straight at the offset, so the field
    // there must be a char.
    class_addattr(c, static_cast<object *>(attr_offset_new("zerobased", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offset)));
    class_attr_addattr_parse(c, "zerobased", "style", _common_symbols->s_symbol, 0, "onoff");
    class_attr_addattr_format(c, "zerobased", "label", _common_symbols->s_symbol, 0, "s", gensym_tr("Zero-Based"));
    class_attr_addattr_parse(c, "zerobased", "default", _common_symbols->s_long, 0, "0");
}

}  // namespace vorl::objects::midi
