// textfile.cpp: the text file object itself: its class, making and freeing it (with its temporary
// file), the editor window it opens and closes, its plain getters and setters, and what its other
// parts share (the owner's callbacks, announcing embed, the watcher).
#include "files/textfile/textfile.h"

#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>

#include "files/fshelpers/workspace.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"
#include "vorl/typedcall.h"

namespace vorl::textfile {

const Symbols &syms()
{
    static const Symbols s{gensym("none"),
                           gensym("jed"),
                           gensym("utf-8"),
                           gensym("Untitled"),
                           gensym("textfile"),
                           gensym("text"),
                           gensym("filename"),
                           gensym("flags"),
                           gensym("embed"),
                           gensym("autowatch"),
                           gensym("dirty"),
                           gensym("#P"),
                           gensym("textfile_didread"),
                           gensym("textfile_okclose"),
                           gensym("textfile_edclose"),
                           gensym("textfile_edcansave"),
                           gensym("textfile_edsave"),
                           gensym("textfile_eddidsave"),
                           gensym("textfile_extensions"),
                           gensym("getfiletypelist")};
    return s;
}

bool named(const symbol *s) { return s && s->name[0] && s != syms().none; }

void replace_text(char *&field, const char *text)
{
    sysmem_freeptr(field);
    field = nullptr;
    if (!text)
        return;
    const size_t size = std::strlen(text) + 1;
    field = static_cast<char *>(sysmem_newptr(size));
    if (field)
        std::memcpy(field, text, size);
}

long tell_didread(_textfile *x)
{
    if (!x->notify || !x->owner)
        return 0;
    method fn = zgetfn(x->owner, syms().didread);
    return fn ? reinterpret_cast<long>(as_fn<void *(*)(object *, _textfile *)>(fn)(x->owner, x)) : 0;
}

void set_embed_announced(_textfile *x, char embed)
{
    x->embed = embed;
    object_attr_touch(x->embedholder ? x->embedholder : &x->ob, syms().embed);
}

void dirty_patcher(_textfile *x)
{
    object *patcher = nullptr;
    if (x->owner && object_obex_lookup(x->owner, syms().patcher, &patcher) == VORL_ERR_NONE && patcher)
        object_method_long(patcher, syms().dirty, 1, nullptr);
}

void start_watching(_textfile *x)
{
    if (!x->watcher)
        x->watcher = filewatcher_new(&x->ob, x->path, x->filename->name);
    if (x->watcher)
        filewatcher_start(x->watcher);
}

void stop_watching(_textfile *x)
{
    if (x->watcher)
        object_free(x->watcher);
    x->watcher = nullptr;
}

}  // namespace vorl::textfile

namespace {

using namespace vorl::textfile;
using vorl::as_method;

vorlclass *s_textfile_class = nullptr;

constexpr const char *temporary_base_name = ".js";

// A new empty temporary file for the text: its name and folder become the object's. False when it
// cannot be created.
bool make_temporary_file(_textfile *x)
{
    char name[VORL_PATH_CHARS];
    short path = 0;
    sysfile_handle file = nullptr;
    if (path_tempfilename(temporary_base_name, name, &path) != VORL_ERR_NONE ||
        path_createsysfile(name, path, FILETYPE_TEXT, &file) != VORL_ERR_NONE || !file)
        return false;
    sysfile_close(file);
    x->filename = gensym(name);
    x->path = path;
    return true;
}

long embed_set(_textfile *x, void *, long ac, atom *av)
{
    if (ac > 0 && av)
        x->embed = atom_getlong(av) ? 1 : 0;
    return VORL_ERR_NONE;
}

long autowatch_set(_textfile *x, void *, long ac, atom *av)
{
    if (ac > 0 && av)
        textfile_setautowatch(x, atom_getlong(av));
    return VORL_ERR_NONE;
}

void *getsyntax_message(_textfile *x, symbol **syntax)
{
    textfile_getsyntax(x, syntax);
    return nullptr;
}

}  // namespace

