// message_internal.h: what the dispatch files share: the fixed entries answered for special cases and
// the lookups every dispatch path starts with.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "kernel/base/method_words.h"
#include "kernel/class/class_internal.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

// Answered for a null or bad object and for a class without methods ("nonmethod", method_false), and
// for the selector "free" of any object ("free", object_free), and for typed messages that read
// ("g_mess_attr_getdump") or set ("g_mess_attr_setvalueof") an attribute by name. Filled once by
// mess_fixed_init, which obex_init calls.
extern messlist mess_nonmethod;
extern messlist mess_freemethod;
extern messlist g_mess_attr_getdump;
extern messlist g_mess_attr_setvalueof;
void mess_fixed_init();

namespace vorl::dispatch {

// The converted arguments of a typed call: one atom per declared type and the one cleared after the
// last accepted one when there are extra arguments.
constexpr long converted_capacity = sizeof(messlist::type) + 1;

// The class entry of the object's method list, just before the entry the object points at.
inline const messlist &class_entry(const object *x) { return x->method_ptr[-1]; }

inline vorlclass *class_of(const object *x) { return reinterpret_cast<vorlclass *>(class_entry(x).sym); }

// Whether the object's class was made by class_new, whose class entry carries the marker "xebo" in
// its type bytes; classes of the old installer leave them zero.
inline bool made_by_class_new(const object *x)
{
    constexpr char marker[sizeof(messlist::type)] = {'x', 'e', 'b', 'o', 0, 0, 0, 0};
    return std::memcmp(class_entry(x).type, marker, sizeof marker) == 0;
}

// The object's own entry for the selector: its per-object method when its class has some, else the
// class's (hashed or linear); null when there is none.
inline messlist *own_entry(object *x, vorlclass *c, symbol *s)
{
    if (vorl::class_flags(c) & CLASS_FLAG_OBJECT_METHODS)
        if (auto *mo = static_cast<method_object *>(object_getmethod_object(x, s)))
            return &mo->entry;
    return class_lookup_entry(c, s);
}

// The object x's "decorator" method hands a message for s on to; null when x has no decorator or it
// keeps the message. *has_decorator (when given) tells whether x has one.
object *decorated_object(object *x, symbol *s, bool *has_decorator = nullptr);

using vorl::as_method;

// A selector's text for reports; the empty text for null.
inline const char *name_of(const symbol *s) { return s ? s->name : ""; }

}  // namespace vorl::dispatch
