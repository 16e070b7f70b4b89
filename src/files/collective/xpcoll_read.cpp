// xpcoll_read.cpp: reading a collective's directory: the header chunk that gives the directory's
// offset, the "dlst" chunk with one "dire" chunk per entry, and the field chunks of each entry. Every
// number in the file is big-endian. A collective is outside input: every chunk size is checked against
// the bytes that hold it before anything is allocated, and fields too short for their kind are passed
// over.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "files/collective/xpcoll.h"
#include "kernel/charset/charset.h"
#include "kernel/base/fourcc.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::fourcc;

namespace {

// xpcoll_getchunkstring takes no size and writes up to this many bytes, 511 characters and the
// closing zero, so every buffer handed to it must be at least this long.
constexpr long string_buffer = 512;
// Seconds from 1 January 1904 to 1 January 1970.
constexpr int64_t epoch_1904 = 2082844800;

uint32_t be32(const char *p)
{
    // Read as unsigned bytes, since a plain char of 0x80 or more could turn negative and spoil the
    // upper bits. The bytes 00 00 01 2C give 300.
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<uint32_t>(u[0]) << 24 | static_cast<uint32_t>(u[1]) << 16 |
           static_cast<uint32_t>(u[2]) << 8 | static_cast<uint32_t>(u[3]);
}

// A type code as four characters, "<zero>" for 0.
std::string code_text(uint32_t code)
{
    if (!code)
        return "<zero>";
    return {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
            static_cast<char>(code)};
}

bool debugging() { return xpcoll_getdebug() != 0; }

void debug_date(uint32_t date)
{
    if (!date) {
        cpost("  file mod date is zero\n");
        return;
    }
    // Subtracted in 64 bits because dates before 1970 come out negative: 2082844860 gives 60, one
    // minute into 1970, and 2082844740 gives -60.
    const std::time_t t = static_cast<std::time_t>(static_cast<int64_t>(date) - epoch_1904);
    std::tm local{};
    localtime_r(&t, &local);
    cpost("  file mod date: %d/%d/%d, %d:%d:%d\n", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
          local.tm_hour, local.tm_min, local.tm_sec);
}

void debug_entry(const xpcentry *e)
{
    cpost("  filename: %s\n", e->name ? e->name->name : "");
    cpost("  filetype: %s\n", code_text(e->type).c_str());
    cpost("  size: %ld\n", static_cast<long>(e->size));
    cpost("  offset: %ld\n", static_cast<long>(e->offset));
    if (e->version)
        cpost("  version: %ld\n", e->version);
    if (e->flags)
        cpost("  item flags: %lx\n", static_cast<unsigned long>(e->flags));
    if (e->rsrctype) {
        cpost("  resource type: %s\n", code_text(e->rsrctype).c_str());
        cpost("  resource id: %d\n", static_cast<int>(e->rsrcid));
    }
    if (e->rsrcname)
        cpost("  resource name: %s\n", e->rsrcname->name);
    if (e->author)
        cpost("  author info: %s\n", e->author->name);
    if (e->creator)
        cpost("  creator type: %s\n", code_text(e->creator).c_str());
    if (e->creatorversion)
        cpost("  creator version: %d\n", static_cast<int>(e->creatorversion));
    if (e->compression)
        cpost("  compression data: %lx\n", static_cast<unsigned long>(e->compression));
    if (e->checksum)
        cpost("  checksum: %ld\n", e->checksum);
    if (e->decryptor && *e->decryptor->name)
        cpost("  decryptor name: %s\n", e->decryptor->name);
    debug_date(e->date);
}

// Sets one field of the entry from its chunk; tags outside the table are passed over.
void read_field(xpcentry *e, xpcchunk *field)
{
    char text[string_buffer];
    uint32_t n = 0;
    // Text fields are handled in this first switch and return; what is left is read as a number
    // below. A field that cannot be read leaves the entry's value as it was, and when a tag comes
    // twice the later one wins.
    switch (field->tag) {
    case fourcc("fnam"):
        if (xpcoll_getchunkstring(field, text) == 0) {
            e->name = gensym(text);
            // Set together with the name so that searches, which compare lookup names, find the
            // entry in any letter case.
            e->lookupname = xpcoll_lookupname(text);
        }
        return;
    case fourcc("rnam"):
        if (xpcoll_getchunkstring(field, text) == 0)
            e->rsrcname = gensym(text);
        return;
    case fourcc("auth"):
        if (xpcoll_getchunkstring(field, text) == 0)
            e->author = gensym(text);
        return;
    case fourcc("dcpt"):
        if (xpcoll_getchunkstring(field, text) == 0)
            e->decryptor = gensym(text);
        return;
    default:
        break;
    }
    if (xpcoll_getchunknumber(field, &n) != 0)
        return;
    switch (field->tag) {
    case fourcc("type"):
        // The older external type's other spelling.
        e->type = n == fourcc("xcfm") ? fourcc("iLaF") : n;
        break;
    case fourcc("sz32"): e->size = n; break;
    case fourcc("of32"): e->offset = n; break;
    case fourcc("vers"): e->version = n; break;
    case fourcc("rsrc"): e->rsrctype = n; break;
    // Resource ids are signed: FFFFFFFF in the file becomes -1.
    case fourcc("rsid"): e->rsrcid = static_cast<int32_t>(n); break;
    case fourcc("crea"): e->creator = n; break;
    case fourcc("cvrs"): e->creatorversion = n; break;
    case fourcc("comp"): e->compression = n; break;
    case fourcc("flag"): e->flags = n; break;
    case fourcc("mdat"): e->date = n; break;
    case fourcc("cksm"): e->checksum = n; break;
    default: break;
    }
}

void read_entry(xpcoll *coll, xpcchunk *dire)
{
    xpcentry *e = xpcentry_new();
    if (!e)
        return;
    e->coll = coll;
    // Appended before its fields are read, so the list keeps the directory's order and an entry
    // with damaged fields still appears. Fields the file leaves out keep the values from
    // xpcentry_new.
    linklist_append(coll->entries, e);
    xpcchunk field;
    // Stops at the first field chunk with an impossible size, leaving the rest of this entry
    // unread. The fields point into the directory's block, so none of them is freed here.
    while (xpcoll_getchunk(coll, dire, &field) == 0)
        read_field(e, &field);
    if (debugging()) {
        debug_entry(e);
        cpost("-------\n");
    }
}

const char *coll_name(const xpcoll *coll) { return coll->name ? coll->name->name : ""; }

}  // namespace