void textfile_initclass(void)
{
    static std::once_flag once;
    std::call_once(once, [] {
        vorlclass *c = class_new("textfile", as_method(textfile_new_fromvorl), as_method(textfile_free),
                                 sizeof(_textfile), nullptr, AT_VARARGS, 0);
        class_obexoffset_set(c, offsetof(_textfile, obex));
        class_addmethod(c, as_method(textfile_wclose), "wclose", 0);
        struct Direct {
            const char *name;
            method fn;
        };
        const Direct direct[] = {
            {"open", as_method(textfile_open)},
            {"okclose", as_method(textfile_okclose)},
            {"edcansave", as_method(textfile_edcansave)},
            {"edsave", as_method(textfile_edsave)},
            {"eddidsave", as_method(textfile_eddidsave)},
            {"edclose", as_method(textfile_edclose)},
            {"windsave", as_method(textfile_windsave)},
            {"getsyntax", as_method(getsyntax_message)},
            {"getfiletypelist", as_method(textfile_getfiletypelist)},
            {"appendtodictionary", as_method(textfile_appendtodictionary)},
            {"filechanged", as_method(textfile_filechanged)},
            {"settext", as_method(textfile_settext)},
            {"reveal", as_method(textfile_reveal)},
        };
        for (const Direct &d : direct)
            class_addmethod(c, d.fn, d.name, AT_DIRECT, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("embed", gensym("char"), 0, nullptr, as_method(embed_set),
                                                               offsetof(_textfile, embed))));
        class_addattr(c, static_cast<object *>(attr_offset_new("autowatch", gensym("char"), 0, nullptr,
                                                               as_method(autowatch_set), offsetof(_textfile, autowatch))));
        class_register(_common_symbols->s_nobox, c);
        s_textfile_class = c;
        workspace_initclass();
    });
}

