/* dialog.h: the application's file dialogs as the core and externals reach them. Each shows its dialog
   modally on the main thread; with no application above the core, or while dialogs are suppressed for
   unattended runs, nothing is shown and each answers as cancelled.
   Implemented by the desktop layer. */
#ifndef VORL_DIALOG_H
#define VORL_DIALOG_H

#include <stdint.h>

#include "vorl/base.h"
#include "vorl/fileformat.h"
#include "vorl/linklist.h"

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

/* The open dialog choosing several items at once, starting in the folder (0: anywhere): files of the
   wanted types, folders where a type is 'fold', any files when there are no types. 0 with *list a
   read-only list of the chosen items (path id, name, type; 'fold' for a folder), which the caller
   frees with object_free; non-zero when cancelled, *list null. */
short jdialog_open_dialog_multi(_linklist **list, short folder, const uint32_t *types, short count);

/* What an asynchronous alert's owner hears when it closes: 1 for the first button, 0 for the second
   or a cancel. */
typedef void (*jdialog_callback)(void *owner, long result);

/* Opens an alert with two buttons and returns 0 at once; the function hears the owner and the answer
   once the alert closes. With a place given, it receives the alert's component, so that the caller can
   dismiss it (null while dialogs are suppressed: the function then hears 0 at once). */
long jdialog_show2button_async(void *owner, const char *title, const char *message, const char *first,
                               const char *second, jdialog_callback fn, void **component);
/* Cancels every modal dialog: whether there was one. */
long jdialog_cancel_async(void);
/* The text dialog: the message, a field holding the text (flags as the text dialog takes them), and
   with a toggle title a toggle whose state goes to *toggle. 1 confirmed, the entered text in *result
   (a plain text stays the dialog's until its next text, callers copy it; a secure field's text is the
   caller's own block, to wipe and free); 2 answered No; 0 cancelled, or while dialogs are suppressed. */
long jdialog_showtext(const char *message, const char *text, long flags, char **result);
long jdialog_showtext_withtoggle(const char *message, const char *text, const char *toggle_title, long flags,
                                 char **result, char *toggle);
/* Edits a longer text of a box in a modal editor beside the box, in the given view of its patcher (its
   first view for null), titled title; with bit 1 of flags set Return confirms. 0 when confirmed, the
   edited text then in a new block in *result (when given) that the caller frees with sysmem_freeptr;
   -1 when cancelled, when the box is not shown in the view, or while dialogs are suppressed. */
long jdialog_boxeditorwindow(object *box, object *view, const char *title, const char *text, long flags,
                             char **result);

VORL_END_C

#endif
