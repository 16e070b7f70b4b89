/* dialog.h: the application's file dialogs as the core and externals reach them. Each shows its dialog
   modally on the main thread; with no application above the core, or while dialogs are suppressed for
   unattended runs, nothing is shown and each answers as cancelled. */
#ifndef VORL_DIALOG_H
#define VORL_DIALOG_H

#include <stdint.h>

#include "vorl/base.h"
#include "vorl/fileformat.h"

VORL_BEGIN_C

/* The open-file dialog offering files of the wanted types (count 0 or no list: any type): 0 with the
   chosen file's name (in a buffer of VORL_PATH_CHARS bytes), folder and type filled in; non-zero when
   cancelled, the outputs untouched. */
short open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
short open_dialog_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
/* The save dialog proposing the name the buffer holds, offering the wanted types: 0 with the name,
   folder and type chosen filled in; non-zero when cancelled, the outputs untouched. */
short saveasdialog_extended_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count);

/* The same dialogs with a file-type list and the chosen record (a suffix record reports type 0), and
   the save dialog of patchers: with a compiled-form flag it offers 'vrlb' (preselected when the flag
   is set) and 'TEXT', and sets the flag to 2 when 'vrlb' was chosen, else 0; without one, 'TEXT'. An
   empty list saves 'TEXT' and leaves the record alone. 0 when chosen, 1 when cancelled. */
short open_dialog_filetypelist(char *name, short *path, filetypelist_entry *entry, const filetypelist *list);
short saveasdialog_extended(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
short saveasdialog_extended_filetypelist(char *name, short *path, filetypelist_entry *entry,
                                         const filetypelist *list);
short saveas_dialog(char *name, short *path, short *compiled);
/* The folder dialog: it starts in the open folder set, else in the folder last chosen in it, which it
   remembers under 'fold'; the dialog key stays for the next file dialog. 0 with the folder in *path. */
short getfolder(short *path);

/* Settings of the next dialogs. The start folders are used once: the open folder by the next open or
   folder dialog, the save folder by the next save dialog, which it reaches only when forced or while
   the "setdlgtofilepath" preference is on. Prompts and messages (copied; null clears) and the automatic
   extension stay; the preselected save type and the dialog key are used once. The key names the kind
   of dialog whose chosen folder is remembered and next started in. */
void opendialog_pathset(short path);
void saveasdialog_pathset(short path, short force);
void open_promptset(const char *text);
void open_messageset(const char *text);
void saveas_promptset(const char *text);
void saveas_messageset(const char *text);
void saveas_autoextension(char on);
void saveas_setselectedtype(uint32_t type);
void dialog_setkey(uint32_t key);

/* The text dialog (flags as the desktop's text dialog takes them): 1 confirmed, 2 answered No, 0
   cancelled or while dialogs are suppressed. A confirmed text goes to *text (null otherwise); it stays
   the dialog's until the next dialog, so callers copy it. */
long jdialog_showtext(const char *message, const char *initial, long flags, char **text);

VORL_END_C

#endif
