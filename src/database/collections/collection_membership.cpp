// collection_membership.cpp: which files belong to a collection: a file list's entries, or the files a
// query collection's search finds now. The collection's search text is its atoms joined by blanks, a
// word with white space in double quotes.
#include <string>

#include "database/collections/collection.h"
#include "database/search/unibrowser_search.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

// An entry's text: a string's, a symbol's name, a number written out; none for other atoms.
bool entry_text(const atom *a, std::string &text)
{
    if (atomisstring(a)) {
        text = string_getptr(static_cast<_string *>(atom_getobj(a)));
        return true;
    }
    switch (atom_gettype(a)) {
    case AT_SYMBOL:
        text = atom_getsym(a)->name;
        return true;
    case AT_LONG:
        text = std::to_string(atom_getlong(a));
        return true;
    case AT_FLOAT:
        text = std::to_string(atom_getfloat(a));
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string collection_searchtext(t_collection *x)
{
    std::string search;
    for (long i = 0; i < linklist_getsize(x->contents); ++i) {
        std::string word;
        if (!entry_text(static_cast<atom *>(linklist_getindex(x->contents, i)), word))
            continue;
        if (word.find_first_of(" \t\r\n") != std::string::npos && word.find('"') == std::string::npos)
            word = "\"" + word + "\"";
        search += (search.empty() ? "" : " ") + word;
    }
    return search;
}

std::vector<std::string> collection_filenames(t_collection *x)
{
    std::vector<std::string> names;
    for (long i = 0; i < linklist_getsize(x->contents); ++i) {
        std::string name;
        if (entry_text(static_cast<atom *>(linklist_getindex(x->contents, i)), name))
            names.push_back(name);
    }
    return names;
}

_dictionary *collection_maketestdictionary(t_collection *x)
{
    _dictionary *out = dictionary_new();
    if (!x)
        return out;
    if (x->type == COLLECTION_TYPE_FILELIST) {
        for (const std::string &name : collection_filenames(x))
            dictionary_appendlong(out, gensym(name.c_str()), 1);
        return out;
    }
    if (x->type != COLLECTION_TYPE_QUERY)
        return out;
    _dictionary *found = dictionary_new();
    if (unibrowser_search_dosearch(collection_searchtext(x).c_str(), found) == 0) {
        object *records = nullptr;
        dictionary_getatomarray(found, gensym("sqlresult"), &records);
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(records), &count, &atoms);
        for (long i = 0; i < count; ++i) {
            const char *name = nullptr;
            if (atomisdictionary(atoms + i) && dictionary_getstring(static_cast<_dictionary *>(atom_getobj(atoms + i)),
                                                                    gensym("_filename"), &name) == 0)
                dictionary_appendlong(out, gensym(name), 1);
        }
    }
    object_free(found);
    return out;
}
