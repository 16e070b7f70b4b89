// vorldebug.h: the debug counters. The single "vorldebug" object, made by the debug panel, carries one
// attribute per counter that the patcher and view layers publish while its "enabledebug" is on; until
// the panel has made it every counter call returns at once. Main thread only.
#pragma once

#include <atomic>

#include "vorl/atom.h"

struct t_vorldebug;

// The constructor: registers the class on first use, makes the instance (registered in "nobox" under
// a unique name, bound to "vorldebug") and keeps it as the single one. The free function does nothing.
t_vorldebug *vorldebug_new();
void vorldebug_free(t_vorldebug *x);

// The instance's "enabledebug"; 0 without an instance.
long vorldebug_isenabled();
// Sets the counter's attribute (of type "atom", added when missing) to the atoms: the setter's answer,
// or -1 when there is no instance or it is not enabled.
long vorldebug_setatoms(symbol *counter, long count, atom *atoms);
// The same with atoms built from a format (atom_setformat): 0 when there is no instance or it is not
// enabled.
long vorldebug_setformat(symbol *counter, const char *format, ...);

namespace vorl::debug {

// An instance counter kept always and published on every change, and a byte counter summed and
// published only while the counters are enabled. The class they count publishes both as it makes and
// frees its objects.
class InstanceCounter {
public:
    InstanceCounter(const char *instances, const char *bytes);
    void made(long bytes);
    void freed(long bytes);
    long count() const { return instances_.load(std::memory_order_relaxed); }

private:
    void publish(long instance_delta, long byte_delta);

    const char *instances_name_;
    const char *bytes_name_;  // null: the class counts instances only
    std::atomic<long> instances_{0};
    std::atomic<long> bytes_{0};
};

}  // namespace vorl::debug
