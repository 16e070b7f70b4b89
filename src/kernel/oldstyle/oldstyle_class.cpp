// oldstyle_class.cpp: old-style classes: the class "#N" and its one instance, through which
// old-style constructors are reached by class name, and classes made and given methods through the older
// calls.
#include <cstdarg>
#include <cstdio>

#include "kernel/base/editor_target.h"
#include "kernel/class/class_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/post/post.h"
#include "logging/vorllog.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// The class "#N" and its one instance, through which old-style constructors are reached by
// class name.
std::atomic<object *> g_vorl_qnewobj{nullptr};
std::atomic<object *> g_vorl_newest{nullptr};

namespace {
vorlclass *s_qnew_class = nullptr;
}  // namespace

void qnew_init()
{
    if (s_qnew_class)
        return;
    // Instances are the bare header; the class is not callable by message.
    s_qnew_class = class_new("#N", nullptr, nullptr, sizeof(object), nullptr, AT_DIRECT, 0);
    run_class_registration(s_qnew_class);
    class_register(_common_symbols->s_nobox, s_qnew_class);
    auto *x = static_cast<object *>(object_alloc(s_qnew_class));
    g_vorl_qnewobj.store(x, std::memory_order_release);
    _common_symbols->s_pound_N->thing = x;
}

// Filling the class being installed through the older calls: the class image
// (setup, c_new, class_setname) and its method entries (addmess and its fixed forms).
namespace {

constexpr long entries_growth = 10;
constexpr int max_types = 7;

void fetch_refpage(void *, symbol *, short ac, atom *av)
{
    if (ac > 0)
        vorlcore_object_refpage_get_class_info_fromclassname(atom_getsym(av));
}

// Editors fetch the reference information of every class made this way, at idle priority.
void ask_for_refpage(symbol *class_name)
{
    if (!editor_only_target() || !class_name)
        return;
    atom name;
    atom_setsym(&name, class_name);
    defer_low(nullptr, vorl::as_method(fetch_refpage), gensym("idlepriority"), 1, &name);
}

// The next free entry of the record, growing its list when full; null when it cannot grow.
messlist *next_entry(installer_record &r)
{
    if (r.count == r.capacity) {
        auto *grown = static_cast<messlist *>(
            sysmem_resizeptrclear(r.entries, (r.capacity + entries_growth) * sizeof(messlist)));
        if (!grown) {
            vorllogger_log(nullptr, VORLLOG_ERROR, "out of memory while creating a class");
            return nullptr;
        }
        r.entries = grown;
        r.capacity += entries_growth;
    }
    return &r.entries[r.count++];
}

void add_entry(method fn, symbol *selector, int type, va_list args)
{
    installer_record *r = installer_current();
    if (!r)
        return;
    messlist *m = next_entry(*r);
    if (!m)
        return;
    *m = messlist{selector, fn, {}};
    for (int i = 0, code = type; i < max_types && code; ++i, code = va_arg(args, int))
        m->type[i] = static_cast<char>(code);
}

void add_fixed(method fn, symbol *selector, int type)
{
    if (installer_record *r = installer_current())
        if (messlist *m = next_entry(*r))
            *m = messlist{selector, fn, {static_cast<char>(type)}};
}

// The numbered inlet methods "in1" ... "in9" and "ft1" ... "ft9".
symbol *numbered_selector(const char *prefix, short n)
{
    if (n < 1 || n > 9) {
        object_error(nullptr, "inlet method out of range");
        n = 1;
    }
    char name[4];
    std::snprintf(name, sizeof name, "%s%d", prefix, n);
    return gensym(name);
}

}  // namespace

void setup(messlist **handle, method new_fn, method free_fn, short size, method menu_fn, short type, ...)
{
    installer_record *r = installer_current();
    if (!r)
        return;
    if (menu_fn) {
        object_error(nullptr, "%s: old user interface objects not supported", r->image.name ? r->image.name->name : "");
        r->refused = true;
        return;
    }
    if (!r->ctor_entry) {
        bug("extern class install: no newmess defined");
        return;
    }
    messlist &ctor = *r->ctor_entry;
    ctor.fn = new_fn;
    va_list args;
    va_start(args, type);
    int code = type;
    for (int i = 0; i < 6; ++i) {
        ctor.type[i] = static_cast<char>(code);
        if (!code)
            break;
        code = va_arg(args, int);
    }
    va_end(args);
    ctor.type[7] = 0;

    symbol *name = r->image.name;
    r->image = vorlclass{};
    r->image.name = r->image.file_name = name;
    r->image.free_fn = free_fn;
    r->image.instance_size = size;
    r->image.flags = CLASS_FLAG_BOX | CLASS_FLAG_NOATTRIBUTES;
    ask_for_refpage(name);
    r->handle = handle;
    if (auto *copy = static_cast<messlist *>(sysmem_newptr(sizeof(messlist)))) {
        *copy = ctor;
        r->image.ctor_entry = copy;
    }
}

void c_new(symbol *name, method free_fn, long size, long small_header, long no_inlet)
{
    installer_record *r = installer_current();
    if (!r)
        return;
    r->image = vorlclass{};
    r->image.name = r->image.file_name = name;
    r->image.free_fn = free_fn;
    r->image.instance_size = size;
    r->image.small_header = small_header ? 1 : 0;
    r->image.no_inlet = no_inlet ? 1 : 0;
    ask_for_refpage(name);
}

symbol *class_setname(const char *class_name, const char *file_name)
{
    installer_record *r = installer_current();
    symbol *file = gensym(file_name);
    if (r) {
        r->image.name = gensym(class_name);
        r->image.file_name = file;
    }
    return file;
}

void addmess(method fn, const char *selector, short type, ...)
{
    va_list args;
    va_start(args, type);
    add_entry(fn, gensym(selector), type, args);
    va_end(args);
}

void c_addmess(method fn, symbol *selector, short type, ...)
{
    va_list args;
    va_start(args, type);
    add_entry(fn, selector, type, args);
    va_end(args);
}

void addbang(method fn) { add_fixed(fn, ps_bang, 0); }
void addint(method fn) { add_fixed(fn, ps_int, AT_LONG); }
void addfloat(method fn) { add_fixed(fn, ps_float, AT_FLOAT); }
void addinx(method fn, short n) { add_fixed(fn, numbered_selector("in", n), AT_LONG); }
void addftx(method fn, short n) { add_fixed(fn, numbered_selector("ft", n), AT_FLOAT); }
