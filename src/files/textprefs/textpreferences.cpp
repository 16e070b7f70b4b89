// textpreferences.cpp: the settings folder ($XDG_CONFIG_HOME/Vorl) and the text preference files in
// it, message buffers in their text form whose messages go to the global object "vorl".
#include "files/textprefs/textpreferences.h"

#include <algorithm>
#include <cstdarg>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "kernel/base/object_valid.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/sysfile/text_as_written.h"
#include "logging/vorllog.h"
#include "platform/folders.h"
#include "vorl/atom.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

long preferences_path(long create, short *path)
{
    const std::filesystem::path folder = vorl::platform::settings_folder();
    std::error_code error;
    if (create)
        std::filesystem::create_directories(folder, error);
    char file[VORL_PATH_CHARS];
    short found = 0;
    if (error || !path || path_frompathname(folder.c_str(), &found, file) != VORL_ERR_NONE || file[0]) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "preferences_path: unable to create prefs folder in q38 folder!");
        return -1;
    }
    *path = found;
    return 0;
}

long preferences_subpath(const char *name, short parent, long create, short *path)
{
    if (!name || !path)
        return -1;
    if (path_getpath(parent, name, path) == VORL_ERR_NONE)
        return 0;
    return create ? path_createfolder(parent, name, path) : -1;
}

long preferences_path(const char *subfolder, long create, short *path)
{
    short settings = 0;
    if (long err = preferences_path(create, &settings))
        return err;
    if (!subfolder || !subfolder[0]) {
        *path = settings;
        return 0;
    }
    return preferences_subpath(subfolder, settings, create, path);
}

