// vorldb_metadata.cpp: the metadata pass. Files whose information is costly to read (audio plug-in
// descriptions, snapshots, snippets, devices, audio files) are only scheduled by the indexer; after the
// folders, the update and the worker read them in a batch and write what they find: a JSON text of extra
// data in the row's "_meta", a filter text for the full-text search and, for a device, its description.
// The schedule changes hands by an atomic exchange: whatever is scheduled meanwhile waits for the next
// pass.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_metadata.h"
#include "database/vorldb/vorldb_worker.h"
#include "kernel/base/fourcc.h"
#include "presets/snapshotfile/snapshot_metatag.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::database {
namespace {

struct Entry {
    std::string name;
    short path;
    uint32_t type;
    long id;
    Entry *next;
};

std::atomic<Entry *> s_metadata_scheduled{nullptr};

// The entries of a schedule taken whole, in the order they were scheduled (the list holds the newest
// first).
std::vector<Entry *> in_order(Entry *list)
{
    std::vector<Entry *> entries;
    for (; list; list = list->next)
        entries.push_back(list);
    std::reverse(entries.begin(), entries.end());
    return entries;
}

bool has_key(_dictionary *d, const char *key) { return dictionary_hasentry(d, gensym(key)) != 0; }

_dictionary *read_dictionary(const Entry &e)
{
    _dictionary *d = nullptr;
    return dictionary_read(e.name.c_str(), e.path, &d) == VORL_ERR_NONE ? d : nullptr;
}

// An audio plug-in's description: its maker and whether it makes sound or changes it.
_dictionary *plugin_metadata(const Entry &e)
{
    _dictionary *description = read_dictionary(e);
    if (!description)
        return nullptr;
    _dictionary *meta = nullptr;
    const bool has_maker = has_key(description, "manu_name");
    const bool has_category = has_key(description, "category");
    if (has_maker || has_category) {
        meta = dictionary_new();
        const std::string maker = vorldb_dictionary_text(description, "manu_name");
        std::string word;
        if (has_maker)
            dictionary_appendstring(meta, gensym("manufacturer"), maker.c_str());
        if (has_category) {
            const std::string category = vorldb_dictionary_text(description, "category");
            const bool instrument = category.find("Synth") != std::string::npos ||
                                    category.find("Generator") != std::string::npos ||
                                    category.find("Instrument") != std::string::npos;
            word = instrument ? "instrument" : "effect";
            dictionary_appendstring(meta, gensym("category"), word.c_str());
        }
        const std::string filter = word + (has_maker && has_category ? " " : "") + maker;
        vorldb_query_bound_nofb("UPDATE _search SET _filtertext = ?1 WHERE docid = ?2", {filter, e.id});
    }
    object_free(description);
    return meta;
}

// A plug-in bundle's maker is the folder that holds it, unless that is one of the plug-in folders.
_dictionary *bundle_metadata(const Entry &e)
{
    char folder[VORL_PATH_CHARS] = "";
    short parent = 0;
    if (path_getname(e.path, folder, &parent) != VORL_ERR_NONE || std::strncmp(folder, "VST", 3) == 0)
        return nullptr;
    _dictionary *meta = dictionary_new();
    dictionary_appendstring(meta, gensym("manufacturer"), folder);
    vorldb_query_bound_nofb("UPDATE _search SET _filtertext = ?1 WHERE docid = ?2", {folder, e.id});
    return meta;
}

_dictionary *snapshot_metadata(const Entry &e)
{
    _dictionary *snapshot = read_dictionary(e);
    _dictionary *meta = nullptr;
    if (snapshot) {
        snapshotlist_createmetatag(snapshot, &meta, e.name.c_str(), e.path, -1);
        object_free(snapshot);
    }
    return meta;
}

_dictionary *snippet_metadata(const Entry &e)
{
    _dictionary *snippet = read_dictionary(e);
    if (!snippet)
        return nullptr;
    _dictionary *meta = nullptr;
    object *patcher = nullptr;
    object *info = nullptr;
    if (dictionary_getdictionary(snippet, gensym("patcher"), &patcher) == VORL_ERR_NONE && patcher &&
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(patcher), gensym("snippetinfo"), &info) == VORL_ERR_NONE &&
        info)
        if (const std::string type = vorldb_dictionary_text(reinterpret_cast<_dictionary *>(info), "type");
            !type.empty()) {
            meta = dictionary_new();
            dictionary_appendstring(meta, gensym("type"), type.c_str());
        }
    object_free(snippet);
    return meta;
}

