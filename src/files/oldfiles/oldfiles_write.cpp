// oldfiles_write.cpp: message buffers written as older patcher files, in the text form or the compiled
// form. A file is written whole under a temporary name in its folder and only then takes the place of
// the old one, so a failed write leaves the existing file as it was.
#include <string>

#include "files/oldfiles/oldfiles.h"
#include "files/path/path_replace.h"
#include "kernel/buffers/compiled_codec.h"
#include "kernel/base/fourcc.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// The write in progress: the file under its temporary name, the target it is to replace, whether it
// is in the compiled form, and the first error of its writes.
struct Write {
    sysfile_handle file = nullptr;
    vorl::files::Replacement replacement;
    bool writing = false;
    bool compiled = false;
    vorl_err error = VORL_ERR_NONE;
};

thread_local Write t_write;

// Starts the write in progress by creating the temporary file with the type: 0, or 1 after posting
// "%s: error %d creating file".
long open_temporary(const char *name, short path, uint32_t type)
{
    t_write = Write{};
    vorl_err err = vorl::files::begin_replacement(name, path, t_write.replacement);
    if (!err)
        err = path_createsysfile(t_write.replacement.temporary.c_str(), 0, type, &t_write.file);
    if (err) {
        t_write = Write{};
        error("%s: error %ld creating file", name, err);
        return 1;
    }
    t_write.writing = true;
    return 0;
}

// Writes the bytes at the file's position, keeping the first error.
void put_bytes(std::span<const unsigned char> bytes)
{
    uint64_t count = bytes.size();
    vorl_err err = sysfile_write(t_write.file, &count, bytes.data());
    if (!err && count != bytes.size())
        err = VORL_ERR_GENERIC;
    if (!t_write.error)
        t_write.error = err;
}

// The records the codec holds written after the version word, and the file cut after them.
void put_records()
{
    const auto records = vorl::compiled::written();
    put_bytes(records);
    if (!t_write.error)
        t_write.error = sysfile_seteof(t_write.file, static_cast<int64_t>(4 + records.size()));
}

// 0 for a write that ended whole, else 1 after posting report with the name and the code.
long reported(long err, const char *report, const char *name)
{
    if (!err)
        return 0;
    error(report, name, err);
    return 1;
}

long write_compiled(binbuf *x, const char *name, short path)
{
    if (bf_opentowrite(name, path, 1))
        return 1;
    long type_index = 0, value_offset = 0;
    atom a;
    while (!binbuf_getatom(x, &type_index, &value_offset, &a))
        bf_putatom(&a);
    return reported(bs_quit(0), "%s: error %ld writing file", name);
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
    long result = open_temporary(name, path, vorl::fourcc("TEXT"));
    if (!result) {
        const long err = sysfile_writetextfile(t_write.file, h, TEXT_LB_NATIVE) ? 1 : 0;
        result = reported(bs_quit(err), "%s: error %ld creating file", name);
    }
    sysmem_freehandle(h);
    return result;
}

}  // namespace

long bf_opentowrite(const char *name, short path, long compiled)
{
    if (!compiled) {
        object_bug(nullptr, "bf_opentowrite");
        return 1;
    }
    if (open_temporary(name, path, vorl::fourcc("vrlb")))
        return 1;
    static constexpr unsigned char version[4] = {2, 0, 0, 0};
    put_bytes(version);
    t_write.compiled = true;
    vorl::compiled::open_write();
    return 0;
}

long bs_quit(long err)
{
    if (t_write.compiled && !err && !t_write.error)
        put_records();
    if (!err)
        err = t_write.error;
    if (t_write.file) {
        const vorl_err closed = sysfile_close(t_write.file);
        if (!err)
            err = closed;
    }
    vorl::compiled::close_write();
    if (t_write.writing) {
        if (!err)
            err = vorl::files::finish_replacement(t_write.replacement);
        else
            path_deletefile(t_write.replacement.temporary.c_str(), 0);
    }
    t_write = Write{};
    return err;
}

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
