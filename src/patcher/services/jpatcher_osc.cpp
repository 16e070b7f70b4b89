// jpatcher_osc.cpp: the OSC attributes of a patcher. Each either follows the application's setting
// (value 0, "App Default") or overrides it; the mode setters start, replace or stop the patcher's UDP
// sender, UDP receiver and OSCQuery entry and grey out the values the mode does not use. The hosted
// edition has no OSC face: the attributes are hidden and the three mode setters only log.
#include "patcher/services/jpatcher_osc.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>

#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Works out what a patcher's OSC modes mean against the application's settings and acts on the
// result. A mode setter stores its field, reads the settings afresh through this function pointer,
// then starts or stops the matching service or rewrites the prefix, and greys out dependent
// attributes. One table drives declaring and hiding the attributes. At construction the plain
// values are filled in before the mode setters run, because those setters read them.
std::atomic<jpatcher_oscpreferences_fn> g_preferences{nullptr};

symbol *sym(const char *text) { return gensym(text); }

bool hosted() { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0; }

// The type must match exactly: a float such as 1.0 is refused, and atoms after the first are
// ignored.
bool long_argument(long ac, atom *av) { return ac > 0 && av && atom_gettype(av) == AT_LONG; }
bool symbol_argument(long ac, atom *av) { return ac > 0 && av && atom_gettype(av) == AT_SYMBOL; }

// Under the hosted edition a mode setter changes nothing and says so in the log.
bool skipped_when_hosted(const char *setter, int line, const char *what)
{
    // When this returns true the calling setter returns -1 at once, before touching its field.
    if (!hosted())
        return false;
    cpost("%s:%d: skipping %s\n", setter, line, what);
    return true;
}

symbol *default_address() { return sym("127.0.0.1"); }
constexpr long default_send_port = 30337;
constexpr long default_receive_port = 30338;

using Destination = std::pair<symbol *, long>;

// Where the patcher sends under its send mode: its own destination (3), the application's (2, or 0
// while the application sends), or nowhere.
std::optional<Destination> send_destination(const _jpatcher *p)
{
    // With send mode 0, an application mode of 1 yields the application's address and port, and an
    // application mode of 0 yields nothing. Send mode 1 yields nothing whatever the application
    // does.
    const jpatcher_oscpreferences app = jpatcher_getoscpreferences();
    if (p->oscsendmode == 3)
        return Destination{p->oscsendudpaddr, static_cast<long>(p->oscsendudpport)};
    if (p->oscsendmode == 2 || (p->oscsendmode == 0 && app.sendmode == 1))
        return Destination{app.sendudpaddr, app.sendudpport};
    return std::nullopt;
}

// The port the patcher receives on under its receive mode, likewise.
std::optional<long> receive_port(const _jpatcher *p)
{
    const jpatcher_oscpreferences app = jpatcher_getoscpreferences();
    if (p->oscreceivemode == 3)
        return static_cast<long>(p->oscreceiveudpport);
    if (p->oscreceivemode == 2 || (p->oscreceivemode == 0 && app.receivemode == 1))
        return app.receiveudpport;
    return std::nullopt;
}

// A new sender for the destination the send mode asks for; false when it asks for none.
bool send_as_the_mode_asks(_jpatcher *p)
{
    // A false result leaves any running sender alone; stopping it is up to the caller.
    const auto destination = send_destination(p);
    if (destination)
        jpatcher_startudpsender(p, destination->first, destination->second);
    return destination.has_value();
}

// The sender follows the send mode; its address and port are greyed out unless they are the patcher's own.
void apply_send_mode(_jpatcher *p)
{
    const jpatcher_oscpreferences app = jpatcher_getoscpreferences();
    // The sender is stopped only when the patcher, or the application it follows, says off. A mode
    // outside the known ones, such as 5, neither starts nor stops anything.
    if (!send_as_the_mode_asks(p) && (p->oscsendmode == 1 || (p->oscsendmode == 0 && app.sendmode == 0)))
        jpatcher_stopudpsender(p);
    const long disabled = p->oscsendmode != 3;
    object_attr_setdisabled(p, sym("oscsendudpaddr"), disabled);
    object_attr_setdisabled(p, sym("oscsendudpport"), disabled);
}

