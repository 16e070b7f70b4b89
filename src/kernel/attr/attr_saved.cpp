// attr_saved.cpp: the dictionaries written when an object is saved: the values of its attributes
// flagged "save" (or its frozen values), the saved properties of attributes marked "attr_attr_save",
// each without the values that are defaults, sorted by name; and restoring those properties.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/attr/attr_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

bool flagged(void *x, symbol *name, symbol *flag)
{
    return vorl::attr::attribute_flag(object_attr_get(x, name), flag) != 0;
}

// An object's attribute names that carry the flag, sorted, freed with the list. The names are sifted
// before sorting: few attributes carry a flag, and sorting them all cost more than the rest of a save.
class sorted_names {
public:
    sorted_names(void *x, symbol *flag)
    {
        object_attr_getnames(x, &count_, &names_);
        if (!names_)
            count_ = 0;
        count_ = std::remove_if(names_, names_ + count_, [x, flag](symbol *name) { return !flagged(x, name, flag); }) -
                 names_;
        symbolarray_sort(count_, names_);
    }
    ~sorted_names() { sysmem_freeptr(names_); }
    sorted_names(const sorted_names &) = delete;
    sorted_names &operator=(const sorted_names &) = delete;
    symbol **begin() const { return names_; }
    symbol **end() const { return names_ + count_; }

private:
    long count_ = 0;
    symbol **names_ = nullptr;
};

std::vector<symbol *> keys_of(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys(d, &count, &keys);
    std::vector<symbol *> result(keys, keys + count);
    dictionary_freekeys(d, count, keys);
    return result;
}

_dictionary *nested_dictionary(_dictionary *d, symbol *key)
{
    object *nested = nullptr;
    return dictionary_entryisdictionary(d, key) && dictionary_getdictionary(d, key, &nested) == VORL_ERR_NONE
               ? reinterpret_cast<_dictionary *>(nested)
               : nullptr;
}

// Appends the new dictionary under the key when it has entries, else frees it.
void append_or_free(_dictionary *d, symbol *key, _dictionary *made)
{
    if (dictionary_getentrycount(made) > 0)
        dictionary_appenddictionary(d, key, &made->ob);
    else
        object_free(made);
}


}  // namespace

long object_sortdictionary_bykeys_cmpfn(void *a, void *b)
{
    const char *first = static_cast<_dictionary_entry *>(a)->key->name;
    const char *second = static_cast<_dictionary_entry *>(b)->key->name;
    for (; *first && *first == *second; ++first, ++second) {
    }
    return static_cast<signed char>(*first) <= static_cast<signed char>(*second) ? 1 : 0;
}

// Entries at their defaults are dropped; a removed value the dictionary owns is freed with it.
long object_removedefaultattributes(void *x, _dictionary *d)
{
    for (symbol *key : keys_of(d)) {
        void *attr = object_attr_get(x, key);
        if (_dictionary *properties = attr ? nested_dictionary(d, key) : nullptr) {
            for (symbol *property : keys_of(properties))
                if (object_attr_get(attr, property) && object_isdefaultattribute(attr, property))
                    dictionary_deleteentry(properties, property);
            if (dictionary_getentrycount(properties) == 0)
                dictionary_deleteentry(d, key);
        } else if (object_isdefaultattribute(x, key)) {
            dictionary_deleteentry(d, key);
        }
    }
    return 0;
}

long object_appendobjectattributes(void *x, _dictionary *d, symbol *flag_name, long frozen_only, symbol *key)
{
    const sorted_names names(x, flag_name);
    if (names.begin() == names.end())
        return 0;
    _dictionary *values = dictionary_new();
    if (!values)
        return VORL_ERR_GENERIC;
    dictionary_readonly(values, 1);
    for (symbol *name : names)
        dictionary_appendattribute_frozen(values, name, name, frozen_only, static_cast<object *>(x));
    object_removedefaultattributes(x, values);
    linklist_sort(values->entries, object_sortdictionary_bykeys_cmpfn);
    append_or_free(d, key, values);
    return 0;
}

long object_append_saved_attr_attributes(void *x, _dictionary *d)
{
    // Every box and cord of a saved or copied patcher asks; almost no attribute is ever so marked.
    if (!vorl::attr::saved_attr_attributes_exist())
        return 0;
    static symbol *const attr_attr_save = gensym("attr_attr_save");
    const sorted_names names(x, attr_attr_save);
    if (names.begin() == names.end())
        return 0;
    _dictionary *saved = dictionary_new();
    if (!saved)
        return VORL_ERR_GENERIC;
    for (symbol *name : names)
        object_appendobjectattributes(object_attr_get(x, name), saved, _common_symbols->s_save, 0, name);
    object_removedefaultattributes(x, saved);
    static symbol *const key = gensym("saved_attribute_attributes");
    append_or_free(d, key, saved);
    return 0;
}

long object_process_saved_attr_attributes(void *x, _dictionary *d)
{
    static symbol *const key = gensym("saved_attribute_attributes");
    _dictionary *saved = d ? nested_dictionary(d, key) : nullptr;
    if (!saved)
        return 0;
    vorlcore_dynamiccolor_process_saved_attr_attributes(static_cast<object *>(x), saved);
    for (symbol *name : keys_of(saved)) {
        _dictionary *properties = nested_dictionary(saved, name);
        void *attr = properties ? object_attr_get(x, name) : nullptr;
        if (!attr)
            continue;
        for (symbol *property : keys_of(properties))
            dictionary_getattribute(properties, property, property, static_cast<object *>(attr));
    }
    return 1;
}
