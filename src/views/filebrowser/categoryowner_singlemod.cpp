// categoryowner_singlemod.cpp: the single-module categories, one per package with modules, opened by a
// command of the package's name: their base pass over the package's module folders, their tabs, their
// statement and rows, and the start-up that gives every such package its command and toolbar button.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include "database/browser/categoryowner.h"
#include "database/packages/packages.h"
#include "desktop/menus/toolbar.h"
#include "kernel/base/method_cast.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "views/filebrowser/module_info.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/localize.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// One object of this type serves one package's browser category, and its methods are called by
// message in phases. In the base pass basequery gives a statement, baseresult gathers folder names
// from its rows into a set, and finalize turns the set into the sorted list that filtertab shows
// as rows. After that, query builds the statement for a selection and a search text, and filter
// keeps or skips a row of its result. Query also stores the recent drags that filter reads, so it
// has to come first. Start-up registers a creator, a browse command and a toolbar button for
// packages that have a module folder.
struct t_singlemod_categoryowner {
    object ob;
    long rowheight;
    long detailsheight;
    char detailsimage;
    symbol *label;
    symbol *description;
    symbol *omnistring;
    symbol *kind;
    std::vector<symbol *> *foldernames;  // sorted by "finalize" 1
    symbol *prefix;
    long foldercount;
    symbol *rolename;
    // Owned by the object and possibly null, so users test it first.
    t_jsurface *icon;
    // Set by finalize with a nonzero flag and cleared by finalize 0; while it is set basequery
    // gives no statement, so the folders are not gathered again.
    char finalized;
    char multiselect;
    symbol *package;
    // The set is ordered by symbol address, not by name, which is why finalize sorts the copy it
    // makes.
    std::set<symbol *> *folders;
    // Fetched anew by each query, so a drag made since the last search counts in the next one.
    _dictionary *recentdrags;
    symbol *command;
    symbol *classnamespace;
};

// Null until the class is registered; initclass tests it to do its work once, and singlemod_new
// needs it set.
vorlclass *s_singlemod_class = nullptr;

// Reads column i of a result row; a missing column, a null row and a null field all give an empty
// string, so callers need no checks of their own.
const char *singlemod_field(long count, char **fields, long i)
{
    return i < count && fields && fields[i] ? fields[i] : "";
}

// The command's name is the package's name, so one symbol serves as label, description, package
// and command, and as the key for the prefix and the icon.
void *singlemod_new(symbol *command, symbol *classnamespace)
{
    auto *x = static_cast<t_singlemod_categoryowner *>(object_alloc(s_singlemod_class));
    if (!x)
        return nullptr;
    x->rowheight = 22;
    x->detailsheight = 100;
    x->detailsimage = 1;
    x->label = x->description = command;
    x->omnistring = gensym("kind:clipping kind:snippet");
    x->kind = gensym("clipping");
    // Held by pointer because the object system knows this record only by its size and runs no C++
    // constructor for its fields; singlemod_free deletes both containers.
    x->foldernames = new std::vector<symbol *>;
    symbol *prefix = nullptr;
    // A package without a record (-1) and one recorded without a prefix (null) both end up with
    // the empty symbol, so this attribute is never null.
    x->prefix = moduleinfo_getprefix(command, &prefix) == 0 && prefix ? prefix : _common_symbols->s_empty;
    x->foldercount = 0;
    x->rolename = gensym("object");
    x->icon = vorl::views::module_packageicon(command);
    x->finalized = 0;
    x->multiselect = 0;
    x->package = command;
    x->folders = new std::set<symbol *>;
    x->recentdrags = nullptr;
    x->command = command;
    x->classnamespace = classnamespace;
    return x;
}

object *singlemod_create(symbol *command, symbol *classnamespace)
{
    return static_cast<object *>(singlemod_new(command, classnamespace));
}

// Releases what the object owns: the icon surface and the two containers. The recent drags belong
// to the preferences and are left alone.
void singlemod_free(t_singlemod_categoryowner *x)
{
    if (x->icon)
        jgraphics_surface_destroy(x->icon);
    delete x->foldernames;
    delete x->folders;
}

// Gives a statement at step 0 only; null means there is nothing to run, at a later step or once
// finalized. The text lives in a static string shared by all objects of the class, so it holds
// until the next call that builds one.
void singlemod_basequery(t_singlemod_categoryowner *x, long step, const char **statement)
{
    static std::string s_statement;
    *statement = nullptr;
    if (x->finalized || step != 0)
        return;
    // The package name stands between quotes, so it goes through categoryowner_sqlliteral: a bare
    // apostrophe in it would end the literal early.
    s_statement = "SELECT DISTINCT _path FROM _things WHERE _status = '' AND (_kind = 'clipping' OR _kind = "
                  "'snippetfile') AND _package = '" +
                  categoryowner_sqlliteral(x->package->name) + "'";
    *statement = s_statement.c_str();
}

