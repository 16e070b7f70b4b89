// string_frombytes.cpp: "string.frombytes" with "string.fromutf8", "string.fromsymlist" and
// "string.fromchars", which build a text from a message: bytes, packed UTF-8 characters, or the texts
// of the atoms joined. Each is the reverse of one mode of "string.iter".
#include <cstdlib>

#include "kernel/base/method_cast.h"
#include "kernel/containers/string_lock.h"
#include "objects/string/string_ops.h"
#include "vorl/atomprint.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

enum Mode : long { bytes, packed_utf8, joined };

// Every typed input is the class's own, so the support adds none of them but "inletinfo".
constexpr long own_inputs = 0x7F;

struct FromBytes {
    object ob;
    long mode;
};

vorlclass *s_frombytes = nullptr;

const std::initializer_list<ops::ModeName> names = {
    {"string.frombytes", bytes}, {"string.fromutf8", packed_utf8}, {"string.fromsymlist", joined}, {"string.fromchars", joined}};

void *frombytes_new(symbol *name, long, atom *)
{
    auto *x = static_cast<FromBytes *>(object_alloc(s_frombytes));
    if (!x)
        return nullptr;
    stringobj_setupobject(&x->ob);
    x->mode = ops::mode_of(name, names);
    return x;
}

// A number atom as a long (floats truncated), a symbol read as a number.
int64_t number_of(const atom &a)
{
    if (a.type == AT_SYMBOL && a.value.sym)
        return std::strtoll(a.value.sym->name, nullptr, 10);
    return ops::long_arg(a);
}

// The bytes of a packed character, most significant first, without its leading zero bytes.
void append_packed(_string *out, int64_t v)
{
    char packed[4];
    long n = 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        if (n > 0 || ((v >> shift) & 0xFF))
            packed[n++] = static_cast<char>((v >> shift) & 0xFF);
    string_append_len_nolock(out, packed, n);
}

void append_text(_string *out, const atom &a)
{
    char *text = nullptr;
    long size = 0;
    if (atom_gettext(1, &a, &size, &text, ATOMTEXT_NO_QUOTE | ATOMTEXT_NO_ESCAPE | ATOMTEXT_LINE_BREAKS) == 0 && text)
        string_append_nolock(out, text);
    if (text)
        sysmem_freeptr(text);
}

// Rebuilds the output from the message under the lock, then sends it.
void build(FromBytes *x, symbol *selector, long argc, const atom *argv)
{
    const long mode = x->mode;
    stringobj_run(&x->ob, [=](stringobj_lockhandle &h) {
        _string *out = h.out(0);
        if (!out)
            return;
        string_clear_nolock(out);
        // Room for every byte at once: appended one by one, they would grow the text again and again.
        if (mode != joined)
            string_reserve_nolock(out, argc * (mode == packed_utf8 ? 4 : 1) + 1);
        if (mode == joined && selector)
            string_append_nolock(out, selector->name);
        for (long i = 0; i < argc; ++i) {
            if (mode == joined) {
                append_text(out, argv[i]);
            } else if (mode == packed_utf8) {
                append_packed(out, number_of(argv[i]));
            } else if (const char byte = static_cast<char>(number_of(argv[i]) & 0xFF)) {
                string_append_len_nolock(out, &byte, 1);
            }
        }
    });
}

void frombytes_anything(FromBytes *x, symbol *s, long argc, atom *argv) { build(x, s, argc, argv); }
void frombytes_list(FromBytes *x, symbol *, long argc, atom *argv) { build(x, nullptr, argc, argv); }

void frombytes_int(FromBytes *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    build(x, nullptr, 1, &a);
}

void frombytes_float(FromBytes *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    build(x, nullptr, 1, &a);
}

// Sends the current text again without rebuilding it.
void frombytes_bang(FromBytes *x) { stringobj_send_outlets(&x->ob); }

void frombytes_assist(FromBytes *x, void *, long m, long a, char *s)
{
    static const char *const inputs[] = {"chars (list) in", "bytes (list) in", "symbol list in"};
    ops::assist_from(m, a, {inputs[x->mode]}, {"string out"}, s);
}

void frombytes_helpname(FromBytes *x, char *buffer)
{
    static const char *const helpnames[] = {"string.frombytes", "string.fromutf8", "string.fromsymlist"};
    ops::write_helpname(gensym(helpnames[x->mode]), buffer);
}

}  // namespace

void string_frombytes_initclass()
{
    s_frombytes = vorl::valueobj::op_class(
        {"string.frombytes", as_method(frombytes_new), nullptr, sizeof(FromBytes), 0, 1, as_method(frombytes_bang),
         as_method(frombytes_assist), AT_VARARGS, 0},
        stringobj_setupclass, own_inputs, [](vorlclass *c) {
            class_addmethod(c, as_method(frombytes_anything), "anything", AT_VARARGS, 0);
            class_addmethod(c, as_method(frombytes_list), "list", AT_VARARGS, 0);
            class_addmethod(c, as_method(frombytes_int), "int", AT_LONG, 0);
            class_addmethod(c, as_method(frombytes_float), "float", AT_FLOAT, 0);
            class_addmethod(c, as_method(frombytes_helpname), "helpname", AT_DIRECT, 0);
        });
    for (const char *alias : {"string.fromutf8", "string.fromsymlist", "string.fromchars"})
        class_alias(s_frombytes, gensym(alias));
}