// Only the letters A to Z are changed, so the bytes of UTF-8 characters stay intact and the result
// does not depend on the locale: "Kick.WAV" becomes "kick.wav". Equal names give the same symbol,
// which lets them be compared by pointer.
symbol *xpcoll_lookupname(const char *name)
{
    if (!name)
        return nullptr;
    std::string lower(name);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return gensym(lower.c_str());
}

// With a parent, the chunk is a view into the parent's memory at its cursor and is valid only
// until the parent is freed. Without one, it is read from the file's current position into a new
// block that the caller releases with xpcoll_freechunk. On -1 the chunk is left cleared.
long xpcoll_getchunk(xpcoll *coll, xpcchunk *parent, xpcchunk *chunk)
{
    if (!chunk)
        return -1;
    *chunk = xpcchunk{};
    if (parent) {
        const int64_t left = parent->length - parent->cursor;
        if (left < 8)
            return -1;
        const char *at = parent->data + parent->cursor;
        const uint32_t size = be32(at + 4);
        // The size counts the 8 header bytes, so less than 8 is impossible, and a size of 0 would
        // keep the caller's loop on the same spot forever. With 40 bytes and the cursor at 24, 16
        // are left: a size of 12 passes, gives 4 data bytes and moves the cursor to 36, where the
        // next call stops because only 4 remain.
        if (size < 8 || size > left)
            return -1;
        chunk->tag = be32(at);
        chunk->size = size;
        chunk->data = const_cast<char *>(at) + 8;
        chunk->length = size - 8;
        parent->cursor += size;
        return 0;
    }
    if (!coll || !coll->file)
        return -1;
    int64_t position = 0;
    int64_t end = 0;
    // The position is taken before the header is read, so the size check below can compare it with
    // a size that includes the header.
    if (sysfile_getpos(coll->file, &position) || sysfile_geteof(coll->file, &end) || position >= end)
        return -1;
    char head[8];
    uint64_t count = sizeof head;
    if (sysfile_read(coll->file, &count, head) || count != sizeof head)
        return -1;
    const uint32_t size = be32(head + 4);
    // The size must fit in what the file still holds before a block is made for it.
    if (size < 8 || size > end - position)
        return -1;
    chunk->tag = be32(head);
    chunk->size = size;
    chunk->length = size - 8;
    // An empty chunk still gets one byte, so a null pointer here means only that the allocation
    // failed.
    chunk->data = static_cast<char *>(sysmem_newptr(chunk->length ? chunk->length : 1));
    if (!chunk->data)
        return -1;
    // Set before the data is read, so that xpcoll_freechunk releases the block if the read fails.
    chunk->owned = true;
    count = static_cast<uint64_t>(chunk->length);
    if (chunk->length && (sysfile_read(coll->file, &count, chunk->data) || count != static_cast<uint64_t>(chunk->length))) {
        xpcoll_freechunk(chunk);
        return -1;
    }
    return 0;
}

