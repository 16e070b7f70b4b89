// clipboard.cpp: the class "clipboard": patchers put on the system clipboard as JSON text (compressed
// on request) or read back from it, the older text form read into message buffers, and what the
// clipboard holds (its data types and object count) cached by its change numbers.
#include "patcher/editing/clipboard.h"

#include <cstring>
#include <optional>
#include <string>

#include "kernel/atoms/atomtext.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/clipboard_text.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/compression.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace {

using namespace vorl::patcher;

// An instance carries no state beyond the object header. What is remembered between calls sits in
// caches static to the methods, so every instance shares them and a caller loses nothing by
// freeing one after a single message.
struct _clipboard {
    object ob;
};

// Null until clipboard_initclass has run; clipboard_new answers null as long as it is.
vorlclass *g_class = nullptr;

// A handle freed when it goes.
struct Handle {
    Handle() : h(sysmem_newhandle(0)) {}
    ~Handle() { sysmem_freehandle(h); }
    // Copying is off because two owners would free the same handle.
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    char **h;
};

// The clipboard's text, or the system clipboard's error (-1 for a text too long to look at).
struct Text {
    long error = 0;
    std::string text;
};

// Reads the clipboard afresh at each call and copies the text out, so the result outlives the
// handle. The handle is only dereferenced when the system clipboard reported no error.
Text clipboard_text()
{
    Handle handle;
    long length = 0;
    Text t;
    t.error = systemclip_gettext(&length, handle.h);
    // A negative length becomes a huge number in this cast, so it is refused here as well and
    // cannot reach the copy below.
    if (t.error == 0 && static_cast<size_t>(length) > kClipboardTextLimit)
        t.error = -1;
    if (t.error == 0)
        t.text.assign(*handle.h, static_cast<size_t>(length));
    return t;
}

// One answer about the clipboard, valid while both change numbers stay as they were when it was read.
struct Cached {
    long change = -1;
    long privatechange = -1;
    long value = 0;

    // Calls read only when either change number differs from the stored one. A failed read is
    // stored like any other answer and stays until a number moves.
    template <typename Read>
    long get(Read read)
    {
        // Both numbers are taken before the read. If the clipboard goes from change 7 to 8 while
        // read runs, 7 is stored, the next call sees 8 and reads again; taking them afterwards
        // would pair the old answer with the new number.
        const long now = systemclip_changenumber();
        const long privatenow = systemclip_privatechangenumber();
        if (now != change || privatenow != privatechange) {
            value = read();
            change = now;
            privatechange = privatenow;
        }
        return value;
    }
};

long clipboard_datatypes(_clipboard *)
{
    static Cached cache;
    return cache.get([] {
        // With a null surface the call only serves to ask whether there is an image. The image bit
        // is independent of the text bits, so both kinds can be reported together.
        long types = systemclip_getimage(nullptr) == 0 ? long{CLIPBOARD_IMAGE} : 0L;
        const Text t = clipboard_text();
        if (t.error == 0 && !t.text.empty())
            types |= clipboard_text_datatypes(t.text);
        return types;
    });
}

// One shared bit is enough: a mask naming two types answers 1 when just one of them is present,
// and a mask of 0 answers 0.
long clipboard_hasdatatype(_clipboard *x, long mask) { return (clipboard_datatypes(x) & mask) != 0; }

long clipboard_objectcount(_clipboard *)
{
    // This cache is separate from the one for the data types, so after a change each of the two
    // methods reads the text once for itself.
    static Cached cache;
    return cache.get([] {
        const Text t = clipboard_text();
        return t.error == 0 ? clipboard_text_objectcount(t.text) : 0;
    });
}

