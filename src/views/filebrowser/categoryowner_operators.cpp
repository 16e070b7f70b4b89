// categoryowner_operators.cpp: the internal operator categories: the class names of the browser's class
// namespace (but "newobj"), their tabs from the extension's dictionaries, the names a search keeps, and
// their details.
#include "views/filebrowser/categoryowner_operators.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/browser/categoryowner.h"
#include "kernel/base/method_cast.h"
#include "kernel/charset/utf8_cut.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

struct t_internal_categoryowner;

// The three classes: their command, defaults, where their categories come from and their details.
struct InternalClass {
    // The creator compares the command it is given with this text, and the same text is registered
    // for it, so the two cannot drift apart.
    const char *command, *classname, *label, *description;
    // Chooses the source of the tabs, the way results are gathered and whether details carry a
    // digest.
    bool nolt;
    // Filled in by internal_categoryowner_initclass; while it is null the creator passes over the
    // entry.
    vorlclass *made;
};

// Not const, because the class pointers are written at registration. The array lasts as long as
// the program, so instances can keep a pointer to their entry.
InternalClass s_internal_classes[] = {
    {"browsejoxaop_dsp", "joxaop_dsp_categoryowner", "Operators", "Joxa DSP Operators", false, nullptr},
    {"browsejoxaop_plq", "joxaop_plq_categoryowner", "Operators", "Joxa Pallox Operators", false, nullptr},
    {"browsenolt", "nolt_categoryowner", "Objects", "Nolt Objects", true, nullptr},
};

// Allocated by object_alloc, so no constructor runs: the containers are pointers made in
// internal_categoryowner_new and deleted in internal_free.
struct t_internal_categoryowner {
    object ob;
    long rowheight;
    long detailsheight;
    symbol *label;
    symbol *description;
    symbol *omnistring;
    symbol *prefix;
    symbol *kind;
    std::vector<symbol *> *categories;  // in tab order after "All" and "Recent"
    long categorycount;
    // Ordered by symbol address, not by name, which is why the tab list taken from it is sorted
    // separately.
    std::map<symbol *, std::vector<symbol *>> *categorytable;  // the export product's: names by category
    _dictionary *filtertabs;
    char multiselect;
    std::vector<symbol *> *classnames;  // sorted, without "newobj"
    symbol *classnamespace;
    symbol *command;
    symbol *selectedcategory;
    symbol *searchtext;
    // The names kept by the last "results" call; "nthresult" reads its rows from here, so it has
    // to come afterwards.
    std::vector<symbol *> *results;
    long tabchoice;  // -1 for a category's tab, else the selection's "enum": 0 "All", 1 "Recent"
    _dictionary *recentdrags;
    // Points into s_internal_classes and is not owned.
    const InternalClass *kind_of;
};

// The operator dictionary (the thing of the namespace's name), or null.
_dictionary *operators_dictionary(t_internal_categoryowner *x)
{
    // A symbol's thing can be any kind of object, so its class is checked before the cast.
    auto *thing = static_cast<object *>(x->classnamespace ? x->classnamespace->thing : nullptr);
    return thing && object_classname(thing) == gensym("dictionary") ? reinterpret_cast<_dictionary *>(thing) : nullptr;
}

_dictionary *operators_reference()
{
    // Looked up on each call, so a dictionary bound to the symbol later is still found.
    auto *thing = static_cast<object *>(gensym("##nolt_refdict##")->thing);
    return thing && object_classname(thing) == gensym("dictionary") ? reinterpret_cast<_dictionary *>(thing) : nullptr;
}

_dictionary *operators_entryof(_dictionary *d, symbol *key)
{
    // A null dictionary, a missing key and a value that is not a dictionary all give null, so
    // lookups can be chained without tests in between.
    object *found = nullptr;
    return d && dictionary_getdictionary(d, key, &found) == VORL_ERR_NONE ? reinterpret_cast<_dictionary *>(found)
                                                                          : nullptr;
}

