// jpatcher_prototypes.h: object prototypes, saved variants of a box of one class kept as files in the
// packages' "object-prototypes" folders (one folder per class, or per class inside a "vorl" or "kvx"
// folder). They are gathered once into a table by class, read back as dictionaries (or, in the older
// text form, as message buffers) and written from a box.
#pragma once

#include <vector>

#include "patcher/model/jpatcher.h"
#include "vorl/binbuf.h"

// One prototype: its file, its name (the file name without the suffix) and its folder.
struct protorec {
    symbol *filename;
    symbol *name;
    short path;
};

// A class's prototypes in the order their files were found (names unique: the first found wins), the
// folders scanned for it (without duplicates) and the folder new prototypes are saved in (0: none).
struct protoclassrec {
    symbol *classname;
    std::vector<protorec> prototypes;
    std::vector<short> folders;
    short savepath = 0;
};

// Gathers the prototypes of every package once per run (nothing is marked done while no package has
// an "object-prototypes" folder). The first folder leaves the search path once gathered, so that its
// files are not found as ordinary patchers.
void prototype_init5();
// Adds the classes of one "object-prototypes" folder.
void prototype_gather(short path);
// Adds the folder (unless 0) to the class, made when missing, and rescans all its folders; rescanning
// never removes entries.
void prototype_update(symbol *classname, short path);
void prototype_updatelist(symbol *classname);
void protoclassrec_findfiles(protoclassrec *rec, short path);
void protoclassrec_addfile(protoclassrec *rec, const char *filename, short path);
// Search callback: non-zero when the entry has that prototype name.
long protorec_findname_cb(const protorec *entry, symbol *name);
// The class's prototype of that name, or null.
const protorec *prototype_getnamed(symbol *classname, symbol *name);
// The class's prototypes as a menu lists them: -1 for a class not in the table, else 0. Filling the
// menu belongs to the menu service.
long prototype_enumerate(symbol *classname, object *menu, object *command);
// Menu callback: copies the name of the entry at the index (at most 255 bytes) and hands out the entry;
// 0 past the end, else 1.
long prototype_build(long index, const std::vector<protorec> *entries, char *text, const protorec **out);
// The folder new prototypes of the class are saved in, "object-prototypes/<class>" in the user's folder,
// made when missing; 0 when it cannot be made. A class not in the table gets an empty record.
short prototype_getpathforsaving(symbol *classname);
// Reads a ".vorlproto" prototype (any class when classname is null) into a new dictionary: the read's
// result, or -1 (with *out null) for no such prototype, an older text-form one or a missing file.
long prototype_getdictionary(symbol *classname, symbol *name, _dictionary **out);
// Reads an older text-form prototype into a new message buffer: the read's result (the buffer handed
// out only when it is 0), or -1 for no such prototype.
long prototype_getbinbuf(symbol *classname, symbol *name, binbuf **out);
// Writes the box as the prototype "%s.vorlproto" into the folder: "boxes" with the box, "appversion",
// "classnamespace" and, when PNG bytes of its picture are given, "preview_image". 0 or the file error;
// -1 for a name with a separator, which would name a file outside the folder.
long jpatcher_writeprototype(_jpatcher *p, t_jbox *box, const void *png, long png_size, const char *name,
                             short path);
// Forgets every class and the gathered mark, unbinding "#XXX" (the end of a run).
void prototype_free();
