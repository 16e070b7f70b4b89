// device_load.cpp: device files of the hosted edition, read block by block: a "kvpf" block naming the
// device type, then the "ptch" block holding the device's patcher as JSON text. A block's size is
// checked against the bytes left before anything is allocated for it.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "files/collective/xpcoll.h"
#include "files/loader/document_loader.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/fileformat.h"
#include "vorl/hashtab.h"
#include "vorl/jsonreader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::loader::fourcc;

// A device's embedded collective, held while its patcher is made, and the patcher's text read whole
// from the collective's main entry.
struct EmbeddedCollective {
    // Null until open() gets that far. From then on it holds a reference that the destructor gives
    // back, even when a later step of open() fails.
    xpcoll *coll = nullptr;
    char *patcher = nullptr;
    long length = 0;

    bool open(symbol *name, const char *data, long size)
    {
        // The file is opened over a copy, so the caller's data stays untouched. The copy is freed
        // here only while no file has been opened on it; after that, closing the file is what
        // remains to be done.
        char **copy = sysmem_newhandle(size);
        sysfile_handle file = nullptr;
        if (!copy)
            return false;
        std::memcpy(*copy, data, static_cast<size_t>(size));
        if (sysfile_openhandle(copy, SYSFILE_DISPOSE, &file) != VORL_ERR_NONE) {
            sysmem_freehandle(copy);
            return false;
        }
        coll = xpcoll_opensysfile(name ? name->name : "", fourcc("qj@c"), file, 0, 0, nullptr);
        if (!coll) {
            sysfile_close(file);
            return false;
        }
        xpcoll_reference(coll);
        sysfile_handle main = nullptr;
        if (xpcoll_openfile(nullptr, coll->vol, &main, READ_PERM) != 0)
            return false;
        int64_t size_of_main = 0;
        sysfile_geteof(main, &size_of_main);
        // One byte more than the entry, for the zero that ends the text. An empty entry skips the
        // read and gives an empty text of length 0.
        patcher = static_cast<char *>(sysmem_newptr(size_of_main + 1));
        uint64_t count = static_cast<uint64_t>(size_of_main);
        const bool read = patcher && (size_of_main == 0 || sysfile_read(main, &count, patcher) == VORL_ERR_NONE);
        sysfile_close(main);
        if (!read)
            return false;
        patcher[size_of_main] = '\0';
        length = static_cast<long>(size_of_main);
        return true;
    }
    ~EmbeddedCollective()
    {
        if (coll)
            xpcoll_dereference(coll);
        sysmem_freeptr(patcher);
    }
};

// device_load marks its load record with this kind and device_variant, and device_context finds
// the record again by the same pair, so both sides must use the same constants.
constexpr int64_t loading_kind = 8;
constexpr int64_t device_variant = 1027;

// The order matters: kvxdtype_to_fourcharcode hands these out by position, counted from 1, with
// the upper bound 5 written out there.
constexpr uint32_t device_types[] = {fourcc("aaaa"), fourcc("mmmm"), fourcc("iiii"), fourcc("nagg"),
                                     fourcc("natt")};

// The bytes are widened before the shift, as a first byte of 128 or more would not fit a signed
// int when shifted by 24. Bytes 0, 0, 1, 2 give 258 here, and 2, 1, 0, 0 give 258 in
// little_endian.
uint32_t big_endian(const unsigned char *b) { return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]; }

uint32_t little_endian(const unsigned char *b) { return uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]; }

bool is_device_type(uint32_t code)
{
    for (uint32_t known : device_types)
        if (code == known)
            return true;
    return false;
}

// The bytes between the file's position and its end; -1 when either cannot be read.
int64_t bytes_left(sysfile_handle file)
{
    int64_t position = 0, end = 0;
    if (sysfile_getpos(file, &position) != 0 || sysfile_geteof(file, &end) != 0)
        return -1;
    return end - position;
}

constexpr int64_t hosting_variant = 1026;

// This thread's innermost load record of one of the codes that holds an information dictionary, or null.
const eventcontext *device_context(std::initializer_list<int64_t> codes)
{
    // Walks from the innermost record outwards, so a nested load hides the one around it. Records
    // without an object are passed over, which lets callers use the dictionary without a null
    // test.
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == loading_kind && c->object && std::find(codes.begin(), codes.end(), c->variant) != codes.end())
            return c;
    return nullptr;
}