void apply_receive_mode(_jpatcher *p)
{
    const jpatcher_oscpreferences app = jpatcher_getoscpreferences();
    // Starting has an effect only in the patcher that holds its tree's hub. Other patchers keep
    // the mode in their field but open no port.
    if (const auto port = receive_port(p))
        jpatcher_startudpreceiver(p, *port);
    else if (p->oscreceivemode == 1 || (p->oscreceivemode == 0 && app.receivemode == 0))
        jpatcher_stopudpreceiver(p);
    // The port can be edited only in mode 3, the one mode in which the patcher's own port is used.
    object_attr_setdisabled(p, sym("oscreceiveudpport"), p->oscreceivemode != 3);
}

// The first non-empty of the global patcher name, the title and the name, without its file suffix.
symbol *patcher_name_prefix(const _jpatcher *p)
{
    symbol *const empty = _common_symbols->s_empty;
    symbol *name = empty;
    // The order is the priority: with no global name and the title "Mixer", the result comes from
    // "Mixer" and the plain name is not looked at.
    for (symbol *candidate : {p->globalpatchername, p->title, p->name})
        if (candidate && candidate != empty && candidate->name[0]) {
            name = candidate;
            break;
        }
    char text[512];
    // The suffix is cut from a copy because a symbol's text is shared by all its users. The buffer
    // holds 511 characters and the ending zero; a longer name is cut there.
    strncpy_zero(text, name->name, sizeof text);
    fileformat_stripsuffix(text, nullptr, 0);
    return gensym(text);
}

// No value and the empty symbol differ here: the empty symbol clears the patcher's prefix, while
// no value tells the caller to keep the one it has, as in mode 3.
std::optional<symbol *> prefix_for_mode(const _jpatcher *p)
{
    const jpatcher_oscpreferences app = jpatcher_getoscpreferences();
    switch (p->oscprefixmode) {
    case 0:
        if (app.prefixmode == 2)
            return app.prefix;
        if (app.prefixmode == 1)
            return patcher_name_prefix(p);
        if (app.prefixmode == 0)
            return _common_symbols->s_empty;
        return std::nullopt;
    case 1: return _common_symbols->s_empty;
    case 2: return patcher_name_prefix(p);
    default: return std::nullopt;
    }
}

// Setters of the plain values.

long set_sendudpaddr(_jpatcher *p, void *, long ac, atom *av)
{
    if (!symbol_argument(ac, av))
        return -1;
    p->oscsendudpaddr = atom_getsym(av);
    // The result is ignored, so this never stops a sender. In mode 1 the address is only stored,
    // ready for a later change to mode 3; in a mode that sends, the sender is replaced, even where
    // it goes to the application's destination.
    send_as_the_mode_asks(p);
    return 0;
}

long set_sendudpport(_jpatcher *p, void *, long ac, atom *av)
{
    if (!long_argument(ac, av))
        return -1;
    p->oscsendudpport = atom_getlong(av);
    send_as_the_mode_asks(p);
    return 0;
}

long set_receiveudpport(_jpatcher *p, void *, long ac, atom *av)
{
    if (!long_argument(ac, av))
        return -1;
    p->oscreceiveudpport = atom_getlong(av);
    // The receiver restarts on the port the mode selects, which is the new value only in mode 3.
    // In mode 2 it reopens on the application's port.
    if (const auto port = receive_port(p))
        jpatcher_startudpreceiver(p, *port);
    return 0;
}

long set_prefix(_jpatcher *p, void *, long ac, atom *av)
{
    if (!symbol_argument(ac, av))
        return -1;
    // Stored whatever the prefix mode is. Unless the mode is 3, the next run of the prefix mode
    // setter may overwrite it.
    p->oscprefix = atom_getsym(av);
    return 0;
}

// Takes the field by reference so that setters with no side effect can share one type check. A
// refused value leaves the field as it was.
long set_stored_long(int64_t &field, long ac, atom *av)
{
    if (!long_argument(ac, av))
        return -1;
    field = atom_getlong(av);
    return 0;
}

long set_valuemode(_jpatcher *p, void *, long ac, atom *av) { return set_stored_long(p->oscvaluemode, ac, av); }
long set_useparamprefix(_jpatcher *p, void *, long ac, atom *av)
{
    return set_stored_long(p->oscuseparamprefix, ac, av);
}
long set_paramenableddefault(_jpatcher *p, void *, long ac, atom *av)
{
    return set_stored_long(p->oscparamenableddefault, ac, av);
}

// The address and port read as the application's while the patcher follows its destination.
bool follows_app_destination(const _jpatcher *p) { return p->oscsendmode == 0 || p->oscsendmode == 2; }

