// extension_categoryowner.cpp: the category of a browser extension: the browser's patcher, kept from the
// first browser on and filled from the extension's file, its background left to the file when the
// extension takes the file's colour, and the side bar widened to the extension's width.
#include "views/barextensions/extension_categoryowner.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "views/barextensions/barextension.h"
#include "views/barextensions/barextension_box.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Answers the file browser's category messages for one extension command: searches come back
// empty, and the browser's patcher is filled with the extension's file instead.
// extension_categoryowner_create enters a new owner in a table keyed by command, and
// "createobjects" later hands it the patcher, which it fills, keeps and finally frees. Through the
// table the extension box finds that patcher again when its file name changes. "close" only takes
// the owner out of the table; the patcher and the retained view last until the owner itself is
// freed.
struct t_extension_categoryowner {
    object ob;
    symbol *command;
    symbol *classnamespace;
    object *patcher;       // the browser patcher kept, once filled
    object *retainedview;  // keeps the patcher while no browser shows it
    char noheader;
    char forcebrowserbar;
    char linkbg;
    char retainpatcher;
    symbol *description;
};

vorlclass *s_extension_class = nullptr;

// The owners made for each command and not closed since.
std::unordered_map<symbol *, t_extension_categoryowner *> &extension_opentable()
{
    static std::unordered_map<symbol *, t_extension_categoryowner *> table;
    return table;
}

void extension_forgetopen(t_extension_categoryowner *x)
{
    // The entry is erased only if it still points at this owner. If owners A and B are made for
    // one command, the table holds B, and closing or freeing A must not make B impossible to find.
    if (const auto found = extension_opentable().find(x->command);
        found != extension_opentable().end() && found->second == x)
        extension_opentable().erase(found);
}

void extension_free(t_extension_categoryowner *x)
{
    // An owner can be freed without having been closed, and its entry would then point at freed
    // memory.
    extension_forgetopen(x);
    // The view goes before the patcher it shows.
    if (x->retainedview)
        object_free(x->retainedview);
    if (x->patcher)
        object_free(x->patcher);
}

// The extension box of the view's patcher registered under the owner's command, or null.
_barextension *extension_of(t_extension_categoryowner *x, object *view)
{
    object *patcher = view ? patcherview_get_patcher(view) : nullptr;
    return reinterpret_cast<_barextension *>(patcher ? barextension_lookup(patcher, x->command) : nullptr);
}

// The browser patcher is filled once: a browser opened again shows what the first one showed.
void extension_createobjects(t_extension_categoryowner *x, object *patcher, object *view, symbol *)
{
    if (!patcher || x->patcher)
        return;
    // From here on the owner frees this patcher, whether or not an extension is found for it
    // below.
    x->patcher = patcher;
    _barextension *extension = extension_of(x, view);
    if (extension) {
        // The box remembers the view that opened it; browserextension_free starts from that view
        // to find the side bar to close.
        vorl::views::barextension_box_setowner(extension, view);
        barextension_load(patcher, extension->name, extension->attrcount, extension->attrs, extension->scrollbars);
        // Looks for "bgcolor" among the names taken from the file. With the list "bgcolor" alone,
        // the match is at index 0, before the end at 1, so linkbg becomes 0 and the file's colour
        // stands. An empty list finds nothing and linkbg becomes 1.
        const bool own_colour = std::find(extension->attrs, extension->attrs + extension->attrcount,
                                          _common_symbols->s_bgcolor) != extension->attrs + extension->attrcount;
        x->linkbg = own_colour ? 0 : 1;
    }
    // Made even when no extension was found, since the patcher is kept in that case too.
    x->retainedview = barextension_makeretainedpatcherview(patcher);
}

void extension_linkbg(t_extension_categoryowner *x, char *link)
{
    if (link)
        *link = x->linkbg;
}

void extension_checkbrowserwidth(t_extension_categoryowner *, object *patcher, symbol *command, long *width)
{
    auto *extension = reinterpret_cast<_barextension *>(patcher ? barextension_lookup(patcher, command) : nullptr);
    // The extension can only widen the side bar. With a width of 300.5, a bar of 250 becomes 300,
    // the fraction being dropped, while a bar of 400 stays as it is. A width of 0 means the
    // extension asks for none.
    if (extension && width && extension->width != 0 && extension->width > static_cast<double>(*width))
        *width = static_cast<long>(extension->width);
}

// After this a new file name on the box no longer reaches this owner's patcher, because the lookup
// by command misses it.
void extension_close(t_extension_categoryowner *x) { extension_forgetopen(x); }

void extension_none(t_extension_categoryowner *) {}

// Serves both "createpreviewcomponent" and "filtertab": the category has neither to offer.
void extension_nullanswer(t_extension_categoryowner *, void **answer)
{
    if (answer)
        *answer = nullptr;
}

void extension_makedetails(t_extension_categoryowner *, _dictionary *, const char **markup, char *owned)
{
    if (markup)
        *markup = nullptr;
    if (owned)
        *owned = 0;
}

void extension_getname(t_extension_categoryowner *, object *, long, symbol *, symbol **name)
{
    if (name)
        *name = _common_symbols->s_empty;
}

