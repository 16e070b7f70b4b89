// file_dialogs.cpp: the file dialogs and the explaining alert the lower layers ask for through their
// tables, shown with the toolkit's panels.
#include "desktop/file_dialogs.h"

#include <cstring>
#include <map>
#include <utility>

#include "desktop/advise.h"
#include "desktop/desktop.h"
#include "files/interface/interface_wind.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/sched/sched_ui.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

long g_vorl_testing_dialogsuppress = 0;

namespace vorl::desktop {

namespace {

// Dialogs run modally on the main thread, so these need no lock.
uint32_t s_key = 0;
std::map<uint32_t, short> s_folders;

// A dialog being shown: it starts in the folder of the key set for it (the key is used once), keeps
// Command-period from stopping the scheduler, and remembers the folder chosen under its key.
class ShownDialog {
public:
    ShownDialog() : key_(std::exchange(s_key, 0)) { sched_ignorecmdperiod(1); }
    ~ShownDialog() { sched_ignorecmdperiod(0); }
    ShownDialog(const ShownDialog &) = delete;
    ShownDialog &operator=(const ShownDialog &) = delete;
    short start_folder() const
    {
        const auto found = s_folders.find(key_);
        return key_ && found != s_folders.end() ? found->second : 0;
    }
    void chosen(short folder) const
    {
        if (key_)
            s_folders[key_] = folder;
    }

private:
    uint32_t key_;
};

uint32_t type_of(const filetypelist_entry &entry)
{
    if (entry.kind == FILETYPELIST_SUFFIX)
        return entry.value.suffix ? fileformat_suffixtotype(entry.value.suffix) : 0;
    return entry.value.type;
}

class dialog_table final : public interface_dialog {
public:
    short open_dialog(char *name, short *path, uint32_t *type, const uint32_t *types, short count) override
    {
        if (g_vorl_testing_dialogsuppress || !name || !path)
            return -1;
        const ShownDialog dialog;
        uint32_t chosen_type = type ? *type : 0;
        if (cocoa_utils_openfiledialog("", dialog.start_folder(), name, path, &chosen_type, types, types ? count : 0,
                                       0))
            return -1;
        if (type)
            *type = chosen_type;
        dialog.chosen(*path);
        return 0;
    }

    short saveasdialog_extended(char *name, short *path, uint32_t *type, const uint32_t *types, short count) override
    {
        if (g_vorl_testing_dialogsuppress || !name || !path)
            return -1;
        const ShownDialog dialog;
        filetypelist *list = filetypelist_from_types(types, types ? count : 0);
        if (!list)
            return -1;
        char proposed[VORL_PATH_CHARS];
        strncpy_zero(proposed, name, sizeof proposed);
        filetypelist_entry entry{};
        const long cancelled =
            cocoa_utils_savedialog_filetypelist(nullptr, name, path, &entry, list, dialog.start_folder(), proposed);
        sysmem_freeptr(list);
        if (cancelled)
            return -1;
        if (type)
            *type = type_of(entry);
        dialog.chosen(*path);
        return 0;
    }

    short getfolder(short *path) override
    {
        if (g_vorl_testing_dialogsuppress || !path)
            return -1;
        const ShownDialog dialog;
        // A folder chosen comes back as its own path id with an empty file name.
        char name[VORL_PATH_CHARS] = {};
        short folder = 0;
        if (cocoa_utils_openfiledialog("", dialog.start_folder(), name, &folder, nullptr, nullptr, 0, 1) || name[0])
            return -1;
        *path = folder;
        dialog.chosen(folder);
        return 0;
    }

    void dialog_setkey(uint32_t key) override { s_key = key; }
};

class wind_table final : public interface_wind {
public:
    long wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                             const char *second, const char *third, long) override
    {
        if (g_vorl_testing_dialogsuppress)
            return -1;
        return ::wind_advise_explain(window, message, explanation, first, second, third);
    }
};

}  // namespace

interface_dialog &dialog_interface()
{
    static dialog_table table;
    return table;
}

interface_wind &wind_interface()
{
    static wind_table table;
    return table;
}

}  // namespace vorl::desktop