// Reads the block's data into a new handle: null on a short read.
char **read_block(sysfile_handle file, uint32_t size)
{
    char **h = sysmem_newhandle(static_cast<long>(size));
    if (!h)
        return nullptr;
    // count goes in as the bytes wanted and comes back as the bytes read, so a file that ends
    // early shows as a difference. A block of size 0 needs no read and still gives a handle.
    uint64_t count = size;
    if (size && (sysfile_read(file, &count, *h) != 0 || count != size)) {
        sysmem_freehandle(h);
        return nullptr;
    }
    return h;
}

// The newer-version check of the device's patcher: true when the global object refuses it.
bool version_refused(const char *data, long length)
{
    // The text is parsed here just for its "appversion" and the result is dropped again; the
    // patcher is made from a separate pass over the text. A text that does not parse, or that has
    // no such dictionary, is not refused here.
    t_jsonreader *reader = jsonreader_new();
    if (!reader)
        return false;
    atom result;
    atom_setobj(&result, nullptr);
    bool refused = false;
    if (jsonreader_parse_len(reader, data, length, &result) == 0 && atom_gettype(&result) == AT_OBJECT) {
        auto *d = reinterpret_cast<_dictionary *>(atom_getobjclass(&result, _common_symbols->s_dictionary));
        object *patcher = nullptr, *appversion = nullptr;
        if (d && dictionary_getdictionary(d, _common_symbols->s_patcher, &patcher) == 0 && patcher &&
            dictionary_getdictionary(reinterpret_cast<_dictionary *>(patcher), gensym("appversion"), &appversion) == 0 &&
            appversion) {
            auto *version = reinterpret_cast<_dictionary *>(appversion);
            long major = 5, minor = 1, revision = 8;
            dictionary_getlong(version, gensym("major"), &major);
            dictionary_getlong(version, gensym("minor"), &minor);
            dictionary_getlong(version, gensym("revision"), &revision);
            atom args[3], answer;
            atom_setlong(args, major);
            atom_setlong(args + 1, minor);
            atom_setlong(args + 2, revision);
            // Preset to 0, so that without a global object, or without its "checkpatcherversion"
            // method, the patcher is not refused.
            atom_setlong(&answer, 0);
            static symbol *const check = gensym("checkpatcherversion");
            object *global = vorl::loader::global_object();
            if (global && object_getmethod(global, check))
                object_method_typed(global, check, 3, args, &answer);
            refused = atom_getlong(&answer) != 0;
        }
        // The version and patcher dictionaries were looked up inside this result, so it is freed
        // after their last use.
        object_free(atom_getobj(&result));
    }
    object_free(reader);
    return refused;
}

}  // namespace

long loader_loadkvxd_nextblock_oftype(sysfile_handle file, uint32_t *tag, uint32_t *size, char ***handle)
{
    if (!file || !tag || !size || !handle)
        return -1;
    // tag works both ways: the wanted block going in, 0 for whichever comes next, and the block
    // found coming out. It is cleared below, so after a failure it reads 0 and callers must set it
    // again before another search. On success the handle is the caller's to free.
    const uint32_t wanted = *tag;
    *tag = 0;
    *size = 0;
    *handle = nullptr;
    for (;;) {
        // A block starts with a four-byte tag, read as big-endian, and a four-byte size, read as
        // little-endian. The size counts the data after these 8 bytes.
        unsigned char header[8];
        uint64_t count = sizeof header;
        if (sysfile_read(file, &count, header) != 0 || count != sizeof header)
            return -1;
        const uint32_t block_tag = big_endian(header);
        const uint32_t block_size = little_endian(header + 4);
        // Measured after the header, so it is the most the data can take. The unsigned size is
        // widened to 64 bits for the comparison, so sizes above 2 GB compare correctly too.
        const int64_t left = bytes_left(file);
        if (left < 0 || block_size > left)
            return -1;
        if (wanted && block_tag != wanted) {
            // Passes over the data of an unwanted block so that the next round reads the following
            // header. The search ends with -1 when no full header is left.
            if (sysfile_setpos(file, 3, block_size) != 0)
                return -1;
            continue;
        }
        char **data = read_block(file, block_size);
        if (!data)
            return -1;
        *tag = block_tag;
        *size = block_size;
        *handle = data;
        return 0;
    }
}

