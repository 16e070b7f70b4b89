// xpcoll_write.cpp: writing a collective: the header, the entries' data back to back from offset 16,
// and at the end the directory chunk "dlst" with one "dire" chunk of fields per entry. Entries whose
// type has an encryptor record pass through the encryptor and name their decryptor.
#include <cstring>
#include <mutex>
#include <vector>

#include "files/collective/xpcoll.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/fourcc.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::fourcc;

namespace {

// Four big-endian 32-bit numbers fill the header. Its size is also written into its second field,
// and since the header goes out first, the first entry's data start at this offset.
constexpr uint32_t header_size = 16;

// Guards s_encryptors only. Records are copied out under it, so an encryptor runs with the lock
// released.
std::mutex s_encryptors_lock;
std::vector<xpcoll_encryptor> s_encryptors;

// Shifts instead of copying memory, so the file has the high byte first on any processor:
// 0x00001234 becomes 00 00 12 34.
void put_be32(char *p, uint32_t v)
{
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

// Single writes to the collective's file: their results are not looked at, as a failing file can
// only leave a truncated collective.
void write_bytes(xpcoll *coll, const void *bytes, uint64_t count)
{
    // An empty handle or string makes no call to the file at all.
    if (count)
        sysfile_write(coll->file, &count, bytes);
}

void write_number(xpcoll *coll, uint32_t value)
{
    char bytes[4];
    put_be32(bytes, value);
    write_bytes(coll, bytes, 4);
}

// Written twice: first with directory 0 to reserve the space, then over the same 16 bytes once the
// directory's offset is known. That offset is 64 bits wide, split into a high and a low word.
void write_header(xpcoll *coll, uint64_t directory)
{
    char header[header_size];
    put_be32(header, fourcc("qj@c"));
    put_be32(header + 4, header_size);
    put_be32(header + 8, static_cast<uint32_t>(directory >> 32));
    put_be32(header + 12, static_cast<uint32_t>(directory));
    write_bytes(coll, header, sizeof header);
}

// The 12 is the field's whole size: 4 bytes of tag, 4 of size and 4 of value. Sizes in the
// directory count their own 8-byte head.
void write_number_field(xpcoll *coll, uint32_t tag, uint32_t value)
{
    write_number(coll, tag);
    write_number(coll, 12);
    write_number(coll, value);
}

// Offsets and sizes are taken from the file position, not from counting bytes, so whoever moves
// the position must put it back before the next entry or chunk.
int64_t position(xpcoll *coll)
{
    int64_t at = 0;
    sysfile_getpos(coll->file, &at);
    return at;
}

// Body of one "dire" chunk. Type, size, offset, version, flags and date are written for each
// entry; the other fields are left out when null or zero, so their absence carries that meaning.
void xpcoll_writedirentry(xpcoll *coll, void *argument)
{
    const auto *e = static_cast<const xpcentry *>(argument);
    const bool resource = e->type == fourcc("rsrc");
    write_number_field(coll, fourcc("type"), e->type);
    if (e->name)
        xpcoll_writechunkstring(coll, fourcc("fnam"), e->name->name);
    write_number_field(coll, fourcc("sz32"), e->size);
    write_number_field(coll, fourcc("of32"), e->offset);
    write_number_field(coll, fourcc("vers"), static_cast<uint32_t>(e->version));
    // Decided by the entry's type, not by rsrctype: an entry of another type gets no resource
    // fields even if its rsrctype is set.
    if (resource) {
        write_number_field(coll, fourcc("rsrc"), e->rsrctype);
        write_number_field(coll, fourcc("rsid"), static_cast<uint32_t>(e->rsrcid));
        if (e->rsrcname)
            xpcoll_writechunkstring(coll, fourcc("rnam"), e->rsrcname->name);
    }
    if (e->author)
        xpcoll_writechunkstring(coll, fourcc("auth"), e->author->name);
    if (e->creator)
        write_number_field(coll, fourcc("crea"), e->creator);
    if (e->creatorversion)
        write_number_field(coll, fourcc("cvrs"), static_cast<uint32_t>(e->creatorversion));
    if (e->compression)
        write_number_field(coll, fourcc("comp"), static_cast<uint32_t>(e->compression));
    if (e->decryptor && *e->decryptor->name)
        xpcoll_writechunkstring(coll, fourcc("dcpt"), e->decryptor->name);
    write_number_field(coll, fourcc("flag"), static_cast<uint32_t>(e->flags));
    write_number_field(coll, fourcc("mdat"), e->date);
}

// Has the signature of a chunk body, but opens a chunk of its own, nested in the "dlst" chunk that
// is being written around it.
void xpcoll_writeentry(xpcoll *coll, void *argument)
{
    xpcoll_writechunk(coll, fourcc("dire"), xpcoll_writedirentry, argument);
}

// Entries are listed in list order, which for entries added here is the order of their data in the
// file. With no entries the "dlst" chunk is just its 8-byte head.
void xpcoll_writedirchunk(xpcoll *coll, void *)
{
    const long count = linklist_getsize(coll->entries);
    for (long i = 0; i < count; ++i)
        xpcoll_writeentry(coll, linklist_getindex(coll->entries, i));
}

// A new entry for data just written at offset: its fields and its place at the end of the list.
xpcentry *enter(xpcoll *coll, xpcentry *e, int64_t offset, const char *name, uint32_t type, uint32_t rsrctype,
                long rsrcid, long flags, uint32_t date)
{
    e->coll = coll;
    e->offset = static_cast<uint32_t>(offset);
    // Must run right after the entry's data are written, as everything between offset and the
    // current position counts as its size: offset 16 and position 116 give 100. For an encrypted
    // entry this is the size of the encrypted bytes.
    e->size = static_cast<uint32_t>(position(coll) - offset);
    if (name) {
        e->name = gensym(name);
        e->lookupname = xpcoll_lookupname(name);
    }
    e->type = type;
    e->rsrctype = rsrctype;
    e->rsrcid = rsrcid;
    // A nonzero rsrctype adds the flag to whatever the caller passed in.
    e->flags = flags | (rsrctype ? long{XPCENTRY_NOT_BY_NAME} : 0L);
    e->date = date;
    linklist_append(coll->entries, e);
    return e;
}

// Writes the handle's bytes through the type's encryptor: false (the entry freed) when it has none
// that encrypts.
bool write_encrypted(xpcoll *coll, xpcentry *e, const xpcoll_encryptor &record, char **handle)
{
    // Set on the entry so that the directory can later name the decryptor in its "dcpt" field.
    e->decryptor = record.decryptor;
    method encrypt = zgetfn(record.encryptor, gensym("encrypt"));
    if (!encrypt) {
        error("xpcoll_addhandle: encryptor doesn't encrypt!");
        // Nothing has been written yet, so the file position is unchanged and the next entry can
        // start at the same offset. The caller must not touch e after a false result.
        object_free(e);
        return false;
    }
    // The encryptor hands back a new handle, which is written and freed here; the input handle
    // stays the caller's. It also receives a pointer to a local copy of the record, so changing
    // that leaves the registered one as it was.
    char **result = nullptr;
    xpcoll_encryptor copy = record;
    vorl::as_fn<void (*)(object *, char **, char ***, xpcoll_encryptor *)>(encrypt)(record.encryptor, handle, &result,
                                                                                    &copy);
    if (result) {
        write_bytes(coll, *result, static_cast<uint64_t>(sysmem_handlesize(result)));
        sysmem_freehandle(result);
    }
    return true;
}

}  // namespace

// Removing the old record first keeps at most one per type. A null encryptor therefore just
// unregisters the type, and later entries of that type are written as they are.
void xpcoll_setencryptor(uint32_t type, object *encryptor, symbol *decryptor)
{
    std::lock_guard lock(s_encryptors_lock);
    std::erase_if(s_encryptors, [type](const xpcoll_encryptor &r) { return r.type == type; });
    if (encryptor)
        s_encryptors.push_back({type, encryptor, decryptor ? decryptor : gensym("")});
}

// The record is left untouched when the type has none.
bool xpcoll_findencryptor(uint32_t type, xpcoll_encryptor *record)
{
    std::lock_guard lock(s_encryptors_lock);
    for (const xpcoll_encryptor &r : s_encryptors)
        if (r.type == type) {
            *record = r;
            return true;
        }
    return false;
}

// The file belongs to this function until the collective takes it over: it is closed here if that
// fails, and by xpcoll_endwrite otherwise.
long xpcoll_beginwrite(const char *name, short path, xpcoll **coll)
{
    sysfile_handle file = nullptr;
    const vorl_err err = path_createsysfile(name, path, fourcc("qj@c"), &file);
    if (err != VORL_ERR_NONE) {
        error("%s: can't create file error %d", name ? name : "", static_cast<int>(err));
        return -1;
    }
    if (xpcoll_beginwritetofilehandle(name, path, file, coll) != 0) {
        sysfile_close(file);
        return -1;
    }
    return 0;
}

// Empties the file before writing, so earlier contents are lost. On failure the handle is not
// closed here and stays with the caller.
long xpcoll_beginwritetofilehandle(const char *name, short path, sysfile_handle file, xpcoll **coll)
{
    if (!coll || !file)
        return -1;
    sysfile_seteof(file, 0);
    sysfile_setpos(file, 1, 0);
    *coll = xpcoll_new(gensym(name ? name : ""), path, file, 0);
    if (!*coll)
        return -1;
    // The directory offset is still unknown; xpcoll_writedirectory fills it in.
    write_header(*coll, 0);
    return 0;
}

// Appends one entry at the current position. A null handle of a type without an encryptor still
// gives an entry, with size 0.
xpcentry *xpcoll_addhandle(xpcoll *coll, char **handle, const char *name, uint32_t type, uint32_t rsrctype,
                           long rsrcid, long flags, uint32_t date)
{
    if (!coll || !coll->file)
        return nullptr;
    xpcentry *e = xpcentry_new();
    if (!e)
        return nullptr;
    // Taken before any data go out, since enter derives the size from it.
    const int64_t offset = position(coll);
    if (xpcoll_encryptor record{}; xpcoll_findencryptor(type, &record)) {
        if (!write_encrypted(coll, e, record, handle))
            return nullptr;
    } else if (handle) {
        write_bytes(coll, *handle, static_cast<uint64_t>(sysmem_handlesize(handle)));
    }
    return enter(coll, e, offset, name, type, rsrctype, rsrcid, flags, date);
}

// A plain file is copied straight across, while one whose type has an encryptor is first read
// whole into memory, because the encryptor works on a handle.
xpcentry *xpcoll_addfilehandle(xpcoll *coll, const char *name, sysfile_handle file, uint32_t type, uint32_t date,
                               long flags)
{
    if (!coll || !coll->file || !file)
        return nullptr;
    if (xpcoll_encryptor record{}; xpcoll_findencryptor(type, &record)) {
        char **bytes = nullptr;
        if (sysfile_readtohandle(file, &bytes) != VORL_ERR_NONE)
            return nullptr;
        xpcentry *e = xpcentry_new();
        const int64_t offset = position(coll);
        // A null entry skips the encryptor, and the bytes read are freed on every outcome.
        const bool written = e && write_encrypted(coll, e, record, bytes);
        sysmem_freehandle(bytes);
        return written ? enter(coll, e, offset, name, type, 0, 0, flags, date) : nullptr;
    }
    xpcentry *e = xpcentry_new();
    if (!e)
        return nullptr;
    const int64_t offset = position(coll);
    sysfile_spoolcopy(file, coll->file, 0);
    return enter(coll, e, offset, name, type, 0, 0, flags, date);
}

// The size is known only after the body has run, so 0 is written first and the head is then
// written again over it. Returning to end lets chunks nest: the outer chunk carries on right
// behind the inner one.
void xpcoll_writechunk(xpcoll *coll, uint32_t tag, xpcoll_chunkbody body, void *argument)
{
    const int64_t start = position(coll);
    write_number(coll, tag);
    write_number(coll, 0);
    body(coll, argument);
    const int64_t end = position(coll);
    sysfile_setpos(coll->file, 1, start);
    write_number(coll, tag);
    write_number(coll, static_cast<uint32_t>(end - start));
    sysfile_setpos(coll->file, 1, end);
}

void xpcoll_writechunkstring(xpcoll *coll, uint32_t tag, const char *string)
{
    const size_t length = string ? std::strlen(string) : 0;
    // Rounds the string and its terminating zero up to a multiple of 4. "abc" takes 4 bytes and
    // needs no padding, chunk size 12; "abcd" takes 5 and gets 3 more, chunk size 16.
    const size_t padding = (4 - (length + 1) % 4) % 4;
    write_number(coll, tag);
    write_number(coll, static_cast<uint32_t>(8 + length + 1 + padding));
    write_bytes(coll, string ? string : "", length);
    const char zeros[4] = {};
    // One terminator plus at most 3 bytes of padding, so the four zeros suffice.
    write_bytes(coll, zeros, 1 + padding);
}

// Call it after the last entry, with the position at the end of the data: that position becomes
// the directory's offset in the header.
void xpcoll_writedirectory(xpcoll *coll)
{
    if (!coll || !coll->file)
        return;
    const int64_t end = position(coll);
    sysfile_setpos(coll->file, 1, 0);
    write_header(coll, static_cast<uint64_t>(end));
    sysfile_setpos(coll->file, 1, end);
    xpcoll_writechunk(coll, fourcc("dlst"), xpcoll_writedirchunk, nullptr);
}

void xpcoll_endwrite(xpcoll *coll)
{
    if (!coll)
        return;
    // The directory needs the file still open, so it comes before closing.
    xpcoll_writedirectory(coll);
    xpcoll_closefile(coll);
}
