// oldfiles_write.cpp: message buffers written as older patcher files, in the text form or the compiled
// form. A file is written whole under a temporary name in its folder and only then takes the place of
// the old one, so a failed write leaves the existing file as it was.
#include <atomic>
#include <string>
#include <vector>

#include "files/oldfiles/oldfiles.h"
#include "files/path/path_replace.h"
#include "kernel/buffers/compiled_codec.h"
#include "kernel/system/fourcc.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

struct ByteWriter {
    std::vector<unsigned char> bytes;
    void putc(int byte) { bytes.push_back(static_cast<unsigned char>(byte)); }
};

std::vector<unsigned char> compiled_bytes(binbuf *x)
{
    ByteWriter out;
    out.bytes = {2, 0, 0, 0};
    vorl::compiled::WriteTable table;
    long type_index = 0, value_offset = 0;
    atom a;
    while (!binbuf_getatom(x, &type_index, &value_offset, &a))
        vorl::compiled::write_atom(out, table, a);
    return out.bytes;
}

std::string temporary_name(const char *name)
{
    static std::atomic<long> s_count{0};
    return name + std::to_string(s_count.fetch_add(1, std::memory_order_relaxed) + 1);
}

// Creates the temporary file with the type, lets write fill it (answering 0 or a code), then puts it in
// the target's place. 0, or 1 after posting "%s: error %d creating file" or the write's own report.
template <typename Write>
long write_replacing(const char *name, short path, uint32_t type, const char *write_report, Write &&write)
{
    const std::string temp = temporary_name(name);
    sysfile_handle file = nullptr;
    if (const vorl_err err = path_createsysfile(temp.c_str(), path, type, &file)) {
        error("%s: error %ld creating file", name, err);
        return 1;
    }
    vorl_err err = write(file);
    const vorl_err closed = sysfile_close(file);
    if (!err)
        err = closed;
    if (!err)
        err = vorl::files::replace_file(temp.c_str(), name, path);
    if (err) {
        path_deletefile(temp.c_str(), path);
        error(write_report, name, err);
        return 1;
    }
    return 0;
}

long write_compiled(binbuf *x, const char *name, short path)
{
    const std::vector<unsigned char> bytes = compiled_bytes(x);
    return write_replacing(name, path, vorl::fourcc("vrlb"), "%s: error %ld writing file", [&](sysfile_handle file) {
        uint64_t count = bytes.size();
        vorl_err err = sysfile_write(file, &count, bytes.data());
        if (!err && count != bytes.size())
            err = VORL_ERR_GENERIC;
        return err ? err : sysfile_seteof(file, static_cast<int64_t>(bytes.size()));
    });
}

long write_text(binbuf *x, const char *name, short path)
{
    char **h = sysmem_newhandle(0);
    long size = 0;
    if (!h || binbuf_totext(x, &h, &size)) {
        sysmem_freehandle(h);
        error("%s: out of memory before writing file", name);
        return 1;
    }
    const long result = write_replacing(name, path, vorl::fourcc("TEXT"), "%s: error %ld creating file",
                                        [&](sysfile_handle file) {
                                            const vorl_err err = sysfile_writetextfile(file, h, TEXT_LB_NATIVE);
                                            return err ? 1L : 0L;
                                        });
    sysmem_freehandle(h);
    return result;
}

}  // namespace

long binbuf_writefiletype(binbuf *x, const char *name, short path, long compiled)
{
    if (!x || !name)
        return 1;
    return compiled ? write_compiled(x, name, path) : write_text(x, name, path);
}

long binbuf_write(binbuf *x, const char *name, short path, long compiled)
{
    return binbuf_writefiletype(x, name, path, compiled);
}
