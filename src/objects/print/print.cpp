// print.cpp: the "print" box. Each inlet has a label object ("printobj") on whose behalf its lines are
// posted, so that the console shows the label as the line's source and can find the box again. A message
// naming a registered dictionary, array or string prints that value whole.
#include "objects/print/print.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "kernel/dictionary/value_posting.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/proxy.h"
#include "vorl/registry.h"
#include "vorl/sched.h"
#include "vorl/string_object.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kPostFlags = 7;  // the ordinary posting flags

struct t_print;

// One label: the name of the lines of one inlet.
struct t_printobj {
    object ob;
    void *obex;
    t_print *owner;
    atom name;
};

struct t_print {
    object ob;
    t_printobj **labels;
    int64_t label_count;
    void **proxies;
    void **poppers;        // one popup messenger per inlet, made when a popup is first shown
    int64_t inlet_number;  // written by the proxies
    char popup;
    char time;
    char deltatime;
    double last_time;
    long floatprecision;
    long level;
    char bettersymquotes;
};

vorlclass *g_print_class = nullptr;
vorlclass *g_label_class = nullptr;

symbol *label_postname(t_printobj *x, symbol **out)
{
    symbol *name = atom_gettype(&x->name) == AT_SYMBOL ? atom_getsym(&x->name) : nullptr;
    if (!name) {
        char *text = nullptr;
        long size = 0;
        atom_gettext(1, &x->name, &size, &text, ATOMTEXT_NO_ESCAPE);
        name = gensym(text ? text : "");
        sysmem_freeptr(text);
    }
    if (out)
        *out = name;
    return name;
}

object *label_postreference(t_printobj *x) { return &x->owner->ob; }

t_printobj *label_new(t_print *owner, const atom *name)
{
    auto *x = static_cast<t_printobj *>(object_alloc(g_label_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->name = *name;
    if (auto *patcher = static_cast<object *>(_common_symbols->s_pound_P->thing))
        object_obex_store(x, _common_symbols->s_pound_P, patcher);
    return x;
}

// The inlet a message came in by.
int64_t inlet_of(t_print *x)
{
    const int64_t n = proxy_getinlet(&x->ob);
    return n >= 0 && n < x->label_count ? n : 0;
}

// The inlet a message came in by, as a label.
t_printobj *label_of(t_print *x) { return x->labels[inlet_of(x)]; }

long text_flags(const t_print *x)
{
    long flags = ATOMTEXT_NO_ESCAPE;
    if (x->floatprecision == 1)
        flags |= ATOMTEXT_PRECISION_2;
    else if (x->floatprecision == 2)
        flags |= ATOMTEXT_PRECISION_12;
    if (x->bettersymquotes)
        flags |= ATOMTEXT_QUOTE_NUMERIC;
    return flags;
}

void append_atoms(std::string &text, long argc, const atom *argv, long flags)
{
    char *part = nullptr;
    long size = 0;
    if (atom_gettext(argc, argv, &size, &part, flags) == 0 && part)
        text += part;
    sysmem_freeptr(part);
}

// The text of a message: the selector (quoted as needed) unless empty, then the atoms' text.
std::string message_text(const t_print *x, symbol *s, long argc, const atom *argv)
{
    const long flags = text_flags(x);
    std::string text;
    if (s && s->name[0]) {
        atom selector;
        atom_setsym(&selector, s);
        append_atoms(text, 1, &selector, flags);
        if (argc > 0)
            text += ' ';
    }
    if (argc > 0)
        append_atoms(text, argc, argv, flags);
    return text;
}

long post_kind(long level)
{
    switch (level) {
    case 1: return POST_KIND_WARNING;
    case 2: return POST_KIND_ERROR;
    case 3: return POST_KIND_BUG;
    default: return POST_KIND_POST;
    }
}

// The timing prefix of a line, when asked for; the last time moves on.
std::string time_prefix(t_print *x)
{
    if (!x->time && !x->deltatime)
        return {};
    double now = 0;
    scheduler_gettime(scheduler_get(), &now);
    char prefix[80];
    if (x->time && x->deltatime)
        std::snprintf(prefix, sizeof prefix, "%.1f ms %.1f ms - ", now, now - x->last_time);
    else
        std::snprintf(prefix, sizeof prefix, "%.1f ms - ", x->time ? now : now - x->last_time);
    x->last_time = now;
    return prefix;
}

// With "popup" on, the line also shows in a popup beside the box, one per inlet.
void popup_text(t_print *x, const std::string &text)
{
    void *&popper = x->poppers[inlet_of(x)];
    if (!popper)
        popper = vorlcore_popup_new();
    vorlcore_popup_show(popper, &x->ob, text.c_str());
}

void post_text(t_print *x, const std::string &text)
{
    const std::string line = time_prefix(x) + text;
    vorlcore_object_poststring(&label_of(x)->ob, post_kind(x->level), kPostFlags, line.c_str());
    if (x->popup)
        popup_text(x, line);
}

// The message as it is: its selector and atoms.
void print_message(t_print *x, symbol *s, long argc, atom *argv) { post_text(x, message_text(x, s, argc, argv)); }

void print_list(t_print *x, symbol *, long argc, atom *argv)
{
    post_text(x, message_text(x, _common_symbols->s_empty, argc, argv));
}

void print_bang(t_print *x) { post_text(x, "bang"); }

void print_int(t_print *x, int64_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(n));
    post_text(x, text);
}

void print_float(t_print *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    print_list(x, nullptr, 1, &a);
}

// The value registered under the name among the values of the kind the selector names, posted whole on
// behalf of the inlet's label; false when no such value is registered.
bool post_named_value(t_print *x, symbol *kind, symbol *name, std::string &popup)
{
    static symbol *const array = gensym("array"), *const string = gensym("string");
    t_printobj *label = label_of(x);
    const long post = post_kind(x->level);
    if (kind == _common_symbols->s_dictionary) {
        _dictionary *d = dictobj_findregistered_retain(name);
        if (!d)
            return false;
        object_postdictionary(&label->ob, d, post);
        dictobj_release(d);
        return true;
    }
    if (kind == array) {
        object *a = arrayobj_findregistered_retain(name);
        if (!a)
            return false;
        object_postatomarray(&label->ob, reinterpret_cast<_atomarray *>(a), post);
        if (x->popup)
            popup += " = " + vorl::dictionary::atomarray_serialised(reinterpret_cast<_atomarray *>(a)).value_or("");
        arrayobj_release(a);
        return true;
    }
    if (kind != string)
        return false;
    object *held = stringobj_findregistered_retain(name);
    if (!held)
        return false;
    auto *s = reinterpret_cast<_string *>(held);
    object_poststringobj(&label->ob, s, post);
    if (x->popup) {
        const char *text = string_getptr(s);
        popup += std::string(" = \"") + (text ? text : "") + "\"";
    }
    stringobj_release(held);
    return true;
}

// The popup of a named value within its 511 characters: an array's text cut ends with "... ]", a
// string's with "... " in place of its closing quote.
std::string fitted_popup(std::string text, symbol *kind)
{
    constexpr size_t kLimit = 511;
    if (text.size() <= kLimit)
        return text;
    const std::string end = kind == gensym("array") ? "... ]" : "... ";
    text.resize(kLimit - end.size());
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();  // no character cut in two
    if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0)
        text.pop_back();
    return text + end;
}