object *internal_categoryowner_new(symbol *command, symbol *classnamespace)
{
    for (const InternalClass &c : s_internal_classes) {
        // One creator serves all three commands. A null command compares as an empty string and
        // matches none of them, which ends in a null result.
        if (!c.made || std::strcmp(command ? command->name : "", c.command) != 0)
            continue;
        auto *x = static_cast<t_internal_categoryowner *>(object_alloc(c.made));
        if (!x)
            return nullptr;
        x->rowheight = 20;
        x->detailsheight = 40;
        x->label = gensym(c.label);
        x->description = gensym(c.description);
        // Set to the empty symbol, not null, since these are exposed as symbol attributes.
        x->omnistring = x->prefix = x->kind = _common_symbols->s_empty;
        x->categories = new std::vector<symbol *>;
        x->categorycount = 0;
        x->categorytable = new std::map<symbol *, std::vector<symbol *>>;
        x->filtertabs = nullptr;
        x->multiselect = 0;
        x->classnames = new std::vector<symbol *>;
        x->classnamespace = classnamespace;
        x->command = command;
        // Searching and category lookup read these names without a null test, so they must hold a
        // symbol from the start.
        x->selectedcategory = x->searchtext = _common_symbols->s_empty;
        x->results = new std::vector<symbol *>;
        x->tabchoice = 0;
        x->recentdrags = nullptr;
        // Everything that differs between the three classes after creation is decided through this
        // pointer.
        x->kind_of = &c;
        return &x->ob;
    }
    return nullptr;
}

void internal_free(t_internal_categoryowner *x)
{
    if (x->filtertabs)
        object_free(x->filtertabs);
    delete x->categories;
    delete x->categorytable;
    delete x->classnames;
    delete x->results;
}

void internal_filtertab(t_internal_categoryowner *x, _dictionary **tabs)
{
    // A clone, because the next "finalize" frees the original.
    if (tabs)
        *tabs = x->filtertabs ? dictionary_clone(x->filtertabs) : nullptr;
}

void internal_ouc_dictionary(t_internal_categoryowner *x, long row, long, _dictionary **selection)
{
    if (!selection)
        return;
    _dictionary *d = dictionary_new();
    // Rows 0 and 1 are "All" and "Recent" and travel as a number; with categories Filter and Math,
    // row 2 gives Filter, row 3 Math, and row 4 is past the end and goes out as the number 4.
    // internal_query reads both forms back.
    if (row < 2 || row - 2 >= static_cast<long>(x->categories->size()))
        dictionary_appendlong(d, gensym("enum"), row);
    else
        dictionary_appendsym(d, gensym("category"), (*x->categories)[static_cast<size_t>(row - 2)]);
    *selection = d;
}

// A null statement means no database pass: the names come from the class namespace and the
// dictionaries instead.
void internal_basequery(t_internal_categoryowner *, long, const char **statement) { *statement = nullptr; }
void internal_baseresult(t_internal_categoryowner *, long, long, long, char **) {}

// The code-generation extension's tabs: its operator dictionary's categories in their stored order.
bool joxa_finalize_categories(t_internal_categoryowner *x)
{
    _dictionary *operators = operators_dictionary(x);
    // The failure is reported and passed on, and "finalize" then returns before it touches the
    // tabs, so earlier ones stay in place.
    if (!operators) {
        error("can't get operator dictionary");
        return false;
    }
    long count = 0;
    symbol **keys = nullptr;
    // The ordered form of the key list keeps the dictionary's own order, and it is not sorted
    // later, unlike the other product's categories.
    dictionary_getkeys_ordered(operators, &count, &keys);
    x->categories->assign(keys, keys + count);
    x->categorycount = count;
    // Only the key array is given back; the symbols copied out of it remain valid.
    dictionary_freekeys(operators, count, keys);
    return true;
}

// The export product's tabs: the categories its reference dictionary gives the classes, sorted.
void nolt_finalize_categories(t_internal_categoryowner *x)
{
    // Rebuilt from nothing, so a second "finalize" does not list names twice.
    x->categorytable->clear();
    if (_dictionary *reference = operators_reference())
        for (symbol *name : *x->classnames) {
            symbol *category = nullptr;
            // A class without an entry, or with no category or an empty one, gets no tab of its
            // own but is still listed when no category is chosen.
            if (_dictionary *entry = operators_entryof(reference, name);
                entry && dictionary_getsym(entry, gensym("category"), &category) == VORL_ERR_NONE && category &&
                *category->name)
                (*x->categorytable)[category].push_back(name);
        }
    x->categories->clear();
    for (const auto &[category, names] : *x->categorytable)
        x->categories->push_back(category);
    // The map yields its keys by address, an order that can change from run to run; sorting makes
    // the tabs stable.
    symbolarray_sort(static_cast<long>(x->categories->size()), x->categories->data());
}

