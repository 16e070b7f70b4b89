// preset_slot.h: what a preset slot holds and how it is made, bound, sent, saved and loaded. A slot
// holds message dictionaries ("object", "pointer", "id", "classname", "message", "arguments") and group
// dictionaries (the same without "message", with "list" of message dictionaries) of the consecutive
// messages of one object. The saved form is a flat run of records [length, box id, class name,
// selector, arguments...], length = 4 + the number of arguments.
#pragma once

#include <vector>

#include "presets/preset/jpreset.h"
#include "vorl/binbuf.h"

namespace vorl::presets {

// The symbols of a store: the buffer and the slot being filled are their bound values meanwhile.
symbol *s_preset_buffer();
symbol *s_presetobj();

// The class-wide switch for the failure reports.
bool preset_debug();
void preset_set_debug(bool on);

t_preobj *preobj_new();
void preobj_free(t_preobj *x);
// The internal classes, made together on first use.
vorlclass *preobj_class();
vorlclass *vpreset_class();

// The slot's message and group dictionaries (its object atoms).
std::vector<_dictionary *> slot_dictionaries(t_preobj *slot);
void clear_preobj(t_preobj *slot);  // frees its dictionaries, empties it, stored 0, no name
void slot_setdictionaries(t_preobj *slot, const std::vector<_dictionary *> &dicts);
void slot_appenddictionaries(t_preobj *slot, const std::vector<_dictionary *> &dicts);

// Buffer to length-prefixed records [length, object, class name, selector, arguments...].
std::vector<atom> convertbinbuf(binbuf *b);
// Records to message or group dictionaries, bound to their objects.
std::vector<_dictionary *> atoms2dictionaries(long count, const atom *atoms);
// The attributes of an object, as one dictionary or a group, or none.
_dictionary *captureobject(t_jpreset *x, object *o);

// A dictionary's selector ("list" without "message"), its members (empty for a message).
symbol *dict_selector(_dictionary *d);
std::vector<_dictionary *> dict_members(_dictionary *d);
bool dict_isgroup(_dictionary *d);
void dict_arguments(_dictionary *d, long &count, atom *&atoms);

// The existing object a bound dictionary names, or null.
object *getobject(_dictionary *d);
// Calls fn on every message dictionary, entering groups (and on each group first with withgroups).
template <typename Fn>
void iteratemessages(const std::vector<_dictionary *> &dicts, Fn fn, bool withgroups)
{
    for (_dictionary *d : dicts) {
        if (!dict_isgroup(d)) {
            fn(d);
            continue;
        }
        if (withgroups)
            fn(d);
        for (_dictionary *member : dict_members(d))
            fn(member);
    }
}
void executemessage(_dictionary *d);

// The saved form of the dictionaries (unbound ones left out) and back (records with an empty id
// dropped; a record whose length breaks the data ends the conversion there).
std::vector<atom> dictionaries2atoms(const std::vector<_dictionary *> &dicts);
std::vector<_dictionary *> fromsaveformat(long count, const atom *atoms);

// Binding loaded dictionaries (a group with its members) to the boxes of the preset's patcher, and again
// after a paste renamed ids.
void resolvemessage(t_jpreset *x, _dictionary *d);
void updatemessageboxid(t_jpreset *x, _dictionary *d);

void dumpmessage(t_jpreset *x, _dictionary *d);

// The box of an object ("#B", or the object itself when it is a box), its id (empty when none).
t_jbox *box_of(object *o);
symbol *boxid_of(object *o);

}  // namespace vorl::presets
