// interface_dialog.cpp: the kernel's own answers to the file dialogs (cancelled), the table in use, its
// stubs and the exported dialog calls.
#include "kernel/interface/interface_dialog.h"

#include "kernel/interface/installed_table.h"
#include "vorl/dialog.h"

// Passes each file dialog request to the installed table; by default the choosers return -1 and
// the settings are dropped. The exported calls go through the interface functions, so both routes
// end at the same table. The key, prompt, extension and type arrive in calls of their own before
// the dialog they affect, and nothing here stores them, so the table must keep them until then.
short interface_dialog::choose_file(char *, short *, uint32_t *, const uint32_t *, short) { return -1; }
short interface_dialog::saveas(char *, short *, uint32_t *, const uint32_t *, short) { return -1; }
short interface_dialog::choose_folder(short *) { return -1; }
void interface_dialog::setkey(uint32_t) {}
void interface_dialog::saveas_prompt(const char *) {}
void interface_dialog::autoextension(char) {}
void interface_dialog::setselectedtype(uint32_t) {}
short interface_dialog::saveas_filetypelist(char *, short *, filetypelist_entry *, const filetypelist *) { return -1; }

namespace {

vorl::installed_table<interface_dialog> s_table;

}  // namespace

// The former table that s_table.set answers is dropped, so a caller that wants to put it back must
// have kept the pointer itself.
void set_dialog_interface(interface_dialog *table) { s_table.set(table); }

short interface_open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return s_table.get()->choose_file(name, path, type, types, count);
}

short interface_saveasdialog_extended(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return s_table.get()->saveas(name, path, type, types, count);
}

short interface_getfolder(short *path) { return s_table.get()->choose_folder(path); }
// Each stub loads the table afresh: if another table is installed between this call and the
// dialog, the new one never receives the key.
void interface_dialog_setkey(uint32_t key) { s_table.get()->setkey(key); }
void interface_saveas_promptset(const char *prompt) { s_table.get()->saveas_prompt(prompt); }
void interface_saveas_autoextension(char on) { s_table.get()->autoextension(on); }
void interface_saveas_setselectedtype(uint32_t type) { s_table.get()->setselectedtype(type); }
short interface_saveasdialog_extended_filetypelist(char *name, short *path, filetypelist_entry *entry,
                                                   const filetypelist *list)
{
    return s_table.get()->saveas_filetypelist(name, path, entry, list);
}

short open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return interface_open_dialog(name, path, type, types, count);
}

// Takes the same route as open_dialog, so the table cannot tell which of the two was called.
short open_dialog_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return interface_open_dialog(name, path, type, types, count);
}

short saveasdialog_extended_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return interface_saveasdialog_extended(name, path, type, types, count);
}