// Only the reading changes: the patcher's own address stays in its field and shows again in mode 1
// or 3.
long get_sendudpaddr(_jpatcher *p, void *, long *ac, atom **av)
{
    return vorl::patcher::out_symbol(
        follows_app_destination(p) ? jpatcher_getoscpreferences().sendudpaddr : p->oscsendudpaddr, ac, av);
}

long get_sendudpport(_jpatcher *p, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(
        follows_app_destination(p) ? jpatcher_getoscpreferences().sendudpport : static_cast<long>(p->oscsendudpport),
        ac, av);
}

using Getter = long (*)(_jpatcher *, void *, long *, atom **);
using Setter = long (*)(_jpatcher *, void *, long, atom *);

// A null getter means the value is read straight from the field at the offset. Where a getter is
// given, what the attribute reports can differ from what the field holds.
struct OscAttribute {
    const char *name;
    symbol *type;
    std::size_t offset;
    Setter set;
    Getter get;
    const char *label;
    const char *choices;  // the enumeration's items, or null
    const char *default_text;
    bool starts_disabled;
};

// The offsets must point at the very fields the setters write, or an attribute without a getter
// would read back something else.
#define AT(field) offsetof(_jpatcher, field)

const OscAttribute *osc_attributes(std::size_t &count)
{
    symbol *const l = _common_symbols->s_long;
    symbol *const s = _common_symbols->s_symbol;
    // Built on the first call, not at program start, because the rows copy pointers out of the
    // common symbols, which must be set up by then. The row order also becomes the order in which
    // the attributes are listed.
    static const OscAttribute table[] = {
        {"oscsendmode", l, AT(oscsendmode), jpatcher_attrsetoscsendmode, nullptr, "Send OSC",
         "\"App Default\" Off \"UDP With Global Destination\" \"UDP With Custom Destination\"", "0", false},
        {"oscsendudpaddr", s, AT(oscsendudpaddr), set_sendudpaddr, get_sendudpaddr, "Remote UDP Address", nullptr,
         "127.0.0.1", true},
        {"oscsendudpport", l, AT(oscsendudpport), set_sendudpport, get_sendudpport, "Remote UDP Port", nullptr,
         "30337", true},
        {"oscreceivemode", l, AT(oscreceivemode), jpatcher_attrsetoscreceivemode, nullptr, "Receive OSC",
         "\"App Default\" Off \"UDP With Global Port\" \"UDP With Custom Port\"", "0", false},
        {"oscreceiveudpport", l, AT(oscreceiveudpport), set_receiveudpport, nullptr, "Remote UDP Port", nullptr,
         "30338", true},
        {"oscqueryenable", _common_symbols->s_char, AT(oscqueryenable), jpatcher_attrsetoscqueryenable, nullptr,
         "Enable OSCQuery Server For This Patcher", "\"App Default\" Off", "0", false},
        {"oscprefixmode", l, AT(oscprefixmode), jpatcher_attrsetoscprefixmode, nullptr, "OSC Address Prefix Type",
         "\"App Default\" None \"Patcher Name\" Custom", "0", false},
        {"oscprefix", s, AT(oscprefix), set_prefix, nullptr, "OSC Address Prefix", nullptr, "\"\"", false},
        {"oscvaluemode", l, AT(oscvaluemode), set_valuemode, nullptr, "OSC Value To Send",
         "\"App Default\" \"Raw Only\" \"Raw With Suffix\" \"Normalized Only\" \"Normalized With Suffix\" "
         "\"Raw & Normalized\"",
         "0", false},
        {"oscuseparamprefix", l, AT(oscuseparamprefix), set_useparamprefix, nullptr,
         "Use /param Prefix For Parameters", "\"App Default\" Yes No", "0", false},
        {"oscparamenableddefault", l, AT(oscparamenableddefault), set_paramenableddefault, nullptr,
         "OSC Enabled Default", "\"App Default\" Enabled Disabled", "0", false},
    };
    count = std::size(table);
    return table;
}

#undef AT

