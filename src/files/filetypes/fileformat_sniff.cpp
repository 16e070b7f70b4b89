// fileformat_sniff.cpp: the sniffers, which tell a file's type from its leading bytes when its suffix
// does not, and the walk that runs them for one request.
#include "files/filetypes/sniffers.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "platform/files.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::fourcc;

namespace {

struct Sniffer {
    uint32_t type;
    long length;
    fileformat_sniffer_fn fn;
    std::vector<short> matchdata;
};

// In installation order, at most one per type.
std::vector<Sniffer> s_sniffers;

constexpr short any_byte = -1;

// Match data from a pattern text in which '?' stands for any byte.
std::vector<short> pattern(const char *text, std::size_t length)
{
    std::vector<short> data;
    for (std::size_t i = 0; i < length; ++i)
        data.push_back(text[i] == '?' ? any_byte : static_cast<unsigned char>(text[i]));
    return data;
}

// The compiled patcher form starts with the little-endian number 2 or 3 and "pvrl".
constexpr unsigned char compiled_headers[2][8] = {{2, 0, 0, 0, 'p', 'v', 'r', 'l'}, {3, 0, 0, 0, 'p', 'v', 'r', 'l'}};

bool matches_header(const unsigned char *bytes, long count, std::size_t length)
{
    if (count < static_cast<long>(length))
        return false;
    for (const auto &header : compiled_headers)
        if (std::memcmp(bytes, header, length) == 0)
            return true;
    return false;
}

// The file open for reading; null when it cannot be opened or is a folder, which has no bytes to sniff.
sysfile_handle open_for_reading(const char *native_path)
{
    std::error_code error;
    if (std::filesystem::is_directory(native_path, error))
        return nullptr;
    const int64_t fork = vorl::platform::fork_open(native_path, vorl::platform::ForkAccess::read, false);
    if (fork < 0)
        return nullptr;
    auto file = static_cast<sysfile_handle>(sysmem_newptrclear(sizeof(sysfile_record)));
    if (!file) {
        vorl::platform::fork_close(fork);
        return nullptr;
    }
    file->fork = static_cast<int32_t>(fork);
    return file;
}

}  // namespace

long fileformat_textsniffer(sysfile_handle, const unsigned char *bytes, long offset, long count, int64_t, const short *)
{
    for (long i = offset; i < offset + count; ++i)
        if (!std::isprint(bytes[i]) && !std::isspace(bytes[i]))
            return 0;
    return 1;
}

long fileformat_vrlbsniffer(sysfile_handle, const unsigned char *bytes, long offset, long count, int64_t, const short *)
{
    // All eight bytes of a header first, then its first five; with fewer than five bytes nothing tells.
    return matches_header(bytes + offset, count, 8) || matches_header(bytes + offset, count, 5) ? 1 : 0;
}

long fileformat_matchdatasniffer(sysfile_handle, const unsigned char *bytes, long offset, long count, int64_t,
                                 const short *matchdata)
{
    if (count <= 0 || !matchdata)
        return 0;
    for (long i = 0; i < count; ++i)
        if (matchdata[i] != any_byte && matchdata[i] != bytes[offset + i])
            return 0;
    return 1;
}

void fileformat_installsniffer(uint32_t type, fileformat_sniffer_fn fn, long length, const short *matchdata)
{
    if (!fn || length < 0)
        return;
    for (const Sniffer &sniffer : s_sniffers)
        if (sniffer.type == type)
            return;
    // A sniffer sees at most the request's buffer of leading bytes.
    length = std::min(length, vorl::files::sniff_buffer_size);
    std::vector<short> data;
    if (matchdata)
        data.assign(matchdata, matchdata + length);
    s_sniffers.push_back({type, length, fn, std::move(data)});
}

