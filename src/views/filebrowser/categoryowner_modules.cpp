// categoryowner_modules.cpp: the modules category ("browser_module"): its base pass over every
// package's modules, its tree of packages and module folders, its statement and its rows; and what the
// single-module categories share with it.
#include "views/filebrowser/categoryowner_modules.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

#include "database/browser/categoryowner.h"
#include "database/packages/packages.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/charset/utf8_cut.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "views/filebrowser/module_info.h"
#include "views/filebrowser/snippets.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// One package seen by the base pass: its module folders, sorted by "finalize", and its icon.
struct ModulePackage {
    // The set is ordered by symbol address, so it only serves to drop duplicate folders. It keeps
    // its contents when the tabs are torn down; "finalize" copies it into the list below and sorts
    // that by name.
    std::set<symbol *> folders;
    std::vector<symbol *> foldernames;
    symbol *package = nullptr;
    // Owned by this entry and destroyed in modules_free; null when the package has no usable icon.
    // Anyone who hands it out must take a reference first.
    t_jsurface *icon = nullptr;
};

// object_alloc makes this object, so no C++ constructor or destructor runs for it. The containers
// are therefore held by pointer, made in modules_new and deleted in modules_free, and every other
// field has to be set by hand in modules_new.
struct t_modules_categoryowner {
    object ob;
    symbol *command;
    symbol *classnamespace;
    long rowheight;
    long detailsheight;
    char detailsimage;
    symbol *label;
    symbol *description;
    symbol *omnistring;
    symbol *kind;
    _dictionary *filtertabs;
    // The pointers lead into the map below and own nothing. Entry i belongs to tab i + 2, because
    // "All" and "Recent" take tabs 0 and 1.
    std::vector<ModulePackage *> *packagelist;  // in tab order; empty before "finalize" 1
    // Set by the tab layout and cleared by "close", so it is tested before a query is sent to it.
    object *browser;
    symbol *rolename;
    char finalized;
    char multiselect;
    t_jbox *tree;
    // The last selection "query" read from the tree. It outlives the tree, so that a new one can
    // be filled with the same item selected, and modules_filter reads it for each row.
    symbol *selectedtop;
    symbol *selectedfolder;
    // An unordered_map keeps its elements in place when it grows, which is what lets packagelist
    // hold their addresses. Erasing an entry would leave a dangling pointer there.
    std::unordered_map<symbol *, ModulePackage> *packages;  // only ever added to
    // Fetched anew by each "query" and read while that query's rows are filtered, so the query has
    // to come first.
    _dictionary *recentdrags;
};

vorlclass *s_modules_class = nullptr;

// gensym gives one pointer for one text, so the result can be compared with == against the stored
// selection even though it is looked up anew each time.
symbol *modules_all() { return gensym(str_tr("All")); }
symbol *modules_recent() { return gensym(str_tr("Recent")); }

// Which tree items were last opened, for every modules tree of the run.
categoryowner_opentable &modules_opentable()
{
    // Shared by all instances and kept until the program ends, so a tree that is closed and built
    // again finds its items open or closed as they were left.
    static categoryowner_opentable table;
    return table;
}

// The comparison is exact and case-sensitive. The base pass drops the rows of these names, so they
// get no entry, no icon and no tab of their own.
bool modules_applicationpackage(const char *name)
{
    for (const char *own : {"Vorl", "Qzm", "Pallox", "Vorl for Zarn"})
        if (std::strcmp(name, own) == 0)
            return true;
    return false;
}

// Compares bytes, not letters of a language: "Zeta" sorts before "alpha" because capitals have the
// lower codes.
bool modules_byname(symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; }

// Gives an empty string for a column past the end, a null row or a null column, so callers can use
// the result as a C string without a test. The index itself must not be negative.
const char *modules_field(long count, char **fields, long i)
{
    return i < count && fields && fields[i] ? fields[i] : "";
}