long clipboard_tobinbuf(_clipboard *, binbuf *b, long *flag)
{
    Text t = clipboard_text();
    if (t.error != 0)
        return t.error;
    // The marker counts wherever it stands in the text. This has to be settled before the
    // wrapping, which adds the marker itself and would make the answer 1 for plain text too.
    const bool marked = t.text.find("vorl v2;") != std::string::npos;
    if (flag && *flag && !marked)
        t.text = clipboard_wrapped_patcher(t.text);
    // Set ahead of the buffer test, so a caller passing no buffer still learns whether the text
    // was marked, though the call then returns -1.
    if (flag)
        *flag = marked;
    if (!b)
        return -1;
    char *text = t.text.data();
    // The older atom reading is switched on for this one parse only. The previous setting is put
    // back because it lives outside this call and would change how later text is read.
    const long previous = cmdlex_setoldreadatom(1);
    binbuf_text(b, &text, static_cast<long>(t.text.size()));
    cmdlex_setoldreadatom(previous);
    return 0;
}

long put_text(const char *text, long length) { return systemclip_puttext(text, length); }

long clipboard_frombinbuf(_clipboard *, binbuf *b)
{
    if (!b)
        return -1;
    Handle handle;
    long size = 0;
    char **h = handle.h;
    if (binbuf_totext(b, &h, &size) != 0)
        return -1;
    return put_text(*h, size);
}

// Unpacks the text when it is compressed, parses it and hands over the result only if it is a
// dictionary. On every failure after the first test the out pointer stays null.
long clipboard_todictionary(_clipboard *x, _dictionary **out)
{
    if (!out)
        return -1;
    *out = nullptr;
    const Text t = clipboard_text();
    if (t.error != 0)
        return t.error;
    std::string json = t.text;
    // The text itself tells whether it is compressed, so the reader needs no flag matching the one
    // given to fromdictionary_compress.
    if (compression_istextcompressedjson(t.text.data(), static_cast<long>(t.text.size()))) {
        Handle plain;
        if (compression_decompressjson(t.text.data(), static_cast<long>(t.text.size()), plain.h) != 0)
            return -1;
        // Copied into the string because the handle is freed at the end of this block, before the
        // parser runs.
        json = *plain.h;
    }
    t_jsonreader *reader = jsonreader_new();
    if (!reader)
        return -1;
    atom result{};
    if (jsonreader_parse_len(reader, json.c_str(), static_cast<long>(json.size()), &result) != 0) {
        // The error text has to be fetched while the reader still exists, hence before it is
        // freed.
        char report[256] = {};
        jsonreader_errorstring(reader, json.c_str(), report);
        object_error(&x->ob, "clipboard JSON conversion");
        object_error(&x->ob, "%s", report);
        object_free(reader);
        return -1;
    }
    object_free(reader);
    // Valid JSON need not be a dictionary: a top-level array or number parses without error but
    // ends in the branch below.
    auto *d = reinterpret_cast<_dictionary *>(atom_getobjclass(&result, _common_symbols->s_dictionary));
    if (!d) {
        // An object of another class has no owner once this method returns, so it is released
        // here; a plain number or symbol needs no release.
        if (atom_gettype(&result) == AT_OBJECT && atom_getobj(&result))
            object_free(atom_getobj(&result));
        return -1;
    }
    *out = d;
    return 0;
}

// Each step runs only while error is still 0, so the first failure is what the caller gets, and
// the writer is freed on the one way out, after its output has been used.
long clipboard_fromdictionary_compress(_clipboard *, _dictionary *d, long compress)
{
    if (!d)
        return -1;
    t_jsonwriter *writer = jsonwriter_new();
    if (!writer)
        return -1;
    char **output = nullptr;
    long error = jsonwriter_writedictionary(writer, &d->ob);
    if (error == 0)
        error = jsonwriter_getoutput(writer, &output);
    if (error == 0 && output && *output) {
        if (compress) {
            Handle packed;
            compression_compressjson(*output, static_cast<long>(std::strlen(*output)), packed.h);
            error = put_text(*packed.h, static_cast<long>(std::strlen(*packed.h)));
        } else {
            error = put_text(*output, static_cast<long>(std::strlen(*output)));
        }
    }
    object_free(writer);
    return error;
}

long clipboard_fromdictionary(_clipboard *x, _dictionary *d) { return clipboard_fromdictionary_compress(x, d, 0); }

