// jed_open.cpp: opening texts in new text editor windows. Files are read whole; a compiled patcher is
// read as a message buffer and shown as its message text. Failures are posted and open nothing.
#include "views/texteditor/jed_open.h"

#include <cstdint>

#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_call.h"
#include "kernel/interface/interface_dialog.h"
#include "views/texteditor/jed.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/jwind.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::fourcc;

// The buffer as message text in a new handle (*text null for an empty buffer), its size in *size. When
// the text cannot be made the buffer is emptied and the report names the caller: false.
bool buffer_text(binbuf *contents, char ***text, long *size, const char *caller)
{
    *text = nullptr;
    *size = 0;
    if (binbuf_totext(contents, text, size) == 0)
        return true;
    binbuf_set(contents, nullptr, 0, nullptr);
    sysmem_freehandle(*text);
    *text = nullptr;
    error("%s: binbuf_totext ran out of memory!", caller);
    return false;
}

// The compiled patcher's message text; null for an empty one, or after posting why it cannot be read.
char **compiled_text(const char *name, short path, long *size)
{
    binbuf *contents = binbuf_new();
    if (!contents)
        return nullptr;
    char **text = nullptr;
    if (const long err = binbuf_read(contents, name, path, 1))
        error("%s: read failed error %ld", name, err);
    else
        buffer_text(contents, &text, size, "jed_openfile");
    freeobject(reinterpret_cast<object *>(contents));
    return text;
}

// Sets size bytes of text (guessing its encoding when none is given) and shows the window: what
// setting the text answered.
long show_text(object *editor, char **text, long size, symbol *encoding)
{
    const char *bytes = text && size > 0 ? *text : "";
    const auto result = reinterpret_cast<intptr_t>(
        vorl::call_method(editor, gensym("settextwithlength"), bytes, size, encoding));
    object_method(editor, gensym("openwindow"));
    return static_cast<long>(result);
}

}  // namespace

long jed_openfile(const char *name, short path)
{
    uint32_t type = 0;
    path_getvorlfiletype(name, path, &type);
    const bool compiled = type == fourcc("vrlb");
    long size = 0;
    char **text = nullptr;
    if (compiled) {
        text = compiled_text(name, path, &size);
    } else if (const long err = readtohandle(name, path, &text, &size)) {
        error("%s: can't open, error %ld", name, err);
        sysmem_freehandle(text);
        text = nullptr;
    }
    if (!text)
        return -1;
    long result = -1;
    if (object *editor = jed_new(nullptr, 0)) {
        if (compiled && !fileformat_suffixcouldmap(name, fourcc("TEXT")))
            object_attr_setsym(editor, _common_symbols->s_title, jwind_nextuntitled());
        else
            vorl::call_method(editor, _common_symbols->s_filename, name, static_cast<long>(path));
        result = show_text(editor, text, size, nullptr);
    }
    sysmem_freehandle(text);
    return result;
}

void jed_binbuf(binbuf *contents)
{
    if (!contents)
        return;
    long size = 0;
    char **text = nullptr;
    if (!buffer_text(contents, &text, &size, "jed_binbuf"))
        return;
    if (object *editor = jed_new(nullptr, 0))
        show_text(editor, text, size, _common_symbols->s_utf_8);
    sysmem_freehandle(text);
}

void jed_open()
{
    uint32_t types[32] = {};
    short count = 0;
    typelist_make(types, 1, &count);
    interface_dialog_setkey(fourcc("otxt"));
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    if (open_dialog(name, &path, &type, types, count) == 0)
        jed_openfile(name, path);
}
