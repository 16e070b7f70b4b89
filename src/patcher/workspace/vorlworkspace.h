// vorlworkspace.h: the one workspace store of the application. It keeps workspace dictionaries that
// wait to be applied later (edits of a device patcher, applied when the device opens again), counts
// the restores under way and follows the quit sequence with a copy of its data.
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct _dictionary;
struct _linklist;

struct _vorlworkspace {
    object ob;
    _dictionary *data;      // waiting workspace dictionaries, under "vorlworkspacedata-<key>"
    _linklist *clients;     // top-level patchers registered as clients (not owned); stays empty
    int32_t restores;       // restores under way
    char mightquit;         // between "might quit" and "will quit" or "quit cancelled"
    _dictionary *quitcopy;  // the data as it was when the application might quit; null otherwise
};

// The store, made on first call (the class registered and the quit task installed with it).
_vorlworkspace *vorlworkspace_getglobal();
// The same; called at start-up.
_vorlworkspace *vorlworkspace_init();
// Frees the store (the quit task); the next vorlworkspace_getglobal makes a fresh one.
void vorlworkspace_shutdown();

// The data, by key text. Adding replaces an entry of the same key and takes the dictionary over.
// Getting answers 0 with the stored dictionary (still the store's) or null when none, -1 without an out
// pointer. Keys keep their whole text: two long keys that agree in a prefix never meet.
void vorlworkspace_adddata(_vorlworkspace *x, symbol *key, _dictionary *d);
long vorlworkspace_getdata(_vorlworkspace *x, symbol *key, _dictionary **d);
void vorlworkspace_removedata(_vorlworkspace *x, symbol *key);

// 1 while the restore count is above 0; the out byte, when given, receives 0.
long vorlworkspace_inside_restore(_vorlworkspace *x, char *out);
// A true flag counts one more restore under way, a false one one fewer.
void vorlworkspace_set_inside_restore(_vorlworkspace *x, long flag);

// Clients: the store keeps none, so these change nothing and no patcher is ever a client.
void vorlworkspace_addclient(_vorlworkspace *x, object *patcher);
void vorlworkspace_removeclient(_vorlworkspace *x, object *patcher);
void vorlworkspace_removeclient_sync(_vorlworkspace *x, object *patcher);
void vorlworkspace_notifychange(_vorlworkspace *x, object *patcherorview);
long vorlworkspace_hasclient(_vorlworkspace *x, object *patcher);

// The quit sequence: "might quit" keeps a fresh copy of the data; "will quit" and "quit cancelled"
// drop it.
void vorlworkspace_notifymightquit(_vorlworkspace *x);
void vorlworkspace_notifywillquit(_vorlworkspace *x);
void vorlworkspace_notifyquitcancelled(_vorlworkspace *x);
