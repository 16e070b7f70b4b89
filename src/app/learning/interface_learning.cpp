// interface_learning.cpp: the learning subsystem's own answers for the application core's services,
// the table in use and its stubs.
#include "app/learning/interface_learning.h"

#include "kernel/interface/installed_table.h"

namespace {

vorl::installed_table<interface_learning> s_learning_table;

}  // namespace

long interface_learning::recent_initializing() { return 0; }

long interface_learning::recent_openfile(const char *, short, uint32_t) { return 0; }

interface_learning *set_learning_interface(interface_learning *table) { return s_learning_table.set(table); }

long vorl::learning::learning_recent_initializing() { return s_learning_table.get()->recent_initializing(); }

long vorl::learning::learning_recent_openfile(const char *name, short path, uint32_t type)
{
    return s_learning_table.get()->recent_openfile(name, path, type);
}