// Field 0 is the path, the one column basequery selects. Many files share a folder and the set
// keeps it once; a path that gives no folder is dropped.
void singlemod_baseresult(t_singlemod_categoryowner *x, long, long, long count, char **fields)
{
    const std::string folder = vorl::views::module_folderof(singlemod_field(count, fields, 0));
    if (!folder.empty())
        x->folders->insert(gensym(folder.c_str()));
}

// Flag 0 forgets the folders and lets a new base pass run; another value publishes those gathered
// so far.
void singlemod_finalize(t_singlemod_categoryowner *x, long flag)
{
    if (flag == 0) {
        x->foldernames->clear();
        x->foldercount = 0;
        x->folders->clear();
        x->finalized = 0;
        return;
    }
    x->foldernames->assign(x->folders->begin(), x->folders->end());
    symbolarray_sort(static_cast<long>(x->foldernames->size()), x->foldernames->data());
    // Has to match the list: filtertab passes it as the length, and ouc_dictionary uses it as the
    // bound of its index.
    x->foldercount = static_cast<long>(x->foldernames->size());
    x->finalized = 1;
}

// Before finalize the count is 0, so the dictionary then has just the two fixed rows.
void singlemod_filtertab(t_singlemod_categoryowner *x, _dictionary **tabs)
{
    if (tabs)
        *tabs = categoryowner_filtertab_symbolarray(nullptr, x->foldercount, x->foldernames->data());
}

// Turns a tab row back into a selection: rows 0 and 1 are "All" and "Recent", and the folders
// start at row 2. With 3 folders, row 1 gives label 1, row 2 gives the category foldernames[0],
// row 4 gives foldernames[2], and row 5 is past the end and gives label 5.
void singlemod_ouc_dictionary(t_singlemod_categoryowner *x, long row, long, _dictionary **selection)
{
    if (!selection)
        return;
    _dictionary *d = dictionary_new();
    if (row < 2 || row - 2 >= x->foldercount)
        dictionary_appendlong(d, gensym("label"), row);
    else
        dictionary_appendsym(d, gensym("category"), (*x->foldernames)[static_cast<size_t>(row - 2)]);
    *selection = d;
}

// Joins the conditions on the text, the package and the folder into one static statement, valid
// until the next call. The order of the columns matters, because filter takes the file name from
// field 0 and hands the whole row on to module_filter.
void singlemod_query(t_singlemod_categoryowner *x, symbol *text, _dictionary *selection, const char **statement)
{
    static std::string s_statement;
    x->recentdrags = categoryowner_getrecentdrags(x->command, x->classnamespace);
    const std::string condition = categoryowner_textcondition("_name", text ? text->name : "", true);
    symbol *folder = nullptr;
    std::string path;
    // A selection that has only a label adds no path condition: "All" and "Recent" run the same
    // statement, and filter narrows the second.
    if (selection && dictionary_getsym(selection, gensym("category"), &folder) == VORL_ERR_NONE && folder &&
        *folder->name) {
        // A folder name may hold % or _, which LIKE reads as wildcards; the ESCAPE clause below
        // names the backslash as the mark that makes them plain characters.
        const std::string like = categoryowner_likeliteral(folder->name);
        path = " AND (_path LIKE '" + like + "%' ESCAPE '\\' OR _path LIKE '%" + like + "%' ESCAPE '\\')";
    }
    s_statement = "SELECT DISTINCT _filename, _kind, _path, _desc, _package FROM _things WHERE (_kind = 'clipping' OR "
                  "_kind = 'snippetfile') AND _status = '' AND _package = '" +
                  categoryowner_sqlliteral(x->package->name) + "'" + condition + path + " ORDER BY _name";
    *statement = s_statement.c_str();
}

// Label 0 and a folder selection, which has no label, leave recent at 0 and keep the row; a
// nonzero label keeps it only when its file name is among the recent drags. A skipped row returns
// before its display name and metadata are made.
void singlemod_filter(t_singlemod_categoryowner *x, long, long count, char **fields, _dictionary *selection,
                      const char **displayname, char *skip, _dictionary **metadata, symbol **kind)
{
    long recent = 0;
    if (selection && dictionary_getlong(selection, gensym("label"), &recent) == VORL_ERR_NONE && recent &&
        !vorl::views::module_isrecent(x->recentdrags, singlemod_field(count, fields, 0))) {
        *skip = 1;
        return;
    }
    vorl::views::module_filter(x->package, false, count, fields, displayname, metadata, kind);
}

