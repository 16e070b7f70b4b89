// categoryowner_query_collections.cpp: the collections category ("browsecollections"): a tab per
// collection of the user's and the packages', listing what the chosen one holds (a file list's files,
// a query's finds) itself, without a statement; its list of collections read again once the collection
// manager has told of a change and the browser refreshes.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "database/browser/categoryowner.h"
#include "database/collections/collection.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "views/filebrowser/categoryowner_query.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/search.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

constexpr long kCollectionFlags = COLLECTION_FLAGS_USER | COLLECTION_FLAGS_PACKAGES;

// One listed file of the chosen collection.
struct CollectionEntry {
    std::string name, path;
    symbol *kind;
};

struct t_collections_categoryowner {
    object ob;
    long rowheight;
    long detailsheight;
    symbol *label;
    symbol *description;
    symbol *omnistring;
    symbol *prefix;
    symbol *kind;
    std::vector<t_collection *> *collections;
    char finalized;
    char refreshpending;
    char closed;
    char multiselect;
    std::vector<CollectionEntry> *entries;
};

vorlclass *s_collections_class = nullptr;

object *collections_create(symbol *, symbol *)
{
    auto *x = static_cast<t_collections_categoryowner *>(object_alloc(s_collections_class));
    if (!x)
        return nullptr;
    x->rowheight = 20;
    x->detailsheight = 40;
    x->label = gensym(str_tr("Collections"));
    x->description = gensym(str_tr("collections"));
    x->omnistring = x->prefix = x->kind = _common_symbols->s_empty;
    x->collections = new std::vector<t_collection *>;
    x->finalized = x->refreshpending = x->closed = x->multiselect = 0;
    x->entries = new std::vector<CollectionEntry>;
    if (object *manager = collection_manager())
        object_attach_byptr_register(&x->ob, manager, _common_symbols->s_nobox);
    return &x->ob;
}

void drop_collections(t_collections_categoryowner *x)
{
    for (t_collection *c : *x->collections)
        object_free(c);
    x->collections->clear();
    x->finalized = 0;
}

void collections_free(t_collections_categoryowner *x)
{
    if (object *manager = collection_manager())
        object_detach_byptr(&x->ob, manager);
    drop_collections(x);
    delete x->collections;
    delete x->entries;
}

void collections_makedetails(t_collections_categoryowner *x, _dictionary *result, const char **markup, char *owned)
{
    if (owned)
        *owned = 0;
    symbol *filename = nullptr;
    if (!result || dictionary_getsym(result, gensym("filename"), &filename) != VORL_ERR_NONE || !filename)
        filename = _common_symbols->s_empty;
    symbol *kind = nullptr;
    if (filekind_getname_fromfilename(filename->name, vorl::fourcc("TEXT"), &kind) != VORL_ERR_NONE || !kind)
        kind = _common_symbols->s_empty;
    x->kind = kind;
    if (markup)
        *markup = categoryowner_makedetails(filename->name, kind->name, "");
}

// Every collection gets its tab, however many there are.
void collections_filtertab(t_collections_categoryowner *x, _dictionary **tabs)
{
    if (!tabs)
        return;
    _atomarray *list = atomarray_new(0, nullptr);
    atomarray_flags(list, 1);
    for (t_collection *c : *x->collections) {
        _dictionary *tab = dictionary_new();
        dictionary_appendsym(tab, gensym("label"), collection_getname(c));
        atom a;
        atom_setobj(&a, tab);
        atomarray_appendatom(list, &a);
    }
    _dictionary *d = dictionary_new();
    dictionary_appendatomarray(d, gensym("tabs"), &list->ob);
    dictionary_appendlong(d, gensym("defaultvalue"), 0);
    *tabs = d;
}

void collections_ouc_dictionary(t_collections_categoryowner *x, long row, long, _dictionary **selection)
{
    if (!selection)
        return;
    *selection = nullptr;
    if (row < 0 || row >= static_cast<long>(x->collections->size()))
        return;
    if (symbol *name = collection_getname((*x->collections)[static_cast<size_t>(row)])) {
        *selection = dictionary_new();
        dictionary_appendsym(*selection, gensym("category"), name);
    }
}