void *modules_new(symbol *command, symbol *classnamespace)
{
    // The class must have been registered by now, since this allocates from it.
    auto *x = static_cast<t_modules_categoryowner *>(object_alloc(s_modules_class));
    if (!x)
        return nullptr;
    x->command = command;
    x->classnamespace = classnamespace;
    x->rowheight = 22;
    x->detailsheight = 100;
    x->detailsimage = 1;
    x->label = gensym(str_tr("Modules"));
    x->description = gensym(str_tr("modules"));
    x->omnistring = gensym("kind:clipping kind:snippet");
    x->kind = gensym("clipping");
    x->filtertabs = nullptr;
    x->packagelist = new std::vector<ModulePackage *>;
    x->browser = nullptr;
    x->rolename = gensym("object");
    x->finalized = 0;
    x->multiselect = 0;
    x->tree = nullptr;
    // Must be one of the symbols the tree uses for its top items; before the first query the whole
    // collection counts as selected.
    x->selectedtop = modules_all();
    x->selectedfolder = _common_symbols->s_empty;
    x->packages = new std::unordered_map<symbol *, ModulePackage>;
    x->recentdrags = nullptr;
    return x;
}

object *modules_create(symbol *command, symbol *classnamespace)
{
    return static_cast<object *>(modules_new(command, classnamespace));
}

void modules_forgettree(t_modules_categoryowner *x)
{
    // Detaching stops the notifications that modules_notify receives from the tree. It has to
    // happen while the pointer is still known, so the field is cleared last.
    if (x->tree)
        object_detach_byptr(&x->ob, jbox_get_object(x->tree));
    x->tree = nullptr;
}

void modules_free(t_modules_categoryowner *x)
{
    // First of all, so that the tree cannot notify an object whose containers are already gone.
    modules_forgettree(x);
    if (x->filtertabs)
        object_free(x->filtertabs);
    // The map's destructor would drop the surface pointers without releasing them, so the icons go
    // before the map.
    for (auto &[name, entry] : *x->packages)
        if (entry.icon)
            jgraphics_surface_destroy(entry.icon);
    delete x->packages;
    delete x->packagelist;
}

void modules_basequery(t_modules_categoryowner *x, long step, const char **statement)
{
    *statement = !x->finalized && step == 0
                     ? "SELECT DISTINCT _filename, _path, _package FROM _things WHERE _status = '' AND (_kind = "
                       "'clipping' OR _kind = 'snippetfile')"
                     : nullptr;
}

void modules_baseresult(t_modules_categoryowner *x, long step, long, long count, char **fields)
{
    // The base statement has its own column order: 0 file name, 1 path, 2 package. It differs from
    // the five columns of modules_query, so the indexes of the two cannot be shared.
    const char *package = modules_field(count, fields, 2);
    if (step != 0 || !*package || modules_applicationpackage(package))
        return;
    symbol *name = gensym(package);
    // try_emplace leaves an existing entry alone, so the icon file is read once per package,
    // however many module rows the package has.
    auto [found, made] = x->packages->try_emplace(name);
    ModulePackage &entry = found->second;
    if (made) {
        entry.package = name;
        entry.icon = vorl::views::module_packageicon(name);
    }
    // The base pass sees a path ending in "/clippings" as the folder "clippings". A path without a
    // slash, or ending in one, gives an empty name and adds no folder, but its package still keeps
    // its tab.
    const std::string folder = vorl::views::module_folderof(modules_field(count, fields, 1));
    if (!folder.empty())
        entry.folders.insert(gensym(folder.c_str()));
}