void singlemod_makedetails(t_singlemod_categoryowner *, _dictionary *result, const char **markup, char *owned)
{
    if (owned)
        *owned = 0;
    if (markup)
        *markup = vorl::views::module_details(result, true);
}

// Prefers the module's own image and falls back on the package's icon. The icon is handed out as a
// further reference, so releasing it does not take away the one this object holds.
void singlemod_getdetailsimage(t_singlemod_categoryowner *x, _dictionary *result, t_jsurface **surface)
{
    if (!surface)
        return;
    *surface = vorl::views::module_snippetimage(result);
    if (!*surface && x->icon)
        *surface = jgraphics_surface_reference(x->icon);
}

void singlemod_getname(t_singlemod_categoryowner *, object *browser, long row, symbol *otherwise, symbol **name)
{
    vorl::views::module_getname(browser, row, otherwise, name);
}

void singlemod_nothing(t_singlemod_categoryowner *) {}
// This category has no option controls, so the rectangle is left as it is.
void singlemod_option_layout(t_singlemod_categoryowner *, object *, object *, object *, t_rect *) {}

// Whether the package's folder holds a folder of modules.
bool singlemod_hasmodules(_dictionary *info)
{
    long vol = 0;
    short found = 0;
    // A missing or zero "vol" leaves no folder to look in and counts as having no modules.
    if (!info || dictionary_getlong(info, gensym("vol"), &vol) != VORL_ERR_NONE || vol == 0)
        return false;
    // One of the two folders is enough, and their contents are not looked at, so an empty one
    // counts too.
    return path_getpath(static_cast<short>(vol), "clippings", &found) == VORL_ERR_NONE ||
           path_getpath(static_cast<short>(vol), "snippets", &found) == VORL_ERR_NONE;
}

// The package's button before "*" of the left toolbar (at its end without one), when it has none, and
// hidden where its kind of patcher never shows it.
void singlemod_addbutton(symbol *package)
{
    t_jtoolbar *toolbar = jtoolbar_lookup(jtoolbar_patcherlefttoolbar());
    // A button that is already there ends the call, so running this again for a package does not
    // double it.
    if (!toolbar || jtoolbar_indexof(toolbar, package) >= 0)
        return;
    if (const long at = jtoolbar_indexof(toolbar, gensym("*")); at >= 0)
        jtoolbar_insertcommand(toolbar, package, at);
    else
        jtoolbar_appendcommand(toolbar, package);
    for (const char *group : {"default_excluded", "noltpatcher_hidden", "joxaeditor_hidden", "readonlypatcher_hidden"})
        jcommandgroup_append(gensym(group), package);
}

}  // namespace

void singlemod_categoryowner_initclass()
{
    if (s_singlemod_class)
        return;
    vorlclass *c = class_new("singlemod_categoryowner", nullptr, as_method(singlemod_free),
                             sizeof(t_singlemod_categoryowner), nullptr, 0);
    // The casts hide the parameter lists from the compiler, so a method's parameters must be kept
    // in step with what the sender of its message passes. The attributes are read at byte offsets,
    // so a field's C type has to agree with the type symbol beside it.
    categoryowner_class_setup(
        c,
        {
            {as_method(categoryowner_nopreview), "createpreviewcomponent"},
            {as_method(singlemod_makedetails), "makedetails"},
            {as_method(singlemod_getdetailsimage), "getdetailsimage"},
            {as_method(singlemod_filtertab), "filtertab"},
            {as_method(singlemod_getname), "getname"},
            {as_method(singlemod_ouc_dictionary), "ouc_dictionary"},
            {as_method(singlemod_basequery), "basequery"},
            {as_method(singlemod_baseresult), "baseresult"},
            {as_method(singlemod_finalize), "finalize"},
            {as_method(singlemod_option_layout), "option_layout"},
            {as_method(singlemod_nothing), "close"},
            {as_method(singlemod_nothing), "animationended"},
            {as_method(singlemod_query), "query"},
            {as_method(singlemod_filter), "filter"},
        },
        {{"rowheight", _common_symbols->s_long, offsetof(t_singlemod_categoryowner, rowheight)},
         {"detailsheight", _common_symbols->s_long, offsetof(t_singlemod_categoryowner, detailsheight)},
         {"detailsimage", _common_symbols->s_char, offsetof(t_singlemod_categoryowner, detailsimage)},
         {"label", _common_symbols->s_symbol, offsetof(t_singlemod_categoryowner, label)},
         {"description", _common_symbols->s_symbol, offsetof(t_singlemod_categoryowner, description)},
         {"omnistring", _common_symbols->s_symbol, offsetof(t_singlemod_categoryowner, omnistring)},
         {"kind", _common_symbols->s_symbol, offsetof(t_singlemod_categoryowner, kind)},
         {"prefix", _common_symbols->s_symbol, offsetof(t_singlemod_categoryowner, prefix)},
         {"rolename", _common_symbols->s_symbol, offsetof(t_singlemod_categoryowner, rolename)},
         {"multiselect", _common_symbols->s_char, offsetof(t_singlemod_categoryowner, multiselect)}});
    class_register(_common_symbols->s_nobox, c);
    s_singlemod_class = c;
}

