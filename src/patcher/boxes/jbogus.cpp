// jbogus.cpp: the placeholder classes. A "jbogus" holds the place of an object box's object and names
// itself after the first word of the box's text; a "juibogus" box keeps a copy of the dictionary it was
// loaded from and carries every key that is no box attribute as an attribute of its own, marked so
// that saving writes it back. Both grow inlets and outlets as the saved cords need them (jbogus_iolets.cpp).
#include "patcher/boxes/jbogus.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/nametab/nametab.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

constexpr long kHelpNameSize = 256;
constexpr long kPlaceholderBoxFlags = BOXF_DRAWFIRSTIN | BOXF_NOFRAME | 0x8 | BOXF_GROWBOTH;

struct jbogus {
    object ob;
};

struct juibogus {
    t_jbox box;
    symbol *realclass;
    _dictionary *d;
};

vorlclass *g_jbogus = nullptr;
vorlclass *g_juibogus = nullptr;

// Messages reach a placeholder and end there, silently.
void ignore(object *) {}
void ignore_long(object *, long) {}
void ignore_float(object *, double) {}
void ignore_anything(object *, symbol *, long, atom *) {}

void add_silent_methods(vorlclass *c)
{
    class_addmethod(c, as_method(ignore_long), "int", AT_LONG, 0);
    class_addmethod(c, as_method(ignore_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(ignore), "bang", 0);
    class_addmethod(c, as_method(ignore_anything), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(ignore_anything), "anything", AT_VARARGS, 0);
}

// The creation that failed left its reason on the constructor object; the placeholder reports it
// once and clears it.
void report_failed_creation(jbogus *x)
{
    auto *constructor = static_cast<object *>(_common_symbols->s_pound_N->thing);
    if (!constructor)
        return;
    static const struct {
        symbol *key;
        const char *text;
    } reasons[] = {{gensym("badarguments"), "bad arguments creating object"},
                   {gensym("missingarguments"), "missing required arguments creating object"}};
    for (const auto &reason : reasons) {
        object *recorded = nullptr;
        if (object_obex_lookup(constructor, reason.key, &recorded) == 0 && recorded) {
            object_error(&x->ob, "%s", reason.text);
            object_obex_chuck(constructor, reason.key);
        }
    }
}

jbogus *jbogus_new()
{
    auto *x = static_cast<jbogus *>(object_alloc(g_jbogus));
    if (x)
        report_failed_creation(x);
    return x;
}

// The first word of the text of the placeholder's box, or "jbogus" without a box or text.
std::string placeholder_name(jbogus *x)
{
    object *holder = nullptr;
    auto *box = object_obex_lookup(x, _common_symbols->s_pound_B, &holder) == 0 ? reinterpret_cast<t_jbox *>(holder) : nullptr;
    std::string word;
    char **text = nullptr;
    long size = 0;
    if (box && box->text && binbuf_totext(box->text, &text, &size) == 0 && text) {
        const std::string all(*text, static_cast<size_t>(size));
        const size_t start = all.find_first_not_of(" \t\r\n");
        if (start != std::string::npos)
            word = all.substr(start, std::min<size_t>(all.find_first_of(" \t\r\n", start) - start, kHelpNameSize - 1));
    }
    if (text)
        sysmem_freehandle(text);
    return word.empty() ? std::string("jbogus") : word;
}

void jbogus_helpname(jbogus *x, char *buffer)
{
    if (!buffer)
        return;
    const std::string name = placeholder_name(x);
    char help[kHelpNameSize] = {};
    if (nametab_helpname(help, gensym(name.c_str())) && help[0])
        strncpy_zero(buffer, help, kHelpNameSize);
    else
        strncpy_zero(buffer, name.c_str(), kHelpNameSize);
}

void jbogus_postname(jbogus *x, symbol **out)
{
    if (out)
        *out = gensym(placeholder_name(x).c_str());
}

// The keys of the dictionary that the box keeps as attributes of its own: every key but the creation
// arguments, the lent patcher and the box's own attributes. A box attribute that cannot be read (such
// as "size", which only sets the rectangles) would never be written back, so a key of that name
// belongs to the missing class and is kept too.
bool kept_as_own_attribute(juibogus *x, symbol *key)
{
    static symbol *const arguments = gensym("arguments");
    if (key == arguments || key == _common_symbols->s_pound_P)
        return false;
    auto *attribute = static_cast<_attr *>(object_attr_get(x, key));
    return !attribute || (attr_getflags(attribute) & ATTR_NOGET_CODE);
}

void add_own_attributes(juibogus *x)
{
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(x->d, &count, &keys) != 0 || !keys)
        return;
    for (long i = 0; i < count; ++i) {
        symbol *key = keys[i];
        if (!kept_as_own_attribute(x, key))
            continue;
        if (object_addattr_atoms(x, key->name, nullptr, 0, 0, nullptr) != 0)
            continue;
        dictionary_getattribute(x->d, key, key, &x->box.b_ob);
        object_attr_addattr_parse(x, key->name, "save", _common_symbols->s_char, 0, "1");
        object_attr_addattr_parse(x, key->name, "bogus", _common_symbols->s_char, 0, "1");
    }
    dictionary_freekeys(x->d, count, keys);
}

juibogus *juibogus_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<juibogus *>(object_alloc(g_juibogus));
    if (!x)
        return nullptr;
    x->d = nullptr;
    if (jbox_new(&x->box, kPlaceholderBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->d = dictionary_clone(d);
    // The patcher is lent to the dictionary while the box is made; the copy must not keep it.
    dictionary_chuckentry(x->d, _common_symbols->s_pound_P);
    add_own_attributes(x);
    attr_dictionary_process(x, x->d);
    jbox_ready(&x->box);
    return x;
}

void juibogus_free(juibogus *x)
{
    jbox_free(&x->box);
    if (x->d)
        object_free(x->d);
    x->d = nullptr;
}

void juibogus_postname(juibogus *x, symbol **out)
{
    if (out)
        *out = x->realclass;
}

void juibogus_helpname(juibogus *x, char *buffer)
{
    if (buffer)
        strncpy_zero(buffer, x->realclass ? x->realclass->name : "", kHelpNameSize);
}

void make_jbogus()
{
    g_jbogus = class_new("jbogus", as_method(jbogus_new), nullptr, sizeof(jbogus), nullptr, 0);
    class_setnoinlet(g_jbogus);
    add_silent_methods(g_jbogus);
    class_addmethod(g_jbogus, as_method(jbogus_helpname), "helpname", AT_DIRECT, 0);
    class_addmethod(g_jbogus, as_method(jbogus_postname), "postname", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, g_jbogus);
}

void make_juibogus()
{
    vorlclass *c = class_new("juibogus", as_method(juibogus_new), as_method(juibogus_free), sizeof(juibogus), nullptr,
                             AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    class_setnoinlet(c);
    jbox_initclass(c, 0);
    add_silent_methods(c);
    class_addmethod(c, as_method(ignore), "mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(juibogus_postname), "postname", AT_DIRECT, 0);
    class_addmethod(c, as_method(juibogus_helpname), "helpname", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("realclass", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(juibogus, realclass))));
    run_class_registration(c);
    class_register(_common_symbols->s_box, c);
    g_juibogus = c;
}

}  // namespace

void jbogus_initclass()
{
    static const bool made = [] {
        make_jbogus();
        make_juibogus();
        return true;
    }();
    (void)made;
}
