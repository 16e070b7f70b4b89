// interface_vorldb.cpp: the file layer's own file database (none), the table in use and its stubs.
#include "files/interface/interface_vorldb.h"

#include "kernel/interface/installed_table.h"

// Serves the file layer's calls to the file database through whichever table is installed, with
// defaults that do nothing. The free functions fetch the current table on each call and hand
// arguments and results through unchanged. The class's own methods also run for whatever an
// installed subclass does not override. These defaults keep no state: those that return a vorl_err
// fail, the queries answer zero, null or -1, and the others simply return. The only shared state
// is the installed table, which set_vorldb_interface changes.
vorl_err interface_vorldb::addfile(const char *) { return VORL_ERR_GENERIC; }
vorl_err interface_vorldb::pathname_conform(const char *, char *dst, long)
{
    // The output is emptied before the failure is returned, so a caller that reads dst without
    // looking at the result finds an empty string and not leftover bytes. A null dst is accepted;
    // any other must have room for at least one char.
    if (dst)
        dst[0] = '\0';
    return VORL_ERR_GENERIC;
}
vorl_err interface_vorldb::removefile(const char *) { return VORL_ERR_GENERIC; }
vorl_err interface_vorldb::addfolder(short) { return VORL_ERR_GENERIC; }
void interface_vorldb::removefolder(short) {}
void interface_vorldb::enablenotifications(long) {}
object *interface_vorldb::listener() { return nullptr; }
vorl_err interface_vorldb::search(_dictionary *, _dictionary *) { return VORL_ERR_GENERIC; }
// Both ends of a transaction are empty here, so callers can bracket their changes without first
// asking whether there is a database.
void interface_vorldb::transaction_start() {}
void interface_vorldb::transaction_end() {}
void interface_vorldb::update_setready(long) {}
void interface_vorldb::user_singleton_import(_atomarray *) {}
void interface_vorldb::user_singleton_add(const char *) {}
void interface_vorldb::user_singleton_remove(const char *) {}
// 0 for every name, which agrees with the null list from user_singleton_getall: an add before this
// call was dropped.
long interface_vorldb::user_singleton_exists(const char *) { return 0; }
_atomarray *interface_vorldb::user_singleton_getall() { return nullptr; }
// mark_external_validated below records nothing, so the answer stays 0 even for a bundle that was
// just marked.
long interface_vorldb::external_validated(short, const char *) { return 0; }
void interface_vorldb::mark_external_validated(short, const char *) {}
void interface_vorldb::register_fakeobject(symbol *, const char *, const char *) {}
void interface_vorldb::object_typed(symbol *) {}
void interface_vorldb::tag(const char *, const char *, const char *) {}
void interface_vorldb::add_userhistory(symbol *, symbol *, symbol *, symbol *) {}
// -1 and not 0, because 0 would read as an update that is running and has just begun.
long interface_vorldb::build_progress() { return -1; }
void interface_vorldb::set_droponquit(long) {}
vorl_err interface_vorldb::enumerate_path(short, long, std::vector<vorldb_listed_file> &files)
{
    // The vector is purely an output: what the caller had in it is dropped although the call
    // fails, so entries from an earlier folder cannot be taken for this one's.
    files.clear();
    return VORL_ERR_GENERIC;
}

namespace {

vorl::installed_table<interface_vorldb> s_table;

// The stubs call through this pointer without a null test, so they rely on get() answering a
// usable table even when none was installed or null was set.
interface_vorldb *table() { return s_table.get(); }

}  // namespace

void set_vorldb_interface(interface_vorldb *t) { s_table.set(t); }

vorl_err interface_vorldb_addfile(const char *name) { return table()->addfile(name); }
vorl_err interface_vorldb_pathname_conform(const char *src, char *dst, long style)
{
    return table()->pathname_conform(src, dst, style);
}
vorl_err interface_vorldb_removefile(const char *name) { return table()->removefile(name); }
vorl_err interface_vorldb_addfolder(short path) { return table()->addfolder(path); }
void interface_vorldb_removefolder(short path) { table()->removefolder(path); }
void interface_vorldb_enablenotifications(long on) { table()->enablenotifications(on); }
object *interface_vorldb_getlistener() { return table()->listener(); }
// The dictionary to fill comes first and the query second; both have the same type, so the
// compiler does not catch them swapped.
vorl_err interface_vorldb_search(_dictionary *out, _dictionary *query) { return table()->search(out, query); }
void interface_vorldb_transaction_start() { table()->transaction_start(); }
void interface_vorldb_transaction_end() { table()->transaction_end(); }
void interface_vorldb_update_setready(long ready) { table()->update_setready(ready); }
void interface_vorldb_user_singleton_import(_atomarray *paths) { table()->user_singleton_import(paths); }
void interface_vorldb_user_singleton_add(const char *name) { table()->user_singleton_add(name); }
void interface_vorldb_user_singleton_remove(const char *name) { table()->user_singleton_remove(name); }
long interface_vorldb_user_singleton_exists(const char *name) { return table()->user_singleton_exists(name); }
_atomarray *interface_vorldb_user_singleton_getall() { return table()->user_singleton_getall(); }
long interface_vorldb_external_validated(short path, const char *name) { return table()->external_validated(path, name); }
void interface_vorldb_mark_external_validated(short path, const char *name)
{
    table()->mark_external_validated(path, name);
}
// Named apart from the database's other stubs but served by the same table: a subclass of
// interface_vorldb receives it by overriding register_fakeobject.
void interface_fakeobject_register(symbol *name, const char *package, const char *tags)
{
    table()->register_fakeobject(name, package, tags);
}
void interface_vorldb_object_typed(symbol *name) { table()->object_typed(name); }
void interface_vorldb_tag(const char *name, const char *kind, const char *tag) { table()->tag(name, kind, tag); }
void interface_userhistory_add(symbol *history_class, symbol *name, symbol *kind, symbol *third)
{
    table()->add_userhistory(history_class, name, kind, third);
}
long interface_vorldb_getprogress() { return table()->build_progress(); }
void interface_vorldb_setdroponquit(long on) { table()->set_droponquit(on); }
vorl_err interface_vorldb_enumerate_path(short path, long typemask, std::vector<vorldb_listed_file> &files)
{
    return table()->enumerate_path(path, typemask, files);
}
