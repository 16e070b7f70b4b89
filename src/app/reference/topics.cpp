// topics.cpp: the topics index of the user guide, read once and held, and the further assistance texts
// it lists per object class ("objects" → class → "assistance" → "inlets" or "outlets").
#include "app/reference/topics.h"

#include "logging/vorllog.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *kTopicsFile = "vorltopics.json";
constexpr const char *kUserGuideFolder = "Q38:/docs/userguide";

_dictionary *g_topics = nullptr;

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
    if (path_frompathname(kUserGuideFolder, &path, name) == 0)
        vorl::app::topics_read(path);
}

void topics_getmoreassistance(symbol *, symbol *objname, long outlet, long index, symbol **text)
{
    static symbol *const objects = gensym("objects"), *const assistance = gensym("assistance"),
                         *const inlets = gensym("inlets"), *const outlets = gensym("outlets");
    if (!objname || !text)
        return;
    _dictionary *assist = subdictionary(subdictionary(subdictionary(g_topics, objects), objname), assistance);
    long count = 0;
    atom *texts = nullptr;
    if (!assist || dictionary_getatoms(assist, outlet ? outlets : inlets, &count, &texts) != 0)
        return;
    if (index < 0 || index >= count) {
        vorllogger_log(nullptr, VORLLOG_DEBUG, "more index (%s) no %ld (%ld)\n", objname->name, index, count);
        return;
    }
    vorllogger_log(nullptr, VORLLOG_DEBUG, "more index (%s) yes %ld (%ld)\n", objname->name, index, count);
    if (const char *found = text_of(texts + index); found && found[0])
        *text = gensym(found);
}

namespace vorl::app {

void topics_read(short path)
{
    if (g_topics)
        object_free(g_topics);
    g_topics = nullptr;
    _dictionary *read = nullptr;
    if (dictionary_read(kTopicsFile, path, &read) == 0)
        g_topics = read;
}

}  // namespace vorl::app
