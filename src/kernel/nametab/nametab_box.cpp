// nametab_box.cpp: the name table as boxes use it: the general help entries of a box, gathered
// from every key the box offers (its object's class name, the general help name the object gives, the
// first word of an object box's text and the first tag of a patcher), and completion of a typed text
// against the known object names for the new-object box.
#include <cstring>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/nametab/nametab.h"
#include "kernel/base/method_call.h"
#include "kernel/class/class_internal.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// The general help entries of a box, gathered from every key the box offers: its
// object's class name, the general help name the object gives, the first word of an object box's
// text and the first tag of a patcher.
namespace {

using vorl::nametab::Keyed;

constexpr size_t box_text_capacity = 1024;

symbol *generalhelpname(object *x)
{
    static symbol *const selector = gensym("generalhelpname");
    symbol *name = nullptr;
    if (zgetfn(x, selector))
        vorl::call_method(x, selector, &name);
    return name;
}

// The first word of the box text (read from its first 1023 characters), or null.
symbol *first_word(object *box)
{
    object *field = object_attr_getobj(box, _common_symbols->s_textfield);
    char *text = nullptr;
    if (!field || vorl::call_method(field, _common_symbols->s_gettextptr, &text, nullptr) || !text)
        return nullptr;
    char word[box_text_capacity];
    const size_t length = std::strcspn(text, " \t\r\n");
    const size_t kept = length < box_text_capacity - 1 ? length : box_text_capacity - 1;
    std::memcpy(word, text, kept);
    word[kept] = 0;
    return gensym(word);
}

symbol *first_tag(object *patcher)
{
    symbol *tag = object_attr_getsym(patcher, _common_symbols->s_tags);
    return tag == ps_ ? nullptr : tag;
}

symbol **to_block(_linklist *list, long count)
{
    auto *block = static_cast<symbol **>(sysmem_newptr(count * sizeof(symbol *)));
    if (block)
        linklist_makearray(list, reinterpret_cast<void **>(block), count);
    return block;
}

}  // namespace

void nametab_generalhelpforbox(object *box, long *count, symbol ***files, symbol ***items)
{
    if (count)
        *count = 0;
    if (!box)
        return;
    _linklist *found_files = linklist_new();
    _linklist *found_items = linklist_new();
    object *x = vorlcore_jbox_get_object(box);
    if (!x)
        x = box;
    auto add = [&](Keyed table, symbol *key) {
        if (key)
            vorl::nametab::add_entries_for(table, key, found_files, found_items);
    };
    add(Keyed::classname, object_classname(x));
    add(Keyed::generalhelp, generalhelpname(x));
    if (isnewex(box))
        add(Keyed::text, first_word(box));
    if (object_classname(x) == _common_symbols->s_jpatcher)
        add(Keyed::tag, first_tag(x));
    const long found = linklist_getsize(found_files);
    if (count)
        *count = found;
    if (found && files)
        *files = to_block(found_files, found);
    if (found && items)
        *items = to_block(found_items, found);
    // The lists hold symbols, which are never freed.
    linklist_chuck(found_files);
    linklist_chuck(found_items);
}

int isnewex(object *x)
{
    if (!x)
        return 0;
    vorlclass *c = vorl::object_class_checked(x);
    return c && c->name == _common_symbols->s_newobj ? 1 : 0;
}

// Completion of a typed text against the known object names, for the new-object
// box: names beginning with the text, containing it, or containing it elsewhere than at the start.
namespace {

enum MatchMode : long { contains = 0, prefix = 1 };

bool matches(const char *name, const char *text, size_t length, long mode)
{
    const bool starts = std::strncmp(name, text, length) == 0;
    if (mode == prefix || (starts && mode == contains))
        return starts;
    // The text is at least two characters, so a name that does not start with it holds it, if at
    // all, from its second character on.
    return !starts && *name && std::strstr(name + 1, text);
}

}  // namespace

void nametab_getmatches(const char *text, long *count, symbol ***matches_out, long mode)
{
    _hashtab *names = vorl::nametab::objectnames();
    if (!text || std::strlen(text) < 2 || hashtab_getsize(names) == 0)
        return;
    long total = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(names, &total, &keys);
    const size_t length = std::strlen(text);
    long kept = 0;
    for (long i = 0; i < total; ++i)
        if (matches(keys[i]->name, text, length, mode))
            keys[kept++] = keys[i];
    if (count)
        *count = kept;
    if (matches_out) {
        *matches_out = kept ? static_cast<symbol **>(sysmem_newptr(kept * sizeof(symbol *))) : nullptr;
        if (*matches_out)
            std::memcpy(*matches_out, keys, kept * sizeof(symbol *));
    }
    sysmem_freeptr(keys);
}
