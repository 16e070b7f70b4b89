// op_class.cpp: the class making and help texts shared by the operation classes of the value families.
#include "objects/common/op_class.h"

#include <cstdio>

#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::valueobj {

namespace {
// Builds an operation class from its descriptor and offers helpers that write attributes and help
// texts. In op_class the class is made first, then extended by the family's setup and the optional
// hook, and registered last. The text helpers leave the caller's buffer untouched when they have
// nothing to write.
constexpr size_t assist_size = 512;
constexpr size_t helpname_size = 256;
}  // namespace

vorlclass *op_class(const OpClass &desc, SetupClass setup, long flags, void (*more)(vorlclass *))
{
    // The tag list ends at its first 0.
    vorlclass *c = class_new(desc.name, desc.maker, desc.freer, desc.size, nullptr, desc.argtype, desc.argtype2, 0);
    // A setup that goes through setup_class reads c->free_fn, so desc.freer must already be in the
    // class.
    setup(c, desc.incount, desc.outcount, flags);
    class_addmethod(c, desc.bang, "bang", 0);
    class_addmethod(c, desc.assist, "assist", AT_DIRECT, 0);
    if (more)
        more(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

void add_switch(vorlclass *c, const char *name, long offset, const char *initial, const char *label)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_char, 0, nullptr, nullptr, offset)));
    class_attr_addattr_parse(c, name, "default", _common_symbols->s_char, 0, initial);
    class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, "onoff");
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
}

void assist_from(long kind, long index, std::initializer_list<const char *> inlets,
                 std::initializer_list<const char *> outlets, char *text)
{
    const auto &list = kind == 1 ? inlets : outlets;
    // The sign is tested before the cast, which would turn -1 into a huge size. With two texts,
    // indexes 0 and 1 write and 2 does not.
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        std::snprintf(text, assist_size, "%s", list.begin()[index]);
}

void write_helpname(symbol *name, char *buffer)
{
    if (buffer && name)
        std::snprintf(buffer, helpname_size, "%s", name->name);
}

}  // namespace vorl::valueobj
