// file_dialogs.h: the application's file dialogs and explaining alert as the core reaches them: the toolkit's open, save
// and folder dialogs, started in the folder remembered under the key the caller set, with Command-period ignored
// while they are shown, and answering as cancelled at once while dialogs are suppressed.
#pragma once

#include <cstdint>

#include "vorl/base.h"

// Set by unattended runs: while non-zero every dialog answers as cancelled without showing anything.
extern long g_vorl_testing_dialogsuppress;

namespace vorl::app {

// 0 with the name, folder and type chosen; -1 when cancelled or suppressed.
short open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
short save_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count);
// The folder chooser: 0 with the folder chosen; -1, *path untouched, when cancelled or suppressed.
short folder_dialog(short *path);
// The next dialog starts in the folder last chosen under the key and remembers its choice there.
void dialog_setkey(uint32_t key);
// The explaining alert (over no window until windows name their components): the number of the button
// chosen, 1 for the first; -1 when suppressed.
long wind_advise_explain( const char *message, const char *explanation, const char *first,
                         const char *second, const char *third);

}  // namespace vorl::app