namespace {

// Resolves the folder and reads the file into a new buffer: 0 with the buffer, -1 when the file does
// not exist, else 1.
long read_buffer(const char *name, short &path, binbuf *&b)
{
    b = nullptr;
    if (!path && preferences_path(1, &path) != 0)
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

// Hands each message in the buffer whose receiver is one of the names to the function, with its
// receiver, selector and arguments; the messages of any other receiver, and what follows a comma, are
// left out.
template <class Fn>
void each_message_to(binbuf *b, std::initializer_list<std::string_view> receivers, Fn fn)
{
    std::vector<atom> message;
    const auto hand_over = [&] {
        if (message.size() >= 2 && message[0].type == AT_SYMBOL && message[1].type == AT_SYMBOL &&
            std::find(receivers.begin(), receivers.end(), std::string_view(atom_getsym(&message[0])->name)) !=
                receivers.end())
            fn(atom_getsym(&message[0]), atom_getsym(&message[1]), static_cast<long>(message.size() - 2),
               message.data() + 2);
        message.clear();
    };
    long type_index = 0;
    long value_offset = 0;
    atom a;
    bool after_comma = false;
    while (binbuf_getatom(b, &type_index, &value_offset, &a) == 0) {
        if (a.type == AT_SEMICOLON) {
            if (!after_comma)
                hand_over();
            message.clear();
            after_comma = false;
        } else if (a.type == AT_COMMA) {
            if (!after_comma)
                hand_over();
            message.clear();
            after_comma = true;
        } else if (!after_comma) {
            message.push_back(a);
        }
    }
    if (!after_comma)
        hand_over();
}

template <class Fn>
void each_message_to_vorl(binbuf *b, Fn fn)
{
    each_message_to(b, {"vorl"}, [&](symbol *, symbol *selector, long argc, atom *argv) { fn(selector, argc, argv); });
}

}  // namespace

// A text preference file is outside input: only its messages to the global object are sent, so that a
// line cannot make objects or reach other receivers. Files are read only from the settings folder.
long textpreferences_read(const char *name, short path, long defaultflag)
{
    if (path != 0)
        return 0;
    short settings = 0;
    if (const long err = preferences_path(1, &settings))
        return defaultflag ? vorlcore_textpreferences_default() : err;
    char copied[256];
    strncpy_zero(copied, name ? name : "", sizeof copied);
    fileinfo info;
    if (path_fileinfo(copied, settings, &info) != VORL_ERR_NONE)
        return defaultflag ? vorlcore_textpreferences_default() : -1;
    const short first_default = path_getdefault();
    binbuf *b = binbuf_new();
    if (b && binbuf_read(b, copied, settings, 0) == 0)
        each_message_to_vorl(b, [](symbol *selector, long argc, atom *argv) {
            if (object *vorl = vorl::symbol_boundobject(gensym("vorl")))
                typedmess(vorl, selector, argc, argv);
        });
    if (b)
        object_free(b);
    // A line that moved the default path leaves only the folder that was first before the file was read.
    if (first_default < 0)
        path_setdefault(first_default, 0);
    return 0;
}

long textpreferences_readdata(const char *name, short path, std::initializer_list<std::string_view> accepted,
                              const textpreferences_reader &reader)
{
    binbuf *b = nullptr;
    const long result = read_buffer(name, path, b);
    if (!b)
        return result;
    each_message_to_vorl(b, [&](symbol *selector, long argc, atom *argv) {
        if (std::find(accepted.begin(), accepted.end(), std::string_view(selector->name)) != accepted.end())
            reader(selector, argc, argv);
    });
    object_free(b);
    return result;
}

long textpreferences_readmessages(const char *name, short path, std::initializer_list<std::string_view> receivers,
                                  const textpreferences_message_reader &reader)
{
    binbuf *b = nullptr;
    const long result = read_buffer(name, path, b);
    if (!b)
        return result;
    each_message_to(b, receivers, reader);
    object_free(b);
    return result;
}

namespace {

// The atoms of the format's letters, read from the arguments.
void append_formatted(std::vector<atom> &atoms, const char *format, va_list args)
{
    for (const char *letter = format ? format : ""; *letter; ++letter) {
        atom a{};
        switch (*letter) {
        case 'l':
            atom_setlong(&a, va_arg(args, int));
            break;
        case 'f':
            atom_setfloat(&a, va_arg(args, double));
            break;
        case 's':
            atom_setsym(&a, va_arg(args, symbol *));
            break;
        case 'o':
            atom_setobj(&a, va_arg(args, void *));
            break;
        default:
            continue;
        }
        atoms.push_back(a);
    }
}

void insert_message(binbuf *b, std::vector<atom> &atoms)
{
    if (b)
        binbuf_insert(b, nullptr, static_cast<short>(atoms.size()), atoms.data());
}

std::vector<atom> starting_with(std::initializer_list<const char *> names)
{
    std::vector<atom> atoms;
    for (const char *name : names) {
        atom a;
        atom_setsym(&a, gensym(name));
        atoms.push_back(a);
    }
    return atoms;
}

}  // namespace

binbuf *textpreferences_open(void) { return binbuf_new(); }

void textpreferences_add(binbuf *b, const char *format, ...)
{
    std::vector<atom> atoms = starting_with({"vorl"});
    va_list args;
    va_start(args, format);
    append_formatted(atoms, format, args);
    va_end(args);
    insert_message(b, atoms);
}

void textpreferences_addoption(binbuf *b, const char *format, ...)
{
    std::vector<atom> atoms = starting_with({"vorl", "setoption"});
    va_list args;
    va_start(args, format);
    append_formatted(atoms, format, args);
    va_end(args);
    insert_message(b, atoms);
}

void textpreferences_addraw(binbuf *b, const char *format, ...)
{
    std::vector<atom> atoms;
    va_list args;
    va_start(args, format);
    append_formatted(atoms, format, args);
    va_end(args);
    insert_message(b, atoms);
}

void textpreferences_addrect(binbuf *b, const char *name, long left, long top, long right, long bottom)
{
    std::vector<atom> atoms = starting_with({"vorl", name ? name : ""});
    for (long value : {left, top, right, bottom}) {
        atom a;
        atom_setlong(&a, value);
        atoms.push_back(a);
    }
    insert_message(b, atoms);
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
