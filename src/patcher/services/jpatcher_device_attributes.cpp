// jpatcher_device_attributes.cpp: the device attributes of a patcher made for the partner host. Their
// values live in a small record stored on the patcher as "##kvzattrs##"; the six attributes are the
// patcher's own (instance) attributes, read and written through one getter and one setter that find the
// value by the attribute's name.
#include "patcher/services/jpatcher_device_attributes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Keeps six device values in one plain memory block on the patcher and exposes them as attributes.
// Defining comes first: it makes the block, adds the attributes, then copies in stored values.
// From then on the attribute getter and setter, and saving, all reach the block through a table
// row's field and the load and store functions. Where no block exists, the getter and setter
// return -1 and saving writes nothing.
struct device_attributes {
    int64_t latency;
    char is_mpe;
    char external_mpe_tuning_enabled;
    symbol *minimum_zarn_version;
    symbol *minimum_vorl_version;
    int64_t platform_compatibility;
};

// Ties a table row to its slot in the record. A new value needs a member in the record, a row in
// the table and a case in both store and load; without the load case, the atom handed out would
// stay unset.
enum class Field { latency, is_mpe, external_mpe_tuning_enabled, minimum_zarn_version, minimum_vorl_version,
                   platform_compatibility };

// The name serves both as the attribute's name and as its dictionary key, so renaming a row also
// stops values saved under the old name from being found.
struct Definition {
    Field field;
    const char *name;
    const char *type;
    const char *style;  // null: none
    const char *label;
};

// In the order they are defined and saved.
constexpr std::array<Definition, 6> kDefinitions{{
    {Field::latency, "latency", "atom_long", nullptr, "Defined Latency"},
    {Field::is_mpe, "is_mpe", "char", "onoff", "Patch supports MPE"},
    {Field::external_mpe_tuning_enabled, "external_mpe_tuning_enabled", "char", "onoff", "Tuning via MPE"},
    {Field::minimum_zarn_version, "minimum_zarn_version", "symbol", "text_onesymbol",
     "Minimum required Zarn version"},
    {Field::minimum_vorl_version, "minimum_vorl_version", "symbol", "text_onesymbol",
     "Minimum required Vorl version"},
    {Field::platform_compatibility, "platform_compatibility", "atom_long", "enumindex", "Platform Compatibility"},
}};

symbol *record_key()
{
    // The symbol is looked up once, on the first call, and reused for storing and finding the
    // record.
    static symbol *const key = gensym("##kvzattrs##");
    return key;
}

device_attributes *record_of(object *p)
{
    object *found = nullptr;
    if (!p || object_obex_lookup(p, record_key(), &found) != 0)
        return nullptr;
    // The record is stored under an object pointer only because the store takes objects. It is raw
    // memory with no class, so it must be cast back and never sent a message.
    return reinterpret_cast<device_attributes *>(found);
}

const Definition *definition_named(symbol *name)
{
    // A null name matches no row, so the result is null and the getter and setter answer with an
    // error.
    for (const Definition &d : kDefinitions)
        if (name && std::strcmp(name->name, d.name) == 0)
            return &d;
    return nullptr;
}

const Definition *definition_of_attribute(object *attr)
{
    return attr ? definition_named(static_cast<symbol *>(object_method(attr, _common_symbols->s_getname))) : nullptr;
}

// Reads a single atom and does not test the pointer: callers must make sure that at least one atom
// is there.
void store(device_attributes *r, Field field, const atom *a)
{
    switch (field) {
    case Field::latency: r->latency = atom_getlong(a); break;
    // Only the low byte is kept: 1 stays 1, 256 becomes 0 and 257 becomes 1.
    case Field::is_mpe: r->is_mpe = static_cast<char>(atom_getlong(a) & 0xff); break;
    case Field::external_mpe_tuning_enabled:
        r->external_mpe_tuning_enabled = static_cast<char>(atom_getlong(a) & 0xff);
        break;
    case Field::minimum_zarn_version: r->minimum_zarn_version = atom_getsym(a); break;
    case Field::minimum_vorl_version: r->minimum_vorl_version = atom_getsym(a); break;
    case Field::platform_compatibility: r->platform_compatibility = atom_getlong(a); break;
    }
}

// Writes exactly one atom, into room the caller provides.
void load(const device_attributes *r, Field field, atom *a)
{
    switch (field) {
    case Field::latency: atom_setlong(a, static_cast<long>(r->latency)); break;
    case Field::is_mpe: atom_setlong(a, r->is_mpe); break;
    case Field::external_mpe_tuning_enabled: atom_setlong(a, r->external_mpe_tuning_enabled); break;
    case Field::minimum_zarn_version: atom_setsym(a, r->minimum_zarn_version); break;
    case Field::minimum_vorl_version: atom_setsym(a, r->minimum_vorl_version); break;
    case Field::platform_compatibility: atom_setlong(a, static_cast<long>(r->platform_compatibility)); break;
    }
}

