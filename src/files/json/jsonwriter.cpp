// jsonwriter.cpp: the class "jsonwriter": making and freeing it, taking its output, and the
// layout of dictionaries and arrays, nested ones written from a list of the open containers. The indented layout puts a run of tabs before a nested brace,
// leaves the comma after a nested dictionary alone on its line and keeps arrays on one line.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "files/json/json_text.h"
#include "files/json/jsonwriter_internal.h"
#include "kernel/containers/atomarray_lock.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "vorl/attribute.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

// Deepest run of tabs write_indent puts out. The level itself goes on counting past it, so the
// closing braces of very deep nesting still return to their own depth.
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
    // The attribute reaches the field by its byte offset, so format has to stay a long to match
    // s_long.
    class_addattr(c, static_cast<object *>(attr_offset_new("format", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(_jsonwriter, format))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *writer_class()
{
    // Made once, on the first call, whether that comes from jsonwriter_initclass or from
    // jsonwriter_new. A null result is kept as well and not tried again.
    static vorlclass *const c = make_writer_class();
    return c;
}

}  // namespace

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
    x->format = 1;
    if (!x->output) {
        freeobject(&x->ob);
        return nullptr;
    }
    // The empty text is a lone zero byte and at stands on it. With end one past at, output_room
    // finds no space even for one byte (1 > 1 is false), so the first write goes through
    // grow_output, which makes room for 4.
    x->at = *x->output;
    x->end = x->at + 1;
    return x;
}

void jsonwriter_free(t_jsonwriter *x)
{
    // The pieces go whatever detached says: detaching hands over the handle, and blocks that were
    // not gathered into it still belong to the writer.
    vorl::json::free_pieces(x);
    if (!x->detached && x->output)
        sysmem_freehandle(x->output);
    x->output = nullptr;
}

void jsonwriter_write(t_jsonwriter *x, std::string_view text)
{
    // An empty text asks for no room. When the output cannot grow, nothing is copied and at stays
    // where it was.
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
    // The clamp also turns a negative level into no tabs. Level 3 gives 3 tabs, level 600 gives
    // 511, and the compact layout gives none at any level.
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
    // A container value met on this path is written by a ContainerWriter of its own, started
    // through jsonwriter_writeatom.
    vorl::json::write_entry_start(x, entry);
    jsonwriter_writeatom(x, &entry->value);
    return 0;
}

namespace {

// A dictionary or an atom array being written, its lock held while it is open. Nested containers are
// written from a list of the open ones rather than by recursion, so that nesting of any depth takes
// no machine stack level by level.
struct Open {
    explicit Open(_dictionary *d) : dictionary(d)
    {
        // The lock is taken before the head is read, and the destructor of this record releases it
        // when the container is popped.
        lock.emplace(d);
        next = d->entries ? d->entries->head : nullptr;
    }
    explicit Open(_atomarray *a) : array(a) { read_lock.emplace(a); }
    Open(const Open &) = delete;
    Open &operator=(const Open &) = delete;

    // Exactly one of dictionary and array is set; run() tells the two kinds apart by it.
    _dictionary *dictionary = nullptr;
    _atomarray *array = nullptr;
    linklistelem *next = nullptr;  // the dictionary's next element
    int64_t index = 0;             // the array's next atom
    // The writer has a single entry_written flag for all depths, so the enclosing dictionary's
    // value waits here until this one closes.
    int64_t saved_entry_written = 0;
    std::optional<vorl::dictionary::Lock> lock;
    std::optional<vorl::atomarray::ReadLock> read_lock;
};

class ContainerWriter {
public:
    explicit ContainerWriter(t_jsonwriter *x) : x_(x) {}

    void write(_dictionary *d)
    {
        open(d);
        run();
    }
    void write(_atomarray *a)
    {
        open(a);
        run();
    }

private:
    void run()
    {
        // A turn advances the innermost container by one dictionary entry or by one stretch of
        // plain atoms. If that opens a nested container, the new one takes the following turns
        // until it is popped.
        while (!open_.empty()) {
            if (open_.back().dictionary)
                next_entry(open_.back());
            else
                next_atoms(open_.back());
        }
    }

    void open(_dictionary *d)
    {
        jsonwriter_writeline(x_, "{");
        // Raised after the brace, so that the brace stands at the outer depth and the entries one
        // tab deeper.
        ++x_->level;
        Open &o = open_.emplace_back(d);
        o.saved_entry_written = x_->entry_written;
        x_->entry_written = 0;
    }

    void open(_atomarray *a)
    {
        // An array leaves entry_written alone, since its commas depend on the index. The level
        // still rises, which indents a dictionary inside it.
        vorl::json::write_literal(x_, "[ ");
        ++x_->level;
        open_.emplace_back(a);
    }