long loader_loadkvxd_tohandle(const char *name, short path, char ***handle)
{
    if (!handle)
        return -1;
    *handle = nullptr;
    sysfile_handle file = nullptr;
    if (path_opensysfile(name, path, &file, READ_PERM) != 0)
        return -1;
    uint32_t tag = fourcc("kvpf"), size = 0;
    char **block = nullptr;
    // A failed search for this block does not end the load by itself. Nothing rewinds the file,
    // though, so a "ptch" block lying before the "kvpf" one is not found.
    if (loader_loadkvxd_nextblock_oftype(file, &tag, &size, &block) == 0) {
        const uint32_t code = size >= 4 ? big_endian(reinterpret_cast<unsigned char *>(*block)) : 0;
        // Asking with a null patcher also drops any patcher recorded in the load's information
        // dictionary. A yes means a device load is running on this thread, so there is a
        // dictionary to append to.
        if (is_device_type(code) && fileutils_is_lowload_kvxd(nullptr))
            dictionary_appendlong(fileutils_get_kvxd_info(), gensym("kvxdtype"), static_cast<long>(code));
        sysmem_freehandle(block);
    }
    // Set again because the search before it overwrote tag with its own result.
    tag = fourcc("ptch");
    const long found = loader_loadkvxd_nextblock_oftype(file, &tag, &size, &block);
    // Closed before the result is looked at, so both ways out leave no open file.
    sysfile_close(file);
    if (found != 0)
        return -1;
    *handle = block;
    return 0;
}

void loader_getpatcherdictionary_fromkvxd(const char *name, short path, _dictionary **d)
{
    if (!d)
        return;
    *d = nullptr;
    char **block = nullptr;
    if (loader_loadkvxd_tohandle(name, path, &block) != 0 || !block)
        return;
    t_jsonreader *reader = jsonreader_new();
    atom result;
    atom_setobj(&result, nullptr);
    if (reader && jsonreader_parse_len(reader, *block, sysmem_handlesize(block), &result) == 0) {
        if (atom_gettype(&result) == AT_OBJECT) {
            *d = reinterpret_cast<_dictionary *>(atom_getobjclass(&result, _common_symbols->s_dictionary));
            // A result of another class is freed here, as the caller gets to see a dictionary or
            // null and could not free anything else.
            if (!*d)
                object_free(atom_getobj(&result));
        }
    } else if (reader) {
        char report[512] = {};
        // The error text is drawn from the reader and the block, so both are freed after this.
        jsonreader_errorstring(reader, *block, report);
        error(gensym_tr("error parsing patcher file %s")->name, name ? name : "");
        error("%s", report);
    }
    if (reader)
        object_free(reader);
    sysmem_freehandle(block);
}

object *lowload_jpatcher_fromkvxd_data(symbol *name, const char *data, long length, _hashtab *prototype)
{
    if (!data || length <= 0)
        return nullptr;
    uint32_t found = 0;
    const uint32_t collective = fourcc("qj@c");
    // A frozen device carries its files in a collective whose main entry is the patcher.
    EmbeddedCollective embedded;
    if (fileformat_sniffdata(data, length, &found, &collective, 1) && found == collective) {
        if (!embedded.open(name, data, length))
            return nullptr;
        // data now points into embedded, which lives until the function returns. That keeps the
        // text, and the reference on the collective, in place while the patcher is made.
        data = embedded.patcher;
        length = embedded.length;
    }
    // Comes after the collective has been unpacked, because the check needs the patcher's JSON
    // text.
    if (version_refused(data, length))
        return nullptr;
    _hashtab *table = prototype ? prototype : hashtab_new(0);
    if (embedded.coll && table) {
        // The volume is a plain number stored in a pointer, so the table must neither free it nor
        // treat it as an object. The collective below is a real object and is marked as not owned
        // only.
        constexpr long plain = HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT;
        hashtab_storeflags(table, gensym("vol"), reinterpret_cast<object *>(static_cast<intptr_t>(embedded.coll->vol)),
                           plain);
        hashtab_storeflags(table, gensym("collective"), &embedded.coll->ob, HASHTAB_FLAG_NOT_OWNED);
        if (_dictionary *info = fileutils_get_kvxd_info()) {
            // Borrowed, so that freeing the information dictionary does not free the collective,
            // whose reference embedded holds.
            dictionary_appendobject_flags(info, gensym("collective"), &embedded.coll->ob, DICTIONARY_ENTRY_BORROWED);
            dictionary_appendlong(info, gensym("frozen"), 1);
        }
    }
    if (!vorl::loader::json_cache())
        vorl::loader::json_cache_make(true);
    object *patcher = lowload_jpatcher_frombuffer_withobexprototype(data, length, table);
    if (vorl::loader::json_cache_is_bulk())
        vorl::loader::json_cache_free();
    // Frees the table made above. One passed in as prototype stays with the caller, and when none
    // could be made both pointers are null.
    if (table != prototype)
        object_free(table);
    return patcher;
}

