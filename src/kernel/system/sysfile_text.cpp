// sysfile_text.cpp: whole files into handles, and text handles written to files with the line
// breaks asked for.
#include <string>
#include <string_view>

#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

constexpr std::size_t write_piece = 4096;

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
    if (sysfile_getpos(file, &position) == VORL_ERR_NONE)
        sysfile_seteof(file, position);
}

}  // namespace

vorl_err sysfile_readtohandle(sysfile_handle file, char ***handle)
{
    if (!file || !handle)
        return VORL_ERR_GENERIC;
    int64_t length = 0;
    int64_t position = 0;
    sysfile_geteof(file, &length);
    sysfile_getpos(file, &position);
    const int64_t size = std::max<int64_t>(length - position, 0);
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

vorl_err sysfile_writetextfile(sysfile_handle file, char **handle, long flags)
{
    if (!file || !handle)
        return VORL_ERR_NONE;
    const long state = sysmem_lockhandle(handle, 1);
    long size = sysmem_handlesize(handle);
    if (size > 0 && (*handle)[size - 1] == '\0')
        --size;
    const std::string_view text(*handle, static_cast<size_t>(std::max<long>(size, 0)));
    vorl_err err = VORL_ERR_NONE;
    std::string pending;
    if (!flags) {
        pending.assign(text);
        err = write_all(file, pending);
    } else {
        const std::string_view line_break = break_text(flags);
        for (std::size_t i = 0; i < text.size() && err == VORL_ERR_NONE; ++i) {
            const char c = text[i];
            if (c == '\r' || c == '\n') {
                pending += line_break;
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                pending += c;
            }
            if (pending.size() >= write_piece)
                err = write_all(file, pending);
        }
        if (err == VORL_ERR_NONE)
            err = write_all(file, pending);
    }
    sysmem_lockhandle(handle, state & 0x80);
    if (err != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    cut_here(file);
    return VORL_ERR_NONE;
}
