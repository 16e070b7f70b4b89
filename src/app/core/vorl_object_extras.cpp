// vorl_object_extras.cpp: the menus the global object fills from folders when they open (Extras, the
// packages' Extras, Examples, Templates, the preference editors and the four clippings menus) and the
// commands that open what is chosen in them. Each filling records, per item, the file and folder in
// the menu's own table, so that a later choice by item or by name finds the file again.
#include "app/core/vorl_object_extras.h"

#include <string_view>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/interface.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "files/path/appfolders.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/prototypes/jpatcher_templates.h"
#include "prefs/preferences/preferences.h"
#include "prefs/translation/translation_languages.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/loader.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

bool contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// A menu filled from folders: where they are (found once where the menu says so) and the table of its
// last filling.
struct FolderMenu {
    bool looked = false;
    std::vector<short> folders;
    _hashtab *table = nullptr;

    template <typename Find>
    void find_once(Find find)
    {
        if (!looked)
            find(folders);
        looked = true;
    }
    void fresh_table()
    {
        if (table)
            object_free(table);
        table = hashtab_new(0);
    }
    // The folders enumerated into the menu, recorded in a new table: the first replacing the command's
    // items (with the flags), the others appended.
    void fill(t_jmenu *menu, t_jcommand *command, t_jmenu_filter filter, long flags = 3)
    {
        fresh_table();
        jmenu_clearenums(menu, command);
        for (short folder : folders) {
            jmenu_enumerate_path(menu, command, folder, flags, filter, 0, table, nullptr);
            flags |= JMENU_ENUM_APPEND;
        }
    }
};

FolderMenu s_extras, s_package_extras, s_examples, s_templates, s_editors;
_hashtab *s_clippings[4] = {};

// Filters answer 0 to take an entry.
long extras_filter(uint32_t, const char *name, short) { return contains(name, ".vorlpat") ? 0 : 1; }

long examples_filter(uint32_t type, const char *name, short)
{
    if (type == vorl::fourcc("fold"))
        return std::string_view(name) == "lib" ? 1 : 0;
    return contains(name, ".vorlpat") || contains(name, ".vorlhelp") || contains(name, ".kvxd") ? 0 : 1;
}

// The Audio Status editor is reached through the preferences' Audio tab, not from this menu.
long editors_filter(uint32_t, const char *name, short)
{
    return contains(name, ".vorlpat") && !contains(name, "Audio Status") ? 0 : 1;
}

bool is_snippet(const char *name) { return contains(name, ".vorlsnip"); }
bool snippet_of(const char *name, short path, const char *type)
{
    return is_snippet(name) && vorl_snippet_type(name, path) == gensym(type);
}

long boxes_filter(uint32_t, const char *name, short path)
{
    return contains(name, ".vorlpat") || snippet_of(name, path, "") ? 0 : 1;
}
long dsp_filter(uint32_t type, const char *name, short path)
{
    return type == vorl::fourcc("gDSP") || snippet_of(name, path, "joxaaudio") ? 0 : 1;
}
long plq_filter(uint32_t type, const char *name, short path)
{
    return type == vorl::fourcc("gDUZ") || snippet_of(name, path, "joxapallox") ? 0 : 1;
}
long nolt_filter(uint32_t, const char *name, short path)
{
    return contains(name, ".noltpat") || snippet_of(name, path, "nolt") ? 0 : 1;
}

// The current translation's own Extras take the place of the application's.
void find_extras()
{
    s_extras.find_once([](std::vector<short> &folders) {
        short path = 0;
        const vorl::prefs::translation_entry *translation = vorl::prefs::translation_getcurrent();
        if ((translation && path_getpath(translation->folder, "extras", &path) == 0) ||
            path_sysnameinpath("extras", &path) == 0 || nameinpath("extras", &path) == 0)
            folders.push_back(path);
    });
}

void listextras(t_vorl *, t_jmenu *menu, t_jcommand *command)
{
    find_extras();
    s_extras.fill(menu, command, extras_filter);
}

void listextras_packages(t_vorl *, t_jmenu *menu, t_jcommand *command)
{
    s_package_extras.find_once([](std::vector<short> &folders) {
        for (const package_subpath &p : vorlcore_packages_createsubpathlist_ext(gensym("extras")))
            folders.push_back(p.path);
    });
    s_package_extras.fill(menu, command, extras_filter);
}

// Examples filter their folders too: the folder is enumerated with its own call.
void listexamples(t_vorl *, t_jmenu *menu, t_jcommand *command)
{
    s_examples.find_once([](std::vector<short> &folders) {
        if (const short folder = path_examplesfolder())
            folders.push_back(folder);
    });
    s_examples.fresh_table();
    jmenu_clearenums(menu, command);
    if (!s_examples.folders.empty())
        jmenu_enumerate_path_ext(menu, command, s_examples.folders.front(), 3, examples_filter, examples_filter, 0,
                                 s_examples.table, 0, nullptr);
}

// The template folders are found again at each filling.
void listtemplates(t_vorl *, t_jmenu *menu, t_jcommand *command)
{
    s_templates.folders = templates_enumerate(reinterpret_cast<object *>(menu), reinterpret_cast<object *>(command));
    s_templates.fill(menu, command, nullptr);
}

void listeditors(t_vorl *, t_jmenu *menu, t_jcommand *command)
{
    s_editors.find_once([](std::vector<short> &folders) {
        short path = 0;
        if (path_sysnameinpath("preference-editors", &path) == 0)
            folders.push_back(path);
    });
    s_editors.fill(menu, command, editors_filter, 6);
}

