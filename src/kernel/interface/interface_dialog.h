// interface_dialog.h: the file dialogs, which the desktop layer shows: choosing a file to open, a name
// and folder to save under and a folder, each started in the folder remembered under the key set for
// it. The exported open_dialog, open_dialog_impl and saveasdialog_extended_impl call the table. With
// nothing above the kernel nothing is shown and each answers as cancelled, its outputs untouched.
#pragma once

#include <cstdint>

#include "vorl/fileformat.h"

class interface_dialog {
public:
    virtual ~interface_dialog() = default;
    // 0 with the name, folder and type chosen among the wanted types (count 0: any); non-zero when
    // cancelled.
    virtual short choose_file(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
    // The name proposed in, the name, folder and type chosen out; 0, or non-zero when cancelled.
    virtual short saveas(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
    // 0 with the folder chosen in *path; non-zero, *path untouched, when none was chosen.
    virtual short choose_folder(short *path);
    // The next dialog starts in the folder last chosen under the four-character key and remembers its
    // choice there.
    virtual void setkey(uint32_t key);
    // The next save dialog's prompt, whether it adds the type's extension to the name, and the type it
    // proposes.
    virtual void saveas_prompt(const char *prompt);
    virtual void autoextension(char on);
    virtual void setselectedtype(uint32_t type);
    // The save dialog over a list of file types: 0 with the name, folder and entry chosen; non-zero
    // when cancelled.
    virtual short saveas_filetypelist(char *name, short *path, filetypelist_entry *entry, const filetypelist *list);
};

// Installs the table; null puts the kernel's own answers back.
void set_dialog_interface(interface_dialog *table);

short interface_open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
short interface_saveasdialog_extended(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
short interface_getfolder(short *path);
void interface_dialog_setkey(uint32_t key);
void interface_saveas_promptset(const char *prompt);
void interface_saveas_autoextension(char on);
void interface_saveas_setselectedtype(uint32_t type);
short interface_saveasdialog_extended_filetypelist(char *name, short *path, filetypelist_entry *entry,
                                                   const filetypelist *list);
