// dictobj_box.h: the box "dict", the patcher's handle on a named dictionary, shared with every other
// box of the same name: its record and what its files share (the name, change notices, messages).
#pragma once

#include <vector>

#include "vorl/dictobj.h"
#include "vorl/filewatcher.h"
#include "vorl/string_object.h"

namespace vorl::dictobj {

struct DictBox {
    object ob;
    outlet *dictionary_out;  // 0: "dictionary" and the name
    outlet *value_out;       // 1: "get", "getsize", "gettype"
    outlet *keys_out;        // 2: "getkeys", "contains"
    outlet *names_out;       // 3: "getnames"
    outlet *notify_out;      // 4: file operations
    void *proxy;             // inlet 1
    symbol *name;
    _dictionary *dictionary;  // the dictionary registered under the name; one reference held
    char embed;
    char quiet;
    char legacy;
    char legacy_typed;
    char embed_typed;
    char reading_arguments;
    // The file last read or written: its absolute path, folder and name, set and cleared together.
    symbol *file_path;
    short file_folder;
    symbol *file_name;
    t_filewatcher *watcher;  // on that file; replaced with it
    object *editor;          // the "jed" window, from the first "edit" until it reports closing
    _string *text;           // the wrapper's text of its last "stringify"
};

// Makes a box, or a script's wrapper (no outlets, no saved contents, no legacy output), from the
// arguments: a name, a file to read, attributes.
DictBox *make_record(vorlclass *c, bool box, long argc, atom *argv);
void free_record(DictBox *x);
// The attributes "name" (the name setter) and "quiet", which the box and the wrapper share.
void add_name_and_quiet(vorlclass *c);

// Points the box at the dictionary of the name (null or empty: a fresh unique name), making and
// registering an empty one when none exists; the box leaves the list of its old name for the new one.
void set_name(DictBox *x, symbol *name);
// The change notice after the box changed the dictionary: "modified" to the nested dictionary changed
// (when another), the box's dictionary and every box of its name, and the patchers of those boxes
// marked dirty when the box embeds its contents.
void notify_modified(DictBox *x, _dictionary *changed);
// Leaves the list of its name, when the box goes.
void forget_name(DictBox *x);

// Sends "dictionary" and the box's name on outlet 0.
void send_name(DictBox *x);

// A key path resolved from the box's dictionary, with the index of "key[i]" when one was asked for.
struct Place {
    _dictionary *d = nullptr;
    symbol *key = nullptr;
    long index = -1;
};
// Resolves the first of at least `least` atoms as a key path (errors posted unless the box is quiet).
bool resolve(DictBox *x, long argc, const atom *argv, long least, bool create, bool with_index, Place &p);
// Resolves without creating, with errors silenced while quiet is non-zero.
bool resolve_quietly(DictBox *x, const atom *key, bool with_index, long quiet, Place &p);

// The answers of the queries, which the wrapper shares: whether the key path holds an entry; the size
// and type of what it holds (false when nothing); the keys in insertion order or sorted by name; the
// registered dictionary names, sorted, unique ones only when asked; and symbols as a new atom array.
bool contains(DictBox *x, const atom *key);
bool size_of(DictBox *x, symbol *key, long &size);
bool type_of(DictBox *x, symbol *key, symbol *&type);
std::vector<symbol *> keys_of(DictBox *x, bool sorted);
std::vector<symbol *> registered_names(bool with_unique);
_atomarray *symbols_array(const std::vector<symbol *> &symbols);

// The messages that change the contents, which the wrapper shares; each sends the change notice.
void dict_clear(DictBox *x);
void dict_clone(DictBox *x, symbol *name);
void dict_set(DictBox *x, symbol *s, long argc, atom *argv);
void dict_replace(DictBox *x, symbol *s, long argc, atom *argv);
void dict_append(DictBox *x, symbol *s, long argc, atom *argv);
void dict_remove(DictBox *x, symbol *s, long argc, atom *argv);
void dict_parse(DictBox *x, symbol *s, long argc, atom *argv);
void dict_setparse(DictBox *x, symbol *s, long argc, atom *argv);

// The trade with a coll of the name in the first atom, on the main thread.
void dict_pullcoll(DictBox *x, symbol *s, long argc, atom *argv);
void dict_pushcoll(DictBox *x, symbol *s, long argc, atom *argv);

// The messages that change the contents, those that only read them, and the trade with a coll.
void add_change_methods(vorlclass *c);
void add_query_methods(vorlclass *c);
void add_coll_methods(vorlclass *c);
// The editor window: "edit", "wclose", the double-click and the window's save and close protocol.
void add_editor_methods(vorlclass *c);
// Frees the editor window, when the box goes.
void forget_editor(DictBox *x);

// The file, coll and editor operations run on the main thread: at once there, otherwise queued as a
// call owned by the box, which freeing the box drops.
using Operation = void (*)(DictBox *x, symbol *s, long argc, atom *argv);
void on_main_thread(DictBox *x, Operation operation, symbol *s, long argc, atom *argv);

}  // namespace vorl::dictobj

namespace vorl::dictobj {
// Registers the script wrapper "dictwrap"; later calls do nothing.
void register_wrap_class();
}  // namespace vorl::dictobj

// Registers the classes "dict" and "dictwrap"; later calls do nothing.
void dictobj_initclass();
