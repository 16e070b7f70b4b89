// timeobj_interface.h (kernel): what the time objects' two files share: the owner's interface record
// (its transport, referenced, and its time objects by attribute name), storing a parsed value, the
// positive minimum and the attributes of the class "time".
#pragma once

#include <unordered_map>

#include "kernel/sched/timeobj.h"

namespace vorl::timeobj {

struct Interface {
    object ob;
    std::unordered_map<symbol *, time_object *> *table;  // the owner's time objects; not owned
    itm *transport;
};

// The owner's record kept under "time" in its extension, or null.
Interface *interface_of(object *owner);
// Registers "itm_interface" in "nobox".
void interface_initclass();

// Parses the atoms and stores the value (see the positive minimum): 0, or -1 leaving x as it was.
long store_value(time_object *x, long ac, atom *av);
// After a value was stored: a permanent position is rescheduled, the listened attribute updated.
void after_store(time_object *x);
// Parses atoms as x would, into a value that x does not keep: whether they could be read.
bool parse_scratch(time_object *x, long ac, atom *av, itm_detail::TimeValue &out);
bool parse_minimum(time_object *x, _atomarray *stored, itm_detail::TimeValue &out);
// The attribute "positiveminimum" of the class "time".
void add_positiveminimum(vorlclass *c);

}  // namespace vorl::timeobj
