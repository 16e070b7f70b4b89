// interface_jed.cpp: the file layer's own text editor (none), the table in use and its stubs.
#include "files/interface/interface_jed.h"

#include "kernel/interface/installed_table.h"

void interface_jed::openfile(const char *, short) {}
void interface_jed::open_binbuf(binbuf *, const char *) {}

namespace {

vorl::installed_table<interface_jed> s_table;

}  // namespace

void set_jed_interface(interface_jed *table) { s_table.set(table); }
void interface_jed_openfile(const char *name, short path) { s_table.get()->openfile(name, path); }
void interface_jed_binbuf(binbuf *contents, const char *name) { s_table.get()->open_binbuf(contents, name); }