void modules_finalize(t_modules_categoryowner *x, long flag)
{
    // Zero tears down what a later base pass rebuilds. The packages and their icons stay, so the
    // next pass adds to them instead of starting over.
    if (flag == 0) {
        if (x->filtertabs)
            object_free(x->filtertabs);
        x->filtertabs = nullptr;
        x->packagelist->clear();
        x->finalized = 0;
        return;
    }
    // Without this a second call would append every package to packagelist again and replace
    // filtertabs without freeing it.
    if (x->finalized)
        return;
    std::vector<symbol *> names;
    for (const auto &[name, entry] : *x->packages)
        names.push_back(name);
    // Tabs and packagelist are both built from this one sorted list, which keeps row numbers and
    // entries in step.
    std::sort(names.begin(), names.end(), modules_byname);
    x->filtertabs = categoryowner_filtertab_symbolarray(nullptr, static_cast<long>(names.size()), names.data());
    object *array = nullptr;
    long count = 0;
    atom *tabs = nullptr;
    if (dictionary_getatomarray(x->filtertabs, gensym("tabs"), &array) == VORL_ERR_NONE && array)
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &count, &tabs);
    // With packages "B" and "A", the names become A, B and the tabs All, Recent, A, B. A is i = 0
    // and its tab is found at index 2, B at index 3.
    for (size_t i = 0; i < names.size(); ++i) {
        ModulePackage &entry = (*x->packages)[names[i]];
        x->packagelist->push_back(&entry);
        // Assigned, not appended, because foldernames may still hold the names of an earlier pass.
        entry.foldernames.assign(entry.folders.begin(), entry.folders.end());
        std::sort(entry.foldernames.begin(), entry.foldernames.end(), modules_byname);
        // A package without folders stays a plain tab. The second test keeps the index inside the
        // array, and with no array at all count is 0, so tabs is never read.
        if (entry.foldernames.empty() || static_cast<long>(i) + 2 >= count)
            continue;
        // One more than the folders, for the leading "All". Folders "clippings" and "snippets"
        // give three atoms: All, clippings, snippets.
        std::vector<atom> subcategories(entry.foldernames.size() + 1);
        atom_setsym(subcategories.data(), modules_all());
        for (size_t k = 0; k < entry.foldernames.size(); ++k)
            atom_setsym(&subcategories[k + 1], entry.foldernames[k]);
        dictionary_appendatoms(static_cast<_dictionary *>(atom_getobj(tabs + i + 2)), gensym("subcategories"),
                               static_cast<long>(subcategories.size()), subcategories.data());
    }
    x->finalized = 1;
}

void modules_filtertab(t_modules_categoryowner *x, _dictionary **tabs)
{
    // The caller gets a clone, since "finalize" 0 frees the original.
    if (tabs)
        *tabs = x->filtertabs ? dictionary_clone(x->filtertabs) : nullptr;
}

void modules_ouc_dictionary(t_modules_categoryowner *x, long row, long subindex, _dictionary **selection)
{
    if (!selection)
        return;
    _dictionary *d = dictionary_new();
    // Rows 0 and 1 are the fixed tabs; they and rows past the last package are passed on as their
    // bare number under "label".
    if (row < 2 || row - 2 >= static_cast<long>(x->packagelist->size())) {
        dictionary_appendlong(d, gensym("label"), row);
    } else {
        const ModulePackage *entry = (*x->packagelist)[static_cast<size_t>(row - 2)];
        symbol *sub = modules_all();
        // Subindex 0 is the "All" put in front of the folders, so folder k has subindex k + 1.
        // With folders clippings and snippets, 2 gives snippets; anything outside 1 to 2 falls
        // back to "All".
        if (subindex > 0 && subindex <= static_cast<long>(entry->foldernames.size()))
            sub = entry->foldernames[static_cast<size_t>(subindex - 1)];
        dictionary_appendsym(d, gensym("category"), entry->package);
        dictionary_appendsym(d, gensym("subcategory"), sub);
    }
    *selection = d;
}

void modules_filtertab_layout(t_modules_categoryowner *x, object *browser, object *patcher, object *, t_rect *rect)
{
    // Kept even when there is no rectangle to lay out, because a later selection in the tree needs
    // it to start a query.
    x->browser = browser;
    if (rect)
        categoryowner_dtquery_layout(&x->ob, patcher, rect, &x->tree);
}

void modules_option_layout(t_modules_categoryowner *, object *, object *, object *, t_rect *) {}

void modules_notify(t_modules_categoryowner *x, symbol *, symbol *message, object *sender, void *data)
{
    object *tree = x->tree ? jbox_get_object(x->tree) : nullptr;
    // Other objects may notify too; only messages from the current tree count.
    if (!tree || sender != tree)
        return;
    static symbol *const vis = gensym("vis"), *const selected = gensym("selected"),
                         *const itemopened = gensym("itemopened"), *const itemclosed = gensym("itemclosed");
    if (message == _common_symbols->s_free) {
        // The tree is going away by itself, so the pointer is just dropped; close and free then
        // leave it alone.
        x->tree = nullptr;
    } else if (message == vis) {
        // The tree is filled when its visibility changes, from the present tabs, the shared open
        // states and the selection of the last query.
        categoryowner_dtquery_populate(tree, x->filtertabs, modules_opentable(), x->selectedtop, x->selectedfolder);
    } else if (message == selected) {
        // A selection is not read here. The browser is asked to query again, and modules_query
        // then takes the selection from the tree.
        if (x->browser)
            object_method(x->browser, gensym("sendquery"));
    } else if (message == itemopened || message == itemclosed) {
        auto *name =
            data ? static_cast<symbol *>(object_method(static_cast<object *>(data), gensym("getname"))) : nullptr;
        // Keyed by the item's name alone, so items of the same name share one state.
        if (name)
            modules_opentable()[name] = message == itemopened ? 1 : 0;
    }
}

