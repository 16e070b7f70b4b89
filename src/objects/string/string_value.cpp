// string_value.cpp: what the box "string" and the wrapper "stringwrap" do with the named text they
// hold: the string side of the shared box steps, making the record from its arguments, replacing and
// extending the text, and the attributes "name" and "length".
#include <string>

#include "kernel/containers/string_lock.h"
#include "objects/common/value_support.h"
#include "objects/string/string_box.h"
#include "objects/string/stringobj.h"
#include "vorl/charset.h"
#include "vorl/commonsyms.h"
#include "vorl/namedvalue.h"

using vorl::stringobj::StringBox;

namespace vorl::stringobj {

object *StringTraits::find_retain(symbol *name) { return stringobj_findregistered_retain(name); }
object *StringTraits::register_value(object *made, symbol **name) { return stringobj_register(made, name); }
object *StringTraits::make_empty() { return &string_new_lock("")->ob; }
void StringTraits::release(object *value) { stringobj_release(value); }
symbol *StringTraits::length_attr() { static symbol *const s = gensym("length"); return s; }
void StringTraits::send(outlet *out, symbol *name) { outlet_string(out, name); }

long StringTraits::length(_string *value)
{
    strings::ReadGuard hold(value);
    return charset_utf8_count(value->text, nullptr);
}

StringBox *make(vorlclass *c, long argc, atom *argv)
{
    long plain = 0;
    StringBox *x = valueobj::make_record<StringTraits>(c, argc, argv, &plain);
    if (x && plain > 0)
        stringobj_setatoms(&x->ob, nullptr, plain, argv, STRINGOBJ_KIND_LIST);
    return x;
}

long stringproc(StringBox *x, const char *text)
{
    const long arrival = valueobj::arrival_inlet(&x->ob);
    if (Held value{x})
        string_replace(value.get(), text);
    valueobj::changed(x);
    if (arrival == 0)
        valueobj::send_name(x);
    return arrival != 0 ? 1 : 0;
}

void prepend(StringBox *x, long argc, atom *argv)
{
    std::string text;
    Held value(x);
    if (!value || !stringobj_atoms_text(argc, argv, text))
        return;
    {
        // Read and rewritten under one write lock, so that no change in between is lost.
        strings::WriteGuard hold(value.get());
        if (value.get()->text)
            text.append(value.get()->text, static_cast<size_t>(value.get()->length));
        string_replace_nolock(value.get(), text.c_str());
    }
    valueobj::changed(x);
}

void append(StringBox *x, long argc, atom *argv)
{
    std::string text;
    Held value(x);
    if (!value || !stringobj_atoms_text(argc, argv, text))
        return;
    string_append(value.get(), text.c_str());
    valueobj::changed(x);
}

void clear(StringBox *x)
{
    if (Held value{x})
        string_clear(value.get());
    valueobj::changed(x);
}

void add_attributes(vorlclass *c)
{
    valueobj::add_name_attribute<StringTraits>(c, nullptr);
    valueobj::add_length_attribute<StringTraits>(c, "length");
}

}  // namespace vorl::stringobj
