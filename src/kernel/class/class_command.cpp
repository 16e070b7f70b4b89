// class_command.cpp: the command and enabler tables of classes, kept in their extra tables under
// "commandtab" and "enablertab" by message name, and running and asking them for any object.
#include "kernel/class/class_internal.h"
#include "vorl/command.h"
#include "vorl/symbol.h"

namespace {

// The symbol is made on the first call, not while static objects are set up, and kept for later
// calls.
symbol *commandtab() { static symbol *const s = gensym("commandtab"); return s; }
symbol *enablertab() { static symbol *const s = gensym("enablertab"); return s; }

void store_function(_hashtab *table, symbol *name, method fn)
{
    // The value is a function address cast to an object pointer, so the table has to be told not
    // to treat it as an object.
    hashtab_storeflags(table, name, reinterpret_cast<object *>(fn), HASHTAB_FLAG_NOT_OBJECT);
}

// Looks only in the extra table of x's own class, without a walk to its superclass. *fn is written
// on success alone, so callers start it at null.
long find_function(void *x, symbol *table_name, symbol *message, method *fn)
{
    vorlclass *c = x ? object_class(x) : nullptr;
    auto *table = c ? static_cast<_hashtab *>(class_extra_lookup(c, table_name)) : nullptr;
    object *found = nullptr;
    if (!table || !message || !fn || hashtab_lookup(table, message, &found) != 0)
        return VORL_ERR_GENERIC;
    *fn = reinterpret_cast<method>(found);
    return 0;
}

}  // namespace

long class_addcommand_flags(vorlclass *c, method cmd, method enabler, method handler, const char *message, long flags)
{
    _hashtab *commands = class_extra_subtable(c, commandtab(), true, 0);
    _hashtab *enablers = class_extra_subtable(c, enablertab(), true, 0);
    // An ordinary message of this name reaches handler when one is given, while
    // object_handlecommand still runs cmd.
    if (!(flags & COMMAND_FLAG_NO_METHOD))
        class_addmethod(c, handler ? handler : cmd, message, AT_VARARGS_RESULT, 0);
    symbol *name = gensym(message);
    if (commands)
        store_function(commands, name, cmd);
    // Without an enabler nothing is stored here, and object_commandenabled answers 0 for a command
    // that has none.
    if (enablers && enabler)
        store_function(enablers, name, enabler);
    return 0;
}

long class_addcommand(vorlclass *c, method cmd, method enabler, method handler, const char *message)
{
    return class_addcommand_flags(c, cmd, enabler, handler, message, 0);
}

long object_getcommand(void *x, symbol *message, method *cmd) { return find_function(x, commandtab(), message, cmd); }

long object_getenabler(void *x, symbol *message, method *enabler)
{
    return find_function(x, enablertab(), message, enabler);
}

// 0 means either that no command was found or that the command itself returned 0. The enabler is
// not asked first, so callers that care call object_commandenabled themselves.
long object_handlecommand(void *x, symbol *message, long ac, atom *av, atom *result)
{
    method cmd = nullptr;
    if (object_getcommand(x, message, &cmd) != 0 || !cmd)
        return 0;
    return vorl::as_fn<command_method>(cmd)(x, message, ac, av, result);
}

long object_commandenabled(void *x, symbol *message)
{
    method enabler = nullptr;
    if (object_getenabler(x, message, &enabler) != 0 || !enabler)
        return 0;
    return vorl::as_fn<command_enabler_method>(enabler)(x, message);
}
