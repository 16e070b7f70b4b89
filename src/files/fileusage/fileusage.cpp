// fileusage.cpp: the messages by which an object reports the files it uses into a collector's buffer,
// and asking an object (and the painter of a user-interface box) for them.
#include "vorl/fileusage.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/fileusage/appbuilder.h"
#include "files/interface/interface_project.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr size_t longest_name = 511;

// Inserts "#CX", the message's name and its arguments as one message.
void insert(void *buffer, const char *message, std::vector<atom> arguments)
{
    if (!buffer)
        return;
    std::vector<atom> atoms(2);
    atom_setsym(&atoms[0], gensym("#CX"));
    atom_setsym(&atoms[1], gensym(message));
    atoms.insert(atoms.end(), arguments.begin(), arguments.end());
    binbuf_insert(static_cast<binbuf *>(buffer), nullptr, static_cast<short>(atoms.size()), atoms.data());
}

atom long_atom(long n)
{
    atom a;
    atom_setlong(&a, n);
    return a;
}

atom symbol_atom(const char *text)
{
    atom a;
    atom_setsym(&a, gensym(text ? text : ""));
    return a;
}

// An item of a package key as text: a symbol's name, a number as it prints.
std::string item_text(const atom &a)
{
    switch (atom_gettype(&a)) {
    case AT_SYMBOL: return atom_getsym(&a)->name;
    case AT_LONG: return std::to_string(atom_getlong(&a));
    case AT_FLOAT: {
        char text[64];
        std::snprintf(text, sizeof text, "%g", atom_getfloat(&a));
        return text;
    }
    default: return "";
    }
}

// Whether the package is one the application knows: by its table's folder, else by the project's.
bool package_known(const char *name)
{
    long vol = 0;
    if (vorlcore_packages_getpackagevol(name, &vol))
        return vol != 0;
    return interface_project_getpackagepath(name) != 0;
}

// Calls the object's "fileusage" with the buffer: whether it has one.
bool ask(object *x, void *buffer)
{
    method fileusage = x ? zgetfn(x, _common_symbols->s_fileusage) : nullptr;
    if (!fileusage)
        return false;
    vorl::as_fn<void (*)(object *, void *)>(fileusage)(x, buffer);
    return true;
}

}  // namespace

void fileusage_addfile(void *buffer, long flags, const char *name, short path)
{
    if (!name)
        return;
    char file[VORL_PATH_CHARS] = "";
    if (path) {
        path_lastname(name, file);
    } else {
        // The lookup may rewrite its buffer: the message keeps the name as given.
        std::strncpy(file, name, longest_name);
        char located[VORL_PATH_CHARS];
        std::strcpy(located, file);
        uint32_t type = 0;
        if (locatefile_extended(located, &path, &type, nullptr, 0) != 0)
            path = 0;
    }
    insert(buffer, "addfile", {long_atom(flags), symbol_atom(file), long_atom(path)});
}

void fileusage_addfilename(void *buffer, long flags, const char *name)
{
    insert(buffer, "addfilename", {long_atom(flags), symbol_atom(name)});
}

void fileusage_addpathname(void *buffer, long flags, const char *pathname)
{
    insert(buffer, "addpathname", {long_atom(flags), symbol_atom(pathname)});
}

void fileusage_copyfolder(void *buffer, const char *name, long flags)
{
    insert(buffer, "copyfolder", {symbol_atom(name), long_atom(flags)});
}

void fileusage_makefolder(void *buffer, const char *name) { insert(buffer, "makefolder", {symbol_atom(name)}); }

void fileusage_addfolder(void *buffer, short path, long flags)
{
    insert(buffer, "addfolder", {long_atom(path), long_atom(flags)});
}

void fileusage_addpackage(void *buffer, const char *name, _atomarray *items)
{
    if (!name || !package_known(name))
        return;
    std::string key;
    long count = 0;
    atom *atoms = nullptr;
    if (items && atomarray_getatoms(items, &count, &atoms) == VORL_ERR_NONE) {
        key = name;
        for (long i = 0; i < count; ++i)
            key += "_" + item_text(atoms[i]);
    }
    insert(buffer, "addpackage", {symbol_atom(name), symbol_atom(key.c_str())});
}

long fileutils_fileusage(void *buffer, void *x, void *box, char *reported)
{
    if (reported)
        *reported = 0;
    auto *o = static_cast<object *>(x);
    if (ask(o, buffer) && reported)
        *reported = 1;
    vorlclass *c = o ? object_class(o) : nullptr;
    if (!class_is_ui(c))
        return 0;
    object *holder = static_cast<object *>(box);
    if (!holder && object_obex_lookup(o, gensym("#B"), &holder) != VORL_ERR_NONE)
        holder = nullptr;
    object *painter = nullptr;
    if (!holder || object_obex_lookup(holder, gensym("jspainter"), &painter) != VORL_ERR_NONE)
        return 0;
    if (ask(painter, buffer) && reported)
        *reported = 1;
    return 0;
}

void appbuilder_register(const char *, void *) {}
void appbuilder_keyword(const char *, void *) {}

long appbuilder_logfile_forstandalonecopy(const char *, short, uint32_t) { return 0; }
