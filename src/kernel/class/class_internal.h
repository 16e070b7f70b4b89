// class_internal.h: the kernel's side of classes: method lookup, method objects, extra tables,
// subclasses and the names of external files.
#pragma once

#include <atomic>

#include "kernel/base/direct_methods.h"
#include "kernel/base/method_cast.h"
#include "kernel/class/class_flags.h"
#include "kernel/class/external_files.h"
#include "kernel/class/method_table.h"
#include "vorl/class.h"
#include "vorl/hashtab.h"
#include "vorl/symbol.h"

// What the kernel's other parts use of classes: the one method lookup of every dispatch path, the
// body of method objects and the kernel's debug switch.
// Method lists longer than this are looked up in the class's method table once it has one.
inline constexpr int64_t class_hashed_lookup_threshold = 20;

// A method object: the header, then one method-list entry.
struct method_object {
    object ob;
    messlist entry;
};

// The class's entry for the selector, or null: from the method table when the class has one and more
// than 20 entries, else from the method list (entry 0 never matches). Allocates nothing, takes no
// lock and compares pointers only.
messlist *class_lookup_entry(const vorlclass *c, const symbol *selector);

// The table kept under key in the class's extra table, made with slotcount slots (0: the default)
// when missing, read-only when asked; null when it cannot be made.
_hashtab *class_extra_subtable(vorlclass *c, symbol *key, bool readonly, long slotcount);

// Makes the class "method_object" and registers it in "nobox"; later calls do nothing.
void method_object_initclass();
// Whether x is a valid object of the class "method_object".
bool is_method_object(const object *x);

// Adds or replaces a method from a whole entry, as class_addmethod does.
vorl_err class_addmethod_entry(vorlclass *c, const messlist &entry);
// A method list with room to spare takes new methods in place while only its class uses it. This
// ends that for the list: called when a second record comes to share it (a second name or a copy),
// so that neither record's methods appear in the other's list, and before it is freed, so that a
// later list at its address is not taken for it.
void class_method_list_forget_room(const messlist *list);


namespace vorl {

// The class of a valid object; a bad one is reported ("object_class_internal: bad object %x") and
// answers null.
vorlclass *object_class_checked(void *x);

// The calling thread's pending class: set around a superclass constructor so that the object_alloc
// it makes for a superclass of it allocates the pending (sub)class instead; null when none.
vorlclass *pending_class();
void set_pending_class(vorlclass *c);

// The value of the object's "class_stack" attribute on the calling thread: the class whose method runs
// on the object while a superclass's method was called, or 0.
long class_stack_value(void *x);
// The class whose methods the object's super and this calls start from: the class the "class_stack"
// value names when it is set, else the object's class. The first form reads the attribute itself.
vorlclass *current_class(object *x);
vorlclass *current_class(object *x, long class_stack);

}  // namespace vorl
