/* dialog.h: the application's file dialogs as the core and externals reach them. Each shows its dialog
   modally on the main thread; with no application above the core, or while dialogs are suppressed for
   unattended runs, nothing is shown and each answers as cancelled. */
#ifndef VORL_DIALOG_H
#define VORL_DIALOG_H

#include <stdint.h>

#include "vorl/base.h"

VORL_BEGIN_C

/* The open-file dialog offering files of the wanted types (count 0 or no list: any type): 0 with the
   chosen file's name (in a buffer of VORL_PATH_CHARS bytes), folder and type filled in; non-zero when
   cancelled, the outputs untouched. */
short open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
short open_dialog_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
/* The save dialog proposing the name the buffer holds, offering the wanted types: 0 with the name,
   folder and type chosen filled in; non-zero when cancelled, the outputs untouched. */
short saveasdialog_extended_impl(char *name, short *path, uint32_t *type, const uint32_t *types, short count);

VORL_END_C

#endif
