// topics.cpp: the topics index of the user guide, read once and held: the links of topics, the command
// menus of toolbar captions, and the further assistance texts it lists per object class ("objects" →
// class → "assistance" → "inlets" or "outlets").
#include "app/reference/topics.h"

#include <unordered_map>
#include <vector>

#include "desktop/menus/toolbar.h"
#include "kernel/base/object_valid.h"
#include "logging/vorllog.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr const char *kTopicsFile = "vorltopics.json";
constexpr const char *kUserGuideFolder = "Q38:/docs/userguide";

// Owns every link dictionary that the lists in this code refer to; null while no index has been
// read.
_dictionary *g_topics = nullptr;
// The links of the last command menu, borrowed from the index.
_linklist *g_command_links = nullptr;
// The topic lists handed out for commands, made once each and kept for the whole run.
std::unordered_map<symbol *, _atomarray *> &command_topics()
{
    // Allocated and not deleted, so the map is not destroyed by static destructors at exit and the
    // arrays handed out stay valid until then.
    static auto *const kept = new std::unordered_map<symbol *, _atomarray *>;
    return *kept;
}

// Releases the list but not the link dictionaries, which still belong to the index.
void drop_command_links()
{
    if (g_command_links)
        object_free(g_command_links);
    g_command_links = nullptr;
}

// The command's own topics take precedence; only when it has none is the toolbar control of the
// same name asked. The result is a reference to their storage and may be empty.
const std::vector<atom> &listed_topics(symbol *command)
{
    const std::vector<atom> &own = jcommand_gettopics(jcommand_lookup(command));
    return own.empty() ? jcontrol_gettopics(jcontrol_lookup(command)) : own;
}

// Accepts a null dictionary and answers null, so calls can be nested along a path of keys without
// a test at each step.
_dictionary *subdictionary(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    return d && dictionary_getdictionary(d, key, &found) == 0 ? reinterpret_cast<_dictionary *>(found) : nullptr;
}

// The text of a listed assistance: a symbol's, or a string object's.
const char *text_of(const atom *a)
{
    if (atom_gettype(a) == AT_SYMBOL)
        return atom_getsym(a)->name;
    // The object is used only after the type test below has confirmed that the atom holds one and
    // that it is a string object; other atoms give null.
    auto *o = static_cast<object *>(atom_getobj(a));
    if (atom_gettype(a) == AT_OBJECT && o && object_classname(o) == _common_symbols->s_string)
        return string_getptr(reinterpret_cast<_string *>(o));
    return nullptr;
}

}  // namespace

void topics_init(void)
{
    short path = 0;
    char name[VORL_PATH_CHARS] = "";
    // A folder that can't be resolved only means that no index is read. The box class is
    // registered either way.
    if (path_frompathname(kUserGuideFolder, &path, name) == 0)
        vorl::app::topics_read(path);
    topicmenu_initclass();
}

_atomarray *topics_forcommand(symbol *command)
{
    if (!g_topics || !command)
        return nullptr;
    const std::vector<atom> &listed = listed_topics(command);
    if (listed.empty())
        return nullptr;
    // The reference points at the map's own slot, which is null on the first request and is filled
    // below. Later calls return the same array, even if the command's topics have changed since,
    // and callers must not free it.
    _atomarray *&kept = command_topics()[command];
    if (!kept)
        kept = atomarray_new(static_cast<long>(listed.size()), listed.data());
    return kept;
}

void topics_enumerate_forcommand(symbol *command, long *count, atom **atoms)
{
    // The previous links are dropped and the outputs cleared before any early return, so a failed
    // request leaves neither an old menu to choose from nor an old count.
    drop_command_links();
    if (count)
        *count = 0;
    if (atoms)
        *atoms = nullptr;
    if (!g_topics || !command)
        return;
    // A copy is taken because topics_links expects atoms it may modify, while the registered lists
    // are const.
    std::vector<atom> names = listed_topics(command);
    _linklist *links = vorl::app::topics_links(static_cast<long>(names.size()), names.data());
    if (!links)
        return;
    const long n = linklist_getsize(links);
    // Both outputs are needed for the block to be filled; n is at least 1 here, as topics_links
    // answers null instead of an empty list. The links are held for the choice even when the
    // caller asks for no atoms.
    if (count && atoms) {
        *atoms = static_cast<atom *>(sysmem_newptr(n * static_cast<long>(sizeof(atom))));
        for (long i = 0; i < n; ++i)
            atom_setobj(*atoms + i, static_cast<object *>(linklist_getindex(links, i)));
        *count = n;
    }
    g_command_links = links;
}

