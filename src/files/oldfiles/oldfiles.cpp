// oldfiles.cpp: opening the older patcher files: whole text files, the heads of compiled files, and the
// compiled read that the codec's steps read from.
#include "files/oldfiles/oldfiles.h"

#include <cstdint>

#include "kernel/buffers/compiled_codec.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// The bytes that bf_openfromtoolfile read for the compiled read in progress.
thread_local char **t_read_bytes = nullptr;

// The span only views the handle's memory, so it must not be used after the handle is freed or
// resized. A null or empty handle gives an empty span.
std::span<const unsigned char> bytes_of(char **h)
{
    if (!h || !*h)
        return {};
    return {reinterpret_cast<const unsigned char *>(*h), static_cast<std::size_t>(sysmem_handlesize(h))};
}

// 2 and 3 are read the same way.
bool readable_version(std::span<const unsigned char> bytes)
{
    if (bytes.size() < 4)
        return false;
    // The version is stored low byte first: 2, 0, 0, 0 gives 2, while 0, 0, 0, 2 gives 33554432
    // and is refused. The top byte is cast before its shift to keep it out of the sign bit of an
    // int.
    const uint32_t version = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return version == 2 || version == 3;
}

// Opens the file and reads its first four bytes, setting *newformat: the open's code (the file then
// null), and the read's in *read_err.
vorl_err open_head(const char *name, short path, short *newformat, sysfile_handle *file, vorl_err *read_err)
{
    if (const vorl_err err = path_opensysfile(name, path, file, READ_PERM))
        return err;
    unsigned char head[4] = {};
    uint64_t count = sizeof head;
    *read_err = sysfile_read(*file, &count, head);
    // A file shorter than four bytes counts as the newer form; its version is refused later by
    // readable_version.
    if (newformat)
        *newformat = !(count == sizeof head && head[3] == 1);
    return VORL_ERR_NONE;
}

}  // namespace

long bf_newformat(const char *name, short path, short *newformat)
{
    sysfile_handle file = nullptr;
    vorl_err read_err = VORL_ERR_NONE;
    if (const vorl_err err = open_head(name, path, newformat, &file, &read_err)) {
        error("%s: error %ld opening file", name, err);
        return 1;
    }
    sysfile_close(file);
    return 0;
}

sysfile_handle bf_chktype(const char *name, short path, short *newformat)
{
    sysfile_handle file = nullptr;
    vorl_err read_err = VORL_ERR_NONE;
    if (const vorl_err err = open_head(name, path, newformat, &file, &read_err)) {
        error("%s: error %ld opening file", name, err);
        return nullptr;
    }
    // open_head has moved past the first four bytes, and bf_openfromtoolfile needs them again for
    // the version, so the file goes back to its start.
    if (!read_err)
        read_err = sysfile_setpos(file, 1, 0);
    if (read_err) {
        error("%s: error %ld reading file", name, read_err);
        sysfile_close(file);
        return nullptr;
    }
    return file;
}

long bf_openfromtoolfile(sysfile_handle file, long compiled)
{
    char **h = nullptr;
    if (const vorl_err err = sysfile_readtohandle(file, &h)) {
        sysmem_freehandle(h);
        return err;
    }
    const auto bytes = bytes_of(h);
    if (!readable_version(bytes)) {
        sysmem_freehandle(h);
        return 1;
    }
    // The earlier read is ended before its bytes are freed, because the codec reads straight from
    // them. The new handle then belongs to the thread until close_read or the next call here.
    vorl::compiled::close_read();
    sysmem_freehandle(t_read_bytes);
    t_read_bytes = h;
    if (compiled)
        vorl::compiled::open_read(bytes.subspan(4));
    return 0;
}

namespace vorl::oldfiles {

vorl_err read_whole(const char *name, short path, char ***h)
{
    *h = nullptr;
    sysfile_handle file = nullptr;
    vorl_err err = path_opensysfile(name, path, &file, READ_PERM);
    if (err)
        return err;
    *h = sysmem_newhandle(0);
    // A handle that could not be made becomes a generic error, so the file is closed on both
    // paths.
    err = *h ? sysfile_readtextfile(file, *h, 0, 0) : vorl_err{VORL_ERR_GENERIC};
    sysfile_close(file);
    if (err) {
        sysmem_freehandle(*h);
        *h = nullptr;
    }
    return err;
}

long open_read(std::span<const unsigned char> bytes)
{
    if (!readable_version(bytes))
        return 1;
    compiled::open_read(bytes.subspan(4));
    return 0;
}

void close_read(const char *name)
{
    // The codec is finished with before the handle is freed, since its span points into that
    // memory.
    if (compiled::close_read())
        error("%s: error %ld reading file", name, end_of_file);
    sysmem_freehandle(t_read_bytes);
    t_read_bytes = nullptr;
}

}  // namespace vorl::oldfiles