t_textfile *textfile_new(object *owner, symbol *filename, symbol *syntax, symbol *key, _dictionary *patcherdict,
                         long flags)
{
    textfile_initclass();
    auto *x = static_cast<_textfile *>(object_alloc(s_textfile_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->syntax = syntax;
    x->autowatch = 1;
    x->filename = filename;
    x->flags = flags;
    x->key = key;
    x->embed = 1;
    x->embedholder = owner && object_attr_get(owner, syms().embed) ? owner : nullptr;
    if ((flags & TEXTFILE_FILE_BACKED) && !named(filename)) {
        x->autowatch = 0;
        x->temporary = 1;
        if (!make_temporary_file(x)) {
            object_free(x);
            return nullptr;
        }
    }
    x->filebacked = (flags & TEXTFILE_FILE_BACKED) ? 1 : 0;
    if (patcherdict)
        textfile_frompatcherdictionary(x, patcherdict);
    if ((flags & TEXTFILE_FILE_BACKED) && x->text && named(x->filename) && x->path)
        textfile_writetexttofile(x);
    x->notify = 1;
    return x;
}

t_textfile *textfile_new_fromvorl(symbol *, long argc, atom *argv)
{
    object *entry = nullptr;
    _dictionary *args = argc > 0 && argv && argv[0].type == AT_OBJECT ? reinterpret_cast<_dictionary *>(argv[0].value.obj)
                                                                      : nullptr;
    object *owner = nullptr;
    symbol *filename = nullptr;
    symbol *syntax = nullptr;
    symbol *key = nullptr;
    long flags = 0;
    if (args) {
        dictionary_getobject(args, gensym("owner"), &owner);
        dictionary_getsym(args, gensym("filename"), &filename);
        dictionary_getsym(args, gensym("syntax"), &syntax);
        dictionary_getsym(args, gensym("name"), &key);
        dictionary_getobject(args, gensym("patcherdict"), &entry);
        dictionary_getlong(args, gensym("flags"), &flags);
    }
    return textfile_new(owner, filename, syntax, key, reinterpret_cast<_dictionary *>(entry), flags);
}

void textfile_free(t_textfile *x)
{
    if (x->editor)
        object_free(x->editor);
    x->editor = nullptr;
    stop_watching(x);
    replace_text(x->text, nullptr);
    replace_text(x->previous, nullptr);
}

void textfile_open(t_textfile *x)
{
    const bool show_file = !uses_temporary(x) && named(x->filename);
    if (x->editor) {
        object_attr_setchar(x->editor, gensym("visible"), 1);
    } else {
        atom client{};
        atom_setobj(&client, x);
        x->editor = object_new_typed(_common_symbols->s_nobox, syms().jed, 1, &client);
        if (!x->editor)
            return;
        object_method(x->editor, gensym("setnewlinechars"), const_cast<char *>("\n"));
        const std::string title = std::string(syms().untitled->name) + (x->syntax ? x->syntax->name : "");
        object_attr_setsym(x->editor, gensym("title"), gensym(title.c_str()));
        object_attr_setchar(x->editor, gensym("scratch"), 0);
        if (x->text)
            object_method(x->editor, gensym("settext"), x->text, syms().utf8);
    }
    if (show_file)
        object_method(x->editor, gensym("filename"), x->filename->name, reinterpret_cast<void *>(static_cast<long>(x->path)));
    object_method(x->editor, gensym("openwindow"));
}

void textfile_dowclose(t_textfile *x)
{
    if (!x->editor)
        return;
    object *editor = x->editor;
    x->editor = nullptr;
    object_method(editor, gensym("wclose"));
}

void textfile_wclose(t_textfile *x)
{
    if (systhread_ismainthread())
        textfile_dowclose(x);
    else
        defer(x, as_method(textfile_dowclose), nullptr, 0, nullptr);
}

void textfile_settext(t_textfile *x, const char *text)
{
    replace_text(x->text, text);
    if (uses_temporary(x))
        textfile_writetexttofile(x);
}

const char *textfile_gettext(t_textfile *x) { return x->text; }
char **textfile_gethandle(t_textfile *x) { return &x->text; }
symbol *textfile_getfilename(t_textfile *x) { return x->filename; }
void textfile_setfilename(t_textfile *x, symbol *name) { x->filename = name; }
short textfile_getpath(t_textfile *x) { return x->path; }
long textfile_getembed(t_textfile *x) { return x->embed; }
void textfile_setembed(t_textfile *x, long embed) { set_embed_announced(x, embed ? 1 : 0); }
long textfile_embedisexplicit(t_textfile *x) { return (x->flags & TEXTFILE_EMBED_EXPLICIT) ? 1 : 0; }
long textfile_getautowatch(t_textfile *x) { return x->autowatch; }
long textfile_usetempfile(t_textfile *x) { return uses_temporary(x) ? 1 : 0; }

void textfile_setautowatch(t_textfile *x, long autowatch)
{
    const char value = autowatch ? 1 : 0;
    if (value == x->autowatch)
        return;
    x->autowatch = value;
    if (!value) {
        stop_watching(x);
        return;
    }
    if (x->path && named(x->filename)) {
        stop_watching(x);
        start_watching(x);
    }
}

long textfile_getdirty(t_textfile *x) { return x->editor ? object_attr_getchar(x->editor, syms().dirty) : 0; }

void textfile_setdirty(t_textfile *x, long dirty)
{
    if (x->editor)
        object_attr_setchar(x->editor, syms().dirty, dirty ? 1 : 0);
}

void textfile_selectline(t_textfile *x, long line)
{
    if (x->editor)
        object_method_long(x->editor, gensym("selectline"), line, nullptr);
}

void textfile_errorstatuschanged(t_textfile *x)
{
    if (x->editor)
        object_method(x->editor, gensym("errorstatuschanged"));
}

void textfile_getsyntax(t_textfile *x, symbol **syntax)
{
    if (syntax)
        *syntax = x->syntax;
}

void *textfile_getfiletypelist(t_textfile *x, void *arg)
{
    method fn = x->owner ? zgetfn(x->owner, syms().getfiletypelist) : nullptr;
    return fn ? vorl::as_fn<void *(*)(object *, void *)>(fn)(x->owner, arg) : nullptr;
}

void textfile_reveal(t_textfile *x)
{
    if (!named(x->filename) || !x->path)
        return;
    object *workspace = object_new_typed(_common_symbols->s_nobox, gensym("workspace"), 0, nullptr);
    if (!workspace)
        return;
    object_method(workspace, gensym("revealinfinder"), reinterpret_cast<void *>(static_cast<long>(x->path)),
                  x->filename->name);
    object_free(workspace);
}

namespace {

// Whether the name ends with the (non-empty) suffix, byte for byte.
bool ends_with(const char *name, const char *suffix)
{
    const size_t n = std::strlen(name);
    const size_t s = suffix ? std::strlen(suffix) : 0;
    return s > 0 && n >= s && std::memcmp(name + n - s, suffix, s) == 0;
}

}  // namespace

symbol *textfile_enforcesuffixfromlist(symbol *name, const char *suffix, long count, const char **suffixes)
{
    if (!name)
        return nullptr;
    if (!named(name))
        return name;
    for (long i = 0; i < count && suffixes; ++i)
        if (ends_with(name->name, suffixes[i]))
            return name;
    if (!suffix || !suffix[0])
        return name;
    return gensym((std::string(name->name) + suffix).c_str());
}

symbol *textfile_enforcesuffix(symbol *name, const char *suffix)
{
    return textfile_enforcesuffixfromlist(name, suffix, 1, &suffix);
}
