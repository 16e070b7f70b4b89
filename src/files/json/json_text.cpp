// json_text.cpp: dictionaries and atom arrays as JSON text and blobs, through one writer and one
// reader per call.
#include "files/json/json_text.h"

#include <cstring>
#include <utility>

#include "kernel/atoms/atom_values.h"
#include "kernel/containers/atomarray_lock.h"
#include "kernel/containers/container_classes.h"
#include "kernel/atoms/atom_strings.h"
#include "kernel/dictionary/dictionary_build.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "vorl/attribute.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/commonsyms.h"
#include "vorl/compression.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::obj_atom;

// A new zero-terminated block holding the text.
char *new_block(const std::string &text)
{
    // The extra byte holds the terminator that c_str() supplies: the text "{}" takes 3 bytes. The
    // block belongs to the caller.
    auto *block = static_cast<char *>(sysmem_newptr(text.size() + 1));
    if (block)
        std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

// No text: the outputs say so and the answer is an error.
vorl_err no_text(long *length, char **text)
{
    if (length)
        *length = 0;
    if (text)
        *text = nullptr;
    return VORL_ERR_GENERIC;
}

// Length and text agree on every path: *length leaves out the terminator, so "{}" gives 2, and
// when the writing or the allocation fails the text is null, the length 0 and the answer an error.
vorl_err value_text(const atom &value, long *length, char **text)
{
    // The null test on the object also serves dictionary_getvaluetext, which passes its dictionary
    // on without testing it.
    if (!length || !text || !value.value.obj)
        return no_text(length, text);
    bool ok = false;
    const std::string written = vorl::json::write_text(value, true, ok);
    *text = ok ? new_block(written) : nullptr;
    *length = *text ? static_cast<long>(written.size()) : 0;
    return *text ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// A new writer whose "format" attribute is set to the layout asked for; null when none can be made.
t_jsonwriter *new_writer(long format)
{
    static symbol *const format_name = gensym("format");
    t_jsonwriter *writer = jsonwriter_new();
    if (writer)
        object_attr_setlong(writer, format_name, format);
    return writer;
}

// Writes the value compactly and hands the writer's output to the caller.
vorl_err blob(const atom &value, char ***handle)
{
    t_jsonwriter *writer = new_writer(0);
    if (!writer)
        return VORL_ERR_GENERIC;
    const vorl_err err = jsonwriter_writeatom(writer, &value);
    if (err == VORL_ERR_NONE) {
        jsonwriter_getoutput(writer, handle);
        // Detaching has to come before the writer is freed, so that the handle stays with the
        // caller and does not go with the writer. After a failed write *handle is not set here.
        jsonwriter_detachoutput(writer, 1);
    }
    object_free(writer);
    return err;
}


}  // namespace

namespace vorl::json {

// ok tells an empty text from no text: the returned string is empty in both cases, but ok is true
// only when the writer gave an output handle.
std::string write_text(const atom &value, bool indented, bool &ok)
{
    ok = false;
    t_jsonwriter *writer = new_writer(indented ? 1 : 0);
    if (!writer)
        return {};
    jsonwriter_writeatom(writer, &value);
    char **output = nullptr;
    jsonwriter_getoutput(writer, &output);
    // The text is copied while the writer lives. Unlike in blob the output is not detached, so the
    // handle must not be used once the writer is freed.
    std::string text = output ? std::string(*output) : std::string();
    ok = output != nullptr;
    object_free(writer);
    return text;
}

vorl_err read_text(const char *text, atom &result)
{
    // Cleared first because the deserializers look at result before they look at the error; even
    // when no reader can be made they must find an atom without an object.
    result = atom{};
    t_jsonreader *reader = jsonreader_new();
    if (!reader)
        return VORL_ERR_GENERIC;
    const vorl_err err = jsonreader_parse(reader, text, &result);
    object_free(reader);
    return err;
}

void add_container_methods()
{
    // The static's initializer runs once, on the first call, so later calls add no method a second
    // time.
    static const bool added = [] {
        using vorl::as_method;
        // Both classes are set up before the lookups by name below, whose results go straight into
        // class_addmethod.
        dictionary_initclass();
        atomarray_init();
        vorlclass *dictionary = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_dictionary);
        vorlclass *array = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_atomarray);
        const struct {
            vorlclass *c;
            method fn;
            const char *selector;
        } methods[] = {
            {dictionary, as_method(dictionary_serializeblob), "serializeblob"},
            {dictionary, as_method(dictionary_deserializeblob), "deserializeblob"},
            {dictionary, as_method(dictionary_getvaluetext), "getvaluetext"},
            {array, as_method(atomarray_serializeblob), "serializeblob"},
            {array, as_method(atomarray_deserializeblob), "deserializeblob"},
            {array, as_method(atomarray_getvaluetext), "getvaluetext"},
        };
        for (const auto &m : methods)
            class_addmethod(m.c, m.fn, m.selector, AT_DIRECT, 0);
        return true;
    }();
    (void)added;
}

}  // namespace vorl::json

