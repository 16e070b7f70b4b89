// vorl_object_devices.cpp: the global object's messages that make and open device files (a patcher
// wrapped with its device kind and an annotation), turn a folder of patchers into snippets, and add
// single files to the search path.
#include <cstring>
#include <string>
#include <string_view>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "patcher/document/jpatcher_save.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

constexpr uint32_t k_patcher_types[] = {vorl::fourcc("JSON"), vorl::fourcc("vrlb"), vorl::fourcc("TEXT")};

// The device kind a word names, by the name the container writer knows; null for a word that is no
// kind.
const char *kind_of_word(std::string_view word)
{
    struct Word {
        const char *word;
        const char *kind;
    };
    static constexpr Word words[] = {{"", "audio"},
                                     {"audio", "audio"},
                                     {"a", "audio"},
                                     {"midi", "midi"},
                                     {"m", "midi"},
                                     {"instrument", "instrument"},
                                     {"i", "instrument"},
                                     {"notealgorithm_generator", "notealgorithm_generator"},
                                     {"notealgorithm_transformation", "notealgorithm_transformation"}};
    for (const Word &w : words)
        if (word == w.word)
            return w.kind;
    return nullptr;
}

// "makekvxd [kind] [file [path [annotation]]]": two atoms name the file found on the search path;
// three or more give the file and its folder; without a file name the open dialog asks.
void vorl_makekvxd(t_vorl *, symbol *, long ac, atom *av)
{
    const char *word = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av)->name : nullptr;
    const char *kind_word = word ? kind_of_word(word) : nullptr;
    const char *kind = kind_word ? kind_word : "audio";
    char file[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    symbol *annotation = nullptr;
    if (ac == 2) {
        atom *named = kind_word || !word ? av + 1 : av;
        if (atom_gettype(named) == AT_SYMBOL) {
            snprintf_zero(file, sizeof file, "%s", atom_getsym(named)->name);
            if (locatefile_extended(file, &path, &type, k_patcher_types, 3) != 0)
                return;
        }
    } else if (ac >= 3 && atom_gettype(av + 1) == AT_SYMBOL) {
        snprintf_zero(file, sizeof file, "%s", atom_getsym(av + 1)->name);
        path = static_cast<short>(atom_getlong(av + 2));
        if (ac >= 4 && atom_gettype(av + 3) == AT_SYMBOL)
            annotation = atom_getsym(av + 3);
    }
    if (!file[0] && open_dialog(file, &path, &type, k_patcher_types, 3) != 0)
        return;
    // A source that cannot be read ends the message without a word.
    sysfile_handle source = nullptr;
    if (path_opensysfile(file, path, &source, READ_PERM) != 0)
        return;
    sysfile_close(source);
    jpatcher_makekvxd(gensym(kind), gensym(file), path, annotation);
}

// "openkvxd [name]": the device's patcher opened as "testdevice".
void vorl_openkvxd(t_vorl *, symbol *, long ac, atom *av)
{
    char file[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    constexpr uint32_t device = vorl::fourcc("kvxd");
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL && atom_getsym(av)->name[0]) {
        snprintf_zero(file, sizeof file, "%s", atom_getsym(av)->name);
        locatefile_extended(file, &path, &type, &device, 1);
    } else if (open_dialog(file, &path, &type, &device, 1) != 0) {
        return;
    }
    char **data = nullptr;
    if (loader_loadkvxd_tohandle(file, path, &data) != 0 || !data)
        return;
    object *patcher = lowload_jpatcher_fromkvxd_data(gensym("testdevice"), *data, sysmem_handlesize(data), nullptr);
    sysmem_freehandle(data);
    if (patcher)
        object_method(patcher, _common_symbols->s_vis);
}

// Copies the patchers of the folder into the destination as snippets, each saved again as a snippet,
// and the subfolders likewise.
void convert_folder(short from, short to)
{
    folderstate *folder = path_openfolder(from);
    if (!folder)
        return;
    char name[VORL_PATH_CHARS] = {};
    uint32_t type = 0;
    while (path_foldernextfile(folder, &type, name, 1)) {
        if (type == vorl::fourcc("fold")) {
            short source = 0, destination = 0;
            if (path_getpath(from, name, &source) == 0 && path_createfolder(to, name, &destination) == 0)
                convert_folder(source, destination);
            continue;
        }
        if (type != vorl::fourcc("JSON"))
            continue;
        std::string snippet = name;
        snippet = snippet.substr(0, snippet.rfind('.')) + ".vorlsnip";
        if (path_copyfile(from, name, to, snippet.c_str()) != 0)
            continue;
        if (object *patcher = fileload_type(snippet.c_str(), to, vorl::fourcc("vSnp"))) {
            object_method(patcher, _common_symbols->s_vis);
            jpatcher_saveto(reinterpret_cast<_jpatcher *>(patcher), nullptr, gensym(snippet.c_str()), to, 0);
            object_free(patcher);
        }
    }
    path_closefolder(folder);
}

void vorl_vorlpat_to_vorlsnip(t_vorl *, symbol *, long, atom *)
{
    short chosen = 0;
    if (getfolder(&chosen) != 0)
        return;
    const short desktop = path_desktopfolder();
    std::string name = "Converted Snippets";
    short probe = 0;
    for (int n = 1; path_getpath(desktop, name.c_str(), &probe) == 0; ++n)
        name = "Converted Snippets " + std::to_string(n);
    short destination = 0;
    if (desktop && path_createfolder(desktop, name.c_str(), &destination) == 0)
        convert_folder(chosen, destination);
}

void vorl_addfiletosearchpath(t_vorl *, symbol *full) { path_addfile(full->name); }
void vorl_removefilefromsearchpath(t_vorl *, symbol *full) { path_removefile(full->name); }

}  // namespace

void vorl_add_device_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_makekvxd), "makekvxd", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_openkvxd), "openkvxd", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_vorlpat_to_vorlsnip), "vorlpat_to_vorlsnip", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_addfiletosearchpath), "addfiletosearchpath", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_removefilefromsearchpath), "removefilefromsearchpath", AT_SYMBOL, 0);
}