void modules_close(t_modules_categoryowner *x)
{
    // Saved first because modules_forgettree clears the field. Detaching before the free means
    // modules_notify does not hear of the tree's end.
    t_jbox *tree = x->tree;
    modules_forgettree(x);
    if (tree)
        object_free(tree);
    x->browser = nullptr;
}

void modules_animationended(t_modules_categoryowner *x)
{
    if (x->tree)
        object_method(jbox_get_object(x->tree), gensym("ensureselecteditemisvisible"));
}

void modules_query(t_modules_categoryowner *x, symbol *text, _dictionary *, const char **statement)
{
    // The statement handed out points into this string and stays valid until the next query of any
    // instance of this class.
    static std::string s_statement;
    x->recentdrags = categoryowner_getrecentdrags(x->command, x->classnamespace);
    const std::string condition = categoryowner_textcondition("_name", text ? text->name : "", true);
    std::string package, path;
    // Without a tree both conditions stay empty and the statement covers all packages; the stored
    // selection is left as it was.
    if (x->tree)
        categoryowner_dtquery_queryconditions_path(jbox_get_object(x->tree), &x->selectedtop, &x->selectedfolder,
                                                   package, path);
    // The column order is a contract with modules_filter and module_filter, which read the fields
    // by number from 0 (_filename) to 4 (_package).
    s_statement = "SELECT DISTINCT _filename, _kind, _path, _desc, _package FROM _things WHERE (_kind = 'clipping' OR "
                  "_kind = 'snippetfile') AND _status = ''" +
                  package + condition + path + " ORDER BY _name";
    *statement = s_statement.c_str();
}

void modules_filter(t_modules_categoryowner *x, long, long count, char **fields, _dictionary *,
                    const char **displayname, char *skip, _dictionary **metadata, symbol **kind)
{
    // "Recent" is decided row by row here, by file name. A skipped row returns before its name,
    // metadata and kind are written, so those must not be read once skip is set.
    if (x->selectedtop == modules_recent() &&
        !vorl::views::module_isrecent(x->recentdrags, modules_field(count, fields, 0))) {
        *skip = 1;
        return;
    }
    // The package comes from the row itself, since one result can mix packages with different
    // prefixes.
    vorl::views::module_filter(gensym(modules_field(count, fields, 4)), true, count, fields, displayname, metadata,
                               kind);
}

void modules_makedetails(t_modules_categoryowner *, _dictionary *result, const char **markup, char *owned)
{
    if (owned)
        *owned = 0;
    if (markup)
        *markup = vorl::views::module_details(result, false);
}

void modules_getdetailsimage(t_modules_categoryowner *x, _dictionary *result, t_jsurface **surface)
{
    if (!surface)
        return;
    *surface = vorl::views::module_snippetimage(result);
    // A snippet's own picture wins; whatever has none falls back to the icon of its package.
    if (*surface)
        return;
    _dictionary *metadata = vorl::views::module_metadata(result);
    symbol *package = nullptr;
    if (!metadata || dictionary_getsym(metadata, gensym("package"), &package) != VORL_ERR_NONE || !package)
        return;
    const auto found = x->packages->find(package);
    // The extra reference lets the receiver destroy its surface while the entry keeps the icon for
    // the next row.
    if (found != x->packages->end() && found->second.icon)
        *surface = jgraphics_surface_reference(found->second.icon);
}

void modules_getname(t_modules_categoryowner *, object *browser, long row, symbol *otherwise, symbol **name)
{
    vorl::views::module_getname(browser, row, otherwise, name);
}

}  // namespace

