// vorlpatcher_interface.cpp: the file layer's own packages and object under the pointer (none), the
// table in use and its stubs.
#include "files/interface/vorlpatcher_interface.h"

#include "kernel/interface/installed_table.h"

_dictionary *vorlpatcher_interface::packages_getserverpackages() { return nullptr; }
object *vorlpatcher_interface::jmouse_getobject() { return nullptr; }

namespace {

vorl::installed_table<vorlpatcher_interface> s_table;

}  // namespace

void vorlpatcher_set_interface(vorlpatcher_interface *table) { s_table.set(table); }
_dictionary *vorlpatcher_packages_getserverpackages() { return s_table.get()->packages_getserverpackages(); }
object *vorlpatcher_jmouse_getobject() { return s_table.get()->jmouse_getobject(); }