// A device's annotation is its description.
void describe_device(const Entry &e)
{
    sysfile_handle file = nullptr;
    if (path_opensysfile(e.name.c_str(), e.path, &file, READ_PERM) != VORL_ERR_NONE || !file)
        return;
    uint32_t tag = vorl::fourcc("anno");
    uint32_t size = 0;
    char **block = nullptr;
    if (loader_loadkvxd_nextblock_oftype(file, &tag, &size, &block) == 0 && block) {
        const std::string text(*block, strnlen(*block, size));
        if (!text.empty()) {
            vorldb_query_bound_nofb("UPDATE _things SET _desc = ?1 WHERE _id = ?2", {text, e.id});
            vorldb_query_bound_nofb("UPDATE _search SET _desc = ?1 WHERE docid = ?2", {text, e.id});
        }
        sysmem_freehandle(block);
    }
    sysfile_close(file);
}

long asked_long(object *x, const char *message)
{
    return static_cast<long>(reinterpret_cast<intptr_t>(object_method(x, gensym(message))));
}

// An audio file's duration (ms), channels, format and sample rate, read by one audio-file object the pass
// makes at its first audio file.
_dictionary *audio_metadata(const Entry &e, object *&reader)
{
    if (!reader)
        reader = static_cast<object *>(object_new(gensym("nobox"), gensym("jsoundfile")));
    // "open" takes the folder, the name, and a channel count and block size that only writing uses.
    if (!reader || reinterpret_cast<intptr_t>(object_method(reader, gensym("open"),
                                                            reinterpret_cast<void *>(static_cast<intptr_t>(e.path)),
                                                            const_cast<char *>(e.name.c_str()), nullptr, nullptr)) != 0)
        return nullptr;
    const long rate = asked_long(reader, "getsr");
    const auto format = static_cast<uint32_t>(asked_long(reader, "getformat"));
    const long length = asked_long(reader, "getlength");
    const long channels = asked_long(reader, "getchannelcount");
    char code[8] = "";
    fileformat_typetostring(format, code);
    const double duration = rate ? static_cast<double>(length) * 1000.0 / static_cast<double>(rate) : 0.0;
    return dictionary_sprintf("@duration %.2f @channels %ld @format %s @sr %ld", duration, channels, code, rate);
}

void harvest(const Entry &e, object *&reader)
{
    symbol *kind = nullptr;
    filekind_getname(e.name.c_str(), e.path, &kind);
    if (!vorldb_metadata_kind(kind))
        return;
    _dictionary *meta = nullptr;
    if (e.type == vorl::fourcc("AUin") || e.type == vorl::fourcc("a3in") || e.type == vorl::fourcc("aPin"))
        meta = plugin_metadata(e);
    else if (e.type == vorl::fourcc("aPcs"))
        meta = bundle_metadata(e);
    else if (e.type == vorl::fourcc("qj@s"))
        meta = snapshot_metadata(e);
    else if (kind == gensym("snippetfile"))
        meta = snippet_metadata(e);
    else if (kind == gensym("vorlforzarn"))
        describe_device(e);
    else if (kind == gensym("audiofile"))
        meta = audio_metadata(e, reader);
    if (!meta)
        return;
    vorldb_query_bound_nofb("UPDATE _things SET _meta = ?1 WHERE _id = ?2", {vorldb_json_of(meta), e.id});
    object_free(meta);
}

}  // namespace

bool vorldb_metadata_kind(symbol *kind)
{
    for (const char *name : {"audioplugin", "vorlsnapshot", "snippetfile", "vorlforzarn", "audiofile"})
        if (kind == gensym(name))
            return true;
    return false;
}

void vorldb_metadata_schedule(const char *name, short path, uint32_t type, long id)
{
    auto *e = new Entry{std::string(name ? name : "").substr(0, 511), path, type, id, nullptr};
    e->next = s_metadata_scheduled.load();
    while (!s_metadata_scheduled.compare_exchange_weak(e->next, e)) {
    }
    vorldb_worker_wake();
}

bool vorldb_metadata_pending() { return s_metadata_scheduled.load() != nullptr; }

long vorldb_metadata_harvest_thread()
{
    if (!vorldb_target())
        return 0;
    Entry *taken = s_metadata_scheduled.exchange(nullptr);
    if (!taken)
        return 0;
    const std::vector<Entry *> entries = in_order(taken);
    if (!s_freeing.load()) {
        object *reader = nullptr;
        for (const Entry *e : entries) {
            if (vorldb_worker_stopping())
                break;
            vorldb_transaction_start();
            harvest(*e, reader);
            vorldb_transaction_end();
            if (vorldb_worker_stopping())
                break;
        }
        if (reader)
            object_free(reader);
    }
    for (Entry *e : entries)
        delete e;
    return 1;
}

void vorldb_metadata_clear()
{
    for (Entry *e = s_metadata_scheduled.exchange(nullptr); e;) {
        Entry *next = e->next;
        delete e;
        e = next;
    }
}

}  // namespace vorl::database
