// file_dialogs.h: the desktop layer's side of the file dialog table and of the window table's
// explaining alert, and the settings the file dialogs share: one-shot start folders, prompts, the
// preselected save type, the dialog key and the folders remembered per key across sessions in
// "vorldialogpaths.txt". The panels themselves are the toolkit's, behind a seam tests replace. The
// application installs the tables at start-up.
#pragma once

#include <cstdint>

#include "vorl/fileformat.h"

class interface_dialog;
class interface_wind;
struct symbol;
struct _linklist;

// Set by unattended runs: while non-zero every dialog answers as cancelled without showing anything.
extern long g_vorl_testing_dialogsuppress;

namespace vorl::desktop {

// The file dialogs: 0 with the name, folder and type chosen; non-zero when cancelled or suppressed.
interface_dialog &dialog_interface();
// The explaining alert (over no window until windows name their components): the number of the button
// chosen, 1 for the first; -1 when suppressed. The rest of the window table keeps the file layer's
// answers until the windows exist.
interface_wind &wind_interface();

// The panels the file dialogs show; each answers 0 for a choice and non-zero when cancelled.
class FilePanels {
public:
    virtual ~FilePanels() = default;
    virtual long open(const char *prompt, short folder, char *name, short *path, filetypelist_entry *entry,
                      const filetypelist *list);
    virtual long save(char *name, short *path, filetypelist_entry *entry, const filetypelist *list, short folder,
                      const char *default_name, const char *prompt, const char *message, bool autoextension);
    virtual long choose_folder(short folder, short *path);
    // Several items at once; kind: 1 files, 2 folders, 4 several (the chosen list in *list).
    virtual long open_multiple(short folder, _linklist **list, const uint32_t *types, long count, long kind);
};
// Installs the panels (null: the toolkit's).
void set_file_panels(FilePanels *panels);

// A remembered folder: the folder last chosen in a dialog of the key; invalid when that dialog was
// cancelled, and then not saved.
struct DialogPath {
    uint32_t key;
    short folder;
    bool invalid;
};
// The remembered folder of the key, or null.
const DialogPath *dialogpath_find(uint32_t key);
// Forgets every remembered folder and setting (start-up, and between tests).
void dialogs_reset();

}  // namespace vorl::desktop

// Start-up: binds "##dialog_setkey##" and reads "vorldialogpaths.txt" as data. Shut-down: writes the valid
// records whose folders still resolve, replacing the file.
void fileutils_init();
void fileutils_saveprefs();
// Remembers the folder of the full path name under the key's first four characters (blank-padded);
// a path that does not resolve is ignored.
void fileutils_setdialogpath(symbol *key, symbol *pathname);