void modules_categoryowner_initclass()
{
    // Makes a second call harmless: the class would otherwise be registered twice.
    if (s_modules_class)
        return;
    vorlclass *c = class_new("modules_categoryowner", nullptr, as_method(modules_free), sizeof(t_modules_categoryowner),
                             nullptr, 0);
    categoryowner_class_setup(
        c,
        {
            {as_method(categoryowner_nopreview), "createpreviewcomponent"},
            {as_method(modules_makedetails), "makedetails"},
            {as_method(modules_getdetailsimage), "getdetailsimage"},
            {as_method(modules_filtertab), "filtertab"},
            {as_method(modules_getname), "getname"},
            {as_method(modules_filtertab_layout), "filtertab_layout"},
            {as_method(modules_ouc_dictionary), "ouc_dictionary"},
            {as_method(modules_basequery), "basequery"},
            {as_method(modules_baseresult), "baseresult"},
            {as_method(modules_finalize), "finalize"},
            {as_method(modules_option_layout), "option_layout"},
            {as_method(modules_notify), "notify"},
            {as_method(modules_close), "close"},
            {as_method(modules_animationended), "animationended"},
            {as_method(modules_query), "query"},
            {as_method(modules_filter), "filter"},
        },
        {{"rowheight", _common_symbols->s_long, offsetof(t_modules_categoryowner, rowheight)},
         {"detailsheight", _common_symbols->s_long, offsetof(t_modules_categoryowner, detailsheight)},
         {"detailsimage", _common_symbols->s_char, offsetof(t_modules_categoryowner, detailsimage)},
         {"label", _common_symbols->s_symbol, offsetof(t_modules_categoryowner, label)},
         {"description", _common_symbols->s_symbol, offsetof(t_modules_categoryowner, description)},
         {"omnistring", _common_symbols->s_symbol, offsetof(t_modules_categoryowner, omnistring)},
         {"kind", _common_symbols->s_symbol, offsetof(t_modules_categoryowner, kind)},
         {"rolename", _common_symbols->s_symbol, offsetof(t_modules_categoryowner, rolename)},
         {"multiselect", _common_symbols->s_char, offsetof(t_modules_categoryowner, multiselect)}});
    class_register(_common_symbols->s_nobox, c);
    // Set before the creator is registered, because modules_new allocates from this class as soon
    // as a category is asked for.
    s_modules_class = c;
    categoryowner_registercreator(gensym("browser_module"), modules_create);
}

