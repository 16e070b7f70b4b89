// named_box.cpp: the name a named value box's attribute argument or setter gives, and the
// registration of the script-facing wrappers.
#include "objects/common/named_box.h"

#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/string_object.h"

namespace vorl::valueobj {

symbol *name_from(long argc, const atom *argv)
{
    if (argc < 1)
        return ps_;
    if (argv[0].type == AT_SYMBOL && argv[0].value.sym)
        return argv[0].value.sym;
    if (atomisstring(&argv[0])) {
        const char *text = string_getptr(reinterpret_cast<_string *>(argv[0].value.obj));
        return gensym(text ? text : "");
    }
    return ps_;
}

void register_wrapper(vorlclass *c, std::initializer_list<ScriptMethod> methods)
{
    // Bit 0x2 of a class's flags, which the script host reads.
    constexpr long script_class_flag = 0x2;
    for (const ScriptMethod &m : methods)
        class_addmethod(c, m.fn, m.selector, AT_VARARGS_RESULT, 0);
    class_addmethod(c, vorl::as_method(method_true), "atomex_constructor", AT_DIRECT, 0);
    c->flags |= CLASS_FLAG_BY_REFERENCE | script_class_flag;
    class_register(_common_symbols->s_nobox, c);
    for (const ScriptMethod &m : methods)
        if (m.atomex)
            object_addattr_parse(class_getmethod_object(c, gensym(m.selector)), "atomex", _common_symbols->s_long, 0, "1");
}

}  // namespace vorl::valueobj