// "dictionary", "array" and "string" with a name print the value registered under it; anything else
// they are sent with, or a name nothing holds, prints as the message itself.
void print_named(t_print *x, symbol *s, long argc, atom *argv)
{
    if (argc < 1 || atom_gettype(argv) != AT_SYMBOL) {
        print_message(x, s, argc, argv);
        return;
    }
    symbol *name = atom_getsym(argv);
    if (std::string_view(name->name).starts_with("obj:")) {
        if (argc > 1) {
            print_message(x, name, argc - 1, argv + 1);
            return;
        }
        symbol *resolved = nullptr;
        if (reg_object_singlesym_split_resolve(name, nullptr, &resolved, nullptr) == VORL_ERR_NONE && resolved)
            name = resolved;
    } else if (argc > 1) {
        print_message(x, s, argc, argv);
        return;
    }
    std::string popup = std::string(s->name) + " " + name->name;
    if (!post_named_value(x, s, name, popup)) {
        print_message(x, s, argc, argv);
        return;
    }
    if (x->popup)
        popup_text(x, fitted_popup(std::move(popup), s));
}

// "dictionary", "array" and "string" are told from other selectors here, not as methods of their own: an
// outlet hands a target with such a method its array or string by name, where print takes their atoms.
void print_anything(t_print *x, symbol *s, long argc, atom *argv)
{
    static symbol *const array = gensym("array");
    if (s == _common_symbols->s_dictionary || s == array || s == _common_symbols->s_string)
        print_named(x, s, argc, argv);
    else
        print_message(x, s, argc, argv);
}

symbol *print_postname(t_print *x, symbol **out) { return label_postname(x->labels[0], out); }

