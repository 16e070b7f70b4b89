// jsonwriter.cpp: the class "jsonwriter": its output handle, which doubles when it fills, and the
// layout of dictionaries and arrays. The indented layout puts a run of tabs before a nested brace,
// leaves the comma after a nested dictionary alone on its line and keeps arrays on one line.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "files/json/json_text.h"
#include "files/json/jsonwriter_internal.h"
#include "kernel/containers/atomarray_lock.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "vorl/attribute.h"
#include "kernel/dispatch/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t max_tabs = 511;
const char s_jswonwriter_newline[] = "\n";

vorlclass *make_writer_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("jsonwriter", as_method(jsonwriter_new), as_method(jsonwriter_free),
                             sizeof(_jsonwriter), nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    class_addmethod(c, as_method(jsonwriter_writedictionary), "writedictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(jsonwriter_writeatomarray), "writeatomarray", AT_DIRECT, 0);
    class_addmethod(c, as_method(jsonwriter_writeatom), "writeatom", AT_DIRECT, 0);
    class_addmethod(c, as_method(jsonwriter_getoutput), "getoutput", AT_DIRECT, 0);
    class_addmethod(c, as_method(jsonwriter_detachoutput), "detachoutput", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("format", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(_jsonwriter, format))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *writer_class()
{
    static vorlclass *const c = make_writer_class();
    return c;
}

}  // namespace

char *vorl::json::grow_output(t_jsonwriter *x, int64_t n)
{
    const int64_t needed = x->length + n + 1;
    if (needed > x->capacity) {
        if (sysmem_resizehandle(x->output, static_cast<long>(needed * 2)) != 0)
            return nullptr;
        x->capacity = needed * 2;
    }
    return *x->output + x->length;
}

void jsonwriter_initclass()
{
    writer_class();
    vorl::json::add_container_methods();
}

t_jsonwriter *jsonwriter_new()
{
    auto *x = static_cast<_jsonwriter *>(object_alloc(writer_class()));
    if (!x)
        return nullptr;
    x->output = sysmem_newhandleclear(1);
    x->capacity = 1;
    x->format = 1;
    if (!x->output) {
        freeobject(&x->ob);
        return nullptr;
    }
    return x;
}

void jsonwriter_free(t_jsonwriter *x)
{
    if (!x->detached && x->output)
        sysmem_freehandle(x->output);
    x->output = nullptr;
}

void jsonwriter_write(t_jsonwriter *x, std::string_view text)
{
    const auto n = static_cast<int64_t>(text.size());
    char *out = n ? vorl::json::output_room(x, n) : nullptr;
    if (!out)
        return;
    std::memcpy(out, text.data(), text.size());
    vorl::json::output_done(x, n);
}

void jsonwriter_writenewline(t_jsonwriter *x)
{
    if (x->format)
        vorl::json::write_literal(x, s_jswonwriter_newline);
    else
        vorl::json::write_literal(x, " ");
}

void vorl::json::write_indent(t_jsonwriter *x)
{
    const int64_t tabs = x->format ? std::clamp<int64_t>(x->level, 0, max_tabs) : 0;
    if (char *out = tabs ? output_room(x, tabs) : nullptr) {
        std::memset(out, '\t', static_cast<size_t>(tabs));
        output_done(x, tabs);
    }
}

void jsonwriter_writeline(t_jsonwriter *x, const char *text)
{
    vorl::json::write_indent(x);
    jsonwriter_write(x, text);
    jsonwriter_writenewline(x);
}

long jsonwriter_writeentry(_dictionary_entry *entry, t_jsonwriter *x)
{
    if (x->entry_written) {
        vorl::json::write_literal(x, ",");
        jsonwriter_writenewline(x);
    }
    x->entry_written = 1;
    vorl::json::write_indent(x);
    jsonwriter_writestring(x, entry->key ? entry->key->name : "");
    vorl::json::write_literal(x, " : ");
    jsonwriter_writeatom(x, &entry->value);
    return 0;
}

vorl_err jsonwriter_writedictionary(t_jsonwriter *x, object *dictionary)
{
    if (!x || !dictionary)
        return VORL_ERR_GENERIC;
    jsonwriter_writeline(x, "{");
    ++x->level;
    const int64_t saved = x->entry_written;
    x->entry_written = 0;
    vorl::dictionary::for_each_entry(reinterpret_cast<_dictionary *>(dictionary),
                                     [x](_dictionary_entry *entry) { jsonwriter_writeentry(entry, x); });
    x->entry_written = saved;
    --x->level;
    jsonwriter_writenewline(x);
    jsonwriter_writeline(x, "}");
    return VORL_ERR_NONE;
}

vorl_err jsonwriter_writeatomarray(t_jsonwriter *x, object *array)
{
    if (!x || !array)
        return VORL_ERR_GENERIC;
    auto *a = reinterpret_cast<_atomarray *>(array);
    vorl::json::write_literal(x, "[ ");
    ++x->level;
    {
        vorl::atomarray::ReadLock hold(a);
        vorl::json::write_values(x, a->atoms, a->count);
    }
    --x->level;
    vorl::json::write_literal(x, " ]");
    return VORL_ERR_NONE;
}

vorl_err jsonwriter_getoutput(t_jsonwriter *x, char ***handle)
{
    if (!x || !handle)
        return VORL_ERR_GENERIC;
    if (sysmem_resizehandle(x->output, x->length + 1) == 0)
        x->capacity = x->length + 1;
    *handle = x->output;
    return VORL_ERR_NONE;
}

void jsonwriter_detachoutput(t_jsonwriter *x, long detach)
{
    if (x)
        x->detached = detach;
}
