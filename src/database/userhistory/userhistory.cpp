// userhistory.cpp: the history of typed entries: a list per class, most recent first, and a counter per
// class that dates the entries; the file holds one array per class, whose order gives the dates back.
#include "database/userhistory/userhistory.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/textprefs/textpreferences.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Keeps recently entered texts in memory, grouped by a class symbol, and carries them between runs
// in a preferences file. Adding and searching first go through userhistory_init, which makes the
// tables and reads the file once. An addition replaces the entry with the same text and goes to
// the front with the next number of its class; a search hands out copies. Saving walks the same
// lists, and freeing resets the state so that a later use reads the file again.
constexpr const char *kHistoryFile = "userhistory.vorlpref";
constexpr long kMostEntries = 1000;

vorlclass *s_historyentry_class = nullptr;
_hashtab *s_userhistory_classtab = nullptr;
_hashtab *s_userhistory_time = nullptr;
bool s_userhistory_restored = false;

symbol *or_empty(symbol *s) { return s ? s : _common_symbols->s_empty; }

// Needs the tables made by userhistory_init. With make false an unknown class gives null and
// leaves the table as it was, so a mere search adds no empty list that would later be saved.
_linklist *list_of(symbol *history_class, bool make)
{
    object *found = nullptr;
    if (hashtab_lookup(s_userhistory_classtab, history_class, &found) == VORL_ERR_NONE && found)
        return reinterpret_cast<_linklist *>(found);
    if (!make)
        return nullptr;
    _linklist *list = linklist_new();
    hashtab_store(s_userhistory_classtab, history_class, reinterpret_cast<object *>(list));
    return list;
}

// Null symbols become the empty symbol here, so that searching and saving can read an entry's text
// and kind without a check.
t_historyentry *made_entry(symbol *text, symbol *kind, symbol *othertext, long date)
{
    t_historyentry *x = historyentry_new();
    if (x) {
        x->text = or_empty(text);
        x->kind = or_empty(kind);
        x->othertext = or_empty(othertext);
        x->date = date;
    }
    return x;
}

// The empty symbol is set beforehand and a null is replaced afterwards, so a missing key, such as
// an "othertext" left out on saving, reads as empty.
symbol *entry_field(_dictionary *d, const char *key)
{
    symbol *value = _common_symbols->s_empty;
    dictionary_getsym(d, gensym(key), &value);
    return or_empty(value);
}

}  // namespace

// Can be called repeatedly: each part is made only when absent. Both tables must exist before the
// restore, which stores into them.
void userhistory_init()
{
    if (!s_historyentry_class) {
        s_historyentry_class = class_new("historyentry", nullptr, nullptr, sizeof(t_historyentry), nullptr, 0);
        class_register(_common_symbols->s_nobox, s_historyentry_class);
    }
    if (!s_userhistory_classtab)
        s_userhistory_classtab = hashtab_new(0);
    if (!s_userhistory_time)
        s_userhistory_time = hashtab_new(0);
    if (!s_userhistory_restored) {
        s_userhistory_restored = true;
        userhistory_restore();
    }
}

t_historyentry *historyentry_new()
{
    auto *x = static_cast<t_historyentry *>(object_alloc(s_historyentry_class));
    if (x) {
        x->text = x->kind = x->othertext = _common_symbols->s_empty;
        x->date = 0;
    }
    return x;
}

// Compares symbol pointers, not characters; only the text counts, so the same text with another
// kind is the same entry.
long userhistory_searchforentry(t_historyentry *entry, t_historyentry *query) { return entry->text == query->text; }

// Matches a substring anywhere, with case significant; an empty search text matches every entry.
long userhistory_searchtext(t_historyentry *entry, const char *text)
{
    return std::strstr(entry->text->name, text) != nullptr;
}

void userhistory_movetofront(_linklist *list, symbol *history_class, symbol *text, symbol *kind, symbol *othertext)
{
    t_historyentry query{};
    query.text = or_empty(text);
    for (long i = 0; i < linklist_getsize(list); ++i)
        if (userhistory_searchforentry(static_cast<t_historyentry *>(linklist_getindex(list, i)), &query)) {
            // Stopping at once matters, as the deletion shifts the indices; only the first match
            // is removed.
            linklist_deleteindex(list, i);
            break;
        }
    // A class without a counter starts from 0, so its first entry is dated 1. The dates are
    // sequence numbers, not clock times.
    long time = 0;
    hashtab_lookuplong(s_userhistory_time, history_class, &time);
    hashtab_storelong(s_userhistory_time, history_class, ++time);
    if (t_historyentry *entry = made_entry(text, kind, othertext, time))
        linklist_insertindex(list, entry, 0);
    // Trims from the back, where the oldest entries are: with 1001 entries, index 1000 goes.
    while (linklist_getsize(list) > kMostEntries)
        linklist_deleteindex(list, linklist_getsize(list) - 1);
}

void userhistory_add(symbol *history_class, symbol *text, symbol *kind, symbol *othertext)
{
    if (!history_class || !text)
        return;
    userhistory_init();
    userhistory_movetofront(list_of(history_class, true), history_class, text, kind, othertext);
}