void internal_finalize(t_internal_categoryowner *x, long flag)
{
    // Unlike the modules category nothing is torn down here: the old tabs stay until the next
    // nonzero flag replaces them.
    if (flag == 0)
        return;
    _hashtab *table = class_namespace_fromsym(x->classnamespace);
    long count = 0;
    symbol **keys = nullptr;
    // Emptied before the table is tested, so an unknown namespace gives no names instead of old
    // ones.
    x->classnames->clear();
    if (table && hashtab_getkeys(table, &count, &keys) == 0 && keys)
        for (long i = 0; i < count; ++i)
            if (keys[i] != gensym("newobj"))
                x->classnames->push_back(keys[i]);
    // The key array belongs to this function once hashtab_getkeys has filled it.
    sysmem_freeptr(keys);
    // Comes before the categories are gathered, so that each list in categorytable is filled in
    // sorted order.
    symbolarray_sort(static_cast<long>(x->classnames->size()), x->classnames->data());
    if (x->kind_of->nolt)
        nolt_finalize_categories(x);
    else if (!joxa_finalize_categories(x))
        return;
    // Names with blanks stay one label each: the tabs hold typed values, cut between two characters.
    std::vector<symbol *> labels;
    for (symbol *category : *x->categories) {
        // A label is limited to 2047 bytes and is shortened only between characters: if a two-byte
        // character would begin at the last allowed byte, it is left out whole. Shorter names pass
        // unchanged.
        const size_t length = vorl::text::utf8_cut_length(category->name, std::strlen(category->name), 2047);
        labels.push_back(gensym(std::string(category->name, length).c_str()));
    }
    // The old tabs are freed only here, after the early return above, so a failed "finalize" does
    // not lose them.
    if (x->filtertabs)
        object_free(x->filtertabs);
    x->filtertabs = categoryowner_filtertab_symbolarray(nullptr, static_cast<long>(labels.size()), labels.data());
}

void internal_query(t_internal_categoryowner *x, symbol *text, _dictionary *selection, const char **statement)
{
    x->searchtext = text ? text : _common_symbols->s_empty;
    // Without a selection this stays -1 with an empty category, which lists all class names and
    // applies no "Recent" test.
    x->tabchoice = -1;
    x->selectedcategory = _common_symbols->s_empty;
    symbol *category = nullptr;
    // A category takes precedence over an "enum" in the same selection.
    if (selection && dictionary_getsym(selection, gensym("category"), &category) == VORL_ERR_NONE && category)
        x->selectedcategory = category;
    else if (selection)
        dictionary_getlong(selection, gensym("enum"), &x->tabchoice);
    // Fetched with each query so that the following "results" sees the drags made since the last
    // one.
    x->recentdrags = categoryowner_getrecentdrags(x->command, x->classnamespace);
    *statement = nullptr;
}

bool operators_namepasses(symbol *name, symbol *text)
{
    // The length is in bytes. One or two bytes match only at the start of a name, three or more
    // anywhere: "cy" finds "cycle" but not "bicycle", while "cyc" finds both. Case matters, and an
    // empty search passes every name.
    const size_t length = std::strlen(text->name);
    return length == 0 || std::strncmp(name->name, text->name, length) == 0 ||
           (length >= 3 && std::strstr(name->name, text->name));
}

void internal_results(t_internal_categoryowner *x, long *count, long *fieldcount)
{
    // Zeroed first, so the early return below reports an empty result.
    if (count)
        *count = 0;
    if (fieldcount)
        *fieldcount = 0;
    std::vector<symbol *> candidates;
    if (x->kind_of->nolt) {
        const auto found = x->categorytable->find(x->selectedcategory);
        // "All" and "Recent" leave the selected category empty, and finalize stores no empty
        // category, so the lookup fails and the full list is used. A category that no longer
        // exists ends the same way.
        candidates = found != x->categorytable->end() ? found->second : *x->classnames;
        // Sorts a copy; the table and classnames keep their order.
        symbolarray_sort(static_cast<long>(candidates.size()), candidates.data());
    } else {
        _dictionary *operators = operators_dictionary(x);
        if (!operators) {
            error("can't get operator dictionary");
            return;
        }
        // The entry's keys are the operator names of the category, taken in their stored order.
        if (_dictionary *entry = operators_entryof(operators, x->selectedcategory)) {
            long n = 0;
            symbol **keys = nullptr;
            dictionary_getkeys_ordered(entry, &n, &keys);
            candidates.assign(keys, keys + n);
            dictionary_freekeys(entry, n, keys);
        } else {
            // No such category, as with "All" and "Recent": every class name becomes a candidate.
            candidates = *x->classnames;
        }
    }
    x->results->clear();
    // The text test comes first and the "Recent" test applies only to tab 1, so a search inside
    // "Recent" narrows the recent names.
    for (symbol *name : candidates)
        if (operators_namepasses(name, x->searchtext) &&
            (x->tabchoice != 1 || vorl::views::module_isrecent(x->recentdrags, name->name)))
            x->results->push_back(name);
    if (count)
        *count = static_cast<long>(x->results->size());
    // One column, the name, which "nthresult" puts in field 0 and "filter" reads back from there.
    if (fieldcount)
        *fieldcount = 1;
}

