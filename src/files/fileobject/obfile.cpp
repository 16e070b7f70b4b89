// obfile.cpp: the file object's class, its opening and closing, and its attributes. A file is found
// by name on the search path with the object's type list, or opened by name in a known folder; one
// that is written may be created, from a full path name or in the default folder.
#include "files/fileobject/obfile.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>

#include "files/path/typelist_locate.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::obfile {

// The symbols are made on the first call and kept for the whole process. The setters and
// obfile_doopen compare symbols by pointer, which is enough because gensym gives one symbol per
// text.
const Symbols &syms()
{
    static const Symbols s = [] {
        Symbols made{gensym("native"), gensym("big"),  gensym("little"),   gensym("mac"),      gensym("dos"),
                     gensym("unix"),   gensym("read"), gensym("write"),    gensym("readwrite"), {}};
        // Fills the table left empty above with one single-character symbol per byte value,
        // indexed by the byte. Byte 0 gives the empty symbol.
        for (int byte = 0; byte < 256; ++byte) {
            const char text[2] = {static_cast<char>(byte), '\0'};
            made.bytes[byte] = gensym(text);
        }
        return made;
    }();
    return s;
}

}  // namespace vorl::obfile

namespace {

using vorl::as_method;
using vorl::obfile::syms;

// Set at the end of obfile_init, which must have run before obfile_new can allocate an object.
vorlclass *s_obfile_class = nullptr;

constexpr long attr_readonly = 0x202;  // opaque to setting, by code and by users

// The type record that a file type symbol names: a suffix when it begins with '.', else a code.
filetypelist_entry record_of(symbol *filetype)
{
    // A null or empty symbol leaves kind 0 and code 0, which obfile_doopen takes to mean that no
    // type is known.
    filetypelist_entry record{};
    if (filetype && filetype->name[0] == '.') {
        record.kind = FILETYPELIST_SUFFIX;
        record.value.suffix = filetype;
    } else if (filetype && filetype->name[0]) {
        record.kind = FILETYPELIST_TYPE;
        fileformat_cstrtofiletype(filetype->name, &record.value.type);
    }
    return record;
}

// A record as text: the suffix, or the code without trailing blanks.
symbol *text_of(const filetypelist_entry &record)
{
    // The reverse of record_of, so a type list reads back as symbols that can be set again. A
    // missing suffix or code becomes the empty symbol, never null.
    if (record.kind == FILETYPELIST_SUFFIX)
        return record.value.suffix ? record.value.suffix : _common_symbols->s_empty;
    symbol *code = nullptr;
    fileformat_filetypetosym(record.value.type, &code);
    return code ? code : _common_symbols->s_empty;
}

void obfile_close(obfile *x)
{
    // May run on a file that is already closed; opening, the "close" message and freeing all come
    // through here. Filename and path are kept, so a later open finds the same file without a
    // search.
    if (x->file)
        sysfile_close(x->file);
    x->file = nullptr;
    x->isopen = 0;
}

// Where a file that is not found is to be created: the name as a full path name, else a name in the
// default folder. False when neither gives a potential file.
bool creation_place(const char *name, short *path, char *file)
{
    // A path name that leads to a folder has an empty file part. It names nothing to create, so
    // the default folder is tried next.
    if (path_frompotentialpathname(name, path, file) == VORL_ERR_NONE && file[0])
        return true;
    char potential[VORL_PATH_CHARS];
    *path = path_getdefault();
    // Only the result of the next call counts; the full name it builds is thrown away.
    std::strcpy(file, name);
    return path_topotentialname(*path, name, potential, 0) == VORL_ERR_NONE;
}

// Closes the old file, then finds or places the new one, opens it and only then records it. On
// failure the object is left closed, with filename, path and filetype unchanged.
vorl_err obfile_doopen(obfile *x)
{
    filetypelist_entry record = record_of(x->filetype);
    obfile_close(x);
    // An object without a name is simply closed, which is not an error.
    if (!x->filename || !x->filename->name[0])
        return VORL_ERR_NONE;
    char name[VORL_PATH_CHARS];
    // The search gets a writable copy, because the text of a symbol is shared by all its users and
    // must not be altered.
    std::snprintf(name, sizeof name, "%s", x->filename->name);
    short path = x->path;
    bool create = false;
    // Path 0 means that the folder is not known yet. After a successful open it is known, so
    // opening again goes straight to that folder until filename_set resets it.
    if (!path) {
        filetypelist_entry found{};
        if (path_locatefile_filetypelist(name, &path, &found, &x->types) == VORL_ERR_NONE) {
            // A search that reports no type leaves the record made from the filetype attribute in
            // force.
            if (found.kind || found.value.type)
                record = found;
            // A file found under a positive path is opened for reading only, whatever was asked.
            // The access attribute itself changes, so later opens also read until it is set again.
            if (path > 0)
                x->access = syms().read;
        } else {
            // Reading needs an existing file; only the writing modes go on to create one.
            if (x->access == syms().read)
                return VORL_ERR_GENERIC;
            // The search had the buffer to write in, so the name is filled in afresh before a
            // place is chosen.
            std::snprintf(name, sizeof name, "%s", x->filename->name);
            if (!creation_place(x->filename->name, &path, name))
                return VORL_ERR_GENERIC;
            create = true;
        }
    }
    sysfile_handle file = nullptr;
    vorl_err result = VORL_ERR_GENERIC;
    // Read is tested first because the search may just have switched the access to it. When
    // creating, a suffix record holds a symbol instead of a code, so the new file gets type 0.
    if (x->access == syms().read)
        result = path_opensysfile(name, path, &file, READ_PERM);
    else if (create)
        result = path_createsysfile(name, path, record.kind == FILETYPELIST_SUFFIX ? 0 : record.value.type, &file);
    else
        result = path_opensysfile(name, path, &file, x->access == syms().write ? WRITE_PERM : RW_PERM);
    if (result != VORL_ERR_NONE || !file)
        return VORL_ERR_GENERIC;
    x->file = file;
    x->isopen = 1;
    // With no type known, the filetype attribute keeps what it had.
    if (record.kind || record.value.type)
        x->filetype = text_of(record);
    // After creation from a full path name, the filename keeps only the file part and the path
    // holds the folder. The fields are set directly because filename_set would reset the path to
    // 0.
    x->filename = gensym(name);
    x->path = path;
    return VORL_ERR_NONE;
}

// The result is dropped; isopen tells whether the file opened.
void obfile_open(obfile *x) { obfile_doopen(x); }

// Attribute getters and setters.

long get_one(long *ac, atom **av, void (*set)(atom *, void *), void *value)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    set(*av, value);
    return VORL_ERR_NONE;
}

