// stringobj_input.cpp: how string classes are set up and how a message reaches them: the typed-input
// methods that turn every message into atoms (resolving texts sent by name), the atom procedure that
// turns the atoms into one text, and the string procedure that stores the text in the string inlet it
// arrived at and runs the object when it came at the left inlet.
#include <algorithm>
#include <deque>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/containers/string_lock.h"
#include "objects/common/value_support.h"
#include "objects/string/stringobj.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_fn;
using vorl::as_method;

// Atoms separated by single blanks, symbols neither quoted nor escaped, a string by its text.
constexpr long text_flags = ATOMTEXT_NO_QUOTE | ATOMTEXT_NO_ESCAPE | ATOMTEXT_LINE_BREAKS;
// Messages of at most this many atoms are converted on the stack.
constexpr long small_message = 16;

symbol *sym_incount() { static symbol *const s = gensym("stringobj_incount"); return s; }
symbol *sym_outcount() { static symbol *const s = gensym("stringobj_outcount"); return s; }
symbol *sym_freefn() { static symbol *const s = gensym("stringobj_freefn"); return s; }
symbol *sym_atomproc() { static symbol *const s = gensym("atomproc"); return s; }
symbol *sym_stringproc() { static symbol *const s = gensym("stringproc"); return s; }
symbol *sym_dictproc() { static symbol *const s = gensym("dictproc"); return s; }
symbol *sym_arrayproc() { static symbol *const s = gensym("arrayproc"); return s; }
symbol *sym_array() { static symbol *const s = gensym("array"); return s; }

// Texts copied out of a string while it is read-locked, one buffer per depth of nested conversions
// on the thread (an output may reach another object's input before the first call returns), so that
// the buffers are reused and nothing is allocated once they have grown. A deque, as growing it for a
// deeper call must not move the buffers that the calls below are still reading.
class CopiedText {
public:
    explicit CopiedText(_string *source)
    {
        thread_local std::deque<std::string> buffers;
        thread_local size_t depth = 0;
        depth_ = &depth;
        if (buffers.size() <= depth)
            buffers.emplace_back();
        text_ = &buffers[depth++];
        vorl::strings::ReadGuard hold(source);
        text_->assign(source->text ? source->text : "", source->text ? static_cast<size_t>(source->length) : 0);
    }
    ~CopiedText() { --*depth_; }
    CopiedText(const CopiedText &) = delete;
    CopiedText &operator=(const CopiedText &) = delete;
    const char *c_str() const { return text_->c_str(); }

private:
    std::string *text_;
    size_t *depth_;
};

// "string" with one registered name passes that text (retained for the call), else its arguments.
void stringobj_stringobj(object *x, symbol *, long argc, atom *argv)
{
    object *value = vorl::valueobj::find_named_retain(_common_symbols->s_string, argc, argv);
    if (value && object_classname(value) != _common_symbols->s_string) {
        object_release(value);
        value = nullptr;
    }
    if (!value) {
        stringobj_setatoms(x, nullptr, argc, argv, STRINGOBJ_KIND_STRING);
        return;
    }
    atom a;
    atom_setobj(&a, value);
    stringobj_setatoms(x, nullptr, 1, &a, STRINGOBJ_KIND_STRING);
    object_release(value);
}

// A dictionary or array sent by name, handed to the class's procedure for it while retained.
void named_value(object *x, symbol *space, symbol *proc_name, long argc, atom *argv)
{
    method proc = zgetfn(x, proc_name);
    if (!proc)
        return;
    if (object *value = vorl::valueobj::find_named_retain(space, argc, argv)) {
        proc(x, value);
        object_release(value);
    }
}

void stringobj_dictionary(object *x, symbol *, long argc, atom *argv)
{
    named_value(x, _common_symbols->s_dictionary, sym_dictproc(), argc, argv);
}

void stringobj_arrayobj(object *x, symbol *, long argc, atom *argv) { named_value(x, sym_array(), sym_arrayproc(), argc, argv); }

stringobj_atomproc atomproc_of(object *x)
{
    method m = zgetfn(x, sym_atomproc());
    return m ? as_fn<stringobj_atomproc>(m) : stringobj_atomproc_default;
}

// Copies the message into block, "emptystring" (as a symbol or a string's text) becoming the empty
// string.
void convert(symbol *selector, long count, const atom *atoms, atom *block)
{
    long n = 0;
    if (selector)
        atom_setsym(&block[n++], selector);
    std::copy_n(atoms, count, block + n);
    n += count;
    symbol *const word = vorl::valueobj::sym_emptystring();
    for (long i = 0; i < n; ++i)
        if ((block[i].type == AT_SYMBOL || block[i].type == AT_OBJECT) && vorl::valueobj::is_word(block[i], word))
            atom_setobj(&block[i], vorl::valueobj::shared_empty_string());
}