long zarn_major_version(long *major)
{
    auto *version = static_cast<symbol *>(gensym("##ZarnVersionString##")->thing);
    long number = 0;
    // Reads at most two digits from the start of the name: "8.1" gives 8 and "812" gives 81. A
    // name that does not start with a number gives -1.
    if (!version || !version->name || std::sscanf(version->name, "%2ld", &number) != 1)
        return -1;
    // major may be null when the caller just wants to know whether there is a version.
    if (major)
        *major = number;
    return 0;
}

// Index 1 gives "aaaa" and 5 gives "natt"; anything outside 1 to 5 gives 0.
uint32_t kvxdtype_to_fourcharcode(long index) { return index >= 1 && index <= 5 ? device_types[index - 1] : 0; }

long is_processing_kvxd_type(uint32_t code)
{
    // Three of the five device types count; "nagg" and "natt" give 0.
    return code == fourcc("aaaa") || code == fourcc("iiii") || code == fourcc("mmmm");
}

long fileutils_is_lowload_kvxdpatcher(void *patcher, long code)
{
    // The answer also changes the record. Under a matching load, the first patcher asked about is
    // written down and gets 1, and after that other patchers get 0. Asking for A and then B gives
    // 1 and 0; a null patcher clears the entry, so B asked next gets 1.
    const eventcontext *c = device_context({code});
    if (!c)
        return 0;
    auto *info = static_cast<_dictionary *>(c->object);
    static symbol *const key = gensym("patcher");
    if (!patcher) {
        dictionary_chuckentry(info, key);
        return 1;
    }
    object *recorded = nullptr;
    if (dictionary_getobject(info, key, &recorded) == VORL_ERR_NONE && recorded)
        return recorded == patcher ? 1 : 0;
    // The dictionary only names the patcher: it is freed with its load, not with the dictionary.
    dictionary_appendobject_flags(info, key, static_cast<object *>(patcher), DICTIONARY_ENTRY_BORROWED);
    return 1;
}

long fileutils_is_lowload_kvxd(void *patcher) { return fileutils_is_lowload_kvxdpatcher(patcher, device_variant); }

long fileutils_is_lowload_vorltilde(void *patcher) { return fileutils_is_lowload_kvxdpatcher(patcher, hosting_variant); }

_dictionary *fileutils_get_kvxd_info()
{
    // Accepts either variant and takes the innermost, so a device loaded inside a hosting load
    // gets its own dictionary.
    const eventcontext *c = device_context({hosting_variant, device_variant});
    return c ? static_cast<_dictionary *>(c->object) : nullptr;
}

namespace vorl::loader {

object *device_load(const char *name, short path)
{
    _dictionary *info = dictionary_new();
    if (!info)
        return nullptr;
    // Begun before the file is read, because loader_loadkvxd_tohandle finds info through this
    // record to note the device type in it.
    eventcontext_begin(loading_kind, device_variant, 0, info);
    char **block = nullptr;
    object *patcher = nullptr;
    if (loader_loadkvxd_tohandle(name, path, &block) == 0 && block) {
        symbol *file = gensym(name);
        dictionary_appendsym(info, gensym("name"), file);
        _hashtab *table = hashtab_new(0);
        if (table) {
            constexpr long plain = HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT;
            // The path is a number stored as a pointer, so it gets the same flags as the volume in
            // lowload_jpatcher_fromkvxd_data.
            hashtab_storeflags(table, gensym("###pluginvol###"), reinterpret_cast<object *>(static_cast<intptr_t>(path)),
                               plain);
            hashtab_storeflags(table, gensym("###pluginfilename###"), reinterpret_cast<object *>(file), plain);
            hashtab_storeflags(table, gensym("##attributedefiner##"), nullptr, plain);
            patcher = lowload_jpatcher_fromkvxd_data(file, *block, sysmem_handlesize(block), table);
            // Passed as the prototype, the table is left alone by the call above and is freed
            // here.
            object_free(table);
        }
        sysmem_freehandle(block);
    }
    // Ended before info is freed, since the record points to it and lookups through device_context
    // would still find it.
    eventcontext_end();
    object_free(info);
    return patcher;
}

}  // namespace vorl::loader