void internal_nthresult(t_internal_categoryowner *x, long row, char **fields)
{
    // A row out of range leaves the fields untouched. The pointer given is the symbol's own text,
    // not a copy, so it must not be written to or freed.
    if (fields && row >= 0 && row < static_cast<long>(x->results->size()))
        fields[0] = const_cast<char *>((*x->results)[static_cast<size_t>(row)]->name);
}

void internal_filter(t_internal_categoryowner *, long, long count, char **fields, _dictionary *,
                     const char **displayname, char *, _dictionary **metadata, symbol **kind)
{
    *displayname = count > 0 && fields[0] ? fields[0] : "";
    *kind = gensym("object");
    *metadata = dictionary_new();
}

// The operator's name in bold and, for the export product's objects, the digest its dictionary gives.
void internal_makedetails(t_internal_categoryowner *x, _dictionary *result, const char **markup, char *owned)
{
    // The markup is not handed over: the caller must not free it.
    if (owned)
        *owned = 0;
    if (!markup)
        return;
    symbol *name = nullptr;
    // Without a usable name the two kinds differ: one shows nothing at all, the other an empty
    // details block.
    if (!result || dictionary_getsym(result, gensym("filename"), &name) != VORL_ERR_NONE || !name) {
        *markup = x->kind_of->nolt ? "" : categoryowner_makemoduledetails("", nullptr);
        return;
    }
    symbol *digest = nullptr;
    // The digest is read from the dictionary of the class namespace, not from the reference that
    // supplied the categories. A missing entry leaves it null and only the name is shown.
    if (x->kind_of->nolt)
        if (_dictionary *entry = operators_entryof(operators_dictionary(x), name))
            dictionary_getsym(entry, gensym("digest"), &digest);
    *markup = categoryowner_makemoduledetails(name->name, digest ? digest->name : nullptr);
}

}  // namespace

void internal_categoryowner_initclass()
{
    for (InternalClass &k : s_internal_classes) {
        // Checked for each class, so a repeated call registers only what is still missing.
        if (k.made)
            continue;
        vorlclass *c =
            class_new(k.classname, nullptr, as_method(internal_free), sizeof(t_internal_categoryowner), nullptr, 0);
        categoryowner_class_setup(
            c,
            {
                {as_method(categoryowner_nopreview), "createpreviewcomponent"},
                {as_method(internal_filtertab), "filtertab"},
                {as_method(internal_ouc_dictionary), "ouc_dictionary"},
                {as_method(internal_basequery), "basequery"},
                {as_method(internal_baseresult), "baseresult"},
                {as_method(internal_finalize), "finalize"},
                {as_method(internal_query), "query"},
                {as_method(internal_filter), "filter"},
                {as_method(internal_nthresult), "nthresult"},
                {as_method(internal_results), "results"},
                {as_method(internal_makedetails), "makedetails"},
            },
            {{"rowheight", _common_symbols->s_long, offsetof(t_internal_categoryowner, rowheight)},
             {"detailsheight", _common_symbols->s_long, offsetof(t_internal_categoryowner, detailsheight)},
             {"label", _common_symbols->s_symbol, offsetof(t_internal_categoryowner, label)},
             {"description", _common_symbols->s_symbol, offsetof(t_internal_categoryowner, description)},
             {"omnistring", _common_symbols->s_symbol, offsetof(t_internal_categoryowner, omnistring)},
             {"prefix", _common_symbols->s_symbol, offsetof(t_internal_categoryowner, prefix)},
             {"kind", _common_symbols->s_symbol, offsetof(t_internal_categoryowner, kind)},
             {"multiselect", _common_symbols->s_char, offsetof(t_internal_categoryowner, multiselect)}});
        // Gives label and description their defaults from the table. The values are quoted because
        // the attribute parser would otherwise split a text such as "Nolt Objects" at the blank.
        for (const auto &[name, value] : {std::pair{"label", k.label}, {"description", k.description}})
            class_attr_addattr_parse(c, name, "default", _common_symbols->s_symbol, 0, quotestring(value));
        class_register(_common_symbols->s_nobox, c);
        // Has to be set before the creator can succeed, since the creator ignores entries without
        // a class.
        k.made = c;
        categoryowner_registercreator(gensym(k.command), internal_categoryowner_new);
    }
}
