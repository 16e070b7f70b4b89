// vorldb_tags.cpp: tag sets ("vorldb_tags"), row records ("dbthing") and the queue of them, the thing
// map, keyed by the row's name and kind. Tags are gathered in memory and written once per row, with
// the tag text bound to its statement.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_tags.h"
#include "kernel/base/method_cast.h"
#include "vorl/charset.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// A set is an object header followed by a C++ member that the object allocator knows nothing of,
// so Set's lifetime is managed by hand: vorldb_tags_new constructs it in place and
// vorldb_tags_destroy ends it.
struct t_vorldb_tags {
    object ob;
    struct Set {
        std::vector<std::pair<std::string, std::string>> tags;  // key, the tag as written
        // The joined text as last built. It is stale while rebuild is true, which holds from a
        // change of tags until the next vorldb_tags_tostring.
        std::string text;
        bool rebuild = false;
    } set;
};

namespace {

using vorl::database::db_query_bound;
using vorl::database::vorldb_getdb_start_internal;
using vorl::database::vorldb_getdb_stop;

vorlclass *s_tags_class = nullptr;
vorlclass *s_dbthing_class = nullptr;

// Guards the thing map, taken inside a read reference to the database.
std::mutex s_thingmap_mutex;
// Owns its records. A record stays here until vorldb_tag_dequeue or dbthing_clearmap frees it, so
// a pointer handed out by dbthing_get_withdbid or dbthing_set must not be kept past either.
std::unordered_map<symbol *, t_dbthing *> s_thingmap;

// Runs the destructor only, which releases the vector and the strings; the object's own memory is
// not freed here.
void vorldb_tags_destroy(t_vorldb_tags *x) { x->set.~Set(); }

void dbthing_free(t_dbthing *x)
{
    if (x->tags)
        object_free(x->tags);
}

// Without a database target the record gets no tag set. The tag functions accept a null set, so
// callers need not check for it.
t_dbthing *dbthing_new()
{
    auto *x = static_cast<t_dbthing *>(object_alloc(s_dbthing_class));
    if (x && vorl::database::vorldb_target())
        x->tags = vorldb_tags_new();
    return x;
}

// The key of a tag: at most 256 bytes of it, in lower case, without one pair of surrounding quotes.
std::string tag_key(const char *tag)
{
    std::string key(tag, std::min<size_t>(std::strlen(tag), 255));
    // Quotes come off only as a pair, and the size test keeps a lone quote mark from counting as
    // both ends. For example "Red" in quotes and a bare RED both give the key red.
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"')
        key = key.substr(1, key.size() - 2);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Name and kind are joined with a slash, so "foo" and "patcher" give foo/patcher. Interning the
// text makes equal keys the same pointer, which is what the map hashes and compares. Text past 511
// bytes is cut.
symbol *thing_key(const char *name, const char *kind)
{
    char key[512];
    std::snprintf(key, sizeof key, "%s/%s", name, kind);
    return gensym(key);
}

}  // namespace

// Must run before the first vorldb_tags_new, which allocates from this class. Repeated calls do
// nothing.
void vorldb_tags_initclass()
{
    if (s_tags_class)
        return;
    s_tags_class = class_new("vorldb_tags", nullptr, vorl::as_method(vorldb_tags_destroy), sizeof(t_vorldb_tags),
                             nullptr, 0);
    class_register(_common_symbols->s_nobox, s_tags_class);
}

t_vorldb_tags *vorldb_tags_new()
{
    auto *x = static_cast<t_vorldb_tags *>(object_alloc(s_tags_class));
    if (x)
        new (&x->set) t_vorldb_tags::Set();
    return x;
}

void vorldb_tags_free(t_vorldb_tags *tags)
{
    if (tags)
        object_free(tags);
}

void vorldb_tags_append(t_vorldb_tags *tags, const char *tag)
{
    if (!tags || !tag || !tag[0])
        return;
    std::string key = tag_key(tag);
    auto &list = tags->set.tags;
    // A linear search over a vector instead of a hashed set, because the order of arrival has to
    // survive into the joined text. The first spelling wins: after Red, a later red is dropped.
    if (std::any_of(list.begin(), list.end(), [&key](const auto &entry) { return entry.first == key; }))
        return;
    list.emplace_back(std::move(key), tag);
    tags->set.rebuild = true;
}

// Builds the text only when the set has changed since the last call, so repeated calls return the
// same buffer. The set keeps ownership of it.
const char *vorldb_tags_tostring(t_vorldb_tags *tags)
{
    if (!tags)
        return "";
    auto &set = tags->set;
    if (set.rebuild) {
        set.text.clear();
        for (const auto &[key, tag] : set.tags) {
            if (!set.text.empty())
                set.text += ',';
            set.text += tag;
        }
        set.rebuild = false;
    }
    return set.text.c_str();
}

void vorldb_tags_fromstring(t_vorldb_tags *tags, const char *text, char delimiter)
{
    if (!text)
        return;
    const std::string normalized = vorldb_normalizetagstring(text, delimiter ? delimiter : ',');
    // Walks the comma-separated pieces. For "a,bc" the first end is 1 and gives a; the next search
    // finds no comma, so end becomes the size, 4, and gives bc; start is then 5 and the loop
    // stops. Empty pieces are ignored by vorldb_tags_append, and each piece is cut to 255 bytes.
    for (size_t start = 0; start <= normalized.size();) {
        const size_t end = std::min(normalized.find(',', start), normalized.size());
        const std::string piece = normalized.substr(start, std::min<size_t>(end - start, 255));
        vorldb_tags_append(tags, piece.c_str());
        start = end + 1;
    }
}

void vorldb_tags_append_fromtags(t_vorldb_tags *tags, t_vorldb_tags *other)
{
    if (!tags || !other)
        return;
    for (const auto &[key, tag] : other->set.tags)
        vorldb_tags_append(tags, tag.c_str());
}

void vorldb_tags_remove_fromtags(t_vorldb_tags *tags, t_vorldb_tags *other)
{
    if (!tags || !other)
        return;
    auto &list = tags->set.tags;
    for (const auto &[key, tag] : other->set.tags) {
        // The stored tag keeps its original case and quotes, so it is reduced to its key again
        // before comparing.
        const std::string lowered = tag_key(tag.c_str());
        const auto gone = std::remove_if(list.begin(), list.end(), [&](const auto &entry) { return entry.first == lowered; });
        if (gone != list.end()) {
            list.erase(gone, list.end());
            tags->set.rebuild = true;
        }
    }
}

void dbthing_initclass()
{
    if (s_dbthing_class)
        return;
    s_dbthing_class = class_new("dbthing", vorl::as_method(dbthing_new), vorl::as_method(dbthing_free),
                                sizeof(t_dbthing), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_dbthing_class);
}

t_dbthing *dbthing_get_withdbid(const char *name, const char *kind, long id)
{
    if (!name || !kind)
        return nullptr;
    // The database reference is taken before the map's mutex, as in vorldb_tag_dequeue. Reversing
    // the two in one place would let two threads wait on each other.
    object *db = vorldb_getdb_start_internal(0);
    std::lock_guard lock(s_thingmap_mutex);
    symbol *key = thing_key(name, kind);
    // A reference to the map's slot, so assigning a new record below also queues it.
    t_dbthing *&thing = s_thingmap[key];
    // A record whose row was not found keeps an id of 0 and is looked up again at each call. Tags
    // gathered meanwhile stay in it, and the stored ones are appended after them once the row
    // exists.
    if (!thing || thing->dbid <= 0) {
        if (!thing)
            thing = dbthing_new();
        t_db_result *stored = nullptr;
        if (id > 0) {
            // A given id is taken as it is, even if the query finds no row; only the stored tags
            // are then missing.
            thing->dbid = id;
            if (db_query_bound(db, &stored, "SELECT _tags FROM _things WHERE _id = ?1", {id}) == VORL_ERR_NONE &&
                db_result_numrecords(stored) > 0)
                vorldb_tags_fromstring(thing->tags, db_result_string(stored, 0, 0), 0);
        } else if (db_query_bound(db, &stored, "SELECT DISTINCT _id, _tags FROM _things WHERE _name = ?1 AND _kind = ?2",
                                  {name, kind}) == VORL_ERR_NONE &&
                   db_result_numrecords(stored) > 0) {
            thing->dbid = db_result_long(stored, 0, 0);
            vorldb_tags_fromstring(thing->tags, db_result_string(stored, 0, 1), 0);
        }
        if (stored)
            object_free(stored);
    }
    if (db)
        vorldb_getdb_stop(0);
    return thing;
}

void vorldb_tag_dequeue()
{
    object *db = vorldb_getdb_start_internal(0);
    if (!db) {
        if (!vorl::database::s_freeing.load())
            cpost("vorldb_tag_dequeue: NOT READY\n");
        // The queue is left as it is, so its tags can still be written by a later call.
        return;
    }
    {
        // One transaction for the whole queue: a commit per row would wait for the disk each time.
        const bool write = vorl::database::s_vorldb_canwrite.load();
        std::lock_guard lock(s_thingmap_mutex);
        if (write && !s_thingmap.empty())
            db_transaction_start(db);
        for (auto &[key, thing] : s_thingmap) {
            // Records without a row id have nothing to update, and their tags are discarded with
            // them. The update replaces the whole column, which keeps earlier tags only because
            // the record was first filled from the row.
            if (write && thing && thing->dbid > 0)
                db_query_bound(db, nullptr, "UPDATE _things SET _tags = ?1 WHERE _id = ?2",
                               {vorldb_tags_tostring(thing->tags), thing->dbid});
            if (thing)
                object_free(thing);
        }
        // The map must still hold its entries here, since this test has to agree with the one that
        // started the transaction; clearing it earlier would leave the transaction open.
        if (write && !s_thingmap.empty())
            db_transaction_end(db);
        s_thingmap.clear();
    }
    vorldb_getdb_stop(0);
}

t_dbthing *dbthing_set(const char *name, const char *kind, long id, const char *tagtext)
{
    t_dbthing *thing = dbthing_get_withdbid(name, kind, id);
    if (thing && tagtext) {
        // Locked only after dbthing_get_withdbid has returned, because that call takes the same
        // mutex and std::mutex is not recursive.
        std::lock_guard lock(s_thingmap_mutex);
        vorldb_tags_fromstring(thing->tags, tagtext, 0);
    }
    return thing;
}

void dbthing_append(const char *name, const char *kind, const char *tag)
{
    if (t_dbthing *thing = dbthing_get_withdbid(name, kind, 0); thing && tag && tag[0]) {
        std::lock_guard lock(s_thingmap_mutex);
        vorldb_tags_append(thing->tags, tag);
    }
}

void vorldb_tag(const char *name, const char *kind, symbol *tag)
{
    if (!vorl::database::vorldb_target())
        return;
    if (t_dbthing *thing = dbthing_get_withdbid(name, kind, 0); thing && tag && tag->name[0]) {
        std::lock_guard lock(s_thingmap_mutex);
        vorldb_tags_append(thing->tags, tag->name);
    }
    // Writes the whole queue, including records other calls have left there, and frees the record
    // just tagged. The lock above has ended by now, as this call takes it again.
    vorldb_tag_dequeue();
}

void dbthing_clearmap()
{
    std::lock_guard lock(s_thingmap_mutex);
    for (auto &[key, thing] : s_thingmap)
        if (thing)
            object_free(thing);
    s_thingmap.clear();
}

std::string vorldb_normalizetagstring(const char *text, char separator)
{
    const std::string input = text ? text : "";
    // Text with neither a blank nor a comma is returned unchanged, including any quotes around it.
    if (input.find_first_of(" ,") == std::string::npos)
        return input;
    const auto space = [](char c) { return charset_isspace(static_cast<unsigned char>(c)) != 0; };
    const auto trim_end = [&space](std::string &s) {
        while (!s.empty() && space(s.back()))
            s.pop_back();
    };
    std::string out;
    size_t i = 0;
    while (i < input.size()) {
        while (i < input.size() && space(input[i]))
            ++i;
        if (i >= input.size())
            break;
        if (!out.empty())
            out += ',';
        const char opener = input[i];
        // A comma left by the previous piece arrives here as the opener. With a comma separator,
        // "red , green blue,teal" yields red, then ", green blue" and ",teal" by this branch,
        // giving "red,green blue,teal".
        if (opener == '"' || opener == ',') {
            ++i;
            while (i < input.size() && (space(input[i]) || input[i] == '"'))
                ++i;
            while (i < input.size() && input[i] != '"' && input[i] != opener)
                out += input[i++];
            if (i < input.size() && input[i] == opener)
                ++i;
        } else {
            while (i < input.size() && input[i] != separator)
                out += input[i++];
            // Only a separator that nothing else consumes is skipped here: a comma becomes the
            // next round's opener, and a blank falls to the skipping of leading blanks. With a
            // semicolon, "a; b" gives "a,b".
            if (i < input.size() && input[i] == separator && separator != ',' && !space(separator))
                ++i;
        }
        trim_end(out);
    }
    return out;
}