void declare(vorlclass *c, const OscAttribute &a, long order)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(a.name, a.type, 0, a.get ? vorl::as_method(a.get) : nullptr,
                                                           vorl::as_method(a.set), static_cast<long>(a.offset))));
    symbol *const l = _common_symbols->s_long;
    atom text;
    atom_setsym(&text, gensym_tr("OSC"));
    class_attr_addattr_atoms(c, a.name, "category", _common_symbols->s_symbol, 0, 1, &text);
    // Label and category are passed as atoms, so text with spaces stays one symbol, whereas the
    // lines below that parse text rely on quotes for that.
    atom_setsym(&text, gensym_tr(a.label));
    class_attr_addattr_atoms(c, a.name, "label", _common_symbols->s_symbol, 0, 1, &text);
    if (a.choices) {
        class_attr_addattr_parse(c, a.name, "style", _common_symbols->s_symbol, 0, "enumindex");
        // An item's position is the mode number the code tests. In the send list "UDP With Custom
        // Destination" is item 3, so reordering the items would change what saved values mean.
        class_attr_addattr_parse(c, a.name, "enumvals", _common_symbols->s_symbol, 0, a.choices);
    }
    // Types other than symbol, including the char of oscqueryenable, have their default parsed as
    // a long.
    class_attr_addattr_parse(c, a.name, "default", a.type == _common_symbols->s_symbol ? a.type : l, 0,
                             a.default_text);
    class_attr_addattr_parse(c, a.name, "selfsave", l, 0, "1");
    atom position;
    // Orders count from 1: oscsendmode gets 1 and oscparamenableddefault, the last row, gets 11.
    atom_setlong(&position, order);
    class_attr_addattr_atoms(c, a.name, "order", l, 0, 1, &position);
    // Matches mode 0, the default, in which the address and ports are not the patcher's own. The
    // mode setters later change this for a single patcher.
    if (a.starts_disabled)
        class_attr_addattr_parse(c, a.name, "disabled", l, 0, "1");
}

// Calls a setter with one value, as setting the attribute does.
void set_long(Setter set, _jpatcher *p, int64_t value)
{
    atom a;
    atom_setlong(&a, value);
    set(p, nullptr, 1, &a);
}

long dictionary_long(_dictionary *d, const char *key, long fallback)
{
    // The value starts as the fallback and the lookup's result is not tested, so a lookup that
    // writes nothing leaves the fallback standing.
    long value = fallback;
    if (d)
        dictionary_getlong(d, sym(key), &value);
    return value;
}

symbol *dictionary_symbol(_dictionary *d, const char *key, symbol *fallback)
{
    symbol *value = nullptr;
    // A failed lookup and a null symbol both give the fallback, so the fields filled from here do
    // not become null.
    return d && dictionary_getsym(d, sym(key), &value) == 0 && value ? value : fallback;
}

}  // namespace

// The release store pairs with the acquire load in the reader, so a thread that sees the new
// function also sees what was written before it was installed.
void jpatcher_setoscpreferencesfn(jpatcher_oscpreferences_fn fn) { g_preferences.store(fn, std::memory_order_release); }

jpatcher_oscpreferences jpatcher_getoscpreferences()
{
    const jpatcher_oscpreferences_fn fn = g_preferences.load(std::memory_order_acquire);
    jpatcher_oscpreferences settings = fn ? fn() : jpatcher_oscpreferences{};
    // Filling in null symbols here spares the callers a test before they pass the address on or
    // use the prefix.
    if (!settings.sendudpaddr)
        settings.sendudpaddr = default_address();
    if (!settings.prefix)
        settings.prefix = _common_symbols->s_empty;
    return settings;
}

void jpatcher_osc_addattributes(vorlclass *c)
{
    std::size_t count = 0;
    const OscAttribute *table = osc_attributes(count);
    for (std::size_t i = 0; i < count; ++i)
        declare(c, table[i], static_cast<long>(i) + 1);
}

void jpatcher_disableOSC(_jpatcher *p)
{
    std::size_t count = 0;
    const OscAttribute *table = osc_attributes(count);
    // Hides the attributes on this one patcher; the class still declares them.
    for (std::size_t i = 0; i < count; ++i)
        object_attr_setinvisible(p, sym(table[i].name), 1);
}

