// interface_vorldb.cpp: the file layer's own file database (none), the table in use and its stubs.
#include "files/interface/interface_vorldb.h"

#include "kernel/interface/installed_table.h"

vorl_err interface_vorldb::vorldb_addfile(const char *) { return VORL_ERR_GENERIC; }
vorl_err interface_vorldb::vorldb_pathname_conform(const char *, char *dst, long)
{
    if (dst)
        dst[0] = '\0';
    return VORL_ERR_GENERIC;
}
vorl_err interface_vorldb::vorldb_removefile(const char *) { return VORL_ERR_GENERIC; }
vorl_err interface_vorldb::vorldb_addfolder(short) { return VORL_ERR_GENERIC; }
void interface_vorldb::vorldb_removefolder(short) {}
void interface_vorldb::vorldb_enablenotifications(long) {}
object *interface_vorldb::vorldb_getlistener() { return nullptr; }
vorl_err interface_vorldb::vorldb_search(_dictionary *, _dictionary *) { return VORL_ERR_GENERIC; }
void interface_vorldb::vorldb_transaction_start() {}
void interface_vorldb::vorldb_transaction_end() {}
void interface_vorldb::vorldb_update_setready(long) {}
void interface_vorldb::vorldb_user_singleton_import(_atomarray *) {}
void interface_vorldb::vorldb_user_singleton_add(const char *) {}
void interface_vorldb::vorldb_user_singleton_remove(const char *) {}
long interface_vorldb::vorldb_user_singleton_exists(const char *) { return 0; }
_atomarray *interface_vorldb::vorldb_user_singleton_getall() { return nullptr; }
void interface_vorldb::fakeobject_register(symbol *, const char *, const char *) {}
void interface_vorldb::vorldb_object_typed(symbol *) {}
void interface_vorldb::vorldb_tag(const char *, const char *, const char *) {}
void interface_vorldb::userhistory_add(symbol *, symbol *, symbol *, symbol *) {}
long interface_vorldb::vorldb_getprogress() { return -1; }
void interface_vorldb::vorldb_setdroponquit(long) {}
vorl_err interface_vorldb::vorldb_enumerate_path(short, long, std::vector<vorldb_listed_file> &files)
{
    files.clear();
    return VORL_ERR_GENERIC;
}

namespace {

vorl::installed_table<interface_vorldb> s_table;

interface_vorldb *table() { return s_table.get(); }

}  // namespace

void set_vorldb_interface(interface_vorldb *t) { s_table.set(t); }

vorl_err interface_vorldb_addfile(const char *name) { return table()->vorldb_addfile(name); }
vorl_err interface_vorldb_pathname_conform(const char *src, char *dst, long style)
{
    return table()->vorldb_pathname_conform(src, dst, style);
}
vorl_err interface_vorldb_removefile(const char *name) { return table()->vorldb_removefile(name); }
vorl_err interface_vorldb_addfolder(short path) { return table()->vorldb_addfolder(path); }
void interface_vorldb_removefolder(short path) { table()->vorldb_removefolder(path); }
void interface_vorldb_enablenotifications(long on) { table()->vorldb_enablenotifications(on); }
object *interface_vorldb_getlistener() { return table()->vorldb_getlistener(); }
vorl_err interface_vorldb_search(_dictionary *out, _dictionary *query) { return table()->vorldb_search(out, query); }
void interface_vorldb_transaction_start() { table()->vorldb_transaction_start(); }
void interface_vorldb_transaction_end() { table()->vorldb_transaction_end(); }
void interface_vorldb_update_setready(long ready) { table()->vorldb_update_setready(ready); }
void interface_vorldb_user_singleton_import(_atomarray *paths) { table()->vorldb_user_singleton_import(paths); }
void interface_vorldb_user_singleton_add(const char *name) { table()->vorldb_user_singleton_add(name); }
void interface_vorldb_user_singleton_remove(const char *name) { table()->vorldb_user_singleton_remove(name); }
long interface_vorldb_user_singleton_exists(const char *name) { return table()->vorldb_user_singleton_exists(name); }
_atomarray *interface_vorldb_user_singleton_getall() { return table()->vorldb_user_singleton_getall(); }
void interface_fakeobject_register(symbol *name, const char *package, const char *tags)
{
    table()->fakeobject_register(name, package, tags);
}
void interface_vorldb_object_typed(symbol *name) { table()->vorldb_object_typed(name); }
void interface_vorldb_tag(const char *name, const char *kind, const char *tag) { table()->vorldb_tag(name, kind, tag); }
void interface_userhistory_add(symbol *history_class, symbol *name, symbol *kind, symbol *third)
{
    table()->userhistory_add(history_class, name, kind, third);
}
long interface_vorldb_getprogress() { return table()->vorldb_getprogress(); }
void interface_vorldb_setdroponquit(long on) { table()->vorldb_setdroponquit(on); }
vorl_err interface_vorldb_enumerate_path(short path, long typemask, std::vector<vorldb_listed_file> &files)
{
    return table()->vorldb_enumerate_path(path, typemask, files);
}