// Matches come in list order, most recent first. With entries null only the count is given;
// otherwise the caller receives one block from sysmem_newptr holding them all.
void userhistory_search(symbol *history_class, const char *text, long *count, t_historyentry **entries)
{
    if (entries)
        *entries = nullptr;
    if (!history_class || !text || !count)
        return;
    userhistory_init();
    _linklist *list = list_of(history_class, false);
    if (!list)
        return;
    std::vector<t_historyentry *> found;
    for (long i = 0; i < linklist_getsize(list); ++i) {
        auto *entry = static_cast<t_historyentry *>(linklist_getindex(list, i));
        if (userhistory_searchtext(entry, text))
            found.push_back(entry);
    }
    *count = static_cast<long>(found.size());
    if (found.empty() || !entries)
        return;
    *entries = static_cast<t_historyentry *>(sysmem_newptr(found.size() * sizeof(t_historyentry)));
    // Bytewise copies: the symbol pointers are shared with the list's entries, but later changes
    // to the list do not alter the copied fields.
    for (size_t i = 0; i < found.size(); ++i)
        std::memcpy(*entries + i, found[i], sizeof(t_historyentry));
}

void historyentry_appendtodictionary(t_historyentry *entry, _atomarray *array)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("kind"), entry->kind);
    // Written only when not empty; entry_field supplies the empty symbol again on reading.
    if (entry->othertext && entry->othertext->name[0])
        dictionary_appendsym(d, gensym("othertext"), entry->othertext);
    // Written for the file only: userhistory_restore numbers entries by position and does not read
    // this key.
    dictionary_appendlong(d, gensym("date"), entry->date);
    dictionary_appendsym(d, gensym("text"), entry->text);
    atom a;
    atom_setobj(&a, d);
    atomarray_appendatom(array, &a);
}

void userhistory_save()
{
    // When no history was loaded or added, the existing file is left alone instead of being
    // overwritten with an empty one.
    if (!s_userhistory_classtab || hashtab_getsize(s_userhistory_classtab) == 0)
        return;
    long count = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(s_userhistory_classtab, &count, &keys);
    _dictionary *file = dictionary_new();
    for (long k = 0; k < count; ++k) {
        _linklist *list = list_of(keys[k], false);
        _atomarray *array = atomarray_new(0, nullptr);
        atomarray_flags(array, 1);
        for (long i = 0; i < linklist_getsize(list); ++i)
            historyentry_appendtodictionary(static_cast<t_historyentry *>(linklist_getindex(list, i)), array);
        dictionary_appendatomarray(file, keys[k], reinterpret_cast<object *>(array));
    }
    if (keys)
        sysmem_freeptr(keys);
    short folder = 0;
    if (preferences_path(nullptr, 1, &folder) == 0)
        dictionary_write(file, kHistoryFile, folder);
    object_free(file);
}

// Appends to the lists in file order, so it relies on their being empty, as they are when
// userhistory_init calls it just after making the tables. An absent or unreadable file leaves the
// history empty.
void userhistory_restore()
{
    short folder = 0;
    _dictionary *file = nullptr;
    if (preferences_path(nullptr, 0, &folder) != 0 || dictionary_read(kHistoryFile, folder, &file) != 0 || !file)
        return;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(file, &count, &keys);
    for (long k = 0; k < count; ++k) {
        long n = 0;
        atom *elements = nullptr;
        if (dictionary_getatoms(file, keys[k], &n, &elements) != VORL_ERR_NONE || n < 1)
            continue;
        // Clamped before any date is worked out, so both the dates and the counter start from the
        // number kept: of 1200 elements the first 1000 are read, dated 1000 down to 1.
        n = std::min(n, kMostEntries);
        _linklist *list = list_of(keys[k], true);
        for (long j = 0; j < n; ++j) {
            auto *d = reinterpret_cast<_dictionary *>(atom_getobj(elements + j));
            // A skipped element still uses up its number: with 3 elements and the second not a
            // dictionary, the dates are 3 and 1.
            if (!d || object_classname(d) != gensym("dictionary"))
                continue;
            if (t_historyentry *entry =
                    made_entry(entry_field(d, "text"), entry_field(d, "kind"), entry_field(d, "othertext"), n - j))
                linklist_append(list, entry);
        }
        // The counter resumes at the newest date, so after restoring 3 entries the next addition
        // is dated 4.
        hashtab_storelong(s_userhistory_time, keys[k], n);
    }
    if (keys)
        dictionary_freekeys(file, count, keys);
    object_free(file);
}

// Saves nothing itself, so userhistory_save has to come first if additions are to be kept.
void userhistory_free()
{
    if (s_userhistory_classtab)
        object_free(s_userhistory_classtab);
    if (s_userhistory_time)
        object_free(s_userhistory_time);
    s_userhistory_classtab = nullptr;
    s_userhistory_time = nullptr;
    // Cleared along with the tables, so that the next userhistory_init fills the new ones from the
    // file; the class stays registered and is reused.
    s_userhistory_restored = false;
}