long get_long(long *ac, atom **av, long value)
{
    // The address of the parameter is enough, since get_one uses it before this function returns.
    return get_one(ac, av, [](atom *a, void *v) { atom_setlong(a, *static_cast<long *>(v)); }, &value);
}

long get_sym(long *ac, atom **av, symbol *value)
{
    // Here the symbol pointer itself travels as the value, not its address as in get_long.
    return get_one(ac, av, [](atom *a, void *v) { atom_setsym(a, static_cast<symbol *>(v)); }, value);
}

long filename_set(obfile *x, void *, long ac, atom *av)
{
    // Setting the same name again keeps the folder, so the next open returns to the same file. A
    // file that is open stays open; the new name counts from the next open.
    symbol *name = ac > 0 && av ? atom_getsym(av) : _common_symbols->s_empty;
    // A new name is looked for afresh, not in the folder of the last file.
    if (name != x->filename)
        x->path = 0;
    x->filename = name;
    return VORL_ERR_NONE;
}

long foldername_get(obfile *x, void *, long *ac, atom **av)
{
    // Starts empty, so a call that fails without writing answers with the empty symbol. The empty
    // file name passed below makes the result the folder alone.
    char name[VORL_PATH_CHARS] = "";
    path_topotentialname(x->path, "", name, 0);
    return get_sym(ac, av, gensym(name));
}