// Only a block that the chunk owns is released; a view into a parent is just cleared. Views taken
// from an owned chunk must not be used after this.
void xpcoll_freechunk(xpcchunk *chunk)
{
    if (!chunk)
        return;
    if (chunk->owned)
        sysmem_freeptr(chunk->data);
    *chunk = xpcchunk{};
}

// Reads the string at the cursor and moves past it, so several strings in one chunk can be read in
// turn. Returns -1 with the buffer untouched when nothing is left.
long xpcoll_getchunkstring(xpcchunk *chunk, char *buffer)
{
    if (!chunk || !buffer || chunk->cursor >= chunk->length)
        return -1;
    const char *start = chunk->data + chunk->cursor;
    const int64_t left = chunk->length - chunk->cursor;
    const auto *zero = static_cast<const char *>(std::memchr(start, 0, static_cast<size_t>(left)));
    // A string without a closing zero runs to the end of the chunk. The cursor then ends up past
    // the length and the next call returns -1.
    const int64_t length = zero ? zero - start : left;
    const int64_t kept = length < string_buffer - 1 ? length : string_buffer - 1;
    std::memcpy(buffer, start, static_cast<size_t>(kept));
    buffer[kept] = '\0';
    // Moves by the full length even when the copy was cut to 511 characters, then rounds up to a
    // multiple of 4, where the next string starts. "kick.wav" has 8 characters: the cursor goes
    // from 0 to 9 and then to 12.
    chunk->cursor += length + 1;
    chunk->cursor = (chunk->cursor + 3) & ~int64_t{3};
    bool high = false;
    for (int64_t i = 0; i < kept && !high; ++i)
        high = static_cast<unsigned char>(buffer[i]) >= 0x80;
    char *conformed = nullptr;
    // Plain ASCII needs no conversion and skips this. When a converted copy is made it replaces
    // the text and is freed here; otherwise the bytes stay as they were read.
    if (high && vorlstring_conform(buffer, static_cast<long>(kept), &conformed, nullptr) == 1 && conformed) {
        std::snprintf(buffer, string_buffer, "%s", conformed);
        sysmem_freeptr(conformed);
    }
    return 0;
}

long xpcoll_getchunknumber(xpcchunk *chunk, uint32_t *value)
{
    // A chunk with fewer than 4 bytes left is refused, so a short field cannot be read past its
    // end.
    if (!chunk || !value || chunk->length - chunk->cursor < 4)
        return -1;
    *value = be32(chunk->data + chunk->cursor);
    chunk->cursor += 4;
    return 0;
}

