// jpatchercontroller_pastefile.cpp: pasting patcher files at a point: a JSON patcher or snippet (whole,
// or wrapped as a group named after the file), the patcher of a device file, or an older text or
// compiled patcher, each as a paste of the controller with its boxes' corner at the point; and reverting a
// patcher to its saved file as one edit.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/base/fourcc.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/workspace/vorlworkspace.h"
#include "vorl/binbuf.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::fourcc;
using vorl::patcher::edited_patcher;

constexpr uint32_t kJson = fourcc("JSON");
constexpr uint32_t kSnippet = fourcc("vSnp");
constexpr uint32_t kDevice = fourcc("kvxd");
constexpr uint32_t kCompiled = fourcc("vrlb");
constexpr uint32_t kPatcherTypes[] = {kJson, kSnippet, kDevice, fourcc("TEXT"), kCompiled};

// The file's patcher dictionary (the caller's), wrapped as a group named after the file when asked.
_dictionary *patcher_of_json(const char *name, short path, bool as_group)
{
    static symbol *const patcher = gensym("patcher");
    _dictionary *document = nullptr;
    if (dictionary_read(name, path, &document) != 0 || !document)
        return nullptr;
    object *inner = nullptr;
    _dictionary *result = nullptr;
    if (dictionary_getdictionary(document, patcher, &inner) == 0 && inner) {
        _dictionary *contents = dictionary_clone(reinterpret_cast<_dictionary *>(inner));
        if (as_group) {
            char stem[VORL_PATH_CHARS] = {};
            std::snprintf(stem, sizeof stem, "%s", name);
            fileformat_stripsuffix(stem, kPatcherTypes, 2);
            _dictionary *group = dictionary_new();
            dictionary_appendsym(group, gensym("name"), gensym(stem));
            dictionary_appenddictionary(group, patcher, &contents->ob);
            result = dictionary_new();
            dictionary_appenddictionary(result, gensym("group"), &group->ob);
        } else {
            result = contents;
        }
    }
    object_free(document);
    return result;
}

long paste_found(object *controller, const char *name, short path, uint32_t type, bool as_group, long flags)
{
    if (type == kJson || type == kSnippet || type == kDevice) {
        _dictionary *d = nullptr;
        if (type == kDevice)
            loader_getpatcherdictionary_fromkvxd(name, path, &d);
        else
            d = patcher_of_json(name, path, as_group);
        if (!d)
            return -1;
        const long result = jpatchercontroller_pastefromdictionary(controller, d, flags);
        object_free(d);
        return result;
    }
    binbuf *b = binbuf_new();
    long result = -1;
    if (b && binbuf_read(b, name, path, type == kCompiled) == 0)
        result = jpatchercontroller_pastefrombinbuf(controller, b, 1, flags);
    if (b)
        freeobject(reinterpret_cast<object *>(b));
    return result;
}

// Pastes the file with its boxes' corner at (x, y), or, without the offset flag, where the file has them.
long paste_file(object *controller, const char *file, long as_group, long use_folder, short folder, double x,
                double y, long flags)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || !file || !*file)
        return -1;
    p->pasteoffset[0] = x;
    p->pasteoffset[1] = y;
    const long disabled = jpatchercontroller_disableoffset(controller, 1);
    char name[VORL_PATH_CHARS] = {};
    std::strncpy(name, file, sizeof name - 1);
    short path = folder;
    uint32_t type = 0;
    bool found = false;
    if (use_folder) {
        fileinfo info{};
        found = path_fileinfo(name, folder, &info) == 0;
        type = info.type;
    } else {
        found = locatefile_extended(name, &path, &type, kPatcherTypes,
                                    static_cast<short>(sizeof kPatcherTypes / sizeof kPatcherTypes[0])) == 0;
    }
    const long result = found ? paste_found(controller, name, path, type, as_group != 0, flags) : -1;
    jpatchercontroller_disableoffset(controller, disabled);
    p->pasteoffset[0] = p->pasteoffset[1] = 0.0;
    return result;
}

}  // namespace

long jpatchercontroller_dopastefileat(object *controller, const char *file, long as_group, long use_folder,
                                      short folder, double x, double y)
{
    return paste_file(controller, file, as_group, use_folder, folder, x, y, PASTE_AT_FLAGS);
}

long jpatchercontroller_pastefileat(object *controller, const char *file, double x, double y)
{
    return jpatchercontroller_dopastefileat(controller, file, 0, 0, 0, x, y);
}

long jpatchercontroller_pastefileintoobject(void *, object *x, const char *file)
{
    long index = 0;
    long result = -1;
    while (object *subpatcher = object_subpatcher(x, &index, nullptr)) {
        auto *p = reinterpret_cast<_jpatcher *>(subpatcher);
        if (p->controller && jpatchercontroller_pastefileat(p->controller, file, 0.0, 0.0) == 0)
            result = 0;
    }
    return result;
}

void jpatchercontroller_reverttosaved(object *controller)
{
    _jpatcher *p = edited_patcher(controller);
    if (!p || !p->filename || !p->filename->name[0])
        return;
    char full[VORL_PATH_CHARS] = {};
    if (p->vol == 0 || path_toabsolutesystempath(static_cast<short>(p->vol), p->filename->name, full) != 0 ||
        !std::filesystem::is_regular_file(full)) {
        object_error(&p->p_ob, "revert: %s is no longer present", p->filename->name);
        return;
    }
    jpatchercontroller_begintransaction_localized(controller, gensym("reverttosaved"));
    std::vector<atom> boxes;
    for (void *box : jpatcher_listitems(p->boxes)) {
        boxes.emplace_back();
        atom_setobj(&boxes.back(), box);
    }
    if (!boxes.empty())
        jpatchercontroller_cutboxes(controller, static_cast<long>(boxes.size()), boxes.data());
    // Pasted at a point, the saved boxes would all shift so that their corner met it; a revert puts
    // them back exactly where the file has them.
    paste_file(controller, p->filename->name, 0, 1, static_cast<short>(p->vol), 0.0, 0.0,
               PASTE_AT_FLAGS & ~NEWOBJECTS_OFFSET);
    jpatchercontroller_endtransaction(controller);
    _vorlworkspace *store = vorlworkspace_getglobal();
    object *top = jpatcher_get_toppatcher(&p->p_ob);
    if (vorlworkspace_hasclient(store, top))
        vorlworkspace_notifychange(store, top);
}
