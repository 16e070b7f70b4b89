// jpatcher_tabs.h: subpatchers shown as tabs of a host patcher's window. A patcher keeps one tab record
// ("patchertabimpl"), used to show it on its host and, when it hosts tabs itself, as its root tab; the
// host keeps its records in order of their boxes' positions and tells its views "tabschanged".
#pragma once

#include <cstdint>

#include "patcher/model/jpatcher.h"


struct patchertabimpl {
    object ob;
    int64_t mode;           // the "showontab" value: 0 none, 1 parent, 2 top-level; a host's own: 1 while shown
    _jpatcher *host;        // the patcher in whose tab list the record is; null when in none
    _jpatcher *tabpatcher;  // the patcher the tab shows
    t_jbox *box;            // the box showing the tab patcher in its parent, attached to once found
};

// The class "patchertabimpl" in "nobox", once.
void patchertabimpl_initclass();
patchertabimpl *patchertabimpl_new(_jpatcher *tabpatcher, int64_t mode);
// Leaves the host and detaches from the box.
void patchertabimpl_free(patchertabimpl *x);
// Takes the record out of its host, then, unless its mode is 0, puts it in that host's tab list.
void patchertabimpl_addtab(patchertabimpl *x, _jpatcher *host);
void patchertabimpl_removetab(patchertabimpl *x);

// Inserts the record in order, making the list (with the root tab) first when the host has none.
void jpatcher_addtab(_jpatcher *host, patchertabimpl *x);
// Takes the record out; a list left with nothing but the host's own record is dissolved with it.
void jpatcher_removetab(_jpatcher *host, patchertabimpl *x);
// Stores the flag and, while the patcher hosts tabs, shows or hides its root tab. 0.
long jpatcher_set_showrootpatcherontab(_jpatcher *p, char flag);
// The tab patcher of the first tab whose patcher has that title (or, untitled, that name), or of the tab at
// that index; null when none.
_jpatcher *jpatcher_gettabpatcherbyname(_jpatcher *p, symbol *name);
_jpatcher *jpatcher_gettabpatcherbyindex(_jpatcher *p, long index);

// The class-registration hook of "jpatcher": the attributes "showontab" and "showrootpatcherontab" and the
// lookup messages.
void jpatcher_register_tab(vorlclass *c);
// A patcher taking its box: its record, when it has one, joins the host it now has.
void jpatcher_tabs_imbed(_jpatcher *p);
// A patcher being freed frees its own record, and later drops its tab list.
void jpatcher_tabs_freerecord(_jpatcher *p);
void jpatcher_tabs_droplist(_jpatcher *p);
