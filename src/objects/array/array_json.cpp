// array_json.cpp: a named array as JSON text and back (text that is no JSON is kept as the atoms it
// reads as), and the state protocol through which presets and scripts read and set the value.
#include "kernel/containers/atomarray_lock.h"
#include "objects/array/array_box.h"
#include "objects/array/arrayobj.h"
#include "vorl/atomformat.h"
#include "vorl/atomprint.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::arrayobj::ArrayBox;

// Converts between the array of an ArrayBox and JSON text, and lets its value be read and set as
// atoms. parse gets its text through text_of, where an atom that is neither string nor symbol
// counts as "[]", and hands the result to take, or to read_as_atoms when the JSON reader refuses
// the text. setvalueof clones an array directly and sends other input through parse as text, while
// stringify writes the JSON.
const char *text_of(const atom *a)
{
    if (a && atomisstring(a)) {
        const char *text = string_getptr(reinterpret_cast<_string *>(a->value.obj));
        return text ? text : "";
    }
    if (a && a->type == AT_SYMBOL && a->value.sym)
        return a->value.sym->name;
    return "[]";
}

// Text that is no JSON: the contents become the atoms it reads as.
void read_as_atoms(_atomarray *x, const char *text)
{
    long count = 0;
    atom *atoms = nullptr;
    // Emptied first, so text that yields no atoms leaves an empty array.
    atomarray_dispose(x);
    if (atom_setparse_flags(&count, &atoms, text, 11) == VORL_ERR_NONE)
        for (long i = 0; i < count; ++i)
            atomarray_appendatom(x, &atoms[i]);
    if (atoms)
        sysmem_freeptr(atoms);
}

// Takes the parsed value into the array: false when it is no value an array can hold.
bool take(_atomarray *x, atom &parsed)
{
    // A bare JSON value becomes an array of one element: the text 5 gives one integer 5.
    if (parsed.type == AT_LONG || parsed.type == AT_FLOAT || parsed.type == AT_SYMBOL) {
        atomarray_setatoms(x, 1, &parsed);
        return true;
    }
    if (parsed.type != AT_OBJECT || !parsed.value.obj)
        return false;
    object *o = parsed.value.obj;
    if (atomisatomarray(&parsed)) {
        auto *a = reinterpret_cast<_atomarray *>(o);
        // The elements are deep copies, so the parsed array is still this function's to free.
        atomarray_setatoms_clone(x, static_cast<long>(a->count), a->atoms);
        object_free(o);
        return true;
    }
    if (atomisstring(&parsed) || atomisdictionary(&parsed)) {
        atomarray_setatoms(x, 1, &parsed);  // now the array's
        return true;
    }
    // Nothing has taken over an object of another kind, so it is freed here and the array keeps
    // its old contents.
    object_free(o);
    return false;
}

}  // namespace

namespace vorl::arrayobj {

// Returns 0 only when the text was JSON that the array could take. Text read as plain atoms
// changes the contents and still gives -1, and setvalueof relies on that; a refused value gives -1
// without a change notice.
long parse(ArrayBox *x, const atom *text, bool notify)
{
    Held value(x);
    t_jsonreader *reader = value ? jsonreader_new() : nullptr;
    if (!reader)
        return -1;
    const char *json = text_of(text);
    atom parsed{};
    long answer = 0;
    if (jsonreader_parse(reader, json, &parsed) != VORL_ERR_NONE) {
        read_as_atoms(value.get(), json);
        answer = -1;
    } else if (!take(value.get(), parsed)) {
        object_error(&x->ob, "could not parse text to arrayobj");
        answer = -1;
        notify = false;
    }
    if (notify)
        changed(x);
    object_free(reader);
    return answer;
}

_string *stringify(_atomarray *a)
{
    if (!a)
        return nullptr;
    t_jsonwriter *writer = jsonwriter_new();
    if (!writer)
        return string_new("[ ]");
    // The extra reference keeps the array alive while it is written, and the read lock covers just
    // the writing.
    object_retain(&a->ob);
    atom value;
    atom_setobj(&value, &a->ob);
    {
        vorl::atomarray::ReadLock hold(a);
        jsonwriter_writeatom(writer, &value);
    }
    char **output = nullptr;
    jsonwriter_getoutput(writer, &output);
    // Detaching makes the text handle this function's own: it outlives the writer freed next and
    // has to be freed below.
    jsonwriter_detachoutput(writer, 1);
    object_free(writer);
    object_release(&a->ob);
    if (!output)
        return nullptr;
    _string *made = *output ? string_new(*output) : nullptr;
    sysmem_freehandle(output);
    return made;
}

long getvalueof(ArrayBox *x, long *argc, atom **argv)
{
    // A caller that passes both a count and a block gets its block filled; otherwise one atom is
    // allocated. Either way the atom points at the box's own array, not at a copy.
    if (!*argc || !*argv) {
        *argv = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*argv)
            return VORL_ERR_OUT_OF_MEM;
    }
    *argc = 1;
    atom_setobj(*argv, &x->value->ob);
    return VORL_ERR_NONE;
}

long setvalueof(ArrayBox *x, long argc, atom *argv)
{
    Held value(x);
    if (argc >= 1 && atomisatomarray(argv) && value) {
        auto *a = reinterpret_cast<_atomarray *>(argv->value.obj);
        // Setting the array to itself skips the copy, which would read from the storage it is
        // replacing, but the name still goes out.
        if (a != value.get()) {
            vorl::atomarray::ReadLock hold(a);
            atomarray_setatoms_clone(value.get(), static_cast<long>(a->count), a->atoms);
        }
        send_name(x);
        return VORL_ERR_NONE;
    }
    long size = 0;
    char *text = nullptr;
    atom_gettext(argc, argv, &size, &text, 0x182);
    atom wrapped;
    _string *s = string_new(text ? text : "");
    atom_setobj(&wrapped, &s->ob);
    // Input that is not JSON, such as an ordinary list, is set again from the original atoms,
    // replacing what parse made of the text.
    if (parse(x, &wrapped, false) != 0)
        arrayobj_setatoms(&x->ob, nullptr, argc, argv, ARRAYOBJ_KIND_LIST);
    object_free(&s->ob);
    if (text)
        sysmem_freeptr(text);
    return VORL_ERR_NONE;
}

}  // namespace vorl::arrayobj
