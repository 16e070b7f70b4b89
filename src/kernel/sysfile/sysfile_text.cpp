// sysfile_text.cpp: whole files into handles and blocks, copies between open files, text files read
// into handles as UTF-8 (their encoding judged from their bytes, a byte-order mark dropped) with the
// line breaks asked for, and text handles written to files with the line breaks asked for.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "kernel/sysfile/text_as_written.h"
#include "vorl/charset.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

constexpr std::size_t read_piece = 4096;
constexpr std::size_t copy_piece = 4096;
// With none of these bits set, sysfile_readtextfile_low reads the bytes straight into the handle
// and leaves the line breaks alone.
constexpr long any_line_break = TEXT_LB_NATIVE | TEXT_LB_MAC | TEXT_LB_PC | TEXT_LB_UNIX;

// The bits are tested in a fixed order and the first one set wins: TEXT_LB_MAC with TEXT_LB_PC
// gives a lone CR. Flags with none of the three tested bits, TEXT_LB_UNIX among them, give LF.
std::string_view break_text(long flags)
{
    if (flags & TEXT_LB_NATIVE)
        return "\n";
    if (flags & TEXT_LB_MAC)
        return "\r";
    if (flags & TEXT_LB_PC)
        return "\r\n";
    return "\n";
}

// The string is emptied even when the write fails, so a caller cannot try again with it.
vorl_err write_all(sysfile_handle file, std::string &pending)
{
    uint64_t count = pending.size();
    const vorl_err err = sysfile_write(file, &count, pending.data());
    pending.clear();
    return err;
}

// Cuts the file at its position.
void cut_here(sysfile_handle file)
{
    int64_t position = 0;
    // When the position cannot be read the file keeps its length; cutting at the initial 0 would
    // empty it.
    if (sysfile_getpos(file, &position) == VORL_ERR_NONE)
        sysfile_seteof(file, position);
}

// Restores a handle's lock state when it goes out of scope.
class HandleUnlocked {
public:
    explicit HandleUnlocked(char **h) : h_(h), state_(sysmem_lockhandle(h, 0)) {}
    HandleUnlocked(const HandleUnlocked &) = delete;
    HandleUnlocked &operator=(const HandleUnlocked &) = delete;
    // sysmem_lockhandle reported 0x80 for a locked handle and 0 for an unlocked one, so the masked
    // value locks again only what was locked before.
    ~HandleUnlocked() { sysmem_lockhandle(h_, state_ & 0x80); }

private:
    char **h_;
    long state_;
};

// A size that cannot be read counts as 0, so callers treat such a file as empty.
int64_t data_size(sysfile_handle file)
{
    int64_t size = 0;
    return sysfile_geteof(file, &size) == VORL_ERR_NONE ? size : 0;
}

// Reads the rest of the file piece by piece, each line break (CR, LF or CR LF, also when a pair is
// split between pieces) written as line_break; the text read.
std::string read_lines(sysfile_handle file, std::string_view line_break)
{
    std::string out;
    std::array<char, read_piece> piece;
    // Kept outside the piece loop, so that a CR ending one piece still swallows an LF opening the
    // next. With LF asked for, "a CR LF LF b" becomes "a LF LF b": the CR writes a break, the
    // first LF is skipped and clears the flag, the second writes its own.
    bool after_cr = false;
    for (;;) {
        uint64_t count = piece.size();
        sysfile_read(file, &count, piece.data());
        // Only the count ends the loop; the result of the read is not looked at, so an error that
        // brings no bytes ends the text as the end of the file does.
        if (!count)
            return out;
        for (uint64_t i = 0; i < count; ++i) {
            const char c = piece[i];
            if (c == '\n' && after_cr) {
                after_cr = false;
                continue;
            }
            after_cr = c == '\r';
            if (c == '\r' || c == '\n')
                out += line_break;
            else
                out += c;
        }
    }
}