// What the default string procedure does with a text, store putting it into the inlet's string: in
// the inlet the message arrived at, under the object's lock, then the object runs when that was the
// left one. 1 for another inlet, else 0.
template <typename Store>
long store_text(object *x, Store &&store)
{
    const long arrival = vorl::valueobj::arrival_inlet(x);
    vorl::valueobj::lock_object(x);
    stringobj_inlet *in = stringobj_getinlet(x, arrival);
    if (in && in->text)
        store(in->text);
    vorl::valueobj::unlock_object(x);
    if (in && arrival == 0) {
        method bang = zgetfn(x, _common_symbols->s_bang);
        if (bang && bang != as_method(method_false))
            bang(x);
    }
    return arrival != 0 ? 1 : 0;
}

}  // namespace

void stringobj_setupclass(vorlclass *c, long incount, long outcount, long flags)
{
    stringobj_support_init();
    const bool dict_unsupported = flags & STRINGOBJ_UNSUPPORTED_DICTIONARY;
    const bool array_unsupported = flags & STRINGOBJ_UNSUPPORTED_ARRAY;
    const vorl::valueobj::TypedInput inputs[] = {
        {0x1, "int", as_method(vorl::valueobj::typed_int<stringobj_setatoms>), AT_LONG},
        {0x2, "float", as_method(vorl::valueobj::typed_float<stringobj_setatoms>), AT_FLOAT},
        {0x4, "list", as_method(vorl::valueobj::typed_list<stringobj_setatoms>), AT_VARARGS},
        {0x8, "anything", as_method(vorl::valueobj::typed_anything<stringobj_setatoms>), AT_VARARGS},
        {dict_unsupported ? 0 : 0x10, "dictionary",
         dict_unsupported ? as_method(stringobj_method_unsupported) : as_method(stringobj_dictionary), AT_VARARGS},
        {array_unsupported ? 0 : 0x20, "array",
         array_unsupported ? as_method(stringobj_method_unsupported) : as_method(stringobj_arrayobj), AT_VARARGS},
        {0x40, "string", as_method(stringobj_stringobj), AT_VARARGS},
        {0x80, "inletinfo", as_method(stdinletinfo), AT_DIRECT},
    };
    vorl::valueobj::setup_class(c, {sym_incount(), sym_outcount(), sym_freefn()}, inputs, incount, outcount, flags,
                                as_method(stringobj_freeobject));
    for (const char *selector : {dict_unsupported ? "dictionary" : nullptr, array_unsupported ? "array" : nullptr})
        if (selector)
            object_addattr_parse(class_getmethod_object(c, gensym(selector)), "undocumented", _common_symbols->s_long, 0, "1");
}

long stringobj_incount(object *x) { return vorl::valueobj::class_count(x, sym_incount()); }
long stringobj_outcount(object *x) { return vorl::valueobj::class_count(x, sym_outcount()); }
void stringobj_freeobject(object *x) { vorl::valueobj::free_object(x, sym_freefn()); }

void stringobj_method_unsupported(object *x, symbol *s, long, atom *)
{
    object_warn(x, "doesn't understand '%s'", s ? s->name : "");
}

long stringobj_setatoms(object *x, symbol *selector, long count, atom *atoms, long kind)
{
    const long total = count + (selector ? 1 : 0);
    if (total <= 0)
        return -1;
    stringobj_atomproc proc = atomproc_of(x);
    atom small[small_message];
    atom *block = total <= small_message ? small : static_cast<atom *>(sysmem_newptr(sizeof(atom) * total));
    if (!block)
        return -1;
    convert(selector, count, atoms, block);
    proc(x, total, block, kind);
    if (block != small)
        sysmem_freeptr(block);
    return 0;
}

long stringobj_atomproc_default(object *x, long count, atom *atoms, long)
{
    stringobj_stringproc proc = stringobj_stringproc_of(x);
    // One text alone needs no conversion. The default procedure takes it straight from the string into
    // the inlet's (one copy, its length known); another gets it copied out under its lock into a reused
    // buffer.
    if (count == 1 && atomisstring(&atoms[0])) {
        auto *source = reinterpret_cast<_string *>(atoms[0].value.obj);
        if (proc == stringobj_stringproc_default)
            return store_text(x, [source](_string *held) {
                if (source != held && string_clone_to_existing(source, held) != VORL_ERR_NONE)
                    string_replace(held, "");  // a string without text is the empty text
            });
        CopiedText text(source);
        return proc(x, text.c_str());
    }
    char *text = nullptr;
    long size = 0;
    if (count > 0)
        atom_gettext(count, atoms, &size, &text, text_flags);
    const long answer = proc(x, text && size > 1 ? text : "");
    if (text)
        sysmem_freeptr(text);
    return answer;
}

bool stringobj_atoms_text(long argc, const atom *argv, std::string &out)
{
    char *text = nullptr;
    long size = 0;
    if (argc < 1 || atom_gettext(argc, argv, &size, &text, text_flags) != VORL_ERR_NONE || !text)
        return false;
    out.assign(text);
    sysmem_freeptr(text);
    return true;
}

stringobj_stringproc stringobj_stringproc_of(object *x)
{
    method m = zgetfn(x, sym_stringproc());
    return m ? as_fn<stringobj_stringproc>(m) : stringobj_stringproc_default;
}

long stringobj_stringproc_default(object *x, const char *text)
{
    return store_text(x, [text](_string *held) { string_replace(held, text); });
}