namespace vorl::views {

t_jsurface *module_packageicon(symbol *package)
{
    _dictionary *info = packages_getpackageinfo(package);
    long vol = 0;
    // A missing entry and a "vol" of 0 both mean there is no folder to look in.
    if (!info || dictionary_getlong(info, gensym("vol"), &vol) != VORL_ERR_NONE || vol == 0)
        return nullptr;
    return jgraphics_image_surface_create_from_file("icon.png", static_cast<short>(vol));
}

std::string module_folderof(const char *path)
{
    const char *slash = path ? std::strrchr(path, '/') : nullptr;
    return slash ? std::string(slash + 1) : std::string();
}

void module_filter(symbol *package, bool withpackage, long count, char **fields, const char **displayname,
                   _dictionary **metadata, symbol **kind)
{
    static std::string s_displayname;
    const char *filename = modules_field(count, fields, 0);
    const char *name = filename;
    symbol *prefix = nullptr;
    bool stripped = false;
    // The prefix is searched for anywhere, and what stands before it goes too. With prefix "ab."
    // the file "ab.osc.json" becomes "osc.json", then "osc" once the suffix is cut.
    if (moduleinfo_getprefix(package, &prefix) == 0 && prefix && *prefix->name)
        if (const char *at = std::strstr(filename, prefix->name)) {
            name = at + std::strlen(prefix->name);
            stripped = true;
        }
    // At most 511 bytes are kept, cut so that no UTF-8 character is split. The dot is looked for
    // after that, in the shortened text.
    s_displayname.assign(name, vorl::text::utf8_cut_length(name, std::strlen(name), 511));
    if (const size_t dot = s_displayname.rfind('.'); dot != std::string::npos)
        s_displayname.resize(dot);
    *displayname = s_displayname.c_str();
    *kind = gensym(modules_field(count, fields, 1));
    _dictionary *d = dictionary_new();
    dictionary_appendstring(d, gensym("path"), modules_field(count, fields, 2));
    dictionary_appendstring(d, gensym("description"), modules_field(count, fields, 3));
    // modules_getdetailsimage depends on this key to find the package icon.
    if (withpackage)
        dictionary_appendsym(d, gensym("package"), gensym(modules_field(count, fields, 4)));
    // Stored only when a prefix was taken, so module_details can tell a shortened name from one it
    // must derive from the file name.
    if (stripped)
        dictionary_appendstring(d, gensym("name"), s_displayname.c_str());
    *metadata = d;
}

const char *module_details(_dictionary *result, bool withoutsuffix)
{
    _dictionary *metadata = module_metadata(result);
    const char *shown = nullptr, *description = nullptr;
    std::string name;
    // Falls back to the file name; with neither, the name shown is empty.
    if (!metadata || dictionary_getstring(metadata, gensym("name"), &shown) != VORL_ERR_NONE || !shown) {
        symbol *filename = nullptr;
        char text[VORL_PATH_CHARS] = "";
        if (result && dictionary_getsym(result, gensym("filename"), &filename) == VORL_ERR_NONE && filename)
            strncpy_zero(text, filename->name, static_cast<long>(sizeof text));
        if (withoutsuffix) {
            const uint32_t json = vorl::fourcc("JSON");
            fileformat_stripsuffix(text, &json, 1);
        }
        // Copied because text ends with this block while shown is still needed below.
        name = text;
        shown = name.c_str();
    }
    if (metadata)
        dictionary_getstring(metadata, gensym("description"), &description);
    return categoryowner_makemoduledetails(shown, description);
}

bool module_isrecent(_dictionary *recentdrags, const char *filename)
{
    symbol *held = nullptr;
    // The key has to exist and hold a symbol that is not null; with no dictionary nothing is
    // recent.
    return recentdrags && dictionary_getsym(recentdrags, gensym(filename), &held) == VORL_ERR_NONE && held;
}

_dictionary *module_metadata(_dictionary *result)
{
    object *found = nullptr;
    return result && dictionary_getdictionary(result, gensym("metadata"), &found) == VORL_ERR_NONE
               ? reinterpret_cast<_dictionary *>(found)
               : nullptr;
}

t_jsurface *module_snippetimage(_dictionary *result)
{
    _dictionary *metadata = module_metadata(result);
    symbol *kind = nullptr, *filename = nullptr;
    const char *path = nullptr;
    // The result can be read here without its own test, since metadata is null whenever the result
    // is. Clippings fail the kind test and yield no picture.
    if (!metadata || dictionary_getsym(result, gensym("kind"), &kind) != VORL_ERR_NONE ||
        kind != gensym("snippetfile") || dictionary_getsym(result, gensym("filename"), &filename) != VORL_ERR_NONE ||
        !filename || dictionary_getstring(metadata, gensym("path"), &path) != VORL_ERR_NONE || !path)
        return nullptr;
    const std::string full = std::string(path) + "/" + filename->name;
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    // Splits the joined path into the folder number and bare file name that snippet_getimage
    // takes.
    if (path_frompathname(full.c_str(), &folder, file) != VORL_ERR_NONE)
        return nullptr;
    return snippet_getimage(file, folder);
}

void module_getname(object *browser, long row, symbol *otherwise, symbol **name)
{
    static symbol *const getnthresult = gensym("getnthresult");
    // The default is stored right after this test, so every later failure leaves the caller with a
    // usable name.
    if (!name)
        return;
    *name = otherwise;
    auto *result = browser
                       ? static_cast<_dictionary *>(object_method(browser, getnthresult, reinterpret_cast<void *>(row)))
                       : nullptr;
    _dictionary *metadata = module_metadata(result);
    symbol *filename = nullptr;
    const char *path = nullptr;
    if (metadata && dictionary_getstring(metadata, gensym("path"), &path) == VORL_ERR_NONE && path &&
        dictionary_getsym(result, gensym("filename"), &filename) == VORL_ERR_NONE && filename)
        *name = gensym((std::string(path) + "/" + filename->name).c_str());
}

}  // namespace vorl::views