char *dictionary_object_stringify(_dictionary *d, long flags)
{
    if (!d)
        return nullptr;
    // The writer indents from its start; flag 2 sets its "format" to 1, which leaves it indenting.
    bool ok = false;
    const std::string text = vorl::json::write_text(obj_atom(d), true, ok);
    if (!ok)
        return nullptr;
    // Only the lowest bit counts: flags 0 and 2 return the indented text, 1 and 3 go on to the
    // packed form.
    if (!(flags & 1))
        return new_block(text);
    // Flag 1: the indented text in the one-line form of the compressed patcher text.
    char **packed = sysmem_newhandle(0);
    // Stays null when the handle cannot be made or the packing fails; the caller then gets null
    // and not the indented text in its place.
    char *block = nullptr;
    if (packed && compression_compressjson_headless(text.c_str(), static_cast<long>(text.size()), packed) == VORL_ERR_NONE && *packed)
        block = new_block(*packed);
    sysmem_freehandle(packed);
    return block;
}

vorl_err dictionary_getvaluetext(_dictionary *d, long *length, char **text)
{
    return value_text(obj_atom(d), length, text);
}

vorl_err dictionary_serializeblob(_dictionary *d, char ***handle)
{
    return d && handle ? blob(obj_atom(d), handle) : vorl_err{VORL_ERR_GENERIC};
}

_dictionary *dictionary_fromjson(const char *text)
{
    // Left unset here: a null text ends the test below before result is read, and read_text clears
    // it otherwise.
    atom result;
    if (!text || vorl::json::read_text(text, result) != VORL_ERR_NONE || result.type != AT_OBJECT)
        return nullptr;
    if (atomisdictionary(&result))
        return reinterpret_cast<_dictionary *>(result.value.obj);
    // The text held an object of another class, such as an array. It was made for this call and
    // nobody else will free it.
    freeobject(result.value.obj);
    return nullptr;
}

// The length is ignored, so the text must be zero-terminated. The dictionary changes only when the
// text yields a dictionary; in the other cases it keeps its entries and the reader's own result is
// returned.
vorl_err dictionary_deserializeblob(_dictionary *d, long, const char *text)
{
    if (!d || !text)
        return VORL_ERR_GENERIC;
    atom result;
    const vorl_err err = vorl::json::read_text(text, result);
    if (result.type != AT_OBJECT || !result.value.obj)
        return err;
    if (!atomisdictionary(&result)) {
        freeobject(result.value.obj);
        return err;
    }
    auto *parsed = reinterpret_cast<_dictionary *>(result.value.obj);
    // Swapping the contents keeps d at its address, so whoever holds d sees the new entries, while
    // the former ones move to parsed and are freed with it.
    vorl::dictionary::swap_contents(d, parsed);
    freeobject(&parsed->ob);
    return err;
}

vorl_err atomarray_getvaluetext(_atomarray *x, long *length, char **text)
{
    // Tested here and not left to value_text, because the retain below already reaches into x.
    if (!x)
        return no_text(length, text);
    // The writer reads the array under its read lock; the reference keeps it alive meanwhile.
    object_retain(&x->ob);
    const vorl_err err = value_text(obj_atom(x), length, text);
    object_release(&x->ob);
    return err;
}

vorl_err atomarray_serializeblob(_atomarray *x, char ***handle)
{
    return x && handle ? blob(obj_atom(x), handle) : vorl_err{VORL_ERR_GENERIC};
}

vorl_err atomarray_deserializeblob(_atomarray *x, long, const char *text)
{
    if (!x || !text)
        return VORL_ERR_GENERIC;
    atom result;
    const vorl_err err = vorl::json::read_text(text, result);
    if (result.type != AT_OBJECT || !result.value.obj)
        return err;
    _atomarray *parsed = atomisatomarray(&result) ? reinterpret_cast<_atomarray *>(result.value.obj) : nullptr;
    if (parsed) {
        // Only x is locked, since parsed is known to this call alone. The lock ends with this
        // block, before parsed is freed.
        vorl::atomarray::WriteLock hold(x);
        // The three fields go together because count and capacity describe the block. If x has 3
        // atoms in room for 8 and parsed 2 in room for 4, x ends with 2 and 4, and parsed takes 3
        // and 8 to be freed.
        std::swap(x->atoms, parsed->atoms);
        std::swap(x->count, parsed->count);
        std::swap(x->capacity, parsed->capacity);
        parsed->flags = x->flags;  // the former atoms go with the array's own ownership
        // Runs on the new atoms while the write lock is still held, so no reader that takes the
        // lock sees the array partly converted.
        for (int64_t i = 0; i < x->count; ++i)
            string_toatom(&x->atoms[i]);
    }
    // Frees either the array that now carries x's former atoms or an object of another class, in
    // which case x was not touched.
    freeobject(result.value.obj);
    return err;
}