// The reduced info supplies the package names and their order, the full info the details such as
// "vol" and "toolbar_icon"; a name that the full info lacks is passed over.
void singlemod_categoryowner_startup()
{
    singlemod_categoryowner_initclass();
    _dictionary *reduced = packages_cloneinfo(1);
    if (!reduced)
        return;
    // A null here does not end the function: the loop then skips each name, and the releases at
    // the end still run.
    _dictionary *full = packages_cloneinfo(0);
    long count = 0;
    symbol **names = nullptr;
    dictionary_getkeys_ordered(reduced, &count, &names);
    for (long i = 0; i < count; ++i) {
        symbol *package = names[i];
        object *found = nullptr;
        if (std::strcmp(package->name, "Vorl for Zarn") == 0 || !full ||
            dictionary_getdictionary(full, package, &found) != VORL_ERR_NONE ||
            !singlemod_hasmodules(reinterpret_cast<_dictionary *>(found)))
            continue;
        // An empty icon name makes maketoolbaritem derive one from the package's name.
        symbol *icon = _common_symbols->s_empty;
        dictionary_getdefsym(reinterpret_cast<_dictionary *>(found), gensym("toolbar_icon"), &icon,
                             _common_symbols->s_empty);
        categoryowner_registercreator(package, singlemod_create);
        patcherbrowser_addbrowsecommand(package, true);
        singlemod_categoryowner_maketoolbaritem(package, icon);
    }
    // The keys are given back through the dictionary they came from, so this has to precede its
    // release.
    dictionary_freekeys(reduced, count, names);
    object_free(reduced);
    if (full)
        object_free(full);
}

// Works out the icon's file name, makes the package's command unless it exists, and adds the
// button in both cases. A null or empty package does nothing.
void singlemod_categoryowner_maketoolbaritem(symbol *package, symbol *icon)
{
    if (!package || !*package->name)
        return;
    std::string file;
    if (!icon || !*icon->name) {
        // The default name comes from the package: "My Tools" gives "My_Tools_toolbar.svg". The
        // cut at 500 bytes applies before the ending is added.
        file.assign(package->name, std::min<size_t>(std::strlen(package->name), 500));
        std::replace(file.begin(), file.end(), ' ', '_');
        file += "_toolbar.svg";
    } else {
        file = icon->name;
    }
    // The icon is a name on the search path, never a path of its own.
    char name[VORL_PATH_CHARS] = "";
    short folder = 0;
    uint32_t type = 0;
    // A name with a slash, one too long for the buffer with its closing zero, or one the search
    // does not find leaves file empty; the command is then made with an empty icon name.
    if (file.find('/') != std::string::npos || file.size() >= sizeof name) {
        file.clear();
    } else {
        strncpy_zero(name, file.c_str(), static_cast<long>(sizeof name));
        if (locatefile_extended(name, &folder, &type, nullptr, 0) != 0)
            file.clear();
    }
    // Made once: a command made again would replace the one menus and buttons may still hold.
    if (jcommand_lookup(package))
        return singlemod_addbutton(package);
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("message"), package);
    dictionary_appendsym(d, gensym("label"), package);
    dictionary_appendsym(d, gensym("target"), gensym("owner"));
    dictionary_appendsym(d, gensym("icon"), gensym(file.c_str()));
    dictionary_appendsym(d, gensym("caption"), package);
    dictionary_appendlong(d, gensym("flags"), 4160);
    dictionary_appendsym(d, gensym("color"), gensym("parchment"));
    jcommand_fromdictionary(d);
    object_free(d);
    singlemod_addbutton(package);
}
