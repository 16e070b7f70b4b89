// file_dialogs.h: the desktop layer's side of the file dialog table and of the window table's
// explaining alert: the toolkit's open, save and folder dialogs, started in the folder remembered under
// the key the caller set, with Command-period ignored while they are shown, and answering as cancelled
// at once while dialogs are suppressed. The application installs the tables at start-up.
#pragma once

class interface_dialog;
class interface_wind;

// Set by unattended runs: while non-zero every dialog answers as cancelled without showing anything.
extern long g_vorl_testing_dialogsuppress;

namespace vorl::desktop {

// The file dialogs: 0 with the name, folder and type chosen; -1 when cancelled or suppressed. The
// folder chooser leaves *path untouched when cancelled.
interface_dialog &dialog_interface();
// The explaining alert (over no window until windows name their components): the number of the button
// chosen, 1 for the first; -1 when suppressed. The rest of the window table keeps the file layer's
// answers until the windows exist.
interface_wind &wind_interface();

}  // namespace vorl::desktop
