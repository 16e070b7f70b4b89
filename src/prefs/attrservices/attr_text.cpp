// attr_text.cpp: which editor an attribute wants, its value (or frozen value) as the text an editor
// shows, and its enumeration's items.
#include <cstring>

#include "kernel/base/method_call.h"
#include "kernel/base/owned_atoms.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/attrservices.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

// Chooses the editor for an attribute and produces the text that editor shows. The plain text call
// forwards to the frozen one with 0, and that one tries a chain of sources, from the attribute's
// own writer down to printing the atoms. On the way it asks the editor chooser, whose answer sets
// the formatting flags. Enumeration items are read separately, from an attribute of the attribute.
symbol *sym(const char *name) { return gensym(name); }

// The text function an attribute may carry in its "gettext" attribute-attribute.
using text_function = long (*)(void *target, void *attr, long *length, char **text, long flags);

text_function text_function_of(object *x, symbol *name)
{
    vorl::owned_atoms held;
    if (object_attr_attr_getvalueof(x, name, sym("gettext"), &held.ac, &held.av) != 0 || held.ac < 1 ||
        atom_gettype(held.av) != AT_OBJECT)
        return nullptr;
    // The atom's object slot carries a function pointer here, so it must not be treated as an
    // object.
    return reinterpret_cast<text_function>(atom_getobj(held.av));
}

// Given out for an attribute without a value, so that the text is a readable string even though
// the length is 0.
char s_empty_text[1] = {0};

}  // namespace

symbol *object_attr_geteditortype(object *x, symbol *name)
{
    static symbol *const fontsize = sym("fontsize");
    static symbol *const default_fontsize = sym("default_fontsize");
    const auto *cs = _common_symbols;
    symbol *style = object_attr_attr_getsym(x, name, cs->s_style);
    if (style && style != cs->s_empty) {
        if (style == sym("enum") && (name == fontsize || name == default_fontsize))
            return fontsize;
        return style;
    }
    void *attr = object_attr_get(x, name);
    // Without a style the type decides, but only for a single value: one float32 gives flonum,
    // four of them give text.
    if (attr && reinterpret_cast<long>(object_method(attr, cs->s_getsize)) < 2) {
        auto *type = static_cast<symbol *>(object_method(attr, cs->s_gettype));
        if (type == cs->s_float32 || type == cs->s_float64)
            return sym("flonum");
        if (type == cs->s_char || type == cs->s_long)
            return sym("number");
        if (type == sym("text_onesymbol"))
            return type;
    }
    return sym("text");
}

long object_attr_gettext(object *x, symbol *name, long *length, char **text)
{
    return object_attr_gettext_frozen(x, name, 0, length, text);
}

long object_attr_gettext_frozen(object *x, symbol *name, long frozen, long *length, char **text)
{
    static symbol *const freezevalue = sym("freezevalue");
    if (!x || !name || !length || !text)
        return -1;
    *length = 0;
    *text = nullptr;
    auto *attr = static_cast<_attr *>(object_attr_get(x, name));
    // The attribute's own writer comes before the frozen check, so it is used whichever value is
    // asked for. The length counts the closing zero: 4 for "abc".
    if (symbol *writer = object_attr_attr_getsym(x, name, sym("string")); writer && writer != _common_symbols->s_empty) {
        vorl::call_method(x, writer, attr, text);
        *length = *text ? static_cast<long>(std::strlen(*text)) + 1 : 0;
        return 0;
    }
    // With no frozen value stored, this falls through to the current one.
    if (frozen) {
        vorl::owned_atoms value;
        if (object_attr_attr_getvalueof(x, name, freezevalue, &value.ac, &value.av) == 0 && value.ac > 0)
            return atom_gettext(value.ac, value.av, length, text, 65);
    }
    vorl::owned_atoms value;
    object_attr_getvalueof(x, name, &value.ac, &value.av);
    if (value.ac <= 0 || !value.av) {
        *text = s_empty_text;
        return 0;
    }
    if (atom_gettype(value.av) == AT_OBJECT) {
        auto *held = static_cast<object *>(atom_getobj(value.av));
        if (held && object_getmethod(held, _common_symbols->s_getattrtext))
            vorl::call_method(held, _common_symbols->s_getattrtext, name, value.ac, value.av, length, text);
        else
            atom_gettext(1, value.av, length, text, 0);
        return 0;
    }
    symbol *editor = object_attr_geteditortype(x, name);
    const long flags = editor == sym("text_onesymbol") || editor == sym("text_large_onesymbol") ? 3 : 1;
    void *target = object_attr_gettarget(x, name);
    if (text_function fn = text_function_of(x, name)) {
        // Success without text counts as failure, and both outputs are cleared so that nothing
        // half filled reaches the next source.
        if (fn(target, attr, length, text, flags) == 0 && *text)
            return 0;
        *length = 0;
        *text = nullptr;
    }
    if (attr)
        attr_gettext(attr, target, length, text, 0, 0, flags);
    if (*text)
        return 0;
    *length = 0;
    return atom_gettext(value.ac, value.av, length, text, flags);
}

long object_attr_getenumvals(object *x, symbol *name, long *count, atom **atoms)
{
    if (!count || !atoms)
        return -1;
    *count = 0;
    *atoms = nullptr;
    // An empty enumeration is answered with -1, like a missing one.
    return object_attr_attr_getvalueof(x, name, sym("enumvals"), count, atoms) == 0 && *count > 0 ? 0 : -1;
}
