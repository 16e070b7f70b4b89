// jdrag_filedrag.cpp: the "filedrag" item class and the records of file lists dragged in.
#include "graphics/drag/jdrag_filedrag.h"

#include <cstddef>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "kernel/charset/charset.h"
#include "kernel/utils/strutil.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace {

// Makes the record for a list of files dragged in, with one item per file that carries its path
// and its kind as the role. The list's digest is the record's key, so repeated calls during one
// drag find the same record and do not look the files up again. A later step may shorten the
// stored paths to bare names where a search by that name leads to the same file.
struct _filedrag {
    object ob;
    symbol *dragrole;
    symbol *name;
    symbol *key;
};

constexpr size_t path_limit = 2048;

void filedrag_getname(_filedrag *x, symbol **name) { *name = x->name; }
void filedrag_setname(_filedrag *x, symbol *name) { x->name = name; }

vorlclass *filedrag_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("filedrag", nullptr, nullptr, sizeof(_filedrag), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(_filedrag, dragrole))));
        class_addmethod(k, vorl::as_method(filedrag_getname), "getname", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(filedrag_setname), "setname", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

void add_file(t_jdrag *drag, const juce::String &file)
{
    const char *utf8 = file.toRawUTF8();
    char *composed = nullptr;
    // From here utf8 may point into the composed block, so that block is freed only after the path
    // has been converted.
    if (vorlstring_conform(utf8, static_cast<long>(std::strlen(utf8)), &composed, nullptr))
        utf8 = composed;
    const bool fits = std::strlen(utf8) < path_limit;
    char path[VORL_PATH_CHARS] = "";
    if (fits)
        path_nameconform(utf8, path, PATH_STYLE_SLASH, PATH_TYPE_BOOT);
    if (composed)
        sysmem_freeptr(composed);
    // A path that is too long or cannot be converted adds no item, so the record may hold fewer
    // items than the list has files.
    if (!fits || !path[0])
        return;
    short folder = 0;
    char file_name[VORL_PATH_CHARS] = "";
    if (path_frompathname(path, &folder, file_name) != 0 || folder == 0) {
        // The lookup takes its name from this buffer, so the whole path is put back after a split
        // that failed or found no folder.
        std::memcpy(file_name, path, sizeof path);
        uint32_t type = 0;
        locatefile_extended(file_name, &folder, &type, nullptr, 0);
    }
    symbol *kind = nullptr;
    filekind_getname(file_name, folder, &kind);
    auto *item = static_cast<_filedrag *>(object_alloc(filedrag_class()));
    item->key = drag->key;
    item->name = gensym(path);
    // A file without a known kind gets the empty symbol, so the role is not null.
    item->dragrole = kind ? kind : _common_symbols->s_empty;
    jdrag_additem(drag, &item->ob, 0);
}

}  // namespace

namespace vorl::graphics {

symbol *filedrag_key(const juce::StringArray &files)
{
    // The order of the paths counts: the same files listed the other way round give another key
    // and a new record.
    const juce::String joined = files.joinIntoString("");
    char *digest = nullptr;
    if (md5_hash(joined.toRawUTF8(), joined.getNumBytesAsUTF8(), &digest) != 0)
        return _common_symbols->s_empty;
    symbol *key = gensym(digest);
    sysmem_freeptr(digest);
    return key;
}

t_jdrag *filedrag_record(const juce::StringArray &files)
{
    char isnew = 0;
    t_jdrag *drag = jdrag_newhash(filedrag_key(files), &isnew);
    // A kept record already has its items; adding them again would double the list.
    if (isnew)
        for (const juce::String &file : files)
            add_file(drag, file);
    return drag;
}

void filedrag_use_bare_names(t_jdrag *drag)
{
    for (long i = 0; i < jdrag_itemcount(drag); ++i) {
        object *item = jdrag_getobject(drag, i);
        symbol *name = dragitem_name(drag, i);
        if (!item || !name)
            continue;
        short folder = 0;
        char bare[VORL_PATH_CHARS];
        if (path_frompathname(name->name, &folder, bare) != 0)
            continue;
        short found = 0;
        uint32_t type = 0;
        char lookup[VORL_PATH_CHARS];
        // The search gets a copy because it may rewrite its name buffer, and bare is still needed
        // for the new name.
        std::memcpy(lookup, bare, sizeof bare);
        // If the search finds a file of that name in another folder, the item keeps its full path;
        // the bare name would lead to the wrong file.
        if (locatefile_extended(lookup, &found, &type, nullptr, 0) == 0 && found == folder)
            object_method(item, gensym("setname"), gensym(bare));
    }
}

}  // namespace vorl::graphics