void fileformat_definesniffer(object *, symbol *, long ac, atom *av)
{
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return;
    uint32_t type;
    fileformat_symtofiletype(atom_getsym(av), &type);
    std::vector<short> data;
    for (long i = 1; i < ac && static_cast<long>(data.size()) < vorl::files::sniff_buffer_size; ++i) {
        const atom *entry = av + i;
        if (atom_gettype(entry) == AT_LONG)
            data.push_back(static_cast<short>(atom_getlong(entry) & 0xff));
        else if (atom_gettype(entry) == AT_SYMBOL && std::strcmp(atom_getsym(entry)->name, "*") != 0)
            data.push_back(static_cast<unsigned char>(atom_getsym(entry)->name[0]));
        else
            data.push_back(any_byte);
    }
    fileformat_installsniffer(type, fileformat_matchdatasniffer, static_cast<long>(data.size()), data.data());
}

namespace vorl::files {

void install_builtin_sniffers()
{
    struct Pattern {
        const char *type;
        const char *bytes;
        std::size_t length;
    };
    // Every JPEG file starts with the start-of-image marker and the first byte of the next marker,
    // whatever segment follows (JFIF, Exif, tables).
    static const Pattern patterns[] = {
        {"qj@c", "qj@c", 4},
        {"AIFF", "FORM????AIF", 11},
        {"NxTS", ".snd", 4},
        {"WAVE", "RIFF????WAVE", 12},
        {"Midi", "MThd", 4},
        {"GIFf", "GIF", 3},
        {"JPEG", "\xff\xd8\xff???????", 10},
        {"MooV", "????moov", 8},
    };
    fileformat_installsniffer(fourcc("TEXT"), fileformat_textsniffer, 16, nullptr);
    fileformat_installsniffer(fourcc("vrlb"), fileformat_vrlbsniffer, 16, nullptr);
    for (const Pattern &p : patterns) {
        uint32_t type;
        fileformat_cstrtofiletype(p.type, &type);
        const std::vector<short> data = pattern(p.bytes, p.length);
        fileformat_installsniffer(type, fileformat_matchdatasniffer, static_cast<long>(data.size()), data.data());
    }
}

void remove_sniffers()
{
    s_sniffers.clear();
}

SniffState::SniffState(const void *data, int64_t length) : native_path_(nullptr), loaded_(true)
{
    count_ = static_cast<long>(std::clamp<int64_t>(length, 0, sniff_buffer_size));
    if (count_ > 0)
        std::memcpy(buffer_, data, static_cast<std::size_t>(count_));
    size_ = std::max<int64_t>(length, 0);
}

SniffState::SniffState(const char *native_path) : native_path_(native_path) {}

SniffState::~SniffState()
{
    if (file_)
        sysfile_close(file_);
}

bool SniffState::load(long length)
{
    if (!loaded_) {
        loaded_ = true;
        file_ = native_path_ ? open_for_reading(native_path_) : nullptr;
        if (!file_ || sysfile_geteof(file_, &size_) != 0) {
            open_failed_ = true;
            return false;
        }
    }
    // Only the bytes the file has beyond those loaded, up to what this sniffer wants.
    const long wanted = static_cast<long>(std::min<int64_t>(length, size_));
    if (file_ && wanted > count_) {
        uint64_t more = static_cast<uint64_t>(wanted - count_);
        sysfile_read(file_, &more, buffer_ + count_);
        count_ += static_cast<long>(more);
    }
    return true;
}

void SniffState::walk(uint32_t wanted)
{
    for (const Sniffer &sniffer : s_sniffers) {
        if (wanted && sniffer.type != wanted)
            continue;
        if (!load(sniffer.length))
            return;
        const long available = std::min(count_, sniffer.length);
        if (sniffer.fn(file_, buffer_, 0, available, size_,
                       sniffer.matchdata.empty() ? nullptr : sniffer.matchdata.data())) {
            found_ = sniffer.type;
            return;
        }
    }
}

short SniffState::run(uint32_t *type, const uint32_t *types, long count)
{
    if (!types || count <= 0)
        walk(0);
    for (long i = 0; types && i < count && !found_ && !open_failed_; ++i)
        walk(types[i]);
    if (!found_)
        return 0;
    *type = found_;
    return 1;
}

}  // namespace vorl::files
