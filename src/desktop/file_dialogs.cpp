// file_dialogs.cpp: the file dialogs and the explaining alert the lower layers ask for through their
// tables and the exported dialog calls, with the settings they share and the remembered folders.
#include "desktop/file_dialogs.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/advise.h"
#include "desktop/desktop.h"
#include "desktop/desktop_settings.h"
#include "desktop/dialogs.h"
#include "desktop/quit.h"
#include "files/interface/interface_wind.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/sched/sched_ui.h"
#include "vorl/atom.h"
#include "vorl/dialog.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Brings the exported dialog calls and the two interface tables down to a few shared routines,
// which leave the asking to a replaceable FilePanels. Callers first set folder, key, prompts or
// type in one shared record and then run a dialog; an open or save uses up the folder and key that
// apply to it, while prompts and the extension switch stay until changed. Keys name remembered
// folders, which fileutils_init loads from the preferences and fileutils_saveprefs writes back.
// While this flag is non-zero, the file dialogs answer 1 at once and leave those settings pending.
long g_vorl_testing_dialogsuppress = 0;

namespace vorl::desktop {

namespace {

// getfolder remembers its choice under this key, in the same list as the callers' keys, so it is
// saved and loaded with them.
constexpr uint32_t folder_key = fourcc("fold");
constexpr char dialogpaths_file[] = "vorldialogpaths.txt";

// Dialogs run modally on the main thread, so their state needs no lock.
struct DialogState {
    // Folder 0 means none was set, which lets an open dialog fall back to the key's remembered
    // folder.
    short open_folder = 0;
    short save_folder = 0;
    // An unset text reaches the panels as null, an empty one as "".
    std::optional<std::string> open_prompt, open_message, save_prompt, save_message;
    bool autoextension = true;
    uint32_t save_type = 0;
    uint32_t key = 0;
    std::vector<DialogPath> paths;  // in order of creation
};
DialogState s;

FilePanels s_toolkit_panels;
// Never null, since set_file_panels puts the toolkit's panels back for null; the dialogs call
// through it unchecked.
FilePanels *s_panels = &s_toolkit_panels;

// Finds the key's entry or appends one. The reference holds only until the next append, which may
// move the vector's storage.
DialogPath &dialogpath_make(uint32_t key)
{
    for (DialogPath &p : s.paths)
        if (p.key == key)
            return p;
    return s.paths.emplace_back(DialogPath{key, 0, false});
}

// A cancelled dialog overwrites the entry too, marked invalid so that fileutils_saveprefs leaves
// it out.
void remember(uint32_t key, short folder, bool cancelled)
{
    DialogPath &p = dialogpath_make(key);
    p.folder = folder;
    p.invalid = cancelled;
}

const char *text_of(const std::optional<std::string> &text) { return text ? text->c_str() : nullptr; }

// Keeps Command-period typed into a panel from stopping the scheduler while the panel is shown.
class CommandPeriodIgnored {
public:
    CommandPeriodIgnored() { sched_ignorecmdperiod(1); }
    ~CommandPeriodIgnored() { sched_ignorecmdperiod(0); }
    // A copy's destructor would turn the ignoring off while the panel is still shown.
    CommandPeriodIgnored(const CommandPeriodIgnored &) = delete;
    CommandPeriodIgnored &operator=(const CommandPeriodIgnored &) = delete;
};

// The open folder, taken from the key's remembered folder when none was set, then cleared.
short take_open_folder()
{
    // A folder set by the caller wins: with 7 set and 12 remembered under the key the dialog
    // starts in 7, with none set in 12.
    if (s.key && !s.open_folder)
        if (const DialogPath *p = dialogpath_find(s.key))
            s.open_folder = p->folder;
    return std::exchange(s.open_folder, 0);
}

// Returns 0 when something was chosen. The entry may be null; name and path may not.
short open_impl(char *name, short *path, filetypelist_entry *entry, const filetypelist *list)
{
    if (g_vorl_testing_dialogsuppress || !name || !path)
        return 1;
    filetypelist_entry unused{};
    if (!entry)
        entry = &unused;
    const CommandPeriodIgnored ignored;
    // This must come before the key is cleared below, because the remembered folder is looked up
    // by that key.
    const short folder = take_open_folder();
    const long result = s_panels->open(text_of(s.open_prompt), folder, name, path, entry, list);
    // The key serves one dialog, and key 0 means that nothing is remembered.
    if (const uint32_t key = std::exchange(s.key, 0))
        remember(key, *path, result != 0);
    return static_cast<short>(result);
}

short save_impl(char *name, short *path, filetypelist_entry *entry, const filetypelist *list)
{
    if (g_vorl_testing_dialogsuppress || !name || !path)
        return 1;
    filetypelist_entry unused{};
    if (!entry)
        entry = &unused;
    // This case comes before the guard and the one-time settings are touched, so the nested call,
    // which has a list of one type, uses them exactly once.
    if (!list || list->count == 0) {
        // A plain save dialog of text files; the caller's record is left as it was.
        const uint32_t text_type = FILETYPE_TEXT;
        filetypelist *text = filetypelist_from_types(&text_type, 1);
        filetypelist_entry text_entry{FILETYPELIST_TYPE, {FILETYPE_TEXT}};
        const short result = text ? save_impl(name, path, &text_entry, text) : 1;
        sysmem_freeptr(text);
        return result ? 1 : 0;
    }
    const CommandPeriodIgnored ignored;
    const short folder = std::exchange(s.save_folder, 0);
    // A preselected type replaces whatever entry the caller passed in, and is then cleared so that
    // the next save does not inherit it.
    if (const uint32_t type = std::exchange(s.save_type, 0))
        *entry = filetypelist_entry{FILETYPELIST_TYPE, {type}};
    // Name carries the proposal in and the answer out, so the panel gets the proposal as a
    // separate copy that stays intact while it writes name.
    char proposed[VORL_PATH_CHARS];
    strncpy_zero(proposed, name, sizeof proposed);
    const long result = s_panels->save(name, path, entry, list, folder, proposed, text_of(s.save_prompt),
                                       text_of(s.save_message), s.autoextension);
    // After a cancel, path may hold no answer, so folder 0 is remembered instead.
    if (const uint32_t key = std::exchange(s.key, 0))
        remember(key, result ? 0 : *path, result != 0);
    return static_cast<short>(result);
}

// The chosen record's type: 0 for a suffix entry.
uint32_t type_of(const filetypelist_entry &entry) { return entry.kind == FILETYPELIST_SUFFIX ? 0 : entry.value.type; }

// The typed forms: a list made of the codes, the caller's type in and out.
template <class Dialog>
short typed(Dialog dialog, char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    // Null types make an empty list whatever the count says; save_impl turns an empty list into a
    // save of text files.
    filetypelist *list = filetypelist_from_types(types, types ? count : 0);
    if (!list)
        return 1;
    filetypelist_entry entry{FILETYPELIST_TYPE, {type ? *type : 0}};
    const short result = dialog(name, path, &entry, list);
    sysmem_freeptr(list);
    // The caller's type changes only on success, so a cancelled dialog leaves it as it was.
    if (result == 0 && type)
        *type = type_of(entry);
    return result;
}

void set_text(std::optional<std::string> &setting, const char *text)
{
    // The text is copied, so the caller's buffer need not outlive the call; null clears the
    // setting.
    setting = text ? std::optional<std::string>(text) : std::nullopt;
}

// Forwards to the same routines and settings as the exported calls, so a key or prompt set through
// one also applies to a dialog run through the other.
class dialog_table final : public interface_dialog {
public:
    short choose_file(char *name, short *path, uint32_t *type, const uint32_t *types, short count) override
    {
        return typed(open_impl, name, path, type, types, count);
    }
    short saveas(char *name, short *path, uint32_t *type, const uint32_t *types, short count) override
    {
        return typed(save_impl, name, path, type, types, count);
    }
    short choose_folder(short *path) override { return ::getfolder(path); }
    void setkey(uint32_t key) override { ::dialog_setkey(key); }
    void saveas_prompt(const char *prompt) override { ::saveas_promptset(prompt); }
    void autoextension(char on) override { ::saveas_autoextension(on); }
    void setselectedtype(uint32_t type) override { ::saveas_setselectedtype(type); }
    short saveas_filetypelist(char *name, short *path, filetypelist_entry *entry, const filetypelist *list) override
    {
        return ::saveasdialog_extended_filetypelist(name, path, entry, list);
    }
};

class wind_table final : public interface_wind {
public:
    long advise_explain(object *window, const char *message, const char *explanation, const char *first,
                        const char *second, const char *third, long) override
    {
        // A suppressed alert answers -1, unlike the file dialogs, which answer 1.
        if (g_vorl_testing_dialogsuppress)
            return -1;
        return ::wind_advise_explain(window, message, explanation, first, second, third);
    }
    void mark_clean(object *window) override { ::wind_clean(window); }
    void all_clean() override { ::wind_allclean(); }
    void quit_windows() override { ::wind_quit(); }
    void bringalltofront() override { ::cocoa_utils_bringalltofront(); }
};

// The key of a symbol: its first four characters, blank-padded, the first in the high byte.
uint32_t key_of(symbol *text)
{
    uint32_t key = 0;
    const char *c = text ? text->name : "";
    // The pointer stops at the terminator, so short names are padded: "ab" becomes 0x61622020, and
    // a null symbol four blanks. The unsigned cast keeps bytes above 0x7F from spreading into the
    // higher characters.
    for (int i = 0; i < 4; ++i)
        key = (key << 8) | static_cast<uint8_t>(*c ? *c++ : ' ');
    return key;
}

// The key's text: its four characters, ending at the first blank.
symbol *key_symbol(uint32_t key)
{
    char text[5] = {};
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>(key >> (24 - 8 * i));
    if (char *blank = std::strchr(text, ' '))
        *blank = 0;
    return gensym(text);
}

}  // namespace

long FilePanels::open(const char *prompt, short folder, char *name, short *path, filetypelist_entry *entry,
                      const filetypelist *list)
{
    if (!dialog_can_show("open dialog", prompt))
        return 1;
    return cocoa_utils_openfiledialog_filetypelist(prompt ? prompt : "", folder, name, path, entry, list, 0);
}

// The two prompts and the extension switch are accepted for other panels but not used by this one.
long FilePanels::save(char *name, short *path, filetypelist_entry *entry, const filetypelist *list, short folder,
                      const char *default_name, const char *, const char *, bool)
{
    if (!dialog_can_show("save dialog", default_name))
        return 1;
    return cocoa_utils_savedialog_filetypelist(nullptr, name, path, entry, list, folder, default_name);
}

long FilePanels::choose_folder(short folder, short *path)
{
    if (!dialog_can_show("folder dialog"))
        return 1;
    // A folder chosen comes back as its own path id with an empty file name.
    char name[VORL_PATH_CHARS] = {};
    // Both a non-zero answer and a file name left in the buffer count as no folder chosen.
    return cocoa_utils_openfiledialog("", folder, name, path, nullptr, nullptr, 0, 1) || name[0] ? 1 : 0;
}

long FilePanels::open_multiple(short folder, _linklist **list, const uint32_t *types, long count, long kind)
{
    if (!dialog_can_show("open dialog"))
        return 1;
    return cocoa_utils_openmultiplefiledialog("", folder, list, nullptr, types, count, kind);
}

// Only the pointer is kept, so the panels must live until they are replaced.
void set_file_panels(FilePanels *panels) { s_panels = panels ? panels : &s_toolkit_panels; }

// The pointer is good until an entry is added or the list is cleared. Invalid entries are found
// too.
const DialogPath *dialogpath_find(uint32_t key)
{
    for (const DialogPath &p : s.paths)
        if (p.key == key)
            return &p;
    return nullptr;
}

// Forgets the remembered folders along with every pending setting; the installed panels and the
// suppress flag stay.
void dialogs_reset() { s = DialogState{}; }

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

using namespace vorl::desktop;

short open_dialog_filetypelist(char *name, short *path, filetypelist_entry *entry, const filetypelist *list)
{
    return open_impl(name, path, entry, list);
}

short saveasdialog_extended(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    return dialog_interface().saveas(name, path, type, types, count);
}

short saveasdialog_extended_filetypelist(char *name, short *path, filetypelist_entry *entry,
                                         const filetypelist *list)
{
    return save_impl(name, path, entry, list);
}

short saveas_dialog(char *name, short *path, short *compiled)
{
    constexpr uint32_t compiled_type = vorl::fourcc("vrlb");
    const uint32_t both[] = {compiled_type, FILETYPE_TEXT};
    // A non-zero *compiled going in proposes the compiled type; without the pointer, only text is
    // offered.
    uint32_t type = compiled && *compiled ? compiled_type : uint32_t{FILETYPE_TEXT};
    const short result = compiled ? saveasdialog_extended(name, path, &type, both, 2)
                                  : saveasdialog_extended(name, path, &type, both + 1, 1);
    if (result)
        return 1;
    // Written only after a confirmed save: a caller passing 1 gets 2 back if the compiled type was
    // kept, 0 if text was chosen.
    if (compiled)
        *compiled = type == compiled_type ? 2 : 0;
    return 0;
}

short getfolder(short *path)
{
    if (g_vorl_testing_dialogsuppress || !path)
        return 1;
    // The starting folder is the one set, else the key's, else the last one getfolder returned,
    // else 0. A folder set is used up here.
    const short folder = [] {
        if (s.key && !s.open_folder)
            if (const DialogPath *p = dialogpath_find(s.key))
                s.open_folder = p->folder;
        if (s.open_folder)
            return std::exchange(s.open_folder, 0);
        const DialogPath *p = dialogpath_find(folder_key);
        return p ? p->folder : short{0};
    }();
    const CommandPeriodIgnored ignored;
    // The panel writes to a local, so *path changes only when a folder was chosen.
    short chosen = 0;
    if (const long result = s_panels->choose_folder(folder, &chosen))
        return static_cast<short>(result);
    *path = chosen;
    // The choice is filed under the folder key even when a caller's key picked the starting
    // folder.
    remember(folder_key, chosen, false);
    return 0;
}

short jdialog_open_dialog_multi(_linklist **list, short folder, const uint32_t *types, short count)
{
    // Cleared before any refusal, so the caller finds null rather than an old list when no dialog
    // runs.
    if (list)
        *list = nullptr;
    if (g_vorl_testing_dialogsuppress || !list)
        return 1;
    constexpr long files = 1, folders = 2, several = 4;
    long kind = files | several;
    if (types && count > 0) {
        // Typed: one item, a folder where 'fold' is offered, a file for any other type.
        kind = 0;
        // Offering 'fold' alone gives 2, 'fold' with a text type 3; the bit for several items
        // stays off in both.
        for (short i = 0; i < count; ++i)
            kind |= types[i] == vorl::fourcc("fold") ? folders : files;
    }
    const CommandPeriodIgnored ignored;
    return s_panels->open_multiple(folder, list, types, types ? count : 0, kind) ? 1 : 0;
}

void opendialog_pathset(short path) { s.open_folder = path; }

void saveasdialog_pathset(short path, short force)
{
    // Without force, the user's setting decides; when it is off, the call changes nothing.
    if (force || vorl::desktop::desktop_settings().setdlgtofilepath)
        s.save_folder = path;
}

void open_promptset(const char *text) { set_text(s.open_prompt, text); }
void open_messageset(const char *text) { set_text(s.open_message, text); }
void saveas_promptset(const char *text) { set_text(s.save_prompt, text); }
void saveas_messageset(const char *text) { set_text(s.save_message, text); }
void saveas_autoextension(char on) { s.autoextension = on != 0; }
void saveas_setselectedtype(uint32_t type) { s.save_type = type; }
// Stays until an open or save dialog uses it up; 0 means no key.
void dialog_setkey(uint32_t key) { s.key = key; }

void fileutils_setdialogpath(symbol *key, symbol *pathname)
{
    char name[VORL_PATH_CHARS];
    short folder = 0;
    // A path name that does not resolve leaves the folder remembered before in place.
    if (!key || !pathname || path_frompathname(pathname->name, &folder, name) != VORL_ERR_NONE)
        return;
    remember(key_of(key), folder, false);
}

void fileutils_init()
{
    // Publishes the function's address on a symbol, where code without a link to it can find it by
    // name.
    gensym("##dialog_setkey##")->thing = reinterpret_cast<void *>(&dialog_setkey);
    // Starting from an empty list, a repeated call ends with just what the file holds.
    s.paths.clear();
    // Read as data: only "setdialogpath" lines count, and nothing in the file is ever evaluated.
    textpreferences_readdata(dialogpaths_file, 0, {"setdialogpath"}, [](symbol *, long argc, atom *argv) {
        // Lines without two symbols are skipped. When a key occurs twice, the later line replaces
        // the earlier one's folder.
        if (argc >= 2 && argv[0].type == AT_SYMBOL && argv[1].type == AT_SYMBOL)
            fileutils_setdialogpath(atom_getsym(argv), atom_getsym(argv + 1));
    });
}

void fileutils_saveprefs()
{
    short settings = 0;
    // Without a preferences folder nothing is written.
    if (preferences_path("", 0, &settings) != 0)
        return;
    binbuf *b = binbuf_new();
    if (!b)
        return;
    static symbol *const selector = gensym("setdialogpath");
    for (const DialogPath &p : s.paths) {
        char full[VORL_PATH_CHARS] = {};
        // Folders last cancelled, or with no path name, are left out. The others become lines such
        // as "setdialogpath ab" and the path, which fileutils_init reads back.
        if (!p.invalid && path_topathname(p.folder, "", full) == VORL_ERR_NONE)
            textpreferences_add(b, "sss", selector, key_symbol(p.key), gensym(full));
    }
    textpreferences_close(b, dialogpaths_file, settings);
}
