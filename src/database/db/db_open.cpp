// db_open.cpp: making and freeing database objects. The file's path, in any of the application's path
// forms, is conformed to the slash form before the class gets it; the class takes attribute arguments
// only.
#include <vector>

#include "database/db/db_ops.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

void append_attribute(std::vector<atom> &atoms, const char *name, symbol *value)
{
    atoms.resize(atoms.size() + 2);
    atom_setsym(&atoms[atoms.size() - 2], gensym(name));
    atom_setsym(&atoms.back(), value);
}

void append_attribute(std::vector<atom> &atoms, const char *name, long value)
{
    atoms.resize(atoms.size() + 2);
    atom_setsym(&atoms[atoms.size() - 2], gensym(name));
    atom_setlong(&atoms.back(), value);
}

}  // namespace

vorl_err db_open(symbol *name, const char *fullpath, t_database **db) { return db_open_ext(name, fullpath, db, 0); }

vorl_err db_open_ext(symbol *name, const char *fullpath, t_database **db, long flags)
{
    if (!db)
        return VORL_ERR_GENERIC;
    vorl::database::ops();
    if (*db) {
        object_free(*db);
        *db = nullptr;
    }
    std::vector<atom> atoms;
    if (fullpath) {
        char conformed[VORL_PATH_CHARS];
        if (path_nameconform(fullpath, conformed, PATH_STYLE_SLASH, PATH_TYPE_BOOT) != VORL_ERR_NONE)
            return VORL_ERR_GENERIC;
        append_attribute(atoms, "@rambased", 0L);
        if (flags & DB_OPEN_FLAGS_READONLY)
            append_attribute(atoms, "@readonly", 1L);
        append_attribute(atoms, "@filename", gensym(conformed));
    }
    append_attribute(atoms, "@db", name ? name : _common_symbols->s_empty);
    *db = object_new_typed(_common_symbols->s_nobox, gensym("sqlite"), static_cast<long>(atoms.size()), atoms.data());
    return *db ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err db_close(t_database **db)
{
    if (db && *db) {
        object_free(*db);
        *db = nullptr;
    }
    return VORL_ERR_NONE;
}
