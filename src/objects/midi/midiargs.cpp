// midiargs.cpp: reading the MIDI port classes' box arguments into a port and integers.
#include "objects/midi/midiargs.h"

#include <cstdint>
#include <cstring>

#include "kernel/sched/interface_sysmidi.h"
#include "vorl/attribute.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::objects::midi {

namespace {

// Splits a box's arguments into a port, up to two integers and attribute arguments, then makes the
// object through the class's constructor. What the constructor's parameters cannot carry is bound
// to the "thing" of three symbols just before the call, read by saved_port during it and cleared
// right after. Attribute arguments are applied last, to the finished object, so they can override
// what the constructor chose.
symbol *sym_matchport()
{
    static symbol *const s = gensym("##sysmidi_matchport##");
    return s;
}

symbol *sym_savedportname()
{
    static symbol *const s = gensym("##sysmidi_savedportname##");
    return s;
}

symbol *sym_savedportabbrev()
{
    static symbol *const s = gensym("##sysmidi_savedportabbrev##");
    return s;
}

// An argument of an abstraction left unresolved: "#" and a digit.
bool is_placeholder(const atom *a)
{
    if (atom_gettype(a) != AT_SYMBOL)
        return false;
    const char *text = atom_getsym(a)->name;
    return text[0] == '#' && text[1] >= '0' && text[1] <= '9';
}

// "a" gives 1 and "z" gives 26; "A", "ab" and the empty name give 0, which stands for no letter.
short letter_of(symbol *s)
{
    const char *text = s->name;
    return text[0] >= 'a' && text[0] <= 'z' && !text[1] ? static_cast<short>(text[0] - 'a' + 1) : 0;
}

// The value of an integer argument; false for an atom that is none.
bool read_integer(const atom *a, long *value)
{
    // An unresolved placeholder counts as 1 instead of failing; a float or any other symbol is
    // refused.
    if (is_placeholder(a))
        *value = 1;
    else if (atom_gettype(a) == AT_LONG)
        *value = static_cast<long>(atom_getlong(a));
    else
        return false;
    return true;
}

// The atoms after "@<name>" among the attribute arguments, or null when it is not given.
const atom *attribute_argument(symbol *name, long argc, atom *argv, long *count)
{
    for (long i = 0; i < argc; ++i) {
        const atom *a = argv + i;
        if (atom_gettype(a) != AT_SYMBOL || atom_getsym(a)->name[0] != '@' || std::strcmp(atom_getsym(a)->name + 1, name->name))
            continue;
        // Values run to the next symbol starting with "@" or to the end: "@name x y @matchport 1"
        // gives a count of 2 for "name". The count can be 0, and then the returned pointer must
        // not be read.
        long n = 0;
        while (i + 1 + n < argc && !(atom_gettype(argv + i + 1 + n) == AT_SYMBOL && atom_getsym(argv + i + 1 + n)->name[0] == '@'))
            ++n;
        *count = n;
        return a + 1;
    }
    // The count is left untouched here, so callers set it to 0 first.
    return nullptr;
}

// These bindings are global, so a constructor has to read saved_port before it makes another
// object through getmidiargs, which would overwrite and then clear them.
void bind(symbol *saved, short letter, bool match)
{
    sym_savedportname()->thing = saved;
    sym_savedportabbrev()->thing = reinterpret_cast<void *>(static_cast<intptr_t>(letter));
    sym_matchport()->thing = reinterpret_cast<void *>(static_cast<intptr_t>(match ? 1 : 0));
}

}  // namespace

SavedPort saved_port()
{
    return {static_cast<symbol *>(sym_savedportname()->thing),
            static_cast<short>(reinterpret_cast<intptr_t>(sym_savedportabbrev()->thing)),
            reinterpret_cast<intptr_t>(sym_matchport()->thing) != 0};
}

}  // namespace vorl::objects::midi

void *getmidiargs(vorl::objects::midi::MidiConstructor constructor, long input, const char *class_name, long argc,
                  atom *argv)
{
    using namespace vorl::objects::midi;
    if (argc <= 0)
        return constructor(0, 0, 0, 0, 0, 0);
    const long positional = attr_args_offset(static_cast<short>(argc), argv);
    int64_t port_id = 0;
    short abbrev = 0;
    short found = 0;
    symbol *saved = nullptr;
    short saved_letter = 0;
    long first_number = 0;
    if (positional > 0 && atom_gettype(argv) == AT_SYMBOL && !is_placeholder(argv)) {
        saved = atom_getsym(argv);
        port_id = interface_sysmidi_parseport(saved, input, &abbrev, &found);
        saved_letter = letter_of(saved);
        // A leading placeholder is taken as the port only when at least two more arguments follow;
        // in "#1 #2" both are integers, in "#1 #2 #3" the first is the port.
        first_number = 1;
    } else if (positional > 2 && is_placeholder(argv)) {
        port_id = 1;
        first_number = 1;
    }
    // The count may exceed 2: "a 60 1 5" gives 3, though only 60 and 1 are read and passed on.
    const long count = positional - first_number;
    long numbers[2] = {0, 0};
    for (long i = 0; i < count && i < 2; ++i) {
        if (!read_integer(argv + first_number + i, numbers + i)) {
            error("%s: bad argument", class_name);
            return nullptr;
        }
    }
    long matchcount = 0;
    const atom *match = attribute_argument(gensym("matchport"), argc - positional, argv + positional, &matchcount);
    const bool matchport = match && matchcount > 0 && atom_getlong(match) != 0;
    long namecount = 0;
    const atom *name = attribute_argument(gensym("name"), argc - positional, argv + positional, &namecount);
    const bool named = name && namecount > 0 && atom_gettype(name) == AT_SYMBOL && atom_getsym(name)->name[0];
    // The loose name search is a last resort, for a port symbol that is no single letter, was not
    // found as it stands, and is overridden by neither "@name" nor "@matchport 1".
    if (!named && saved && !matchport && !found && !saved_letter)
        if (midiportinfo *port = interface_sysmidi_nametoport_flags(saved, input, 1)) {
            port_id = port->id;
            found = 1;
        }
    bind(saved, saved_letter, matchport);
    void *x = constructor(port_id, numbers[0], numbers[1], count, abbrev, found);
    // Cleared even when the constructor returned null, so that a later object made without
    // arguments finds no port here.
    bind(nullptr, 0, false);
    if (x)
        attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}