long clipboard_getcopytext(_clipboard *, char **handle)
{
    const Text t = clipboard_text();
    if (t.error != 0)
        return t.error;
    const std::optional<std::string> copy = clipboard_copytext(t.text);
    if (!copy || !handle)
        return -1;
    // One byte more than the text, for the closing zero that the copy below includes. The handle
    // stays the caller's.
    if (sysmem_resizehandle(handle, static_cast<long>(copy->size()) + 1) != 0)
        return VORL_ERR_OUT_OF_MEM;
    std::memcpy(*handle, copy->c_str(), copy->size() + 1);
    return 0;
}

long clipboard_clear(_clipboard *)
{
    systemclip_clear();
    return 0;
}

long clipboard_getdatasize(_clipboard *, long type)
{
    // An image has no size to give here, so 0 does not mean that the clipboard holds no image.
    if (type == CLIPBOARD_IMAGE)
        return 0;
    long length = 0;
    systemclip_gettext(&length, nullptr);
    // The length leaves out the closing zero that getdata adds: for 5 characters this answers 5
    // and getdata makes the handle 6 bytes. Text over the limit counts as 0, and getdata refuses
    // it with -1.
    return static_cast<size_t>(length) > kClipboardTextLimit ? 0 : length;
}

long clipboard_getdata(_clipboard *, char **handle, long type)
{
    // For an image the first argument is not a text handle but the place for a surface pointer,
    // passed through the same parameter.
    if (type == CLIPBOARD_IMAGE)
        return systemclip_getimage(reinterpret_cast<t_jsurface **>(handle));
    const Text t = clipboard_text();
    if (t.error != 0 || !handle)
        return t.error != 0 ? t.error : -1;
    if (sysmem_resizehandle(handle, static_cast<long>(t.text.size()) + 1) != 0)
        return VORL_ERR_OUT_OF_MEM;
    std::memcpy(*handle, t.text.c_str(), t.text.size() + 1);
    return 0;
}

long clipboard_setdata(_clipboard *, long length, long type, const char *text)
{
    // Images can be read through this class but not written.
    return type == CLIPBOARD_IMAGE ? -1 : put_text(text, length);
}

long clipboard_getimage(_clipboard *, t_jsurface **surface) { return systemclip_getimage(surface); }

void *clipboard_new() { return g_class ? object_alloc(g_class) : nullptr; }

}  // namespace

void clipboard_initclass()
{
    // The static local makes the class on the first call only; later calls store the same pointer
    // again.
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("clipboard", as_method(clipboard_new), nullptr, sizeof(_clipboard), nullptr, 0);
        class_addmethod(c, as_method(clipboard_datatypes), "datatypes", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_hasdatatype), "hasdatatype", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_objectcount), "objectcount", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_tobinbuf), "tobinbuf", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_frombinbuf), "frombinbuf", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_todictionary), "todictionary", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_fromdictionary), "fromdictionary", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_fromdictionary_compress), "fromdictionary_compress", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_getcopytext), "getcopytext", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_clear), "clear", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_getdatasize), "getdatasize", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_getdata), "getdata", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_setdata), "setdata", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_getimage), "getimage", AT_DIRECT, 0);
        class_addmethod(c, as_method(clipboard_newfrom), "newfrom", AT_DIRECT, 0);
        // The name space must be the one ClipboardSession passes to object_new, or the session
        // would not find the class.
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_class = made;
}

namespace vorl::patcher {

// Does not register the class itself, so clipboard_initclass has to have run before. The patcher
// context begins even when no object could be made, which keeps it paired with the end in the
// destructor.
ClipboardSession::ClipboardSession(object *patcher)
    : clipboard_(static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_clipboard)))
{
    systemclip_beginpatchercontext(patcher);
}

ClipboardSession::~ClipboardSession()
{
    // Ended whether or not there is an object, to match the constructor.
    systemclip_endpatchercontext();
    if (clipboard_)
        object_free(clipboard_);
}

long ClipboardSession::send(const char *message, void *a, void *b)
{
    // Messages answer with a plain long carried in the pointer-sized result, so the cast recovers
    // the number and nothing is dereferenced.
    return clipboard_ ? reinterpret_cast<long>(object_method(clipboard_, gensym(message), a, b)) : -1;
}

}  // namespace vorl::patcher