device_attributes *make_record(_jpatcher *p)
{
    // Defining a second time finds the existing record and keeps its values rather than starting
    // again from zero.
    if (device_attributes *r = record_of(&p->p_ob))
        return r;
    auto *r = static_cast<device_attributes *>(sysmem_newptrclear(sizeof(device_attributes)));
    if (!r)
        return nullptr;
    // The cleared block leaves the numbers at 0 but the symbols null. The empty symbol takes their
    // place so that reading or saving an unset version hands out a real symbol.
    r->minimum_zarn_version = _common_symbols->s_empty;
    r->minimum_vorl_version = _common_symbols->s_empty;
    // The store frees the block with the patcher.
    object_obex_storeflags(p, record_key(), reinterpret_cast<object *>(r), HASHTAB_FLAG_MEMORY);
    return r;
}

// Passes the value as a ready atom instead of text to be parsed, so a label with spaces such as
// "Defined Latency" stays one symbol.
void symbol_attr(_jpatcher *p, const char *attr, const char *name, symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    object_attr_addattr_atoms(p, attr, name, _common_symbols->s_symbol, 0, 1, &a);
}

void add_attribute(_jpatcher *p, const Definition &d)
{
    // An attribute already present under this name is left untouched, so repeated defining adds no
    // duplicates.
    if (object_attr_get(p, gensym(d.name)))
        return;
    // Every row gets the same getter and setter. They tell the attributes apart by name alone,
    // which is why the name here must match the table's.
    object_addattr(p, static_cast<object *>(attribute_new(d.name, gensym(d.type), 0,
                                                          vorl::as_method(jpatcher_vorlforzarn_attribute_getter),
                                                          vorl::as_method(jpatcher_vorlforzarn_attribute_setter))));
    symbol_attr(p, d.name, "label", gensym_tr(d.label));
    symbol_attr(p, d.name, "category", gensym_tr("Vorl for Zarn"));
    if (d.style)
        symbol_attr(p, d.name, "style", gensym(d.style));
    object_attr_addattr_parse(p, d.name, "save", _common_symbols->s_long, 0, "1");
    // The text is parsed, so the inner quotes keep "Mac Only" as one item. The stored number is
    // the item's index: 0 is All, 1 Mac Only and 2 Windows Only.
    if (d.field == Field::platform_compatibility)
        object_attr_addattr_parse(p, d.name, "enumvals", _common_symbols->s_symbol, 0,
                                  "All \"Mac Only\" \"Windows Only\"");
}

}  // namespace

_dictionary *jpatcher_dictionary_of(_dictionary *d)
{
    object *inner = nullptr;
    return dictionary_getdictionary(d, _common_symbols->s_patcher, &inner) == 0 && inner
               ? reinterpret_cast<_dictionary *>(inner)
               : d;
}

long jpatcher_vorlforzarn_attribute_setter(object *p, object *attr, long ac, atom *av)
{
    device_attributes *r = record_of(p);
    const Definition *d = definition_of_attribute(attr);
    // Everything is checked before the store, so a refused call leaves the old value in place.
    if (!r || !d || ac < 1 || !av)
        return -1;
    store(r, d->field, av);
    return 0;
}

long jpatcher_vorlforzarn_attribute_getter(object *p, object *attr, long *ac, atom **av)
{
    device_attributes *r = record_of(p);
    const Definition *d = definition_of_attribute(attr);
    if (!r || !d || !ac || !av)
        return -1;
    char allocated = 0;
    // The getter's caller may come without a buffer, so *av is used only once this call has
    // succeeded.
    if (atom_alloc(ac, av, &allocated) != 0 || !*av)
        return -4;
    load(r, d->field, *av);
    *ac = 1;
    return 0;
}

void jpatcher_defineattributes(object *, _jpatcher *p, _dictionary *d)
{
    // The record comes before the attributes. If it cannot be made, none are added, since their
    // getter and setter would have nothing to work on.
    if (!p || !make_record(p))
        return;
    for (const Definition &definition : kDefinitions)
        add_attribute(p, definition);
    // With no dictionary the attributes still exist, reading 0 and the empty symbol in a fresh
    // record.
    if (!d)
        return;
    d = jpatcher_dictionary_of(d);
    device_attributes *r = record_of(&p->p_ob);
    for (const Definition &definition : kDefinitions) {
        atom *values = nullptr;
        long count = 0;
        // Values go straight into the record, not through the attribute setter. A key that is
        // missing or holds no atoms keeps what the record already has.
        if (dictionary_getatoms(d, gensym(definition.name), &count, &values) == 0 && count > 0 && values)
            store(r, definition.field, values);
    }
}

void jpatcher_saveattributes(object *, _jpatcher *p, _dictionary *d)
{
    const device_attributes *r = p ? record_of(&p->p_ob) : nullptr;
    if (!r || !d)
        return;
    // The values are written directly into the given dictionary, without the step into an inner
    // "patcher" dictionary that reading makes.
    for (const Definition &definition : kDefinitions) {
        atom value;
        load(r, definition.field, &value);
        dictionary_appendatom(d, gensym(definition.name), &value);
    }
}

void jpatcher_tell_attributedefiner(_jpatcher *p, symbol *message, _dictionary *d)
{
    static symbol *const definer_key = gensym("##attributedefiner##");
    _hashtab *obex = p ? object_obex_get(p) : nullptr;
    object *definer = nullptr;
    // The table is searched directly because two cases must stay apart: a missing entry ends the
    // call, while an entry holding null makes the patcher its own definer.
    if (!obex || hashtab_lookup(obex, definer_key, &definer) != 0)
        return;
    object_method(definer ? definer : &p->p_ob, message, p, d);
}
