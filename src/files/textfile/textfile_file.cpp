// textfile_file.cpp: the text file object's file: finding it by name (with the owner's suffixes),
// reading it into the text, writing the text back, and following changes the watcher reports.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/path/typelist_locate.h"
#include "files/textfile/textfile.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/base/method_cast.h"
#include "vorl/dialog.h"
#include "vorl/eventcontext.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::textfile;

// Size of the array handed to the owner's method; a larger count is cut back to it before the list
// is copied.
constexpr long max_extensions = 32;
constexpr short owner_context_kind = 0;

// Work done on the owner's behalf runs in an event context of the owner.
class OwnerContext {
public:
    // Begin and end are tied to the object's lifetime, so every early return in a method that
    // holds one still ends the context.
    explicit OwnerContext(_textfile *x) { eventcontext_begin(owner_context_kind, 0, 0, x->owner); }
    ~OwnerContext() { eventcontext_end(); }
    OwnerContext(const OwnerContext &) = delete;
    OwnerContext &operator=(const OwnerContext &) = delete;
};

// The suffixes the owner wants tried on bare names.
std::vector<symbol *> owner_extensions(_textfile *x)
{
    method fn = x->owner ? zgetfn(x->owner, syms().extensions) : nullptr;
    if (!fn)
        return {};
    // Zeroed, so an entry the owner leaves unset is null, which textfile_locatefile skips.
    symbol *list[max_extensions] = {};
    long count = 0;
    vorl::as_fn<void *(*)(object *, _textfile *, long *, symbol **)>(fn)(x->owner, x, &count, list);
    // The count comes from the owner and is brought into range first: -1 gives an empty list, 40
    // gives 32 entries.
    return std::vector<symbol *>(list, list + std::clamp<long>(count, 0, max_extensions));
}

struct Found {
    std::string name;
    short path = 0;
    uint32_t type = 0;
};

// Searches on a copy of the name, since the search gets a writable buffer, and takes the name back
// from it on success. On failure found.name is untouched, but path and type were open to the
// search and mean nothing.
bool lookup(const std::string &name, Found &found, const uint32_t *types, short count)
{
    // Keeps the strcpy within the buffer. A name that only gets too long through an added suffix
    // simply counts as not found.
    if (name.size() >= VORL_PATH_CHARS)
        return false;
    char buffer[VORL_PATH_CHARS];
    std::strcpy(buffer, name.c_str());
    if (locatefile_extended(buffer, &found.path, &found.type, types, count) != 0)
        return false;
    found.name = buffer;
    return true;
}

}  // namespace

// The order of preference is: the exact name as a text file, the name with each owner suffix in
// turn, then the exact name with whatever type it has. With the suffix ".js", "foo.js" therefore
// wins over a "foo" of another type. The name is set on failure too, so a caller can still print
// it.
vorl_err textfile_locatefile(t_textfile *x, symbol **name, short *path)
{
    if (!name || !*name || !path)
        return VORL_ERR_GENERIC;
    OwnerContext context(x);
    const std::vector<symbol *> extensions = owner_extensions(x);
    // Cut to fit the fixed buffer below, terminator included.
    const std::string wanted = std::string((*name)->name).substr(0, VORL_PATH_CHARS - 1);
    const uint32_t text_type = FILETYPE_TEXT;
    Found found;
    const bool any = lookup(wanted, found, nullptr, 0);
    bool use = any && found.type == FILETYPE_TEXT;
    if (!use) {
        char stripped[VORL_PATH_CHARS];
        std::strcpy(stripped, wanted.c_str());
        fileformat_stripsuffix(stripped, &text_type, 1);
        // Suffixes are tried only when stripping changed nothing, so a name that already carries a
        // text suffix gets no second one.
        for (size_t i = 0; wanted == stripped && i < extensions.size() && !use; ++i) {
            Found suffixed;
            if (extensions[i] && lookup(wanted + extensions[i]->name, suffixed, nullptr, 0)) {
                found = suffixed;
                use = true;
            }
        }
    }
    // A file of the very name asked for is used when no suffixed name was found, whatever its type.
    use = use || any;
    vorl_err result = VORL_ERR_NONE;
    if (!use) {
        // Clears what the failed searches may have left in path and type. The last search then
        // asks for text files only, and if it fails the name stays the one asked for.
        found = {};
        found.name = wanted;
        if (!lookup(wanted, found, &text_type, 1))
            result = 1;
    }
    *name = gensym(found.name.c_str());
    *path = found.path;
    return result;
}

// Replaces the text only after a complete read, so a failed one leaves the old text in place. It
// takes name and folder as arguments and leaves the object's own filename and path alone, which
// lets textfile_loadtemplate share it.
vorl_err textfile_readfile(t_textfile *x, const char *name, short path)
{
    if (!name)
        return VORL_ERR_GENERIC;
    sysfile_handle file = nullptr;
    if (path_opensysfile(name, path, &file, READ_PERM) != VORL_ERR_NONE || !file) {
        // A missing temporary file is no error: an empty one is made, and the text in memory stays
        // as it is, without a message to the owner.
        if (uses_temporary(x)) {
            if (path_createsysfile(name, path, FILETYPE_TEXT, &file) == VORL_ERR_NONE && file)
                sysfile_close(file);
            return VORL_ERR_NONE;
        }
        object_error(x->owner, "error reading %s\n", name);
        return VORL_ERR_GENERIC;
    }
    char **handle = sysmem_newhandle(0);
    // The terminator is requested because the handle's contents are used as a C string below.
    vorl_err result = handle ? sysfile_readtextfile(file, handle, 0, TEXT_LB_NATIVE | TEXT_NULL_TERMINATE)
                             : vorl_err{VORL_ERR_OUT_OF_MEM};
    if (result == VORL_ERR_NONE)
        replace_text(x->text, *handle ? *handle : "");
    sysmem_freehandle(handle);
    sysfile_close(file);
    if (result != VORL_ERR_NONE)
        return result;
    // The owner can reject a text by answering 3. The read then reports failure, though the new
    // text has already replaced the old.
    if (x->notify && tell_didread(x) == 3) {
        object_error(x->owner, "error(s) in file %s", name);
        return VORL_ERR_GENERIC;
    }
    return VORL_ERR_NONE;
}

