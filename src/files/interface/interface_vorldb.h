// interface_vorldb.h: what the path code tells and asks the file database, which the layers above it
// keep: files and folders entered and removed, transactions around many changes, its notifications and
// their listener, searches, menus of a folder's indexed files, the update's start and progress, a path name
// in the database's own form, the user's list of files added one by one, the object names that
// definitions make up, and the objects the user types with the history of them. With nothing above the file layer there is no
// database: nothing is taken and the user's list is empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorl/base.h"

typedef struct _atomarray _atomarray;
typedef struct _dictionary _dictionary;

// A file of a folder as the database lists it: its name and four-character type.
struct vorldb_listed_file {
    std::string name;
    uint32_t type;
};

class interface_vorldb {
public:
    virtual ~interface_vorldb() = default;
    // 0, or -1 when the database did not take the file.
    virtual vorl_err addfile(const char *name);
    // The path name in the database's own form: 0, or -1 with an empty output.
    virtual vorl_err pathname_conform(const char *src, char *dst, long style);
    virtual vorl_err removefile(const char *name);
    // Indexes a folder in the background: 0, or -1 when the database did not take it.
    virtual vorl_err addfolder(short path);
    // Marks the folder's rows, and those of every folder below it, as gone.
    virtual void removefolder(short path);
    // Counts the database's change notifications up (non-zero) or down.
    virtual void enablenotifications(long on);
    // The object whose clients hear "update" when the database changes, or null.
    virtual object *listener();
    // Fills out's "results" with the rows the query dictionary asks for: 0, or -1.
    virtual vorl_err search(_dictionary *out, _dictionary *query);
    virtual void transaction_start();
    virtual void transaction_end();
    // Lets the database start its update.
    virtual void update_setready(long ready);
    virtual void user_singleton_import(_atomarray *paths);
    virtual void user_singleton_add(const char *name);
    virtual void user_singleton_remove(const char *name);
    virtual long user_singleton_exists(const char *name);
    // A new array of the listed path symbols (free it with object_free), or null when there is none.
    virtual _atomarray *user_singleton_getall();
    // Whether the external bundle passed the system's check with its present modification date, and
    // recording that it passed; with nothing above the file layer none is recorded.
    virtual long external_validated(short path, const char *name);
    virtual void mark_external_validated(short path, const char *name);
    // A name that an object definition makes up, listed with the objects so that completion offers it.
    virtual void register_fakeobject(symbol *name, const char *package, const char *tags);
    // One more use of the object or patcher name typed into an object box.
    virtual void object_typed(symbol *name);
    // Tags the file of that name and kind ("patcher") with the tag ("bpatcher").
    virtual void tag(const char *name, const char *kind, const char *tag);
    // Moves or adds the entry to the front of the class's history of what the user typed.
    virtual void add_userhistory(symbol *history_class, symbol *name, symbol *kind, symbol *third);
    // How far the database's update has gone, in percent; negative while none runs.
    virtual long build_progress();
    // Non-zero: the database is dropped at quit and built anew at the next start (its files' names
    // change with the language).
    virtual void set_droponquit(long on);
    // The files the database holds in the folder, in the order of their names, only of the types the
    // mask names (typelist_make) unless it is 0: 0, or -1 with none when there is no database to ask.
    virtual vorl_err enumerate_path(short path, long typemask, std::vector<vorldb_listed_file> &files);
};

// Installs the table; null puts the file layer's own answers back.
void set_vorldb_interface(interface_vorldb *table);

vorl_err interface_vorldb_addfile(const char *name);
vorl_err interface_vorldb_pathname_conform(const char *src, char *dst, long style);
vorl_err interface_vorldb_removefile(const char *name);
vorl_err interface_vorldb_addfolder(short path);
void interface_vorldb_removefolder(short path);
void interface_vorldb_enablenotifications(long on);
object *interface_vorldb_getlistener();
vorl_err interface_vorldb_search(_dictionary *out, _dictionary *query);
void interface_vorldb_transaction_start();
void interface_vorldb_transaction_end();
void interface_vorldb_update_setready(long ready);
void interface_vorldb_user_singleton_import(_atomarray *paths);
void interface_vorldb_user_singleton_add(const char *name);
void interface_vorldb_user_singleton_remove(const char *name);
long interface_vorldb_user_singleton_exists(const char *name);
_atomarray *interface_vorldb_user_singleton_getall();
long interface_vorldb_external_validated(short path, const char *name);
void interface_vorldb_mark_external_validated(short path, const char *name);
void interface_fakeobject_register(symbol *name, const char *package, const char *tags);
void interface_vorldb_object_typed(symbol *name);
void interface_vorldb_tag(const char *name, const char *kind, const char *tag);
void interface_userhistory_add(symbol *history_class, symbol *name, symbol *kind, symbol *third);
long interface_vorldb_getprogress();
void interface_vorldb_setdroponquit(long on);
vorl_err interface_vorldb_enumerate_path(short path, long typemask, std::vector<vorldb_listed_file> &files);