// The handle's bytes converted from the encoding to UTF-8, without a leading byte-order mark.
bool convert_to_utf8(char **h, symbol *encoding)
{
    charset_converter *converter = charset_converter_new(encoding, _common_symbols->s_utf_8);
    char *out = nullptr;
    long length = 0;
    const bool converted =
        converter && !charset_converter_convert(converter, *h, sysmem_handlesize(h), &out, &length);
    if (converter)
        object_free(converter);
    if (!converted)
        return false;
    const long skip = length > 2 && !std::memcmp(out, "\xEF\xBB\xBF", 3) ? 3 : 0;
    // The converted text sits in its own block, so the handle can be resized before the copy. The
    // resize may move the handle's block, which is why *h is read again afterwards. A result of 10
    // bytes with a mark leaves a handle of 7.
    const bool resized = !sysmem_resizehandle(h, length - skip);
    if (resized)
        std::memcpy(*h, out + skip, length - skip);
    sysmem_freeptr(out);
    return resized;
}

// Bytes from the file's position to its end.
int64_t bytes_left(sysfile_handle file)
{
    int64_t position = 0;
    sysfile_getpos(file, &position);
    // A position past the end gives 0 rather than a negative size: 10 bytes with the position at
    // 12 leave nothing to read.
    return std::max<int64_t>(data_size(file) - position, 0);
}

}  // namespace

vorl_err sysfile_readtextfile_low(sysfile_handle file, char **handle, long limit, long flags)
{
    if (!file || !handle)
        return VORL_ERR_NONE;
    const int64_t size = data_size(file);
    // A limit of 0 means no limit. For a file of 100 bytes, limit 40 gives 40 and limit 200 gives
    // 100.
    const long n = static_cast<long>(limit && limit < size ? limit : size);
    const long terminator = flags & TEXT_NULL_TERMINATE ? 1 : 0;
    const HandleUnlocked unlocked(handle);
    if (!(flags & any_line_break)) {
        if (sysmem_resizehandle(handle, n + terminator))
            return VORL_ERR_GENERIC;
        uint64_t count = static_cast<uint64_t>(n);
        if (n && sysfile_read(file, &count, *handle) != VORL_ERR_NONE)
            return VORL_ERR_GENERIC;
        // The zero goes right after the count left by the read. For an empty file the read is
        // skipped, count is 0, and the handle holds the zero alone.
        if (terminator)
            (*handle)[count] = '\0';
        return VORL_ERR_NONE;
    }
    const std::string text = read_lines(file, break_text(flags));
    if (sysmem_resizehandle(handle, static_cast<long>(text.size()) + terminator))
        return VORL_ERR_GENERIC;
    std::memcpy(*handle, text.data(), text.size());
    if (terminator)
        (*handle)[text.size()] = '\0';
    return VORL_ERR_NONE;
}

