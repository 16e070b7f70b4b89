// fuzz_support.cpp: scratch files of the fuzz targets, message buffers written and read back, and
// freeing parsed atoms.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::fuzz {

// The process id keeps fuzzers running side by side apart, but two files with one suffix in the
// same process share a path, so files alive together need different suffixes, as .compiled and
// .written have.
ScratchFile::ScratchFile(const char *suffix)
    : path_((std::filesystem::temp_directory_path() / ("vorl-fuzz-" + std::to_string(::getpid()) + suffix)).string())
{
}

ScratchFile::ScratchFile(const char *suffix, Bytes bytes) : ScratchFile(suffix)
{
    // The unnamed stream closes at the end of this statement, so the bytes are on file before a
    // reader opens the path.
    std::ofstream(path_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ScratchFile::~ScratchFile()
{
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

binbuf *buffer_of(std::string text)
{
    binbuf *x = binbuf_new();
    char *chars = text.data();
    binbuf_text(x, &chars, static_cast<long>(text.size()));
    return x;
}

std::string message_text_of(binbuf *x)
{
    char **h = nullptr;
    long size = 0;
    binbuf_totext(x, &h, &size);
    std::string text = h && size > 0 ? std::string(*h, static_cast<std::size_t>(size)) : std::string();
    sysmem_freehandle(h);
    return text;
}

std::string released_text(binbuf *x)
{
    std::string text = message_text_of(x);
    freeobject(reinterpret_cast<object *>(x));
    return text;
}

binbuf *written_and_read(binbuf *x, long compiled)
{
    const ScratchFile file(".written");
    // A nonzero result means failure: a failed write makes no buffer, and a failed read frees the
    // new one. The caller keeps x either way.
    binbuf *again = binbuf_write(x, file.path(), 0, compiled) ? nullptr : binbuf_new();
    if (again && binbuf_read(again, file.path(), 0, compiled)) {
        freeobject(reinterpret_cast<object *>(again));
        again = nullptr;
    }
    return again;
}

void free_objects(std::span<atom> atoms)
{
    // The atoms still hold the freed pointers, so the caller must reset or drop them before
    // another call.
    for (atom &a : atoms)
        if (a.type == AT_OBJECT && a.value.obj)
            object_free(a.value.obj);
}

}  // namespace vorl::fuzz
