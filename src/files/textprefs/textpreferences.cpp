// textpreferences.cpp: the preferences folder is the user's settings folder; text preferences files
// are message buffers in their text form.
#include "files/textprefs/textpreferences.h"

#include <cstdarg>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/folders.h"
#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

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

long textpreferences_read(const char *name, short path, long)
{
    if (!path && preferences_path("", 1, &path) != 0)
        return 1;
    // A preferences file nobody has written yet is the usual first start, not an error to post.
    fileinfo info;
    if (path_fileinfo(name, path, &info) != VORL_ERR_NONE)
        return -1;
    const short default_path = path_getdefault();
    binbuf *b = binbuf_new();
    long result = 1;
    if (b && binbuf_read(b, name, path, 0) == 0) {
        binbuf_eval(b, 0, nullptr, nullptr);
        result = 0;
    }
    if (b)
        object_free(b);
    if (path_getdefault() != default_path)
        path_setdefault(default_path, 0);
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

long textpreferences_close(binbuf *b, const char *name, short path)
{
    const long result = binbuf_write(b, name, path, 0);
    object_free(b);
    return result;
}
