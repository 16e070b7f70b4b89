// sniffers.h: the installed sniffers and the state of one typing request that runs them over a file's
// leading bytes, read from the file at most in as many pieces as there are sniffers wanting more.
#pragma once

#include <cstdint>

#include "vorl/sysfile.h"

namespace vorl::files {

// The leading bytes a request looks at.
inline constexpr long sniff_buffer_size = 256;

void install_builtin_sniffers();
void remove_sniffers();

// One typing request: its leading bytes come from a block of memory or from a file opened on first
// need and closed with the state.
class SniffState {
public:
    SniffState(const void *data, int64_t length);
    explicit SniffState(const char *native_path);
    ~SniffState();
    SniffState(const SniffState &) = delete;
    SniffState &operator=(const SniffState &) = delete;

    // Walks the sniffers once wanting any type (count 0) or once per wanted type in order, until one
    // accepts: 1 with *type set, else 0 with *type untouched.
    short run(uint32_t *type, const uint32_t *types, long count);

private:
    // One walk: ends at the first sniffer that accepts or when the file cannot be opened.
    void walk(uint32_t wanted);
    // Makes sure the first length bytes are loaded as far as the file has them; false when the file
    // cannot be opened.
    bool load(long length);

    const char *native_path_;
    bool loaded_ = false;
    bool open_failed_ = false;
    unsigned char buffer_[sniff_buffer_size];
    long count_ = 0;
    sysfile_handle file_ = nullptr;
    int64_t size_ = 0;
    uint32_t found_ = 0;
};

}  // namespace vorl::files