// A number the open file answers (its position or length), 0 when closed or when the system fails.
long get_file_number(obfile *x, long *ac, atom **av, vorl_err (*ask)(sysfile_handle, int64_t *))
{
    int64_t value = 0;
    if (x->file && ask(x->file, &value) != VORL_ERR_NONE)
        value = 0;
    return get_long(ac, av, static_cast<long>(value));
}

long position_get(obfile *x, void *, long *ac, atom **av) { return get_file_number(x, ac, av, sysfile_getpos); }

long position_set(obfile *x, void *, long ac, atom *av)
{
    // Setting a position while the file is closed, or without a value, is ignored without an
    // error.
    if (!x->file || ac < 1 || !av)
        return VORL_ERR_NONE;
    int64_t position = atom_getlong(av);
    // These files are kept within their length: with 100 bytes, 250 becomes 100 and -5 becomes 0.
    // If the length cannot be had it stays 0, and so does the position. Other files get the
    // position as given.
    if (x->file->data || (x->file->flags & SYSFILE_SUBFILE)) {
        int64_t length = 0;
        sysfile_geteof(x->file, &length);
        position = std::clamp<int64_t>(position, 0, length);
    }
    sysfile_setpos(x->file, 1, position);
    return VORL_ERR_NONE;
}

long eof_get(obfile *x, void *, long *ac, atom **av) { return get_file_number(x, ac, av, sysfile_geteof); }

long eof_set(obfile *x, void *, long ac, atom *av)
{
    // A closed file and a negative length are ignored without an error. Length 0 is accepted and
    // empties the file.
    if (x->file && ac > 0 && av && atom_getlong(av) >= 0)
        sysfile_seteof(x->file, atom_getlong(av));
    return VORL_ERR_NONE;
}

// A symbol setter that keeps one of the allowed values and stores the fallback otherwise.
long choose(symbol **field, long ac, atom *av, std::initializer_list<symbol *> allowed, symbol *fallback)
{
    // A missing value becomes null, which is in none of the allowed lists, so it ends in the
    // fallback just as an unknown word does.
    symbol *value = ac > 0 && av ? atom_getsym(av) : nullptr;
    *field = std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value : fallback;
    return VORL_ERR_NONE;
}

long access_set(obfile *x, void *, long ac, atom *av)
{
    // "read" needs no place in the list, being the fallback. The mode is used when a file is
    // opened, so a change does not affect one that is already open.
    return choose(&x->access, ac, av, {syms().write, syms().readwrite}, syms().read);
}

long byteorder_set(obfile *x, void *, long ac, atom *av)
{
    return choose(&x->byteorder, ac, av, {syms().big, syms().little}, syms().native);
}

long linebreak_set(obfile *x, void *, long ac, atom *av)
{
    return choose(&x->linebreak, ac, av, {syms().dos, syms().mac, syms().unix_}, syms().native);
}

long typelist_set(obfile *x, void *, long ac, atom *av)
{
    // The new list replaces the old one, and no arguments clear it. Atoms that are not symbols are
    // skipped without using up a place, and entries beyond FILETYPELIST_MAX are dropped.
    x->types.count = 0;
    for (long i = 0; i < ac && av && x->types.count < FILETYPELIST_MAX; ++i)
        if (av[i].type == AT_SYMBOL)
            x->types.entries[x->types.count++] = record_of(av[i].value.sym);
    return VORL_ERR_NONE;
}

long typelist_get(obfile *x, void *, long *ac, atom **av)
{
    // An empty list returns success with the caller's count and atoms untouched.
    if (x->types.count == 0)
        return VORL_ERR_NONE;
    char alloc = 0;
    if (atom_alloc_array(static_cast<long>(x->types.count), ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    *ac = static_cast<long>(x->types.count);
    for (long i = 0; i < *ac; ++i)
        atom_setsym(*av + i, text_of(x->types.entries[i]));
    return VORL_ERR_NONE;
}

void add_attribute(vorlclass *c, const char *name, const char *type, long flags, method getter, method setter,
                   long offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, gensym(type), flags, getter, setter, offset)));
}

