// fontpanel_lists.cpp: the recently used and favourite fonts: names in the order recorded, kept in the
// settings folder as "recentfonts.vorlfonts" and "favoritefonts.vorlfonts" (one dictionary each, a key
// per name), read when the controller is made and written at shut-down.
#include <cstring>

#include "views/fontpanel/fontpanel.h"
#include "views/fontpanel/fontpanel_state.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/preferences.h"

namespace {

constexpr long recent_limit = 20;
// What a list file may bring: a file written by hand or by something else is cut down to this.
constexpr long file_names_limit = 256;
constexpr size_t file_name_bytes = 255;

constexpr const char *recent_file = "recentfonts.vorlfonts";
constexpr const char *favourites_file = "favoritefonts.vorlfonts";

t_fontpanel *instance() { return reinterpret_cast<t_fontpanel *>(fontpanel_getinstance()); }

// The names a list file holds, in its order, at most file_names_limit of at most file_name_bytes each;
// an empty list when the file is missing or unreadable.
_dictionary *read_list(short folder, const char *file)
{
    _dictionary *kept = dictionary_new();
    _dictionary *read = nullptr;
    if (dictionary_read(file, folder, &read) != 0 || !read)
        return kept;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(read, &count, &keys);
    for (long i = 0; i < count && dictionary_getentrycount(kept) < file_names_limit; ++i)
        if (keys[i]->name[0] && std::strlen(keys[i]->name) <= file_name_bytes)
            dictionary_appendsym(kept, keys[i], _common_symbols->s_empty);
    dictionary_freekeys(read, count, keys);
    object_free(read);
    return kept;
}

symbol *first_key(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    symbol *first = count > 0 ? keys[0] : nullptr;
    dictionary_freekeys(d, count, keys);
    return first;
}

symbol *last_key(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    symbol *last = count > 0 ? keys[count - 1] : nullptr;
    dictionary_freekeys(d, count, keys);
    return last;
}

}  // namespace

void vorl::views::fontpanel::read_lists(t_fontpanel *x)
{
    for (_dictionary **list : {&x->recent, &x->favourites, &x->fixedrecent})
        if (*list) {
            object_free(*list);
            *list = nullptr;
        }
    short folder = 0;
    const bool found = preferences_path(0, &folder) == 0;
    x->recent = found ? read_list(folder, recent_file) : dictionary_new();
    x->favourites = found ? read_list(folder, favourites_file) : dictionary_new();
}

void fontpanel_addrecent(symbol *name)
{
    t_fontpanel *x = instance();
    if (!name || name == _common_symbols->s_empty || !x->recent)
        return;
    if (!dictionary_hasentry(x->recent, name)) {
        if (!x->targetschanged)
            if (symbol *last = last_key(x->recent))
                dictionary_deleteentry(x->recent, last);
        dictionary_appendsym(x->recent, name, _common_symbols->s_empty);
        x->targetschanged = 0;
    }
    while (dictionary_getentrycount(x->recent) > recent_limit)
        dictionary_deleteentry(x->recent, first_key(x->recent));
}

_dictionary *fontpanel_getrecent(long fixedwidthonly)
{
    t_fontpanel *x = instance();
    if (!fixedwidthonly)
        return x->recent;
    if (x->fixedrecent)
        object_free(x->fixedrecent);
    x->fixedrecent = dictionary_clone(x->recent);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(x->fixedrecent, &count, &keys);
    for (long i = 0; i < count; ++i)
        if (!jfont_isfixedwidth(keys[i]->name))
            dictionary_deleteentry(x->fixedrecent, keys[i]);
    dictionary_freekeys(x->fixedrecent, count, keys);
    return x->fixedrecent;
}

_dictionary *fontpanel_getfavorites() { return instance()->favourites; }

void fontpanel_addfavorite(symbol *name)
{
    t_fontpanel *x = instance();
    if (name && name != _common_symbols->s_empty && !dictionary_hasentry(x->favourites, name))
        dictionary_appendsym(x->favourites, name, _common_symbols->s_empty);
}

symbol *fontpanel_enforce_fixedwidth(symbol *name)
{
    if (name && jfont_isfixedwidth(name->name))
        return name;
    return gensym(jfont_get_default_fixedwidth_name());
}

void fontpanel_shutdown()
{
    t_fontpanel *x = instance();
    short folder = 0;
    if (preferences_path(0, &folder) != 0)
        return;
    dictionary_write(x->recent, recent_file, folder);
    dictionary_write(x->favourites, favourites_file, folder);
}