void jpatcher_osc_init(_jpatcher *p, _dictionary *d)
{
    // The hosted edition never uses them, but the fields still read as their defaults.
    if (hosted())
        d = nullptr;
    // Must be cleared before the mode setters run: they take a non-null pointer here as existing
    // parameter info. The sender and receiver pointers are not set here, yet the setters release
    // whatever those hold, so they must already be null or valid.
    p->paraminfo = nullptr;
    // The plain values are assigned directly, not through their setters, which would start a
    // sender or receiver by a mode not yet loaded. They come before the modes because a saved send
    // mode of 3 uses this address and port at once.
    p->oscsendudpaddr = dictionary_symbol(d, "oscsendudpaddr", default_address());
    p->oscsendudpport = dictionary_long(d, "oscsendudpport", default_send_port);
    p->oscreceiveudpport = dictionary_long(d, "oscreceiveudpport", default_receive_port);
    p->oscprefix = dictionary_symbol(d, "oscprefix", _common_symbols->s_empty);
    if (hosted()) {
        jpatcher_disableOSC(p);
        return;
    }
    // The setter runs even for mode 0, since that mode may mean sending when the application has
    // it switched on, and the greying must be set in any case.
    set_long(jpatcher_attrsetoscsendmode, p, dictionary_long(d, "oscsendmode", 0));
    set_long(jpatcher_attrsetoscreceivemode, p, dictionary_long(d, "oscreceivemode", 0));
    set_long(jpatcher_attrsetoscqueryenable, p, dictionary_long(d, "oscqueryenable", 0));
    // Runs after the saved prefix is loaded: mode 3 keeps that prefix, while modes 1 and 2 replace
    // it.
    set_long(jpatcher_attrsetoscprefixmode, p, dictionary_long(d, "oscprefixmode", 0));
    set_long(set_valuemode, p, dictionary_long(d, "oscvaluemode", 0));
    set_long(set_useparamprefix, p, dictionary_long(d, "oscuseparamprefix", 0));
    set_long(set_paramenableddefault, p, dictionary_long(d, "oscparamenableddefault", 0));
}

bool jpatcher_oscprefixisautomatic(_jpatcher *p)
{
    // Mode 0 counts as automatic while the application's prefix mode is 1, but not while it is 2,
    // where the prefix is the application's custom text.
    return p->oscprefixmode == 2 || (p->oscprefixmode == 0 && jpatcher_getoscpreferences().prefixmode == 1);
}

long jpatcher_attrsetoscsendmode(_jpatcher *p, void *, long ac, atom *av)
{
    if (skipped_when_hosted(__func__, __LINE__, "UDP send"))
        return -1;
    // A missing or mistyped value keeps the present mode, which is still applied. A call with no
    // atoms therefore brings the sender in line with the application's current settings.
    if (long_argument(ac, av))
        p->oscsendmode = atom_getlong(av);
    apply_send_mode(p);
    return 0;
}

long jpatcher_attrsetoscreceivemode(_jpatcher *p, void *, long ac, atom *av)
{
    if (skipped_when_hosted(__func__, __LINE__, "UDP receive"))
        return -1;
    // As with sending, the mode is applied even when no usable value came, so the receiver can be
    // refreshed without changing the mode.
    if (long_argument(ac, av))
        p->oscreceivemode = atom_getlong(av);
    apply_receive_mode(p);
    return 0;
}

long jpatcher_attrsetoscqueryenable(_jpatcher *p, void *, long ac, atom *av)
{
    if (skipped_when_hosted(__func__, __LINE__, "OSCQuery"))
        return -1;
    if (long_argument(ac, av))
        p->oscqueryenable = static_cast<char>(atom_getlong(av));
    _hashtab *sources = jpatcher_oscquery_sources();
    // The value is stored before this test, so a patcher that is not the hub holder still
    // remembers it but leaves the query table alone.
    if (!sources || !jpatcher_isoscholder(p))
        return 0;
    const bool app_on = jpatcher_getoscpreferences().queryenable != 0;
    if (p->oscqueryenable == 1 || (p->oscqueryenable == 0 && !app_on)) {
        // Looks at the field itself instead of asking for the parameter info, since asking would
        // create it just to take it out of the table.
        if (p->paraminfo)
            hashtab_chuckkey(sources, reinterpret_cast<symbol *>(p->paraminfo));
    } else if (p->oscqueryenable == 0) {
        // Reached in mode 0 with the application's query server on; the parameter info is made
        // here if needed. The object's address is the table key, and the table does not own the
        // object, so tear-down has to remove the entry.
        if (object *info = jpatcher_getparaminfo(p))
            hashtab_storeflags(sources, reinterpret_cast<symbol *>(info), info, HASHTAB_FLAG_NOT_OWNED);
    }
    return 0;
}

long jpatcher_attrsetoscprefixmode(_jpatcher *p, void *, long ac, atom *av)
{
    if (long_argument(ac, av))
        p->oscprefixmode = atom_getlong(av);
    // The mode is stored first because the prefix is worked out from it. A name prefix is a
    // snapshot: renaming the patcher changes nothing until this setter runs again. Going from mode
    // 3 to 2 overwrites the custom prefix, and going back to 3 keeps the name-based one.
    if (const auto prefix = prefix_for_mode(p))
        p->oscprefix = *prefix;
    object_attr_setdisabled(p, sym("oscprefix"), p->oscprefixmode != 3);
    return 0;
}
