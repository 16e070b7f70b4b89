// parameter_map_sources.cpp: the sources that can drive parameters, "midi" and "key": the
// process-wide registry of source types with their records, the intakes that turn a MIDI message or a
// key press into a source event for every table, the names of sources and their readable forms, and
// the key names through the keyboard layout.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "parameters/colors/zarn_default_colors.h"
#include "parameters/mappings/parameter_map_internal.h"
#include "parameters/mappings/parameter_map_names.h"
#include "platform/keys.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using vorl::parameters::map_keys;

namespace {

// The registry: source type to record.
struct MapGlobal {
    // The object header is the first member, so the pointer from object_alloc can be used both as
    // a MapGlobal and as a plain object, as &g->ob is below.
    object ob;
    // Maps a source type symbol to its _parameter_map_source; register_source fills it and
    // map_source_of reads it.
    _dictionary *sources;
    // The two implementation objects belong to this global and go with it in global_free; the
    // records in the dictionary merely point at them.
    object *midi;
    object *key;
};

// Null until map_sources_init has run; until then map_source_of answers null for any type, and the
// intakes drop their events.
MapGlobal *g_global = nullptr;
// Set once the notifier has been joined, so that repeated calls of map_sources_attach register the
// global a single time.
bool g_attached = false;

symbol *global_binding() { return gensym("##parameter_map_global##"); }

// The special keys by program key code and by name.
struct KeyNames {
    // Both maps are filled from the same table in one loop, so a code found in one leads back to
    // the same name in the other.
    std::unordered_map<long, symbol *> byCode;
    std::unordered_map<symbol *, long> byName;
};

const KeyNames &key_names()
{
    // Built on the first call and constant afterwards; a function-local static is initialised once
    // even when several threads arrive together.
    static const KeyNames names = [] {
        // The position in this table decides the code: "<space>" is -2, "<esc>" -3, "<up>" -9,
        // "<fn1>" -17. The codes end up in source names such as "0.modifiers.-9.code.key", so a
        // new name belongs at the end; one put in the middle would shift the meaning of the names
        // after it.
        static constexpr const char *table[] = {
            "<space>", "<esc>", "<return>", "<tab>", "<delete>", "<backspace>", "<insert>", "<up>", "<down>",
            "<left>", "<right>", "<pageup>", "<pagedown>", "<home>", "<end>", "<fn1>", "<fn2>", "<fn3>", "<fn4>",
            "<fn5>", "<fn6>", "<fn7>", "<fn8>", "<fn9>", "<fn10>", "<fn11>", "<fn12>", "<fn13>", "<fn14>",
            "<fn15>", "<fn16>", "<numpad0>", "<numpad1>", "<numpad2>", "<numpad3>", "<numpad4>", "<numpad5>",
            "<numpad6>", "<numpad7>", "<numpad8>", "<numpad9>", "<numpad_add>", "<numpad_subtract>",
            "<numpad_multiply>", "<numpad_divide>", "<numpad_separator>", "<numpad_decimalpoint>",
            "<numpad_equals>", "<numpad_delete>", "<numpad_playpause>", "<numpad_stop>", "<numpad_nextrack>",
            "<numpad_prevtrack>"};
        KeyNames made;
        // Counting starts at -2 and leaves -1 without a name; key_srcname_from_keypress uses -1
        // for "no key types this".
        long code = -2;
        for (const char *name : table) {
            made.byCode[code] = gensym(name);
            made.byName[gensym(name)] = code;
            --code;
        }
        return made;
    }();
    return names;
}

// The names of control characters, for characters only.
constexpr std::pair<long, const char *> kControlNames[] = {{10, "<enter>"}, {13, "<return>"}, {27, "<esc>"},
                                                            {28, "<left>"},  {29, "<right>"},  {30, "<up>"},
                                                            {31, "<down>"},  {32, "<space>"},  {127, "<backspace>"}};

// One UTF-16 unit as UTF-8; a lone surrogate has none.
std::string utf8_of_unit(long unit)
{
    std::string out;
    // A negative unit turns into a huge unsigned number, fits none of the ranges below and so
    // gives the empty string.
    const auto u = static_cast<unsigned long>(unit);
    if (u >= 0xD800 && u <= 0xDFFF)
        return out;
    // The number of bytes follows from the size: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    // Unit 0 gives one zero byte, which reads as empty text through c_str().
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

std::string utf8_of_codepoint(char32_t c)
{
    std::string out;
    if (c < 0x10000)
        return utf8_of_unit(static_cast<long>(c));
    // Four bytes for what lies above the basic plane: U+1F600 becomes F0 9F 98 80. Smaller values
    // have already gone to utf8_of_unit, surrogates among them, which come back empty.
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

// The first UTF-16 unit of UTF-8 text (a unit above the basic plane counts its high surrogate), 0 for
// none.
long first_unit(const char *text)
{
    // The bytes are read as unsigned, since lead bytes from 0x80 up could be negative as plain
    // char and would fail the comparisons below.
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    if (!s || !s[0])
        return 0;
    char32_t c;
    if (s[0] < 0x80)
        return s[0];
    // The lead byte tells the length, and the tests for non-zero bytes run from left to right, so
    // text that breaks off inside a character is not read past its terminator. Such text ends in
    // 0xFFFF, which the caller takes as "no character".
    if ((s[0] & 0xE0) == 0xC0 && s[1])
        c = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    else if ((s[0] & 0xF0) == 0xE0 && s[1] && s[2])
        c = ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    else if ((s[0] & 0xF8) == 0xF0 && s[1] && s[2] && s[3])
        c = ((s[0] & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
    else
        return 0xFFFF;
    // A code point above the basic plane is reduced to its high surrogate: U+1F600 less 0x10000 is
    // 0xF600, shifted right by ten 0x3D, which gives 0xD83D.
    return c >= 0x10000 ? static_cast<long>(0xD800 + ((c - 0x10000) >> 10)) : static_cast<long>(c);
}

// Text is cut at 255 characters by snprintf. Going through gensym means equal text yields the same
// symbol, which is what lets source names be compared by pointer, as midi_isequal does.
symbol *fmt(const char *format, auto... args)
{
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return gensym(text);
}

// MIDI source names.

struct MidiLabel {
    const char *label;
    const char *type;
};
// "CC" is a prefix of "CC14", yet the order does no harm: scan_readable wants '#' straight after
// the label, so "CC14#1/1" fails for "CC" at the '1' and is matched by the next row.
constexpr MidiLabel kMidiLabels[] = {{"CC", "ctrl"}, {"CC14", "ctrl14"}, {"NOTE", "note"}, {"BEND", "bend"}};

symbol *midi_getreadablename(object *, symbol *srcname)
{
    // The name is split once and then tried against the form of each label. "7.ctrl.0.chan.midi"
    // reads "CC#7/1", and "7.ctrl.0.chan.2.port.midi" reads "CC#7/1/b": channels are stored from 0
    // but shown from 1, and port 1 is letter a. A name that fits no form is returned unchanged.
    const vorl::parameters::SourceName n(srcname);
    for (const MidiLabel &l : kMidiLabels) {
        const bool bend = std::strcmp(l.type, "bend") == 0;
        long number = 0, channel = 0, port = 0;
        // Bend has no number in front, its channel being the second field, so it needs its own
        // reader and its own output format.
        if (bend ? n.bend(channel, port) : n.midi(l.type, number, channel, port)) {
            const long letter = ((port - 1) & 0xFF) + 'a';
            if (bend)
                return port ? fmt("%s/%ld/%c", l.label, channel + 1, static_cast<int>(letter))
                            : fmt("%s/%ld", l.label, channel + 1);
            return port ? fmt("%s#%ld/%ld/%c", l.label, number, channel + 1, static_cast<int>(letter))
                        : fmt("%s#%ld/%ld", l.label, number, channel + 1);
        }
    }
    return srcname;
}

// Reads a decimal number at p (with an optional sign), moving p past it; false when there is none.
bool read_number(const char *&p, long &value)
{
    char *end = nullptr;
    // strtol would skip leading blanks; this test comes first so that "CC# 7" does not count as a
    // number.
    if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '-' && *p != '+')
        return false;
    value = std::strtol(p, &end, 10);
    // Reached with a lone sign, for which strtol consumes nothing.
    if (end == p)
        return false;
    p = end;
    return true;
}

// The values of "<label>#n/c/l" (or "<label>/c/l" for bend) as far as they read, as a scanf of that
// pattern counts them.
int scan_readable(const char *text, const char *label, bool bend, long values[2], char &letter)
{
    // The result is the number of parts read, and the caller picks the name's form by it: "CC#7"
    // gives 1, "CC#7/1" gives 2, "CC#7/1/b" gives 3, while "BEND/1" gives 1 and "BEND/1/b" gives
    // 2. Text with another label or separator gives 0.
    const size_t length = std::strlen(label);
    if (std::strncmp(text, label, length) != 0)
        return 0;
    const char *p = text + length;
    if (*p++ != (bend ? '/' : '#'))
        return 0;
    int count = 0;
    for (int i = 0; i < (bend ? 1 : 2); ++i) {
        if (i > 0 && *p++ != '/')
            return count;
        if (!read_number(p, values[i]))
            return count;
        ++count;
    }
    // At the end of the text *p++ reads the terminator, which is not '/', and the || stops there;
    // the second test therefore runs only while p is still inside the text or on its terminator.
    if (*p++ != '/' || !*p)
        return count;
    letter = *p;
    return count + 1;
}

symbol *midi_setreadablename(object *, symbol *readable)
{
    if (!readable)
        return nullptr;
    const char *text = readable->name;
    // The inverse of midi_getreadablename: "NOTE#60/2/c" becomes "60.note.1.chan.3.port.midi".
    // Each label is tried in turn, and text that none of them accepts ends in null.
    for (const MidiLabel &l : kMidiLabels) {
        const bool bend = std::strcmp(l.type, "bend") == 0;
        long values[2] = {0, 0};
        char letter = 0;
        const int count = scan_readable(text, l.label, bend, values, letter);
        const bool letter_ok = letter >= 'a' && letter <= 'z';
        if (bend) {
            const long channel = values[0];
            // Shown channels 1 to 320 are stored as 0 to 319.
            if (count == 1 && channel >= 1 && channel <= 320)
                return fmt("%s.%ld.chan.midi", "bend", channel - 1);
            // 'a' is 97, so subtracting 96 turns letter a into port 1 and leaves 0 free for "no
            // port".
            if (count == 2 && channel >= 1 && channel <= 320 && letter_ok)
                return fmt("%s.%ld.chan.%d.port.midi", "bend", channel - 1, letter - 96);
            if (std::strncmp(text, "bend", 4) == 0)
                return fmt("%s.0.chan.midi", "bend");
            continue;
        }
        const long number = values[0];
        const long channel = values[1];
        // A count of 0 means the text belongs to another label; numbers outside 0 to 127 are
        // refused for controllers, pairs and notes alike.
        if (count < 1 || number < 0 || number >= 128)
            continue;
        // A number without a channel stands for the first one: "CC#7" becomes
        // "7.ctrl.0.chan.midi".
        if (count == 1)
            return fmt("%ld.%s.0.chan.midi", number, l.type);
        if (channel < 1 || channel > 320)
            continue;
        if (count == 2)
            return fmt("%ld.%s.%ld.chan.midi", number, l.type, channel - 1);
        if (letter_ok)
            return fmt("%ld.%s.%ld.chan.%d.port.midi", number, l.type, channel - 1, letter - 96);
    }
    return nullptr;
}

// A controller mapped as a 14-bit pair is the same control as its high half alone.
long midi_isequal(object *, symbol *mapped, symbol *event)
{
    if (!mapped || !event)
        return 0;
    // The text search is a cheap filter, so that names are split into fields just for the one
    // mixed case. A mapping to "1.ctrl14.0.chan.midi" then also answers the event
    // "1.ctrl.0.chan.midi", which arrives with the high half before the low half completes the
    // pair.
    if (std::strstr(mapped->name, ".ctrl14.") && std::strstr(event->name, ".ctrl.")) {
        const vorl::parameters::SourceName m(mapped);
        const vorl::parameters::SourceName e(event);
        long mn = 0, mc = 0, mp = 0, en = 0, ec = 0, ep = 0;
        return m.midi("ctrl14", mn, mc, mp) && e.midi("ctrl", en, ec, ep) && mn == en && mc == ec ? 1 : 0;
    }
    // Symbols are unique per text, so comparing pointers compares names.
    return mapped == event ? 1 : 0;
}

long midi_custommap(object *, _parameter_mapinfo *r, double *out, double *value)
{
    // Controllers, pairs and bend deliver a continuous value and go through the range mapping,
    // with 0 returned for "value set". What is left, the notes, works as a switch, whose trigger
    // mode may decide to set nothing.
    const char *name = r->srcname->name;
    if (std::strstr(name, ".ctrl.") || std::strstr(name, ".ctrl14.") || std::strncmp(name, "bend.", 5) == 0) {
        *out = vorl::parameters::parameter_map_default_mapping(r, *value);
        return 0;
    }
    return vorl::parameters::map_default_trigger_handled(r, *value, out);
}

long key_custommap(object *, _parameter_mapinfo *r, double *out, double *value)
{
    return vorl::parameters::map_default_trigger_handled(r, *value, out);
}

symbol *key_getreadablename(object *, symbol *srcname)
{
    const vorl::parameters::SourceName n(srcname);
    long number = 0, modifiers = 0, code = 0;
    symbol *result = nullptr;
    // Two shapes are understood: three fields, such as "97.char.key" or "-9.code.key", and the
    // five-field one with modifiers that key_intake produces.
    if (n.count() == 3 && n.is(2, "key") && n.number(0, number)) {
        if (n.is(1, "char")) {
            result = parameter_map_source_key_readablesym(utf8_of_unit(number).c_str());
        } else if (n.is(1, "code")) {
            // A letter code stands for itself, so "65.code.key" reads "A"; other codes are looked
            // up among the special keys, so "-9.code.key" reads "<up>". A code found in neither
            // leaves result null.
            if ((number >= 'A' && number <= 'Z') || (number >= 'a' && number <= 'z'))
                result = fmt("%c", static_cast<int>(number));
            else if (auto found = key_names().byCode.find(number); found != key_names().byCode.end())
                result = found->second;
        } else {
            result = srcname;
        }
    } else if (n.key(modifiers, code)) {
        result = parameter_map_source_keycode_readablesym(code, modifiers);
    }
    // The fallback for whatever could not be read: the source name itself is shown instead of an
    // empty entry. "0.char.key" ends here, since character 0 has no text.
    return result && result != _common_symbols->s_empty ? result : srcname;
}

symbol *key_setreadablename(object *, symbol *readable)
{
    // No description reader exists at this level, so null is passed and the lookup goes from the
    // built-in names straight to the first character.
    return readable ? vorl::parameters::key_srcname_from_readable(readable->name, nullptr) : nullptr;
}

vorlclass *make_impl_class(const char *name, bool midi)
{
    using vorl::as_method;
    // The classes need no state of their own, hence the plain object size. Their methods are
    // entered by name because source_new finds them by name. The key class gets no "isequal", so
    // that field of its record depends on what the hook below adds.
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(object), nullptr, 0);
    if (midi) {
        class_addmethod(c, as_method(midi_getreadablename), "getreadablename", AT_DIRECT, 0);
        class_addmethod(c, as_method(midi_setreadablename), "setreadablename", AT_DIRECT, 0);
        class_addmethod(c, as_method(midi_custommap), "custommap", AT_DIRECT, 0);
        class_addmethod(c, as_method(midi_isequal), "isequal", AT_DIRECT, 0);
    } else {
        class_addmethod(c, as_method(key_getreadablename), "getreadablename", AT_DIRECT, 0);
        class_addmethod(c, as_method(key_custommap), "custommap", AT_DIRECT, 0);
        // The layer's own names; the application's hook adds the toolkit's key descriptions to them.
        class_addmethod(c, as_method(key_setreadablename), "setreadablename", AT_DIRECT, 0);
        // The hook runs after the class has its own methods and before it is registered.
        run_class_registration(c);
    }
    class_register(_common_symbols->s_nobox, c);
    return c;
}

// Set by global_new ahead of the first register_source, because source_new allocates from it.
vorlclass *g_source_class = nullptr;

_parameter_map_source *source_new(object *implementation, symbol *type, int32_t flags)
{
    if (!implementation || !type || type == _common_symbols->s_empty)
        return nullptr;
    // Both readable-name methods are required: the public lookups call them without testing for
    // null. "custommap" and "isequal" may be missing and are then stored as null.
    method get = zgetfn(implementation, gensym("getreadablename"));
    method set = zgetfn(implementation, gensym("setreadablename"));
    if (!get || !set)
        return nullptr;
    auto *s = static_cast<_parameter_map_source *>(object_alloc(g_source_class));
    if (!s)
        return nullptr;
    s->implementation = implementation;
    s->type = type;
    s->getreadablename = get;
    s->setreadablename = set;
    s->custommap = zgetfn(implementation, gensym("custommap"));
    s->isequal = zgetfn(implementation, gensym("isequal"));
    s->flags = flags;
    return s;
}

// The colour of a source type: the host's defaults for MIDI and keys, else the next of nine in turn.
void set_colour(_parameter_map_source *s)
{
    t_jrgba c{1, 0, 0, 1};
    if (s->type == map_keys().midi) {
        zarn_default_color_rgba(&c, 15);
    } else if (s->type == map_keys().key) {
        zarn_default_color_rgba(&c, 14);
    } else {
        static constexpr double rotation[9][3] = {{1, 0, 0},   {0, 1, 0},     {0, 0, 1},     {1, 1, 0},  {1, 0, 1},
                                                  {0, 1, 1},   {1, 0.5, 0.5}, {0.5, 1, 0.5}, {0.5, 0.5, 1}};
        // The counter runs on across registrations, so new types take the nine colours in order
        // and the tenth starts again with red.
        static int next = 0;
        const double *rgb = rotation[next++ % 9];
        c = {rgb[0], rgb[1], rgb[2], 1};
    }
    s->color[0] = c.red;
    s->color[1] = c.green;
    s->color[2] = c.blue;
}

void register_source(MapGlobal *g, object *implementation, symbol *type, int32_t flags)
{
    // The first registration of a type stays; a second one is reported and dropped before a record
    // is made for it.
    if (dictionary_hasentry(g->sources, type)) {
        object_error(&g->ob, "parameter mapping source %s already registered", type->name);
        return;
    }
    _parameter_map_source *s = source_new(implementation, type, flags);
    if (!s) {
        object_error(&g->ob, "could not register parameter mapping source %s: invalid arguments", type->name);
        return;
    }
    set_colour(s);
    dictionary_appendobject(g->sources, type, &s->ob);
}

void to_every_table(_parameter_map_sourceevent *event)
{
    // A lambda without captures converts to the plain function pointer that map_each_table takes,
    // so the event travels through the void argument. All tables get the same event object, which
    // is how a table's mark in handled reaches the caller.
    vorl::parameters::map_each_table(
        [](_parameter_map *x, void *arg) {
            vorl::parameters::parameter_map_event(x, static_cast<_parameter_map_sourceevent *>(arg));
        },
        event);
}

// A key press or release: first by its code, then, when no table used that, by its character.
void key_intake(const long *values, bool press)
{
    _parameter_map_source *source = vorl::parameters::map_source_of(map_keys().key);
    if (!source)
        return;
    const long character = values[0];
    // A negative values[3] is a code of the special keys and takes precedence over the layout code
    // in values[1].
    const long code = values[3] < 0 ? values[3] : values[1];
    // The initialisers follow the order of the struct's fields. For character 65, code 0 and
    // modifiers 2 the first name is "2.modifiers.0.code.key" and the second, if it gets that far,
    // "65.char.key". The mask keeps the four modifier bits that have readable names.
    _parameter_map_sourceevent event{map_keys().key,
                                     fmt("%ld.modifiers.%ld.code.key", values[2] & 0xF, code),
                                     nullptr,
                                     press ? 1L : 0L,
                                     press ? 1.0 : 0.0,
                                     source,
                                     source->flags,
                                     0};
    to_every_table(&event);
    if (event.handled == 1)
        return;
    _parameter_map_sourceevent bychar = event;
    // The copy keeps type, press state and source; name and handled must be reset, since the
    // second round is a new question to the tables.
    bychar.srcname = fmt("%ld.char.key", character);
    bychar.handled = 0;
    to_every_table(&bychar);
}

long global_notify(MapGlobal *, symbol *, symbol *message, object *, void *data)
{
    if (!data)
        return 0;
    // For both messages data points to an array of longs, of which key_intake reads the first
    // four; other messages are ignored.
    if (message == map_keys().key)
        key_intake(static_cast<const long *>(data), true);
    else if (message == map_keys().keyup)
        key_intake(static_cast<const long *>(data), false);
    return 0;
}

void global_free(MapGlobal *g)
{
    // The dictionary goes first, because its records point at the two implementation objects.
    object_free(g->sources);
    object_free(g->midi);
    object_free(g->key);
}

MapGlobal *global_new()
{
    using vorl::as_method;
    vorlclass *c = class_new("parameter_map_global", nullptr, as_method(global_free), sizeof(MapGlobal), nullptr, 0);
    class_addmethod(c, as_method(global_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    // The record class has to exist before the register_source calls at the end, which allocate
    // from it.
    g_source_class = class_new("parameter_map_source", nullptr, nullptr, sizeof(_parameter_map_source), nullptr, 0);
    class_register(_common_symbols->s_nobox, g_source_class);
    vorlclass *midi = make_impl_class("parameter_map_source_midi", true);
    vorlclass *key = make_impl_class("parameter_map_source_key", false);
    auto *g = static_cast<MapGlobal *>(object_alloc(c));
    g->sources = dictionary_new();
    g->midi = static_cast<object *>(object_alloc(midi));
    g->key = static_cast<object *>(object_alloc(key));
    register_source(g, g->midi, map_keys().midi, 2);
    register_source(g, g->key, map_keys().key, 1);
    return g;
}

// The remembered controller message, for pairing a high half with its low half.
struct LastController {
    // False means that no high half is waiting and the next controller message cannot complete a
    // pair.
    bool valid = false;
    long number = 0;
    long value = 0;
    int64_t channel = 0;
    symbol *port = nullptr;
    int16_t letter = 0;
};

// Held around each use of g_last, and released before the tables are called.
std::mutex g_last_guard;
LastController g_last;

}  // namespace

namespace vorl::parameters {

void map_sources_init()
{
    // A second call changes nothing.
    if (g_global)
        return;
    // Builds the key tables now, so that the first key lookup doesn't have to.
    key_names();
    g_global = global_new();
    global_binding()->thing = &g_global->ob;
    // Does nothing when the event notifier does not exist yet; a later call of map_sources_attach
    // then makes the connection.
    map_sources_attach();
}

void map_sources_attach()
{
    static symbol *const notifier = gensym("##eventnotifier##");
    if (g_global && !g_attached && notifier->thing) {
        object_attach_byptr_register(&g_global->ob, static_cast<object *>(notifier->thing), _common_symbols->s_nobox);
        g_attached = true;
    }
}

_parameter_map_source *map_source_of(symbol *srctype)
{
    object *found = nullptr;
    // The cast back from the stored object relies on ob being the first member of the record. An
    // unknown type, a null type and a registry not yet made all answer null.
    return g_global && srctype && dictionary_getobject(g_global->sources, srctype, &found) == 0
               ? reinterpret_cast<_parameter_map_source *>(found)
               : nullptr;
}

symbol *key_srcname_from_readable(const char *text, symbol *(*description)(const char *text))
{
    if (!text)
        return nullptr;
    // The special keys are asked before the control characters because some names are in both
    // tables: "<up>" becomes "0.modifiers.-9.code.key", while "<enter>", known just as a
    // character, becomes "10.char.key".
    if (auto found = key_names().byName.find(gensym(text)); found != key_names().byName.end())
        return fmt("%s%ld.%s.key", "0.modifiers.", found->second, "code");
    const long control = parameter_map_source_key_fromreadablesym(gensym(text));
    if (control != 0xFFFF)
        return fmt("%s%ld.%s.key", "", control, "char");
    // This must precede the last step, which looks at the first character alone and would turn a
    // whole description into its first letter.
    if (description)
        if (symbol *described = description(text))
            return described;
    // What remains is taken as a typed character: "a" becomes "97.char.key".
    const long unit = first_unit(text);
    if (unit == 0 || unit == 0xFFFF)
        return nullptr;
    return fmt("%s%ld.%s.key", "", unit, "char");
}

symbol *key_srcname_from_keypress(long character, long modifiers)
{
    // A lone surrogate types nothing, and no key types it.
    const int code = character >= 0 ? vorl::platform::layout_virtual_key_of_character(static_cast<char32_t>(character)) : -1;
    if (code < 0)
        return fmt("%s%ld.%s.key", "", 0L, "char");
    // The name has the same shape as the one key_intake builds first, so a mapping made from it
    // matches that event by symbol.
    return fmt("%ld.modifiers.%ld.%s.key", modifiers & 0xF, static_cast<long>(code), "code");
}

}  // namespace vorl::parameters

long parameter_map_global_verify_srctype(symbol *srctype) { return vorl::parameters::map_source_of(srctype) ? 1 : 0; }

symbol *parameter_map_readablesrcname_fromsrcname(symbol *srctype, symbol *srcname)
{
    _parameter_map_source *s = vorl::parameters::map_source_of(srctype);
    if (!s || !srcname)
        return srcname;
    // The method is stored without a signature; the type given here has to match the
    // getreadablename functions of the implementations.
    auto fn = vorl::as_fn<symbol *(*)(object *, symbol *)>(s->getreadablename);
    symbol *readable = fn(s->implementation, srcname);
    return readable ? readable : srcname;
}

symbol *parameter_map_srcname_fromreadablesrcname(symbol *srctype, symbol *readable)
{
    _parameter_map_source *s = vorl::parameters::map_source_of(srctype);
    // Null reports text that cannot be turned into a source name, unlike the opposite direction,
    // which falls back to its input.
    if (!s || !readable)
        return nullptr;
    auto fn = vorl::as_fn<symbol *(*)(object *, symbol *)>(s->setreadablename);
    return fn(s->implementation, readable);
}

void parameter_map_global_midievent(_midi_eventnotification *m)
{
    constexpr uint8_t note_off = 0, note_on = 1, control_change = 3, pitch_bend = 6;
    if (!m || (m->kind != note_off && m->kind != note_on && m->kind != control_change && m->kind != pitch_bend))
        return;
    // The lookup result is tested near the end, so the controller memory below is kept up to date
    // even while no source is registered.
    _parameter_map_source *source = vorl::parameters::map_source_of(map_keys().midi);
    long number = m->data1;
    // The release velocity of a note-off is dropped, so it reads as 0 just like a note-on with
    // velocity 0. For notes the normalised value is 1 or 0, and velocity survives in value alone.
    const long value = m->kind == note_off ? 0 : m->data2;
    const char *type = "note";
    double normalized = value ? 1.0 : 0.0;
    if (m->kind == control_change) {
        type = "ctrl";
        normalized = value / 127.0;
        std::lock_guard hold(g_last_guard);
        // A low half is the controller 32 above its high half, and it counts as one only directly
        // after that half, on the same channel and port. Controller 1 with 64 followed by
        // controller 33 with 32 gives "1.ctrl14" and (64 * 128 + 32) / 16383, about 0.502. The
        // divisor is 127 * 128 + 127, so two full halves reach exactly 1.
        if (number >= 32 && g_last.valid && g_last.number == number - 32 && g_last.channel == m->channel &&
            g_last.port == m->portname && g_last.letter == m->portletter) {
            type = "ctrl14";
            number = g_last.number;
            normalized = static_cast<double>((g_last.value & 0x7F) * 128 + (value & 0x7F)) / 16383.0;
        }
        if (number <= 95)
            g_last = {true, number, value, m->channel, m->portname, m->portletter};
        else
            g_last.valid = false;
    } else {
        std::lock_guard hold(g_last_guard);
        // A note or bend message between two halves breaks the pair.
        g_last.valid = false;
    }
    symbol *srcname;
    if (m->kind == pitch_bend) {
        // Bend carries its high seven bits in data2 and its low seven in data1: 64 and 0 give 8192
        // / 16383, just above one half.
        normalized = static_cast<double>((m->data2 & 0x7F) * 128 + (m->data1 & 0x7F)) / 16383.0;
        srcname = m->portletter ? fmt("%s.%ld.chan.%ld.port.midi", "bend", static_cast<long>(m->channel),
                                      static_cast<long>(m->portletter))
                                : fmt("%s.%ld.chan.midi", "bend", static_cast<long>(m->channel));
    } else {
        srcname = m->portletter ? fmt("%ld.%s.%ld.chan.%ld.port.midi", number, type, static_cast<long>(m->channel),
                                      static_cast<long>(m->portletter))
                                : fmt("%ld.%s.%ld.chan.midi", number, type, static_cast<long>(m->channel));
    }
    if (!source)
        return;
    const int32_t flags = m->kind == note_off || m->kind == note_on ? 3 : source->flags;
    _parameter_map_sourceevent event{map_keys().midi, srcname, m, value, normalized, source, flags, 0};
    to_every_table(&event);
}

symbol *parameter_map_source_key_readablesym(const char *text)
{
    if (!text || !text[0])
        return _common_symbols->s_empty;
    // Read as unsigned, a UTF-8 lead byte is 128 or more and cannot match the control codes, which
    // end at 127.
    const auto first = static_cast<unsigned char>(text[0]);
    for (const auto &[code, name] : kControlNames)
        if (code == first)
            return gensym(name);
    return gensym(text);
}

long parameter_map_source_key_fromreadablesym(symbol *name)
{
    if (name)
        for (const auto &[code, text] : kControlNames)
            if (std::strcmp(name->name, text) == 0)
                return code;
    // 0xFFFF stands for "none" and lies outside the codes of the table; a null name gets it too.
    return 0xFFFF;
}

long parameter_map_source_keycode_fromreadablesym(symbol *name)
{
    auto found = key_names().byName.find(name);
    return found != key_names().byName.end() ? found->second : 0xFFFF;
}

symbol *parameter_map_source_keycode_readablesym(long code, long modifiers)
{
    symbol *base = nullptr;
    // Three kinds of code meet here: negative ones are special keys, 0 to 127 are asked from the
    // keyboard layout, and what the layout has no character for is read as a character itself.
    if (code < 0) {
        auto found = key_names().byCode.find(code);
        base = found != key_names().byCode.end() ? found->second : _common_symbols->s_empty;
    } else if (symbol *s = getStringForKey(code)) {
        base = s;
    } else {
        const std::string text = utf8_of_unit(code);
        base = text.empty() ? _common_symbols->s_empty : parameter_map_source_key_readablesym(text.c_str());
    }
    // An empty base is returned without a prefix, so that key_getreadablename recognises it and
    // shows the source name instead of a bare "Shift+".
    if (!modifiers || base == _common_symbols->s_empty)
        return base;
    std::string prefix;
    // The prefixes follow the order of this table whatever the bits: code -9 with modifiers 3
    // gives "Cmd+Shift+<up>".
    static constexpr std::pair<long, const char *> words[] = {{1, "Cmd+"}, {2, "Shift+"}, {4, "Ctrl+"}, {8, "Alt+"}};
    for (const auto &[bit, word] : words)
        if (modifiers & bit)
            prefix += word;
    return fmt("%s%s", prefix.c_str(), base->name);
}

// The layout is read once (the platform's keyboard layout): both ask it.
symbol *getStringForKey(long code) { return createStringForKey(code); }

symbol *createStringForKey(long code)
{
    if (code < 0 || code >= 128)
        return nullptr;
    const char32_t c = vorl::platform::layout_character_of_virtual_key(static_cast<int>(code));
    // Null, not an empty symbol, for a key that types nothing;
    // parameter_map_source_keycode_readablesym relies on this to go on to its next case.
    return c ? gensym(utf8_of_codepoint(c).c_str()) : nullptr;
}