void add_attributes(vorlclass *c)
{
    add_attribute(c, "filename", "symbol", 0, nullptr, as_method(filename_set), offsetof(obfile, filename));
    add_attribute(c, "foldername", "symbol", attr_readonly, as_method(foldername_get), nullptr,
                  offsetof(obfile, path));
    // Position and eof have no field in the object: their getters and setters ask the open file,
    // so the offset 0 means nothing to them.
    add_attribute(c, "position", "long", 0, as_method(position_get), as_method(position_set), 0);
    add_attribute(c, "eof", "long", 0, as_method(eof_get), as_method(eof_set), 0);
    // Read-only, because only opening and closing may change it; it has to agree with the file
    // handle.
    add_attribute(c, "isopen", "long", attr_readonly, nullptr, nullptr, offsetof(obfile, isopen));
    add_attribute(c, "access", "symbol", 0, nullptr, as_method(access_set), offsetof(obfile, access));
    add_attribute(c, "byteorder", "symbol", 0, nullptr, as_method(byteorder_set), offsetof(obfile, byteorder));
    add_attribute(c, "linebreak", "symbol", 0, nullptr, as_method(linebreak_set), offsetof(obfile, linebreak));
    // Has no setter to check the value. record_of interprets the symbol at the next open.
    add_attribute(c, "filetype", "symbol", 0, nullptr, nullptr, offsetof(obfile, filetype));
    class_addattr(c, static_cast<object *>(attribute_new("typelist", gensym("symbol"), 0, as_method(typelist_get),
                                                         as_method(typelist_set))));
    class_attr_addattr_parse(c, "typelist", "forcearray", gensym("long"), 0, "1");
}

}  // namespace

void obfile_init(void)
{
    static std::once_flag once;
    // Further calls do nothing, so the class is registered once even if several threads arrive
    // together.
    std::call_once(once, [] {
        syms();
        vorlclass *c = class_new("obfile", as_method(obfile_new), as_method(obfile_free), sizeof(obfile), nullptr,
                                 AT_VARARGS, 0);
        class_obexoffset_set(c, offsetof(obfile, obex));
        class_addmethod(c, as_method(obfile_open), "open", AT_VARARGS, 0);
        class_addmethod(c, as_method(obfile_close), "close", 0);
        vorl::obfile::add_io_messages(c);
        add_attributes(c);
        class_register(_common_symbols->s_nobox, c);
        s_obfile_class = c;
    });
}

object *obfile_new(symbol *, long argc, atom *argv)
{
    // Null when the allocation fails, and then nothing is opened. File, path and the type count
    // are not set below, yet obfile_doopen reads them, so they must come from object_alloc as
    // zero.
    auto *x = static_cast<obfile *>(object_alloc(s_obfile_class));
    if (!x)
        return nullptr;
    // The defaults come before the arguments, so an object made without any has valid symbols in
    // every field that is compared later.
    x->filename = _common_symbols->s_empty;
    x->filetype = _common_symbols->s_empty;
    x->byteorder = syms().native;
    x->linebreak = syms().native;
    x->access = syms().read;
    // The arguments are name, access, then types: "notes.txt write TEXT .json" gives access
    // "write", two types and filetype "TEXT".
    if (argc > 0 && argv[0].type == AT_SYMBOL)
        x->filename = argv[0].value.sym;
    if (argc > 1)
        access_set(x, nullptr, 1, argv + 1);
    if (argc > 2)
        typelist_set(x, nullptr, std::min<long>(argc - 2, FILETYPELIST_MAX), argv + 2);
    // The first type listed becomes the filetype, which obfile_doopen uses for a file it has to
    // create.
    if (x->types.count > 0)
        x->filetype = text_of(x->types.entries[0]);
    // A failed open still returns the object, closed, so that a name can be set and opened later.
    obfile_doopen(x);
    return &x->ob;
}

// Closes the file and leaves the object's own memory alone. The cast requires ob to be the first
// member of obfile, as obfile_new hands out its address.
void obfile_free(object *x) { obfile_close(reinterpret_cast<obfile *>(x)); }