long xpcoll_readheader(xpcoll *coll, uint64_t *offset)
{
    if (!coll || !coll->file || sysfile_setpos(coll->file, 1, 0))
        return -1;
    xpcchunk header;
    if (xpcoll_getchunk(coll, nullptr, &header) != 0)
        return -1;
    long result = -1;
    // The offset is stored as two 32-bit halves, the upper one first: 00000001 followed by
    // 00000010 gives 4294967312. The header block is freed whether or not it was long enough.
    if (header.length >= 8 && offset) {
        *offset = static_cast<uint64_t>(be32(header.data)) << 32 | be32(header.data + 4);
        result = 0;
    }
    xpcoll_freechunk(&header);
    return result;
}

// Entries are appended to what the collective already lists, so this should run once per
// collective. Failures are posted here only in debug mode; the openers post their own error from
// the result.
long xpcoll_loaddirectory(xpcoll *coll)
{
    if (!coll)
        return -1;
    if (coll->resref)
        return xpcoll_resdirectory(coll);
    uint64_t offset = 0;
    if (xpcoll_readheader(coll, &offset) != 0) {
        if (debugging())
            cpost("xpcoll %lx (%s) error %d getting header\n", reinterpret_cast<unsigned long>(coll), coll_name(coll), -1);
        return -1;
    }
    if (debugging())
        cpost("xpcoll %lx (%s) reading directory: starts at offset %ld\n", reinterpret_cast<unsigned long>(coll),
              coll_name(coll), static_cast<long>(offset));
    if (sysfile_setpos(coll->file, 1, 0)) {
        if (debugging())
            cpost("xpcoll %lx (%s) error %d seeking to zero\n", reinterpret_cast<unsigned long>(coll), coll_name(coll), -1);
        return -1;
    }
    int64_t end = 0;
    // Compared as unsigned before the cast, because a huge offset would turn negative as a signed
    // number. An offset equal to the file's length gets through, but then the chunk read finds
    // nothing and fails.
    if (sysfile_geteof(coll->file, &end) || offset > static_cast<uint64_t>(end) ||
        sysfile_setpos(coll->file, 3, static_cast<int64_t>(offset))) {
        if (debugging())
            cpost("xpcoll %lx (%s) error %d seeking to %ld\n", reinterpret_cast<unsigned long>(coll), coll_name(coll),
                  -1, static_cast<long>(offset));
        return -1;
    }
    xpcchunk dlst;
    if (xpcoll_getchunk(coll, nullptr, &dlst) != 0) {
        if (debugging())
            cpost("xpcoll %lx (%s) error %d getting directory chunk\n", reinterpret_cast<unsigned long>(coll),
                  coll_name(coll), -1);
        return -1;
    }
    if (dlst.tag != fourcc("dlst")) {
        if (debugging())
            cpost("the first chunk is %s, not dlst, bailing\n", code_text(dlst.tag).c_str());
        xpcoll_freechunk(&dlst);
        return -1;
    }
    xpcchunk dire;
    // Each "dire" chunk points into the dlst block, which is why that block is freed only after
    // the loop. Chunks with other tags are skipped. A damaged chunk ends the loop, and the entries
    // read up to there are kept with a result of 0.
    while (xpcoll_getchunk(coll, &dlst, &dire) == 0) {
        if (debugging())
            cpost("--- chunk type %s:\n", code_text(dire.tag).c_str());
        if (dire.tag == fourcc("dire"))
            read_entry(coll, &dire);
    }
    xpcoll_freechunk(&dlst);
    if (debugging())
        cpost("---- end of directory for %lx (%s)\n", reinterpret_cast<unsigned long>(coll), coll_name(coll));
    return 0;
}

// This platform has no resource forks: a resource collective has no entries.
long xpcoll_resdirectory(xpcoll *) { return 0; }
long xpcoll_restypedirectory(xpcoll *, uint32_t) { return 0; }