template <int Index>
void listclippings(t_vorl *, t_jmenu *menu, t_jcommand *command)
{
    static constexpr t_jmenu_filter filters[] = {boxes_filter, dsp_filter, plq_filter, nolt_filter};
    static constexpr const char *tags[] = {"box", "dsp.joxa", "plq.joxa", "nolt"};
    interface_listclippings_withhashtab_andfilter(menu, command, &s_clippings[Index], filters[Index], tags[Index]);
}

// The item of a choice: the list's second atom.
long chosen_item(long ac, atom *av) { return ac > 1 ? atom_getlong(av + 1) : -1; }

bool driven_by_host() { return (vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN) != 0; }

bool file_of_item(_hashtab *table, long item, char *name, short *path)
{
    uint32_t type = 0;
    return table && jmenu_enumerate_getfile(table, item, &type, name, path, nullptr) == 0;
}

bool file_of_name(_hashtab *table, symbol *name, short *path)
{
    uint32_t type = 0;
    return table && jmenu_enumerate_getfilebyname(table, name, &type, path, nullptr) == 0;
}

void vorl_extra(t_vorl *, symbol *s, long ac, atom *av)
{
    if (driven_by_host())
        return;
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    FolderMenu &menu = s == gensym("extrapackage") ? s_package_extras : s_extras;
    if (file_of_item(menu.table, chosen_item(ac, av), name, &path))
        extras_openfile(name, path);
}

// "editor": the preference editor chosen from the menu opens, or comes forward when it is open.
void vorl_editor(t_vorl *, symbol *, long ac, atom *av)
{
    const long item = chosen_item(ac, av);
    post("prefeditors_fromcmd cmd %lx", item);
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    // Opened as File > Open opens a document, which brings an open one forward.
    if (file_of_item(s_editors.table, item, name, &path))
        vorlapp_open_document(name, path);
}

void vorl_extrabyname(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL)
        extras_fromname(atom_getsym(av));
}

void open_example(const char *name, short path)
{
    object *document = fileload(name, path);
    if (document && object_classname(document) == _common_symbols->s_jpatcher)
        object_method(document, _common_symbols->s_vis);
}

void vorl_example(t_vorl *, symbol *, long ac, atom *av)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (!driven_by_host() && file_of_item(s_examples.table, chosen_item(ac, av), name, &path))
        open_example(name, path);
}

void vorl_examplebyname(t_vorl *, symbol *, long ac, atom *av)
{
    short path = 0;
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL && file_of_name(s_examples.table, atom_getsym(av), &path))
        open_example(atom_getsym(av)->name, path);
}

// "settranslation [name]": the language of the next start; no name, or English, is no translation.
void vorl_settranslation(t_vorl *, symbol *name) { vorl::prefs::translation_set(name ? name : gensym("")); }

}  // namespace

symbol *vorl_translation() { return vorl::prefs::translation_currentname(); }

symbol *vorl_snippet_type(const char *name, short path)
{
    _dictionary *file = nullptr;
    if (dictionary_read(name, path, &file) != VORL_ERR_NONE || !file)
        return gensym("");
    object *patcher = nullptr, *info = nullptr;
    const char *type = nullptr;
    symbol *found = gensym("");
    if (dictionary_getdictionary(file, gensym("patcher"), &patcher) == VORL_ERR_NONE && patcher &&
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(patcher), gensym("snippetinfo"), &info) ==
            VORL_ERR_NONE &&
        info && dictionary_getstring(reinterpret_cast<_dictionary *>(info), gensym("type"), &type) == VORL_ERR_NONE &&
        type)
        found = gensym(type);
    object_free(file);
    return found;
}

void extras_openfile(const char *name, short path)
{
    object *document = fileload_unique(name, path, 0, 1);
    if (!document)
        return;
    object_method(document, _common_symbols->s_vis);
    if (object_classname(document) == _common_symbols->s_jpatcher)
        if (object *view = jpatcher_get_firstview(document))
            object_attr_setlong(view, gensym("listwindow"), 0);
}

void extras_fromname(symbol *name)
{
    short path = 0;
    find_extras();
    if (file_of_name(s_extras.table, name, &path) || file_of_name(s_package_extras.table, name, &path))
        extras_openfile(name->name, path);
}

void vorl_add_extras_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_settranslation), "settranslation", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(listextras), "listextras", AT_DIRECT, 0);
    class_addmethod(c, as_method(listextras_packages), "listextras_packages", AT_DIRECT, 0);
    class_addmethod(c, as_method(listexamples), "listexamples", AT_DIRECT, 0);
    class_addmethod(c, as_method(listtemplates), "listtemplates", AT_DIRECT, 0);
    class_addmethod(c, as_method(listeditors), "listeditors", AT_DIRECT, 0);
    class_addmethod(c, as_method(listclippings<0>), "listclippings_box", AT_DIRECT, 0);
    class_addmethod(c, as_method(listclippings<1>), "listclippings_dsp.joxa", AT_DIRECT, 0);
    class_addmethod(c, as_method(listclippings<2>), "listclippings_plq.joxa", AT_DIRECT, 0);
    class_addmethod(c, as_method(listclippings<3>), "listclippings_nolt", AT_DIRECT, 0);
    vorl_add_listed_messages(c, {
        {"extra", as_method(vorl_extra), AT_VARARGS},
        {"extrapackage", as_method(vorl_extra), AT_VARARGS},
        {"extrabyname", as_method(vorl_extrabyname), AT_VARARGS},
        {"editor", as_method(vorl_editor), AT_VARARGS},
        {"example", as_method(vorl_example), AT_VARARGS},
        {"examplebyname", as_method(vorl_examplebyname), AT_VARARGS},
    });
}