void print_assist(t_print *x, void *, long io, long n, char *text)
{
    constexpr const char *kAnything = " Anything to be Printed in Vorl Window";
    if (io != 1 || n < 0 || n >= x->label_count) {
        strncpy_zero(text, kAnything, 512);
        return;
    }
    const atom &label = x->labels[n]->name;
    if (atom_gettype(&label) == AT_SYMBOL && atom_getsym(&label) != gensym("print"))
        std::snprintf(text, 512, "%s (%s)", kAnything, atom_getsym(&label)->name);
    else
        strncpy_zero(text, kAnything, 512);
}

void *print_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_print *>(object_alloc(g_print_class));
    if (!x)
        return nullptr;
    const long count = attr_args_offset(static_cast<short>(argc), argv);
    atom default_label;
    atom_setsym(&default_label, gensym("print"));
    x->label_count = count > 0 ? count : 1;
    x->labels = static_cast<t_printobj **>(sysmem_newptrclear(x->label_count * sizeof(t_printobj *)));
    x->proxies = static_cast<void **>(sysmem_newptrclear(x->label_count * sizeof(void *)));
    x->poppers = static_cast<void **>(sysmem_newptrclear(x->label_count * sizeof(void *)));
    for (int64_t i = 0; i < x->label_count; ++i)
        x->labels[i] = label_new(x, count > 0 ? argv + i : &default_label);
    for (int64_t i = x->label_count - 1; i >= 1; --i)
        x->proxies[i] = proxy_new(x, i, &x->inlet_number);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void print_free(t_print *x)
{
    for (int64_t i = 1; i < x->label_count; ++i)
        if (x->proxies[i])
            object_free(x->proxies[i]);
    for (int64_t i = 0; i < x->label_count; ++i) {
        vorlcore_popup_free(x->poppers[i]);
        if (x->labels[i])
            object_free(x->labels[i]);
    }
    sysmem_freeptr(x->poppers);
    sysmem_freeptr(x->proxies);
    sysmem_freeptr(x->labels);
}

void add_attribute(vorlclass *c, const char *name, symbol *type, long offset, const char *style, const char *label)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
    class_attr_addattr_parse(c, name, "category", _common_symbols->s_symbol, 0, "Behavior");
    class_attr_addattr_parse(c, name, "basic", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "default", _common_symbols->s_symbol, 0, "0");
    class_attr_addattr_parse(c, name, "style", _common_symbols->s_symbol, 0, style);
    class_attr_addattr_format(c, name, "label", _common_symbols->s_symbol, 0, "s", gensym(label));
}

vorlclass *make_label_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("printobj", nullptr, nullptr, sizeof(t_printobj), nullptr, 0);
    class_obexoffset_set(c, offsetof(t_printobj, obex));
    class_addmethod(c, as_method(label_postname), "postname", AT_DIRECT, 0);
    class_addmethod(c, as_method(label_postreference), "postreference", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *make_print_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("print", as_method(print_new), as_method(print_free), sizeof(t_print), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(print_bang), "bang", 0);
    class_addmethod(c, as_method(print_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(print_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(print_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(print_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(print_postname), "postname", AT_DIRECT, 0);
    class_addmethod(c, as_method(print_assist), "assist", AT_DIRECT, 0);
    add_attribute(c, "popup", _common_symbols->s_char, offsetof(t_print, popup), "onoff",
                  "Popup When Message Received");
    add_attribute(c, "time", _common_symbols->s_char, offsetof(t_print, time), "onoff", "Print Message Time");
    add_attribute(c, "deltatime", _common_symbols->s_char, offsetof(t_print, deltatime), "onoff",
                  "Print Time Between Messages");
    add_attribute(c, "floatprecision", _common_symbols->s_long, offsetof(t_print, floatprecision), "enumindex",
                  "Float Precision");
    class_attr_addattr_parse(c, "floatprecision", "enumvals", _common_symbols->s_symbol, 0, "regular low high");
    add_attribute(c, "level", _common_symbols->s_long, offsetof(t_print, level), "enumindex", "Alert Level");
    class_attr_addattr_parse(c, "level", "enumvals", _common_symbols->s_symbol, 0, "Print Warn Error Bug");
    add_attribute(c, "bettersymquotes", _common_symbols->s_char, offsetof(t_print, bettersymquotes), "onoff",
                  "Clearer Symbol Quotes");
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void print_initclass()
{
    static const bool made = [] {
        g_label_class = make_label_class();
        g_print_class = make_print_class();
        return true;
    }();
    (void)made;
}

namespace vorl::objects {

symbol *post_source_name(object *x)
{
    if (!x || object_isnogood(x))
        return _common_symbols->s_empty;
    static symbol *const postname = gensym("postname");
    if (object_getmethod(x, postname)) {
        symbol *name = nullptr;
        object_method(x, postname, &name);
        if (name && name->name[0])
            return name;
    }
    return object_boxclassname(x, 0);
}

}  // namespace vorl::objects
