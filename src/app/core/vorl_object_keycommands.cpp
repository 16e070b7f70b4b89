// vorl_object_keycommands.cpp: the global object's key-command messages, by which the start-up files
// fill the key-command table ("n" on the canvas is built in) and the views read it, and the engines the
// start-up files install as choices of the preferences "videoengine" and "gfxengine".
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "desktop/menus/key_commands.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::desktop::menus;

bool symbols(long ac, atom *av, long n)
{
    if (ac < n || !av)
        return false;
    for (long i = 0; i < n; ++i)
        if (atom_gettype(av + i) != AT_SYMBOL)
            return false;
    return true;
}

// "definecommand key context message arguments..."
void vorl_definecommand(t_vorl *, symbol *, long ac, atom *av)
{
    if (symbols(ac, av, 3))
        keycommand_define(atom_getsym(av), atom_getsym(av + 1), atom_getsym(av + 2), ac - 3, av + 3);
}

// "lookupcommand context key": the returned atom holds the key's entry, or the empty symbol.
vorl_err vorl_lookupcommand(t_vorl *, symbol *, long ac, atom *av, atom *returned)
{
    atom_setsym(returned, ps_);
    if (symbols(ac, av, 2))
        if (atom *entry = keycommand_lookup(atom_getsym(av), atom_getsym(av + 1)))
            atom_setobj(returned, entry);
    return VORL_ERR_NONE;
}

// "definecommandinstructions context key text": kept only for a defined key.
void vorl_definecommandinstructions(t_vorl *, symbol *, long ac, atom *av)
{
    if (symbols(ac, av, 3))
        keycommand_setinstructions(atom_getsym(av), atom_getsym(av + 1), atom_getsym(av + 2));
}

vorl_err vorl_lookupcommandinstructions(t_vorl *, symbol *, long ac, atom *av, atom *returned)
{
    atom_setsym(returned, ps_);
    if (symbols(ac, av, 2))
        if (symbol *text = keycommand_instructions(atom_getsym(av), atom_getsym(av + 1)))
            atom_setsym(returned, text);
    return VORL_ERR_NONE;
}

// At most this many engines are offered; more are not added.
constexpr long k_max_engines = 32;

// Adds the engine to the choices of the attribute, once; an engine for another platform is ignored.
void install_engine(t_vorl *x, const char *attribute, long ac, atom *av)
{
    if (!symbols(ac, av, 1))
        return;
    if (ac > 1 && atom_gettype(av + 1) == AT_SYMBOL && atom_getsym(av + 1) != gensym("mac"))
        return;
    symbol *engine = atom_getsym(av);
    symbol *enumvals = gensym("enumvals");
    long count = 0;
    atom *values = nullptr;
    object_attr_attr_getvalueof(&x->ob, gensym(attribute), enumvals, &count, &values);
    std::vector<atom> kept;
    for (long i = 0; i < count && static_cast<long>(kept.size()) < k_max_engines - 1; ++i)
        if (atom_gettype(values + i) == AT_SYMBOL && atom_getsym(values + i) != ps_)
            kept.push_back(values[i]);
    if (values)
        sysmem_freeptr(values);
    for (const atom &a : kept)
        if (atom_getsym(&a) == engine)
            return;
    atom added;
    atom_setsym(&added, engine);
    kept.push_back(added);
    object_attr_attr_setvalueof(&x->ob, gensym(attribute), enumvals, static_cast<long>(kept.size()), kept.data());
}

void vorl_installvideoengine(t_vorl *x, symbol *, long ac, atom *av) { install_engine(x, "videoengine", ac, av); }
void vorl_installglengine(t_vorl *x, symbol *, long ac, atom *av) { install_engine(x, "gfxengine", ac, av); }

void vorl_glengine(t_vorl *x, symbol *, long ac, atom *av)
{
    if (!symbols(ac, av, 1))
        return;
    symbol *engine = atom_getsym(av);
    object_attr_setsym(&x->ob, gensym("gfxengine"), engine == gensym("gl3") ? gensym("glcore") : engine);
}

void vorl_setengineattr(t_vorl *x, symbol *s, long ac, atom *av)
{
    if (symbols(ac, av, 1))
        object_attr_setsym(&x->ob, s, atom_getsym(av));
}

// The value is sent as a message to the named object.
void vorl_getgfxengine(t_vorl *x, symbol *name) { vorl_reply_selector(name, x->gfxengine); }
void vorl_getglengine(t_vorl *x, symbol *name) { vorl_reply_selector(name, x->glengine); }

}  // namespace

void vorl_add_keycommand_messages(vorlclass *c)
{
    using vorl::as_method;
    struct Entry {
        const char *name;
        method fn;
        short arg;
        bool listed;
    };
    const Entry entries[] = {
        {"definecommand", as_method(vorl_definecommand), AT_VARARGS, true},
        {"lookupcommand", as_method(vorl_lookupcommand), AT_VARARGS_RESULT, true},
        {"definecommandinstructions", as_method(vorl_definecommandinstructions), AT_VARARGS, true},
        {"lookupcommandinstructions", as_method(vorl_lookupcommandinstructions), AT_VARARGS_RESULT, true},
        {"installvideoengine", as_method(vorl_installvideoengine), AT_VARARGS, false},
        {"installglengine", as_method(vorl_installglengine), AT_VARARGS, false},
        {"glengine", as_method(vorl_glengine), AT_VARARGS, false},
        {"gfxengine", as_method(vorl_setengineattr), AT_VARARGS, true},
        {"defaultglcontext", as_method(vorl_setengineattr), AT_VARARGS, true},
        {"getgfxengine", as_method(vorl_getgfxengine), AT_SYMBOL, true},
        {"getglengine", as_method(vorl_getglengine), AT_SYMBOL, false},
    };
    for (const Entry &e : entries) {
        class_addmethod(c, e.fn, e.name, e.arg, 0);
        if (e.listed)
            vorl_method_listed(c, e.name);
    }
    for (auto [name, offset] : {std::pair{"videoengine", offsetof(t_vorl, videoengine)},
                                std::pair{"gfxengine", offsetof(t_vorl, gfxengine)},
                                std::pair{"glengine", offsetof(t_vorl, glengine)},
                                std::pair{"defaultglcontext", offsetof(t_vorl, defaultglcontext)}}) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                               static_cast<long>(offset))));
        class_attr_addattr_parse(c, name, "invisible", _common_symbols->s_long, 0, "1");
    }
    // The engines installed are offered as the two preferences' choices, none at first.
    for (const char *name : {"videoengine", "gfxengine"})
        class_attr_addattr_parse(c, name, "enumvals", _common_symbols->s_symbol, 0, "");
    // No start-up file defines key commands yet, so the ones a new user needs first are built in: "n"
    // on the canvas places a new object box, "m" a new message box. A start-up file's "definecommand"
    // replaces them.
    for (auto [key, box] : {std::pair{"n", "newobj"}, std::pair{"m", "message"}}) {
        atom command[4];
        atom_setsym(command, gensym(key));
        atom_setsym(command + 1, gensym("patcher"));
        atom_setsym(command + 2, gensym("insertobj"));
        atom_setsym(command + 3, gensym(box));
        vorl_definecommand(nullptr, nullptr, 4, command);
    }
}