void collections_basequery(t_collections_categoryowner *, long, const char **statement) { *statement = nullptr; }
void collections_baseresult(t_collections_categoryowner *, long, long, long, char **) {}

// The list read once stays through the browser's refreshes until the collection manager's news drops it
// (see close and notify).
void collections_finalize(t_collections_categoryowner *x, long flag)
{
    if (flag == 0 || x->finalized)
        return;
    _atomarray *names = atomarray_new(0, nullptr);
    collection_getallnames(names, kCollectionFlags);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(names, &count, &atoms);
    for (long i = 0; i < count; ++i)
        if (t_collection *found = collection_findnamed(atom_getsym(atoms + i), kCollectionFlags))
            x->collections->push_back(found);
    object_free(names);
    x->finalized = 1;
}

std::string collections_lowered(const std::string &text)
{
    std::string out = text.substr(0, 512);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A file of a file list: its kind as the database knows it, the empty symbol when it does not.
symbol *collections_listedkind(const std::string &filename)
{
    t_db_result *result = nullptr;
    const std::string sql =
        "SELECT DISTINCT _kind FROM _things WHERE _filename IS '" + categoryowner_sqlliteral(filename.c_str()) + "'";
    vorldb_query_direct(&result, sql.c_str());
    const char *kind = result && db_result_numrecords(result) > 0 ? db_result_string(result, 0, 0) : nullptr;
    symbol *found = gensym(kind ? kind : "");
    if (result)
        object_free(result);
    return found;
}

// A query collection's finds: file name, path and kind ("file" without one).
std::vector<CollectionEntry> collections_queryfinds(t_collection *c)
{
    std::vector<CollectionEntry> finds;
    const std::string text = collection_searchtext(c);
    if (text.empty())
        return finds;
    _dictionary *d = dictionary_new();
    unibrowser_search_dosearch(text.c_str(), d);
    object *rows = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatomarray(d, gensym("sqlresult"), &rows) == VORL_ERR_NONE && rows)
        atomarray_getatoms(reinterpret_cast<_atomarray *>(rows), &count, &atoms);
    for (long i = 0; i < count; ++i) {
        if (!atomisdictionary(atoms + i))
            continue;
        auto *row = static_cast<_dictionary *>(atom_getobj(atoms + i));
        const char *filename = nullptr, *path = nullptr, *kind = nullptr;
        dictionary_getstring(row, gensym("_filename"), &filename);
        dictionary_getstring(row, gensym("_path"), &path);
        dictionary_getstring(row, gensym("_kind"), &kind);
        if (filename)
            finds.push_back({filename, path ? path : "", gensym(kind && *kind ? kind : "file")});
    }
    object_free(d);
    return finds;
}

void collections_query(t_collections_categoryowner *x, symbol *text, _dictionary *selection, const char **statement)
{
    *statement = nullptr;
    x->entries->clear();
    symbol *group = nullptr;
    if (!selection || dictionary_getsym(selection, gensym("category"), &group) != VORL_ERR_NONE || !group)
        return;
    const auto found = std::find_if(x->collections->begin(), x->collections->end(),
                                    [group](t_collection *c) { return collection_getname(c) == group; });
    if (found == x->collections->end())
        return;
    std::vector<CollectionEntry> candidates;
    const symbol *type = collection_gettype(*found);
    if (type == gensym("filelist")) {
        for (const std::string &name : collection_filenames(*found))
            candidates.push_back({name, "", nullptr});
    } else if (type == gensym("query")) {
        candidates = collections_queryfinds(*found);
    }
    const std::string wanted = text && *text->name ? collections_lowered(text->name) : "";
    for (CollectionEntry &entry : candidates) {
        if (entry.name.empty())
            continue;
        if (!wanted.empty()) {
            const std::string name = collections_lowered(entry.name);
            const size_t at = name.find(wanted);
            if (at != 0 && (wanted.size() < 3 || at == std::string::npos))
                continue;
        }
        if (!entry.kind)
            entry.kind = collections_listedkind(entry.name);
        x->entries->push_back(std::move(entry));
    }
}

void collections_results(t_collections_categoryowner *x, long *count, long *fieldcount)
{
    if (count)
        *count = static_cast<long>(x->entries->size());
    if (fieldcount)
        *fieldcount = 2;
}

