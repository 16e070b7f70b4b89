// jpatcher_snippet.cpp: the snippet test of a patcher's drag handling and the snippet drop.
#include "patcher/drops/jpatcher_snippet.h"

#include <cstring>
#include <string>

#include "graphics/drag/jdrag_record.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// Handed to the file search as a type list of one, so it filters bare names only; a full path is
// not checked against it.
constexpr uint32_t kSnippetType = 0x76536e70;  // 'vSnp'

// The one answer kept between the moves of a drag.
struct LastAnswer {
    // Null means no answer is kept. The pointer is only compared, never followed through this
    // field.
    _jpatcher *patcher = nullptr;
    std::string text;
    bool wanted = false;
};
// A single slot for all patchers: a drag going from one patcher to another and back reads the file
// again.
LastAnswer s_last;

// The snippet's type ("snippetinfo"'s "type", empty when it has none); false when the file is not a
// readable snippet.
bool snippet_type(const std::string &text, std::string &type)
{
    char name[VORL_PATH_CHARS];
    short path = 0;
    // Both branches fill name and path for dictionary_read: a slash means a full path to split,
    // anything else is searched for.
    if (text.find('/') != std::string::npos) {
        if (path_frompathname(text.c_str(), &path, name) != VORL_ERR_NONE)
            return false;
    } else {
        std::strncpy(name, text.c_str(), sizeof name - 1);
        // strncpy writes no terminator when the text fills the count.
        name[sizeof name - 1] = 0;
        uint32_t found = 0;
        if (locatefile_extended(name, &path, &found, &kSnippetType, 1) != 0)
            return false;
    }
    _dictionary *file = nullptr;
    if (dictionary_read(name, path, &file) != VORL_ERR_NONE || !file)
        return false;
    object *patcher = nullptr;
    object *info = nullptr;
    const bool found =
        dictionary_getdictionary(file, gensym("patcher"), &patcher) == VORL_ERR_NONE && patcher &&
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(patcher), gensym("snippetinfo"), &info) ==
            VORL_ERR_NONE &&
        info;
    // The type is copied into the caller's string before the file is freed. It may be stored as a
    // string or a symbol; with neither, the snippet still counts as readable.
    if (found) {
        const char *t = nullptr;
        symbol *s = nullptr;
        auto *d = reinterpret_cast<_dictionary *>(info);
        if (dictionary_getstring(d, gensym("type"), &t) == VORL_ERR_NONE && t)
            type = t;
        else if (dictionary_getsym(d, gensym("type"), &s) == VORL_ERR_NONE && s)
            type = s->name;
    }
    // Frees the dictionary whether or not the info was found; patcher and info came out of it and
    // are not freed separately.
    object_free(file);
    return found;
}

bool fits(symbol *space, const std::string &type)
{
    const std::string n = space ? space->name : "";
    if (n == "dsp.joxa")
        return type == "joxaaudio";
    if (n == "plq.joxa")
        return type == "joxapallox";
    // rfind from position 0 tests the prefix only: "joxaaudio" is refused, while "myjoxa" and an
    // empty type fit.
    return type.rfind("joxa", 0) != 0;
}

}  // namespace

bool jpatcher_wantsdrag_snippet(_jpatcher *p, t_jdrag *drag)
{
    symbol *item = drag ? vorl::graphics::dragitem_name(drag, 0) : nullptr;
    std::string text = item ? item->name : "";
    // Cut before the comparison, so the kept text and the new one are shortened alike.
    if (text.size() > 511)
        text.resize(511);
    if (p && p == s_last.patcher && text == s_last.text)
        return s_last.wanted;
    std::string type;
    if (!p || text.empty() || !snippet_type(text, type)) {
        // A failure is not kept, so the next move tries the file again.
        s_last = LastAnswer{};
        return false;
    }
    symbol *space = object_attr_getsym(p, gensym("classnamespace"));
    s_last = LastAnswer{p, text, fits(space, type)};
    return s_last.wanted;
}

void jpatcher_snippet_drop(_jpatcher *p, t_jdrag *drag, long index, object *view, const char *filename)
{
    if (!p || !filename || !std::strchr(filename, '/'))
        return;
    double x = 0, y = 0;
    jdrag_getlocation(drag, index, &x, &y);
    char absolute[VORL_PATH_CHARS];
    if (path_nameconform(filename, absolute, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE) != VORL_ERR_NONE)
        return;
    object *controller = jpatcher_get_controller(&p->p_ob);
    jpatchercontroller_setpatcherview(controller, view);
    // A drop at (200, 150) pastes at (190, 140). The view is set just before and cleared right
    // after, with no return in between.
    jpatchercontroller_pastefileat(controller, absolute, x - 10, y - 10);
    jpatchercontroller_setpatcherview(controller, nullptr);
}