    // A value that is itself a container is opened; any other is written at once.
    void value(const atom &a)
    {
        switch (vorl::json::container_of(a)) {
        case vorl::json::Container::dictionary: open(reinterpret_cast<_dictionary *>(a.value.obj)); break;
        case vorl::json::Container::array: open(reinterpret_cast<_atomarray *>(a.value.obj)); break;
        case vorl::json::Container::none: jsonwriter_writeatom(x_, &a); break;
        }
    }

    void next_entry(Open &o)
    {
        // Elements without an object are passed over before anything is written, so they leave no
        // stray comma.
        linklistelem *e = o.next;
        while (e && !e->obj)
            e = e->next;
        if (!e) {
            // The flag is read back before pop_back destroys o. Entries write no line end after
            // themselves, hence the one before the brace; an empty dictionary at level 0 comes out
            // as a brace, an empty line and a brace.
            x_->entry_written = o.saved_entry_written;
            open_.pop_back();
            --x_->level;
            jsonwriter_writenewline(x_);
            jsonwriter_writeline(x_, "}");
            return;
        }
        // The elements of large documents lie far apart: the next one is fetched while this is written.
        o.next = e->next;
        if (o.next)
            __builtin_prefetch(o.next);
        auto *entry = static_cast<_dictionary_entry *>(e->obj);
        vorl::json::write_entry_start(x_, entry);
        // Comes last, with o.next already moved on: this may put a nested container on top, and
        // this dictionary then resumes from o.next.
        value(entry->value);
    }

    void next_atoms(Open &o)
    {
        // For 1, 2, a dictionary and 3, the first turn writes "1, 2" and stops at 2. The comma
        // follows, index becomes 3 and the dictionary is opened; once it closes, the next turn
        // writes ", 3" and reaches the count of 4.
        const int64_t stop = vorl::json::write_values(x_, o.array->atoms, o.index, o.array->count);
        if (stop == o.array->count) {
            open_.pop_back();
            --x_->level;
            vorl::json::write_literal(x_, " ]");
            return;
        }
        if (stop)
            vorl::json::write_literal(x_, ", ");
        o.index = stop + 1;
        value(o.array->atoms[stop]);
    }

    t_jsonwriter *x_;
    // A deque grows at its end without moving its elements, which suits Open, as it cannot be
    // copied or moved.
    std::deque<Open> open_;
};

}  // namespace

void vorl::json::write_entry_start(t_jsonwriter *x, _dictionary_entry *entry)
{
    if (x->entry_written) {
        write_literal(x, ",");
        jsonwriter_writenewline(x);
    }
    x->entry_written = 1;
    write_indent(x);
    // An entry without a key is written under an empty one, which keeps the member well formed.
    jsonwriter_writestring(x, entry->key ? entry->key->name : "");
    write_literal(x, " : ");
}

vorl_err jsonwriter_writedictionary(t_jsonwriter *x, object *dictionary)
{
    if (!x || !dictionary)
        return VORL_ERR_GENERIC;
    // The object's class is not checked here: the caller must pass a dictionary.
    ContainerWriter(x).write(reinterpret_cast<_dictionary *>(dictionary));
    return VORL_ERR_NONE;
}

vorl_err jsonwriter_writeatomarray(t_jsonwriter *x, object *array)
{
    if (!x || !array)
        return VORL_ERR_GENERIC;
    ContainerWriter(x).write(reinterpret_cast<_atomarray *>(array));
    return VORL_ERR_NONE;
}

vorl_err jsonwriter_getoutput(t_jsonwriter *x, char ***handle)
{
    // Gathering comes first because at may lie in a separate block until then, and its distance
    // from the start of the handle would mean nothing.
    if (!x || !handle || !vorl::json::gather_output(x))
        return VORL_ERR_GENERIC;
    const int64_t length = x->at - *x->output;
    // Trims the spare room down to the text and its zero. The bytes may move, so at and end are
    // set anew; if the resize fails, the larger handle is handed out as it is. Writing may go on
    // afterwards.
    if (sysmem_resizehandle(x->output, static_cast<long>(length + 1)) == 0) {
        x->at = *x->output + length;
        x->end = x->at + 1;
    }
    *handle = x->output;
    return VORL_ERR_NONE;
}

void jsonwriter_detachoutput(t_jsonwriter *x, long detach)
{
    // Just sets the flag that jsonwriter_free reads, so it has to be called before the writer is
    // freed. Zero gives the handle back to the writer.
    if (x)
        x->detached = detach;
}
