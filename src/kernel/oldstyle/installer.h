// installer.h: the installer record through which classes of the old installer interface are built:
// c_setup opens a record, the filling calls (setup, c_new, addmess and the rest) write into the record
// on top, and c_install turns it into a registered class. Records stack while installs nest; each
// thread has its own stack, so a class made on first use by a worker thread cannot mix with one the
// main thread is installing.
#pragma once

#include "vorl/class.h"

struct nametab_objectentry;

// One name the installed class is also registered under.
struct installer_alias {
    installer_alias *next;
    symbol *name;
};

struct installer_record {
    messlist *entries;  // the methods, in the order they were added
    long capacity;
    long count;
    vorlclass image;       // the class to be, entries and tables aside
    messlist *ctor_entry;  // the constructor object's entry for this class, or null
    bool refused;          // the class is dropped at c_install
    messlist **handle;     // where the finished method list goes
    short path;            // the folder of the file being loaded, 0 for none
    symbol *file_name;     // the file being loaded, as c_setup was given it (the image's may change)
    installer_alias *aliases;  // newest first; each becomes a copy of the class at c_install
    installer_record *below;
};

// The record being filled on this thread, or null.
installer_record *installer_current();

// Opens a record: room for 10 entries, the class image zeroed but for its names.
void c_setup(messlist *ctor_entry, symbol *class_name, short path, symbol *file_name);
// Makes, registers and hands out (through the handle, else the one setup was given) the class of the
// record on top, registers it again under each name of its alias list and under the other object
// names the name table records for its file, then drops the record; answers the record below. A
// refused record is dropped without a class. With no handle at all the entry point registered its
// classes itself: only the class named by the file gains the aliases.
installer_record *c_install(messlist **handle);

// Aliases of the class being installed: the entry's object name joins its alias list unless a class
// of that name (ignoring case) is already loaded in "box".
void nametab_makealias(nametab_objectentry *entry);

// When the file name, also without its external suffix, differs from the class name, the stripped
// file name joins the alias list of the record on top: a class is also known by the name of its file.
void check_alias(const char *file_name, symbol *class_name);

// The class a finished method list belongs to: its first entry holds it.
inline vorlclass *installed_class(messlist *list) { return reinterpret_cast<vorlclass *>(list[0].sym); }

// Installs a class of the kernel's own through a record that fill writes; null when it cannot be made.
vorlclass *install_kernel_class(void (*fill)());
