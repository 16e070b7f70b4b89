// textpreferences.cpp: the preferences folder is the user's settings folder; text preferences files
// are message buffers in their text form.
#include "files/textprefs/textpreferences.h"

#include <algorithm>
#include <cstdarg>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "kernel/sysfile/text_as_written.h"
#include "platform/folders.h"
#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

long preferences_path(const char *subfolder, long create, short *path)
{
    std::filesystem::path folder = vorl::platform::settings_folder();
    if (subfolder && subfolder[0])
        folder /= subfolder;
    std::error_code error;
    if (create)
        std::filesystem::create_directories(folder, error);
    char file[VORL_PATH_CHARS];
    short found = 0;
    if (error || path_frompathname(folder.c_str(), &found, file) != VORL_ERR_NONE || file[0]) {
        object_error(nullptr, "preferences folder %s not found", folder.c_str());
        return 1;
    }
    *path = found;
    return 0;
}

namespace {

// Resolves the folder and reads the file into a new buffer: 0 with the buffer, -1 when the file does
// not exist, else 1.
long read_buffer(const char *name, short &path, binbuf *&b)
{
    b = nullptr;
    if (!path && preferences_path("", 1, &path) != 0)
        return 1;
    // A preferences file nobody has written yet is the usual first start, not an error to post.
    fileinfo info;
    if (path_fileinfo(name, path, &info) != VORL_ERR_NONE)
        return -1;
    b = binbuf_new();
    if (b && binbuf_read(b, name, path, 0) == 0)
        return 0;
    if (b)
        object_free(b);
    b = nullptr;
    return 1;
}

}  // namespace

long textpreferences_read(const char *name, short path, long)
{
    const short default_path = path_getdefault();
    binbuf *b = nullptr;
    const long result = read_buffer(name, path, b);
    if (b) {
        binbuf_eval(b, 0, nullptr, nullptr);
        object_free(b);
    }
    if (path_getdefault() != default_path)
        path_setdefault(default_path, 0);
    return result;
}

long textpreferences_readdata(const char *name, short path, std::initializer_list<std::string_view> accepted,
                              const textpreferences_reader &reader)
{
    binbuf *b = nullptr;
    const long result = read_buffer(name, path, b);
    if (!b)
        return result;
    static symbol *const receiver = gensym("vorl");
    std::vector<atom> message;
    const auto hand_over = [&] {
        if (message.size() >= 2 && atom_getsym(&message[0]) == receiver && message[1].type == AT_SYMBOL) {
            symbol *selector = atom_getsym(&message[1]);
            if (std::find(accepted.begin(), accepted.end(), std::string_view(selector->name)) != accepted.end())
                reader(selector, static_cast<long>(message.size() - 2), message.data() + 2);
        }
        message.clear();
    };
    long type_index = 0;
    long value_offset = 0;
    atom a;
    while (binbuf_getatom(b, &type_index, &value_offset, &a) == 0) {
        if (a.type == AT_SEMICOLON || a.type == AT_COMMA)
            hand_over();
        else
            message.push_back(a);
    }
    hand_over();
    object_free(b);
    return result;
}

void textpreferences_add(binbuf *b, const char *format, ...)
{
    std::vector<atom> atoms(1);
    atom_setsym(&atoms[0], gensym("vorl"));
    va_list args;
    va_start(args, format);
    for (const char *letter = format; *letter; ++letter) {
        atom a{};
        if (*letter == 's')
            atom_setsym(&a, va_arg(args, symbol *));
        else if (*letter == 'l')
            atom_setlong(&a, va_arg(args, long));
        else
            continue;
        atoms.push_back(a);
    }
    va_end(args);
    binbuf_insert(b, nullptr, static_cast<short>(atoms.size()), atoms.data());
}

namespace {

// Whether the named file holds exactly the bytes the buffer is written as.
bool holds_text_of(binbuf *b, const char *name, short path)
{
    char **h = sysmem_newhandle(0);
    long size = 0;
    bool same = false;
    sysfile_handle file = nullptr;
    if (h && binbuf_totext(b, &h, &size) == 0 && path_opensysfile(name, path, &file, READ_PERM) == VORL_ERR_NONE) {
        const std::string wanted = sysfile_text_as_written(h, TEXT_LB_NATIVE);
        int64_t held = 0;
        if (sysfile_geteof(file, &held) == VORL_ERR_NONE && held == static_cast<int64_t>(wanted.size())) {
            std::string bytes(wanted.size(), '\0');
            uint64_t count = bytes.size();
            same = sysfile_read(file, &count, bytes.data()) == VORL_ERR_NONE && count == bytes.size() && bytes == wanted;
        }
        sysfile_close(file);
    }
    sysmem_freehandle(h);
    return same;
}

}  // namespace

long textpreferences_close(binbuf *b, const char *name, short path)
{
    const long result = holds_text_of(b, name, path) ? 0 : binbuf_write(b, name, path, 0);
    object_free(b);
    return result;
}