void topics_itemchosen_forcommand(symbol *, long index)
{
    if (!g_command_links)
        return;
    topics_itemchosen_forlist(g_command_links, index);
    // The held list serves one choice, whether or not the index matched a link. Another choice
    // needs a new enumeration.
    drop_command_links();
}

void topics_itemchosen_forlist(_linklist *links, long index)
{
    static symbol *const pathname = gensym("pathname"), *const showdoc = gensym("showdoc");
    auto *link = links ? static_cast<_dictionary *>(linklist_getindex(links, index)) : nullptr;
    const char *path = nullptr;
    symbol *path_symbol = nullptr;
    if (!link)
        return;
    // The path name may be stored as a string or as a symbol; both end up as a symbol, because the
    // "showdoc" message carries one.
    if (dictionary_getstring(link, pathname, &path) == 0 && path)
        path_symbol = gensym(path);
    else if (dictionary_getsym(link, pathname, &path_symbol) != 0)
        path_symbol = nullptr;
    object *vorl = vorl::symbol_boundobject(gensym("vorl"));
    // Nothing is sent for a missing or empty path name, or when no object is bound to the name
    // "vorl".
    if (!path_symbol || !path_symbol->name[0] || !vorl)
        return;
    atom a;
    atom_setsym(&a, path_symbol);
    object_method_typed(vorl, showdoc, 1, &a, nullptr);
}

void topics_getmoreassistance(symbol *, symbol *objname, long outlet, long index, symbol **text)
{
    static symbol *const objects = gensym("objects"), *const assistance = gensym("assistance"),
                         *const inlets = gensym("inlets"), *const outlets = gensym("outlets");
    if (!objname || !text)
        return;
    // Walks "objects", the object name and "assistance"; a missing step turns the rest of the
    // chain into null, including the case where no index is held.
    _dictionary *assist = subdictionary(subdictionary(subdictionary(g_topics, objects), objname), assistance);
    long count = 0;
    atom *texts = nullptr;
    if (!assist || dictionary_getatoms(assist, outlet ? outlets : inlets, &count, &texts) != 0)
        return;
    // Valid numbers run from 0 to count - 1: with 2 texts, index 2 is logged as "no" and the text
    // is left alone.
    if (index < 0 || index >= count) {
        vorllogger_log(nullptr, VORLLOG_DEBUG, "more index (%s) no %ld (%ld)\n", objname->name, index, count);
        return;
    }
    // "yes" means only that the index is in range; an entry that is empty or not a text still
    // leaves *text unchanged.
    vorllogger_log(nullptr, VORLLOG_DEBUG, "more index (%s) yes %ld (%ld)\n", objname->name, index, count);
    if (const char *found = text_of(texts + index); found && found[0])
        *text = gensym(found);
}

namespace vorl::app {

_linklist *topics_links(long count, atom *names)
{
    static symbol *const topics = gensym("topics"), *const links = gensym("links");
    _dictionary *all = subdictionary(g_topics, topics);
    if (!all || count <= 0 || !names)
        return nullptr;
    _linklist *found = linklist_new();
    // The list must not own the dictionaries, since its users free it while the index goes on
    // using them.
    linklist_flags(found, 1);
    for (long i = 0; i < count; ++i) {
        // Atoms that aren't symbols and topics the index doesn't know are skipped, not treated as
        // errors. A topic named twice contributes its links twice.
        _dictionary *topic = atom_gettype(names + i) == AT_SYMBOL ? subdictionary(all, atom_getsym(names + i)) : nullptr;
        long n = 0;
        atom *listed = nullptr;
        if (!topic || dictionary_getatoms(topic, links, &n, &listed) != 0)
            continue;
        for (long k = 0; k < n; ++k)
            if (atom_gettype(listed + k) == AT_OBJECT && atom_getobj(listed + k) &&
                object_classname(static_cast<object *>(atom_getobj(listed + k))) == _common_symbols->s_dictionary)
                linklist_append(found, atom_getobj(listed + k));
    }
    // An empty list becomes null, so callers have a single test for "no links".
    if (linklist_getsize(found) == 0) {
        object_free(found);
        return nullptr;
    }
    return found;
}

void topics_read(short path)
{
    // The held command links point into the index that is about to be freed, so they are dropped
    // with it.
    drop_command_links();
    if (g_topics)
        object_free(g_topics);
    g_topics = nullptr;
    _dictionary *read = nullptr;
    // The old index is already gone at this point, so a failed read leaves none rather than the
    // previous one.
    if (dictionary_read(kTopicsFile, path, &read) == 0)
        g_topics = read;
}

}  // namespace vorl::app
