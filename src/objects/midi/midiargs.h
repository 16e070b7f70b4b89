// midiargs.h: the box arguments of the MIDI port classes: an optional port (a name, a letter a to z,
// "none" or "all"), up to two integers, then "@name" and "@matchport" attribute arguments. The port
// symbol, its letter and the match request travel to the class's set-up through three symbols bound
// only for the length of one constructor call.
#pragma once

#include <cstdint>

#include "vorl/atom.h"

namespace vorl::objects::midi {

// A class's constructor: the port's id (0 when none was named), the first and second integers, how
// many integers followed the port (all positional arguments when there was none), the port's letter
// index and whether the port was found.
using MidiConstructor = void *(*)(int64_t port_id, long first, long second, long count, short abbrev, short found);

// What the constructor reads of the port argument while it runs.
struct SavedPort {
    symbol *name;  // the port symbol given, or null
    short abbrev;  // its letter index when it was a single letter a to z, else 0
    bool matchport;
};
SavedPort saved_port();

}  // namespace vorl::objects::midi

// Makes the object through the constructor (input: non-zero for input classes) and applies the
// attribute arguments to it; null, after "<class>: bad argument", when an integer argument is none.
void *getmidiargs(vorl::objects::midi::MidiConstructor constructor, long input, const char *class_name, long argc,
                  atom *argv);

namespace vorl::objects::midi {

// getmidiargs for the classes of a family whose objects one function builds, given the class's kind
// first and the constructor's arguments after it.
template <auto Build, auto Kind>
void *getmidiargs_of(long input, const char *class_name, long argc, atom *argv)
{
    return getmidiargs(
        [](int64_t port_id, long first, long second, long count, short abbrev, short found) {
            return Build(Kind, port_id, first, second, count, abbrev, found);
        },
        input, class_name, argc, argv);
}

}  // namespace vorl::objects::midi
