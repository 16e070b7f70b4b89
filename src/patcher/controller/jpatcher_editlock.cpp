// jpatcher_editlock.cpp: the edit lock of a patcher tree, the word that lifts it, and abstractions made
// editable in place.
#include "patcher/controller/jpatcher_editlock.h"

#include <atomic>
#include <cstdlib>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/symbol.h"

namespace {

void set_edit_lock(_jpatcher *p, char on)
{
    jpatcher_traverse(
        p,
        [](_jpatcher *x, void *data) -> long {
            x->noedit = *static_cast<char *>(data);
            return 0;
        },
        &on, 0);
}

std::atomic<symbol *> g_unlock_word{nullptr};

symbol *initial_unlock_word()
{
    const char *configured = std::getenv("VORL_ALLOWEDIT_WORD");
    return gensym(configured && configured[0] ? configured : "kindly");
}

}  // namespace

namespace vorl::patcher {

symbol *unlock_word()
{
    symbol *word = g_unlock_word.load(std::memory_order_acquire);
    if (!word) {
        symbol *initial = initial_unlock_word();
        g_unlock_word.compare_exchange_strong(word, initial, std::memory_order_acq_rel);
        word = g_unlock_word.load(std::memory_order_acquire);
    }
    return word;
}

void set_unlock_word(symbol *word) { g_unlock_word.store(word, std::memory_order_release); }

}  // namespace vorl::patcher

void jpatcher_noedit(_jpatcher *p) { set_edit_lock(p, 1); }

void jpatcher_allowedit(_jpatcher *p, symbol *word)
{
    if (word && word == vorl::patcher::unlock_word())
        set_edit_lock(p, 0);
}

void jpatcher_allowmod(_jpatcher *p)
{
    _jpatcher *file = p;
    while (file && file->vol == 0)
        file = jpatcher_getparentpatcher_loadsafe(file);
    if (!file)
        return;
    file->editedabstraction = 1;
    jpatcher_traverse(file, jpatcher_allowmod_fun, nullptr, 0);
    // The warning old-form patchers get comes from the clue texts, which the application layer keeps;
    // below it there is no text, and so nothing to show.
}

long jpatcher_allowmod_fun(_jpatcher *x, void *)
{
    if (x->vol == 0)
        x->editedabstraction = 1;
    return 0;
}

void jpatcher_editlock_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_noedit), "noedit", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_allowedit), "allowedit", AT_DIRECT, 0);
}
