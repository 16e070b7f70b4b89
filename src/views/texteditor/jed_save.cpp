// jed_save.cpp: saving a text editor window's text to a file when the window layer asks after its save
// or save-as dialog: the owner may refuse the save or save the text itself; the file is written with
// this platform's line breaks; the window then takes the file's name, its place is remembered under it,
// and a new suffix rebuilds the view for its syntax.
#include <cstring>

#include "views/texteditor/jed_object.h"
#include "vorl/attribute.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

constexpr uint32_t kTextType = 0x54455854;  // 'TEXT'

// The owner's answer to a save question with the text, or `otherwise` when it has no such method.
long ask_owner(t_jed *x, const char *question, char **handle, long length, const char *name, short path, long otherwise)
{
    symbol *s = gensym(question);
    if (!x->owner || !zgetfn(x->owner, s))
        return otherwise;
    return reinterpret_cast<long>(object_method(x->owner, s, handle, reinterpret_cast<void *>(length),
                                                const_cast<char *>(name),
                                                reinterpret_cast<void *>(static_cast<long>(path))));
}

// Writes the handle's text to the file: 0, or -1 after posting why not.
long write_file(const char *name, short path, char **handle)
{
    sysfile_handle file = nullptr;
    if (path_createsysfile(name, path, kTextType, &file) != 0) {
        error("%s: error %d creating file", name, -1);
        return -1;
    }
    long result = 0;
    if (const long err = sysfile_writetextfile(file, handle, 1)) {
        error("%s: error %ld writing file", name, err);
        result = -1;
    }
    sysfile_close(file);
    return result;
}

}  // namespace

long jed_saveto(t_jed *x, const char *name, short path)
{
    if (!name || !*name)
        return -1;
    auto *text = static_cast<char *>(jed_tell_editor(x, "gettext"));
    const long length = text ? static_cast<long>(std::strlen(text)) : 0;
    char **handle = sysmem_newhandle(length + 1);
    if (!handle) {
        sysmem_freeptr(text);
        error("%s: error allocating memory to write file", name);
        return -1;
    }
    std::memcpy(*handle, text ? text : "", static_cast<size_t>(length) + 1);
    sysmem_freeptr(text);
    long saved = -1;
    if (ask_owner(x, "edcansave", handle, length, name, path, 1) != 0) {
        if (ask_owner(x, "edsave", handle, length, name, path, 0) != 0) {
            saved = 0;
        } else {
            saved = write_file(name, path, handle);
        }
    }
    sysmem_freehandle(handle);
    symbol *file = gensym(name);
    jed_savewindowlocation(x, file);
    x->path = path;
    x->filename = file;
    jed_set_title_symbol(x, &x->title, file);
    if (saved == 0) {
        object_attr_setchar(&x->ob, _common_symbols->s_dirty, 0);
        jed_tell_editor(x, "setsavepoint");
        static symbol *const eddidsave = gensym("eddidsave");
        if (x->owner && zgetfn(x->owner, eddidsave))
            object_method(x->owner, eddidsave, const_cast<char *>(name),
                          reinterpret_cast<void *>(static_cast<long>(path)));
    }
    jed_syntaxmaybechanged(x);
    return 0;
}

}  // namespace vorl::views