vorl_err sysfile_readtextfile(sysfile_handle file, char **handle, long limit, long flags)
{
    if (sysfile_readtextfile_low(file, handle, limit, flags) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    // The low-level call also reports success for a null file or handle, so both are tested again
    // before the handle is used.
    if (!file || !handle || (flags & TEXT_ENCODING_RAW))
        return VORL_ERR_NONE;
    const HandleUnlocked unlocked(handle);
    const long size = sysmem_handlesize(handle);
    symbol *encoding = charset_whichencoding(*handle, size, nullptr);
    // Bytes judged binary are refused, but the handle still holds what was read.
    if (encoding == gensym("binary"))
        return VORL_ERR_GENERIC;
    if (encoding == _common_symbols->s_utf_8) {
        if (size >= 3 && !std::memcmp(*handle, "\xEF\xBB\xBF", 3)) {
            // The bytes move down before the handle shrinks, since shrinking first would cut off
            // the last three. The size includes a terminator when one was asked for, so it moves
            // along with the text.
            std::memmove(*handle, *handle + 3, size - 3);
            sysmem_resizehandle(handle, size - 3);
        }
        return VORL_ERR_NONE;
    }
    return convert_to_utf8(handle, encoding) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// Nothing left to read is a success with an empty handle here, while sysfile_readtoptr reports an
// error for it. When the read itself fails, the new handle stays in *handle for the caller to
// free.
vorl_err sysfile_readtohandle(sysfile_handle file, char ***handle)
{
    if (!file || !handle)
        return VORL_ERR_GENERIC;
    const int64_t size = bytes_left(file);
    *handle = sysmem_newhandle(static_cast<long>(size));
    if (!*handle)
        return VORL_ERR_GENERIC;
    if (!size)
        return VORL_ERR_NONE;
    const long state = sysmem_lockhandle(*handle, 1);
    uint64_t count = static_cast<uint64_t>(size);
    const vorl_err err = sysfile_read(file, &count, **handle);
    sysmem_lockhandle(*handle, state & 0x80);
    return err;
}

// *ptr is null after every failure before the read. A failed read leaves the block in *ptr, and
// the caller still has to free it with sysmem_freeptr.
vorl_err sysfile_readtoptr(sysfile_handle file, char **ptr)
{
    if (!file || !ptr)
        return VORL_ERR_GENERIC;
    *ptr = nullptr;
    const int64_t size = bytes_left(file);
    if (!size)
        return VORL_ERR_GENERIC;
    *ptr = static_cast<char *>(sysmem_newptr(static_cast<size_t>(size)));
    if (!*ptr)
        return VORL_ERR_GENERIC;
    uint64_t count = static_cast<uint64_t>(size);
    return sysfile_read(file, &count, *ptr);
}

vorl_err sysfile_spoolcopy(sysfile_handle from, sysfile_handle to, int64_t count)
{
    return sysfile_spoolcopy_64(from, to, count);
}

vorl_err sysfile_spoolcopy_64(sysfile_handle from, sysfile_handle to, int64_t count)
{
    if (!from || !to)
        return VORL_ERR_GENERIC;
    // A count of 0 stands for the whole length of the source, not for what lies after its
    // position; the loop below stops early when the source runs out. A negative count copies
    // nothing, yet the target is still cut at its position.
    if (!count)
        if (const vorl_err err = sysfile_geteof(from, &count))
            return err;
    std::array<char, copy_piece> piece;
    while (count > 0) {
        // done goes in as the bytes wanted and is used afterwards as the bytes read. A count of
        // 10000 takes pieces of 4096, 4096 and 1808.
        uint64_t done = std::min<uint64_t>(piece.size(), static_cast<uint64_t>(count));
        sysfile_read(from, &done, piece.data());
        if (!done)
            break;
        sysfile_write(to, &done, piece.data());
        count -= static_cast<int64_t>(done);
    }
    cut_here(to);
    return VORL_ERR_NONE;
}

std::string sysfile_text_as_written(char **handle, long flags)
{
    const long state = sysmem_lockhandle(handle, 1);
    long size = sysmem_handlesize(handle);
    // Just one closing zero is dropped; zeros before it stay part of the text.
    if (size > 0 && (*handle)[size - 1] == '\0')
        --size;
    // The view points into the handle's block, so the lock is put back only after the text has
    // been copied into written.
    const std::string_view text(*handle, static_cast<size_t>(std::max<long>(size, 0)));
    std::string written;
    // Any nonzero flags rewrite the breaks, with LF when they name no kind that break_text tests.
    if (!flags) {
        written.assign(text);
    } else {
        const std::string_view line_break = break_text(flags);
        written.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r' || c == '\n') {
                written += line_break;
                // The LF of a pair is stepped over, so CR LF yields one break; LF CR yields two.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                written += c;
            }
        }
    }
    sysmem_lockhandle(handle, state & 0x80);
    return written;
}

vorl_err sysfile_writetextfile(sysfile_handle file, char **handle, long flags)
{
    if (!file || !handle)
        return VORL_ERR_NONE;
    std::string written = sysfile_text_as_written(handle, flags);
    if (write_all(file, written) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    // Drops what remains of a longer earlier text. A failed write returns before this, so the file
    // is not cut then.
    cut_here(file);
    return VORL_ERR_NONE;
}
