// jpatcher_templates.cpp: patcher templates. The template folders are the packages' "templates"
// subfolders; a template gives a patcher its grid, colours, fonts, toolbars, window rectangle and styles
// through a fixed table of attributes passed on, the attributes the patcher saves and its style
// attributes; saving writes into the user's "Templates" folder.
#include "patcher/prototypes/jpatcher_templates.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "kernel/interface/interface_vorlcore.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/linklist.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

constexpr const char *patcher_suffix = ".vorlpat";
constexpr uint32_t json_type = 0x4A534F4E;  // 'JSON'

// Main-thread state: the folders as last rebuilt and the command that last asked for the menu; and the
// default template of each class namespace, under its own lock since a preference sets it and
// preferences may be set from any thread.
struct TemplateState {
    std::vector<short> folders;
    object *command = nullptr;
    std::mutex defaults_lock;
    std::map<symbol *, symbol *> defaults;
};

TemplateState &state()
{
    static TemplateState s;
    return s;
}

const std::vector<short> &rebuild_folders()
{
    std::vector<short> &folders = state().folders;
    folders.clear();
    for (const package_subpath &sub : vorlcore_packages_createsubpathlist_ext(gensym("templates")))
        if (sub.path)
            folders.push_back(sub.path);
    return folders;
}

// The attributes a template always passes on, whatever the patcher's attribute says about saving.
bool always_copied(symbol *key)
{
    static const std::unordered_set<symbol *> table = [] {
        static const char *const names[] = {
            "defrect", "locked_bgcolor", "editing_bgcolor", "bglocked", "openinpresentation", "default_fontsize",
            "default_fontface", "default_fontname", "gridonopen", "gridsize", "gridsnaponopen", "statusbarvisible",
            "toolbarvisible", "lefttoolbarpinned", "toptoolbarpinned", "righttoolbarpinned", "bottomtoolbarpinned",
            "toolbars_unpinned_last_save", "tallnewobj", "boxanimatetime", "enablehscroll", "enablevscroll",
            "devicewidth", "style", "showrootpatcherontab", "objectsnaponopen", "subpatcher_template",
            "default_bgcolor", "rect"};
        std::unordered_set<symbol *> made;
        for (const char *name : names)
            made.insert(gensym(name));
        return made;
    }();
    return table.contains(key);
}

// The patcher attribute a template key sets.
symbol *renamed(symbol *key)
{
    static const std::pair<symbol *, symbol *> renames[] = {
        {gensym("default_bgcolor"), gensym("bgcolor")},   {gensym("bgcolor"), gensym("locked_bgcolor")},
        {gensym("default_fontname"), gensym("fontname")}, {gensym("default_fontface"), gensym("fontface")},
        {gensym("default_fontsize"), gensym("fontsize")},
    };
    for (const auto &[from, to] : renames)
        if (from == key)
            return to;
    return key;
}

// The key passes when it or the attribute it sets is in the table: the patcher keeps the "bgcolor" of
// its file as "locked_bgcolor" and has no "bgcolor" of its own.
bool passed_on(_jpatcher *p, symbol *key)
{
    static symbol *const save = gensym("save");
    return always_copied(key) || always_copied(renamed(key)) || object_attr_attr_get(p, key, save) ||
           vorlcore_object_attr_isstyleattr(&p->p_ob, key) != 0 || std::strstr(key->name, "bgfillcolor");
}

// The template's file name: the name itself when it holds the suffix, else the name with it.
std::string template_filename(const char *name)
{
    return std::strstr(name, patcher_suffix) ? std::string(name) : std::string(name) + patcher_suffix;
}

// The patcher-typed files directly in the folder, in folder order.
std::vector<std::string> patcher_files(short folder)
{
    static uint32_t types[16];
    static short count = [] {
        short n = 0;
        typelist_make(types, 1, &n);
        return n;
    }();
    std::vector<std::string> files;
    folderstate *walk = path_openfolder(folder);
    if (!walk)
        return files;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(walk, &type, name, 2))
        if (type != FILETYPE_FOLDER && typelist_included(type, types, count))
            files.emplace_back(name);
    path_closefolder(walk);
    return files;
}

// The user's "Templates" folder, made when missing (0 when there is no user folder or it cannot be made).
short user_templates_folder()
{
    const short user = path_uservorlfolder();
    short templates = 0;
    if (!user || path_createfolder(user, "Templates", &templates) != VORL_ERR_NONE)
        return 0;
    return templates;
}

}  // namespace

namespace vorl::patcher {

vorl_err write_json_text(const char *name, short path, char **text)
{
    sysfile_handle file = nullptr;
    if (const vorl_err created = path_createsysfile(name, path, json_type, &file))
        return created;
    const vorl_err written = sysfile_writetextfile(file, text, TEXT_LB_NATIVE);
    const vorl_err closed = sysfile_close(file);
    return written ? written : closed;
}

bool plain_file_name(const char *name) { return !std::strchr(name, '/'); }

std::string name_without_suffix(const char *name)
{
    const char *dot = std::strrchr(name, '.');
    return dot ? std::string(name, dot) : std::string(name);
}

}  // namespace vorl::patcher

const std::vector<short> &templates_enumerate(object *, object *command)
{
    state().command = command;
    return rebuild_folders();
}