// Needs a named file and a folder other than 0, as it does no searching of its own.
vorl_err textfile_readagain(t_textfile *x)
{
    if (!named(x->filename) || !x->path)
        return VORL_ERR_GENERIC;
    {
        // The block ends the owner's context before the watcher is started.
        OwnerContext context(x);
        if (const vorl_err result = textfile_readfile(x, x->filename->name, x->path); result != VORL_ERR_NONE)
            return result;
    }
    // Reached only after a successful read, so a failed one starts no watch.
    if (x->autowatch)
        start_watching(x);
    return VORL_ERR_NONE;
}

namespace {

// The key under which the open dialog remembers the folder the user last read a text from.
constexpr uint32_t open_dialog_key = 0x54464F44;  // 'TFOD'

// The user chooses a text file in the open dialog: 0 with its name and folder, -1 when cancelled.
vorl_err choose_file(symbol **name, short *path)
{
    interface_dialog_setkey(open_dialog_key);
    char chosen[VORL_PATH_CHARS] = "";
    const uint32_t types[] = {FILETYPE_TEXT};
    uint32_t type = FILETYPE_TEXT;
    if (open_dialog(chosen, path, &type, types, 1))
        return VORL_ERR_GENERIC;
    *name = gensym(chosen);
    return VORL_ERR_NONE;
}

}  // namespace

// The folder comes from an integer argument, or from the object when its current filename is given
// again; symbols are unique, so comparing pointers is enough. A folder of 0 means the file must be
// searched for, and an unnamed file is asked for in the dialog, which sets both.
vorl_err textfile_read(t_textfile *x, symbol *name, long argc, atom *argv)
{
    short path = 0;
    if (argc > 0 && argv && argv[0].type == AT_LONG)
        path = static_cast<short>(argv[0].value.longval);
    else if (name && name == x->filename)
        path = x->path;
    if (!named(name) && choose_file(&name, &path) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    if (!path && textfile_locatefile(x, &name, &path) != VORL_ERR_NONE) {
        // With embedding on, a missing file is survivable: the text already held stands in for it,
        // and the owner is told as after a read. Without any text this still fails.
        if (!x->embed) {
            object_error(x->owner, "can't find file %s", name->name);
            return VORL_ERR_GENERIC;
        }
        if (!(x->flags & TEXTFILE_EMBED_EXPLICIT))
            set_embed_announced(x, 1);
        if (!x->text || !x->text[0])
            return VORL_ERR_GENERIC;
        tell_didread(x);
        return VORL_ERR_NONE;
    }
    // A text that has its own file no longer needs embedding, unless the embed choice was made
    // explicitly or the file is temporary.
    if (!uses_temporary(x) && !(x->flags & TEXTFILE_EMBED_EXPLICIT))
        set_embed_announced(x, 0);
    // Set before the call because textfile_readagain reads from these fields; they keep the new
    // values even if that read fails.
    x->filename = name;
    x->path = path;
    return textfile_readagain(x);
}

// Takes over the text of a file without adopting its name or folder and without starting a watch,
// so later reads and writes don't go to the template.
vorl_err textfile_loadtemplate(t_textfile *x, symbol *name)
{
    OwnerContext context(x);
    short path = 0;
    if (textfile_locatefile(x, &name, &path) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return textfile_readfile(x, name->name, path);
}

vorl_err textfile_writetexttofile(t_textfile *x)
{
    const char *name = named(x->filename) ? x->filename->name : "";
    sysfile_handle file = nullptr;
    const vorl_err opened = path_opensysfile(name, x->path, &file, WRITE_PERM);
    if (opened != VORL_ERR_NONE || !file) {
        object_error(x->owner, "couldn't open %s for writing", name);
        return opened != VORL_ERR_NONE ? opened : vorl_err{VORL_ERR_GENERIC};
    }
    // Emptied first, or a shorter text would leave the old tail behind: 10 bytes written over 25
    // would keep the last 15.
    sysfile_seteof(file, 0);
    const char *text = x->text ? x->text : "";
    uint64_t count = std::strlen(text);
    if (count)
        sysfile_write(file, &count, text);
    sysfile_close(file);
    return VORL_ERR_NONE;
}

// The reported name only has to be non-empty; what gets read is the object's own file.
void textfile_filechanged(t_textfile *x, const char *name, short)
{
    if (!x->autowatch || !name || !name[0])
        return;
    if (!x->filebacked)
        dirty_patcher(x);
    textfile_readagain(x);
    if (!x->editor)
        return;
    char *shown = nullptr;
    object_method(x->editor, gensym("gettext"), &shown);
    // The editor's text is set only when it differs, so an editor that already shows this text is
    // left alone. Two nulls count as equal, null and "" as different.
    const bool differ = x->text ? !shown || std::strcmp(shown, x->text) != 0 : shown != nullptr;
    sysmem_freeptr(shown);
    if (differ)
        object_method(x->editor, gensym("settext"), x->text ? x->text : const_cast<char *>(""), syms().utf8);
}