void collections_nthresult(t_collections_categoryowner *x, long row, char **fields)
{
    if (row < 0 || row >= static_cast<long>(x->entries->size()) || !fields)
        return;
    CollectionEntry &entry = (*x->entries)[static_cast<size_t>(row)];
    fields[0] = entry.name.data();
    fields[1] = entry.path.data();
}

void collections_filter(t_collections_categoryowner *x, long row, long count, char **fields, _dictionary *,
                        const char **displayname, char *, _dictionary **metadata, symbol **kind)
{
    *displayname = count > 0 && fields[0] ? fields[0] : "";
    *kind = row >= 0 && row < static_cast<long>(x->entries->size()) ? (*x->entries)[static_cast<size_t>(row)].kind
                                                                    : _common_symbols->s_empty;
    *metadata = dictionary_new();
    dictionary_appendstring(*metadata, gensym("path"), count > 1 && fields[1] ? fields[1] : "");
}

void collections_getname(t_collections_categoryowner *, object *browser, long row, symbol *otherwise, symbol **name)
{
    if (!name)
        return;
    *name = otherwise;
    auto *result =
        browser
            ? static_cast<_dictionary *>(object_method(browser, gensym("getnthresult"), reinterpret_cast<void *>(row)))
            : nullptr;
    _dictionary *metadata = vorl::views::module_metadata(result);
    const char *path = nullptr;
    symbol *filename = nullptr;
    if (metadata && dictionary_getstring(metadata, gensym("path"), &path) == VORL_ERR_NONE && path && *path &&
        dictionary_getsym(result, gensym("filename"), &filename) == VORL_ERR_NONE && filename)
        *name = filename;
}

void collections_close(t_collections_categoryowner *x)
{
    x->closed = 1;
    if (x->refreshpending && x->finalized)
        drop_collections(x);
    x->refreshpending = 0;
}

// The collection manager told of a change: once the category has been closed the list goes at once,
// before that at the next close.
void collections_notify(t_collections_categoryowner *x, symbol *, symbol *, object *sender, void *data)
{
    if (!sender || !data || object_classname(sender) != gensym("collectionmanager"))
        return;
    if (!x->closed)
        x->refreshpending = 1;
    else if (x->finalized)
        drop_collections(x);
}

}  // namespace

void collections_categoryowner_initclass()
{
    if (s_collections_class)
        return;
    vorlclass *c = class_new("collections_categoryowner", nullptr, as_method(collections_free),
                             sizeof(t_collections_categoryowner), nullptr, 0);
    categoryowner_class_setup(
        c,
        {
            {as_method(categoryowner_nopreview), "createpreviewcomponent"},
            {as_method(collections_makedetails), "makedetails"},
            {as_method(collections_filtertab), "filtertab"},
            {as_method(collections_ouc_dictionary), "ouc_dictionary"},
            {as_method(collections_basequery), "basequery"},
            {as_method(collections_baseresult), "baseresult"},
            {as_method(collections_finalize), "finalize"},
            {as_method(collections_results), "results"},
            {as_method(collections_nthresult), "nthresult"},
            {as_method(collections_query), "query"},
            {as_method(collections_filter), "filter"},
            {as_method(collections_getname), "getname"},
            {as_method(collections_close), "close"},
            {as_method(collections_notify), "notify"},
        },
        {{"rowheight", _common_symbols->s_long, offsetof(t_collections_categoryowner, rowheight)},
         {"detailsheight", _common_symbols->s_long, offsetof(t_collections_categoryowner, detailsheight)},
         {"label", _common_symbols->s_symbol, offsetof(t_collections_categoryowner, label)},
         {"description", _common_symbols->s_symbol, offsetof(t_collections_categoryowner, description)},
         {"omnistring", _common_symbols->s_symbol, offsetof(t_collections_categoryowner, omnistring)},
         {"prefix", _common_symbols->s_symbol, offsetof(t_collections_categoryowner, prefix)},
         {"kind", _common_symbols->s_symbol, offsetof(t_collections_categoryowner, kind)},
         {"multiselect", _common_symbols->s_char, offsetof(t_collections_categoryowner, multiselect)}});
    class_register(_common_symbols->s_nobox, c);
    s_collections_class = c;
    categoryowner_registercreator(gensym("browsecollections"), collections_create);
}