long templates_getfilenames(long *count, symbol ***names)
{
    *count = 0;
    *names = nullptr;
    std::vector<symbol *> found;
    for (short folder : rebuild_folders())
        for (const std::string &file : patcher_files(folder)) {
            cpost("appending file %s", file.c_str());
            found.push_back(gensym(vorl::patcher::name_without_suffix(file.c_str()).c_str()));
        }
    if (found.empty())
        return 0;
    symbolarray_sort(static_cast<long>(found.size()), found.data());
    auto *out = static_cast<symbol **>(sysmem_newptr(static_cast<long>((found.size() + 1) * sizeof(symbol *))));
    if (!out)
        return 0;
    out[0] = gensym_tr("<none>");
    std::copy(found.begin(), found.end(), out + 1);
    *count = static_cast<long>(found.size()) + 1;
    for (long i = 0; i < *count; ++i)
        cpost("name %ld is %s", i, out[i]->name);
    *names = out;
    return 0;
}

long templates_find(const char *name, char *filename, short *path)
{
    if (!name || !vorl::patcher::plain_file_name(name))
        return VORL_ERR_GENERIC;
    const std::string wanted = template_filename(name);
    for (short folder : rebuild_folders()) {
        fileinfo info{};
        if (path_fileinfo(wanted.c_str(), folder, &info) == VORL_ERR_NONE && !(info.flags & PATH_FILEINFO_FOLDER)) {
            if (filename)
                std::snprintf(filename, VORL_PATH_CHARS, "%s", wanted.c_str());
            if (path)
                *path = folder;
            return VORL_ERR_NONE;
        }
    }
    return VORL_ERR_GENERIC;
}

void templates_applyattributes(_jpatcher *p, symbol *name)
{
    char filename[VORL_PATH_CHARS];
    short folder = 0;
    _dictionary *d = nullptr;
    if (!p || !name || templates_find(name->name, filename, &folder) != VORL_ERR_NONE ||
        dictionary_read(filename, folder, &d) != VORL_ERR_NONE || !d)
        return;
    templates_applyattributesfrompatcherdictionary(p, d);
    object_free(d);
}

void templates_applyattribute_cb(_dictionary_entry *entry, templates_apply_record *record)
{
    static symbol *const gridonopen = gensym("gridonopen");
    static symbol *const gridsnaponopen = gensym("gridsnaponopen");
    symbol *key = dictionary_entry_getkey(entry);
    _jpatcher *p = record->patcher;
    if (!key || !passed_on(p, key))
        return;
    symbol *attribute = renamed(key);
    dictionary_getattribute(record->patcher_dictionary, key, attribute, &p->p_ob);
    if (attribute == gridonopen || attribute == gridsnaponopen) {
        atom value{};
        dictionary_entry_getvalue(entry, &value);
        object_attr_setlong(p, attribute, atom_getlong(&value) == 2 ? 1 : 0);
    }
}

void templates_applyattributesfrompatcherdictionary(_jpatcher *p, _dictionary *d)
{
    object *inner = nullptr;
    if (!p || !d || dictionary_getdictionary(d, _common_symbols->s_patcher, &inner) != VORL_ERR_NONE || !inner)
        return;
    auto *patcher_dictionary = reinterpret_cast<_dictionary *>(inner);
    templates_apply_record record{p, patcher_dictionary};
    dictionary_funall(patcher_dictionary, vorl::as_method(templates_applyattribute_cb), &record);
    object_process_saved_attr_attributes(p, patcher_dictionary);
    vorlcore_object_dynamiccolor_postprocess(&p->p_ob, patcher_dictionary);
}

void templates_savepatcher(_jpatcher *p, symbol *name, long makedefault)
{
    if (!p)
        return;
    const short folder = user_templates_folder();
    if (!folder) {
        object_error(nullptr, "%s: can't create templates folder", name ? name->name : "");
        return;
    }
    if (!name || !*name->name) {
        object_error(nullptr, "can't create template with a blank name");
        return;
    }
    if (!vorl::patcher::plain_file_name(name->name)) {
        object_error(nullptr, "can't create template named %s", name->name);
        return;
    }
    char **text = nullptr;
    jpatcher_savetohandle(p, &text);
    if (text)
        vorl::patcher::write_json_text(template_filename(name->name).c_str(), folder, text);
    if (makedefault)
        templates_setdefault(p->classnamespace ? p->classnamespace : _common_symbols->s_box, name);
    sysmem_freehandle(text);
}

void templates_setdefault(symbol *classnamespace, symbol *name)
{
    const std::lock_guard<std::mutex> hold(state().defaults_lock);
    state().defaults[classnamespace] = !name || name == gensym_tr("<none>") ? _common_symbols->s_empty : name;
}

symbol *templates_getdefault(symbol *classnamespace)
{
    const std::lock_guard<std::mutex> hold(state().defaults_lock);
    const auto found = state().defaults.find(classnamespace);
    return found == state().defaults.end() ? nullptr : found->second;
}

_jpatcher *templates_loaddefault(symbol *) { return nullptr; }
_jpatcher *templates_load(symbol *) { return nullptr; }
_jpatcher *templates_load_quiet(symbol *) { return nullptr; }