void extension_ouc_dictionary(t_extension_categoryowner *, long, long, _dictionary **selection)
{
    if (selection)
        *selection = nullptr;
}

// A null statement means there is nothing to query. Unlike the answers above, the pointer is
// written without a check, so the sender must pass a valid one.
void extension_basequery(t_extension_categoryowner *, long, const char **statement) { *statement = nullptr; }
void extension_baseresult(t_extension_categoryowner *, long, long, long, char **) {}
void extension_finalize(t_extension_categoryowner *, long) {}
void extension_notify(t_extension_categoryowner *, symbol *, symbol *, object *, void *) {}
void extension_query(t_extension_categoryowner *, symbol *, _dictionary *, const char **statement)
{
    *statement = nullptr;
}

// Sets skip for whatever row it is given, so no row is listed. All four result pointers must be
// valid.
void extension_filter(t_extension_categoryowner *, long, long, char **, _dictionary *, const char **displayname,
                      char *skip, _dictionary **metadata, symbol **kind)
{
    *displayname = nullptr;
    *skip = 1;
    *metadata = nullptr;
    *kind = _common_symbols->s_empty;
}

}  // namespace

object *extension_categoryowner_create(symbol *command, symbol *classnamespace)
{
    // Makes sure the class exists before an instance is allocated from it; repeated calls return
    // at once.
    extension_categoryowner_initclass();
    auto *x = static_cast<t_extension_categoryowner *>(object_alloc(s_extension_class));
    if (!x)
        return nullptr;
    x->command = command;
    x->classnamespace = classnamespace;
    // extension_free tests both pointers, so they must be null until "createobjects" fills them.
    x->patcher = x->retainedview = nullptr;
    x->noheader = x->forcebrowserbar = x->linkbg = x->retainpatcher = 1;
    x->description = _common_symbols->s_empty;
    // Replaces an earlier owner of the same command without freeing it; the older one stays alive
    // but can no longer be found here.
    extension_opentable()[command] = x;
    return &x->ob;
}

object *extension_categoryowner_open(symbol *command)
{
    const auto found = extension_opentable().find(command);
    // The table does not own what it holds, so the result is good only until that owner is freed.
    return found != extension_opentable().end() ? &found->second->ob : nullptr;
}

object *extension_categoryowner_patcher(object *owner)
{
    // The class name is checked before the cast, since reading the patcher field from an object of
    // another class would give garbage. The result is also null for an owner that has not been
    // given its patcher.
    return owner && object_classname(owner) == gensym("extension_categoryowner")
               ? reinterpret_cast<t_extension_categoryowner *>(owner)->patcher
               : nullptr;
}

void extension_categoryowner_initclass()
{
    if (s_extension_class)
        return;
    // No constructor is given: instances come from extension_categoryowner_create, which allocates
    // them and sets the fields itself.
    vorlclass *c = class_new("extension_categoryowner", nullptr, as_method(extension_free),
                             sizeof(t_extension_categoryowner), nullptr, 0);
    // as_method hides the handlers' signatures from the compiler, so a changed parameter list must
    // be matched by hand with what the message's sender passes. Likewise each attribute's type
    // must agree with the field at its offset, such as char for the one-byte flags.
    categoryowner_class_setup(
        c,
        {
            {as_method(extension_createobjects), "createobjects"},
            {as_method(extension_nullanswer), "createpreviewcomponent"},
            {as_method(extension_makedetails), "makedetails"},
            {as_method(extension_nullanswer), "filtertab"},
            {as_method(extension_getname), "getname"},
            {as_method(extension_ouc_dictionary), "ouc_dictionary"},
            {as_method(extension_basequery), "basequery"},
            {as_method(extension_baseresult), "baseresult"},
            {as_method(extension_finalize), "finalize"},
            {as_method(extension_notify), "notify"},
            {as_method(extension_close), "close"},
            {as_method(extension_linkbg), "linkbg"},
            {as_method(extension_checkbrowserwidth), "checkbrowserwidth"},
            {as_method(extension_query), "query"},
            {as_method(extension_filter), "filter"},
        },
        {{"patcher", _common_symbols->s_object, offsetof(t_extension_categoryowner, patcher)},
         {"noheader", _common_symbols->s_char, offsetof(t_extension_categoryowner, noheader)},
         {"forcebrowserbar", _common_symbols->s_char, offsetof(t_extension_categoryowner, forcebrowserbar)},
         {"retainpatcher", _common_symbols->s_char, offsetof(t_extension_categoryowner, retainpatcher)}});
    // The search field's type: always empty, whatever is set.
    class_addattr(c, static_cast<object *>(attr_offset_new("description", _common_symbols->s_symbol,
                                                           ATTR_NOSET_CODE | ATTR_NOSET_USER, nullptr, nullptr,
                                                           offsetof(t_extension_categoryowner, description))));
    // Registered outside the box namespace, unlike "browserextension", as this object is not a box
    // in a patcher.
    class_register(_common_symbols->s_nobox, c);
    s_extension_class = c;
}
