// textfile_editor.cpp: the editor's close and save protocol. The object keeps two snapshots of the
// editor's text (current and previous), so that an edit the owner refuses, or an unsaved edit of a
// text that is not embedded, can be dropped; an edit of an embedded text is carried by the owner's
// patcher, which is marked dirty.
#include <utility>

#include "files/textfile/textfile.h"
#include "files/interface/interface_wind.h"
#include "kernel/base/method_cast.h"
#include "vorl/post.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::textfile;
using vorl::as_fn;

constexpr short close_ask = 0;
constexpr short close_at_once = 3;
constexpr short close_refused = 4;

// The previous text goes, the current one becomes the previous, and the editor's text the current.
void snapshot(_textfile *x)
{
    char *shown = nullptr;
    if (x->editor)
        object_method(x->editor, gensym("gettext"), &shown);
    sysmem_freeptr(x->previous);
    x->previous = x->text;
    x->text = shown;
}

// Drops the current text for the previous one, and tells the owner.
void revert(_textfile *x)
{
    std::swap(x->text, x->previous);
    tell_didread(x);
}

char editor_dirty(_textfile *x) { return x->editor ? static_cast<char>(textfile_getdirty(x)) : 0; }

method owner_callback(_textfile *x, symbol *name) { return x->owner ? zgetfn(x->owner, name) : nullptr; }

}  // namespace

void textfile_okclose(t_textfile *x, char *prompt, short *answer)
{
    snapshot(x);
    x->dirty = editor_dirty(x);
    short result = x->editor && x->dirty && !x->embed ? close_ask : close_at_once;
    if (method fn = owner_callback(x, syms().okclose))
        as_fn<void *(*)(object *, _textfile *, char *, short *)>(fn)(x->owner, x, prompt, &result);
    if (answer)
        *answer = result;
    if (result != close_refused)
        x->closing = 1;
}

void textfile_edclose(t_textfile *x, void *a, void *b)
{
    if (uses_temporary(x))
        textfile_writetexttofile(x);
    if (x->dirty) {
        if (x->embed)
            dirty_patcher(x);
        else
            revert(x);
    }
    x->editor = nullptr;
    if (method fn = owner_callback(x, syms().edclose))
        as_fn<void *(*)(object *, void *, void *)>(fn)(x->owner, a, b);
    x->dirty = 0;
    x->closing = 0;
}

long textfile_windsave(t_textfile *x)
{
    const bool acts = (!named(x->filename) && x->embed) || uses_temporary(x);
    if (!acts)
        return 1;
    snapshot(x);
    if (uses_temporary(x) && textfile_writetexttofile(x) != VORL_ERR_NONE)
        return 1;
    tell_didread(x);
    textfile_setdirty(x, 0);
    dirty_patcher(x);
    return 0;
}

long textfile_edcansave(t_textfile *x, char **text, long length, const char *name, short path)
{
    x->dirty = editor_dirty(x);
    char *shown = nullptr;
    if (x->editor)
        object_method(x->editor, gensym("gettext"), &shown);
    const bool empty = !shown || !shown[0];
    sysmem_freeptr(shown);
    if (empty)
        return 1;
    if (!x->closing)
        snapshot(x);
    method fn = owner_callback(x, syms().edcansave);
    if (!fn)
        return 1;
    const long answer = reinterpret_cast<long>(as_fn<void *(*)(object *, _textfile *, char **, long, const char *, short)>(
        fn)(x->owner, x, text, length, name, path));
    if (answer || x->closing)
        return answer;
    revert(x);
    return 0;
}

long textfile_edsave(t_textfile *x, char **text, long length, const char *name, short path)
{
    method fn = owner_callback(x, syms().edsave);
    return fn ? reinterpret_cast<long>(as_fn<void *(*)(object *, char **, long, const char *, short)>(fn)(
                    x->owner, text, length, name, path))
              : 0;
}

void textfile_eddidsave(t_textfile *x, const char *name, short path)
{
    symbol *saved = gensym(name ? name : "");
    if (uses_temporary(x) && saved != x->filename) {
        x->temporary = 0;
        x->autowatch = 1;
    }
    // A watch of the file saved from goes: the text now lives in the file saved to.
    if (saved != x->filename || path != x->path)
        stop_watching(x);
    x->filename = saved;
    x->path = path;
    if (method fn = owner_callback(x, syms().eddidsave))
        as_fn<void *(*)(object *, short, const char *)>(fn)(x->owner, path, saved->name);
    if (x->autowatch)
        start_watching(x);
    if (!(x->flags & TEXTFILE_EMBED_EXPLICIT))
        set_embed_announced(x, 0);
    x->dirty = 0;
}

long textfile_dialog_advise_errors(t_textfile *x, const char *message, const char *explanation, const char *first,
                                   const char *second, const char *error, short *answer)
{
    if (interface_wind_advise_explain(x->editor, message, explanation, first, second, nullptr, 0) != 1) {
        object_error(x->owner, "%s\n", error ? error : "");
        return 2;
    }
    if (answer)
        *answer = close_refused;
    return 1;
}
