// fuzz_support.cpp: scratch files of the fuzz targets, message buffers written and read back, and
// freeing parsed atoms.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::fuzz {

std::string scratch_file(const char *suffix)
{
    const auto name = "vorl-fuzz-" + std::to_string(::getpid()) + suffix;
    return (std::filesystem::temp_directory_path() / name).string();
}

std::string scratch_file(const char *suffix, Bytes bytes)
{
    const std::string path = scratch_file(suffix);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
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

binbuf *written_and_read(binbuf *x, long compiled)
{
    const std::string path = scratch_file(".written");
    binbuf *again = binbuf_write(x, path.c_str(), 0, compiled) ? nullptr : binbuf_new();
    if (again && binbuf_read(again, path.c_str(), 0, compiled)) {
        freeobject(reinterpret_cast<object *>(again));
        again = nullptr;
    }
    return again;
}

void free_objects(std::span<atom> atoms)
{
    for (atom &a : atoms)
        if (a.type == AT_OBJECT && a.value.obj)
            object_free(a.value.obj);
}

}  // namespace vorl::fuzz
