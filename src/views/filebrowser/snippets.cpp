// snippets.cpp: the snippet info of a patcher with its picture, saving a view's selection as a snippet,
// and reading a snippet's picture back.
#include "views/filebrowser/snippets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/snippets/snippets.h"
#include "database/vorldb/vorldb_index.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {


// The facts a snippet's tags come from, in the order of the tags.
struct SnippetFacts {
    bool midi = false, script = false, java = false, audio = false, video = false, opengl = false, kvx = false,
         joxa = false;
};

// The search may start at position 0 and nowhere else, so a prefix found later in the text does
// not count.
bool starts_with_text(const std::string &text, const char *prefix) { return text.rfind(prefix, 0) == 0; }

// Adds what one box shows to the facts gathered so far. Each fact is or-ed in, so a later box can
// set a flag but not clear it, and the order of the boxes does not matter.
void note_box(object *obj, const std::string &name, SnippetFacts &f)
{
    f.midi |= zgetfn(obj, gensym("inportdeleted")) || zgetfn(obj, gensym("outportdeleted")) ||
              name.find("midi") != std::string::npos;
    f.script |= starts_with_text(name, "js");
    f.java |= starts_with_text(name, "qjj");
    f.audio |= name.find('~') != std::string::npos;
    // Names starting with "plq.gl." also start with "plq.", so they are excluded here and count as
    // opengl alone.
    f.video |= starts_with_text(name, "plq.") && !starts_with_text(name, "plq.gl.");
    f.opengl |= starts_with_text(name, "plq.gl.");
    f.kvx |= starts_with_text(name, "zarn.");
    f.joxa |= object_attr_get(obj, gensym("joxa")) != nullptr;
}

// Joins the tags in the table's order, whatever order the boxes came in, with the tag of the class
// namespace last. Midi and audio facts in "dsp.joxa" give "midi, audio, joxaaudio"; no facts in
// "box" give an empty string.
std::string snippet_tags_of(const SnippetFacts &f, const std::string &space)
{
    std::vector<const char *> tags;
    const std::pair<bool, const char *> table[] = {{f.midi, "midi"},   {f.script, "javascript"}, {f.java, "java"},
                                                   {f.audio, "audio"}, {f.video, "video"},       {f.opengl, "opengl"},
                                                   {f.kvx, "kvx"},     {f.joxa, "joxa"}};
    for (const auto &[on, tag] : table)
        if (on)
            tags.push_back(tag);
    if (space == "dsp.joxa")
        tags.push_back("joxaaudio");
    else if (space == "plq.joxa")
        tags.push_back("joxapallox");
    else if (space == "nolt")
        tags.push_back("nolt");
    std::string joined;
    for (const char *tag : tags)
        joined += (joined.empty() ? "" : ", ") + std::string(tag);
    if (joined.size() > 2047)
        joined.resize(2047);
    return joined;
}

// The surface as PNG base64 text (empty when it cannot be written); the surface is released.
std::string png_base64(t_jsurface *surface)
{
    // Stays null when nothing is written, which gives the empty string that callers test for. The
    // text is copied by its length before its buffer is freed.
    char *text = nullptr;
    long length = 0;
    jgraphics_write_image_surface_to_base64(surface, 0, &text, &length);
    jgraphics_surface_destroy(surface);
    std::string made = text ? std::string(text, static_cast<size_t>(length)) : std::string();
    sysmem_freeptr(text);
    return made;
}

// The picture of a snippet without one: a plain square, made once.
const std::string &placeholder_picture()
{
    // The initializer runs on the first call and its result is kept for the whole run, including
    // an empty one if the surface could not be made.
    static const std::string picture = [] {
        t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 256, 256);
        if (!surface)
            return std::string();
        t_jgraphics *g = jgraphics_create(surface);
        jgraphics_set_source_rgba(g, 0.2, 0.2, 0.22, 1.0);
        jgraphics_rectangle(g, 0, 0, 256, 256);
        jgraphics_fill(g);
        jgraphics_set_source_rgba(g, 0.55, 0.55, 0.6, 1.0);
        // The three bars join one path and are filled together. They are centred in the square: 48
        // + 160 + 48 = 256 across, and from 64 down to 168 + 24 = 192, which leaves 64 below.
        for (const double y : {64.0, 116.0, 168.0})
            jgraphics_rectangle(g, 48, y, 160, 24);
        jgraphics_fill(g);
        // The drawing context goes before the surface it draws on, which png_base64 releases after
        // encoding it.
        jgraphics_destroy(g);
        return png_base64(surface);
    }();
    return picture;
}

// Tries the view's own rendering of the boxes and falls back to the placeholder when there is no
// view, no box, no span with a positive size, no image, or an image that cannot be encoded.
std::string snippet_picture_of(object *patcher, object *view, long count, atom *boxes)
{
    static symbol *const getimage = gensym("getimage");
    t_rect span{};
    if (view && count > 0 && jpatcher_boxspan(patcher, view, count, boxes, &span) == 0 && span.width > 0 &&
        span.height > 0) {
        // The boxes' span with a margin, at zoom 1, as an export at screen resolution has it.
        const t_rect area{span.x - 10, span.y - 10, span.width + 20, span.height + 20};
        // For a span of 100 x 50 at (30, 40) the area asked for is 120 x 70 at (20, 30). The
        // surface returned is released by png_base64, whether or not the encoding works.
        if (auto *surface = static_cast<t_jsurface *>(object_method(view, getimage, &area)))
            if (std::string made = png_base64(surface); !made.empty())
                return made;
    }
    return placeholder_picture();
}

// Every box of the patcher, as object atoms.
std::vector<atom> snippet_all_boxes(object *patcher)
{
    std::vector<atom> boxes;
    for (object *box = jpatcher_get_firstobject(patcher); box; box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box))) {
        atom a;
        atom_setobj(&a, box);
        boxes.push_back(a);
    }
    return boxes;
}

long getsnippetinfo_method(object *patcher, object *view, _dictionary *info, long count, atom *boxes)
{
    return jpatcher_getsnippetinfo(patcher, view, info, count, boxes);
}

}  // namespace

void jpatcher_register_snippet(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(getsnippetinfo_method), "getsnippetinfo", AT_DIRECT, 0);
}

// Name, tags and description are filled in only when the dictionary lacks them, so a caller can
// set its own beforehand; objects and image are written on every call. A null patcher or
// dictionary also answers 0, with nothing written.
long jpatcher_getsnippetinfo(object *patcher, object *view, _dictionary *info, long count, atom *boxes)
{
    if (!patcher || !info)
        return 0;
    // Declared outside the block because boxes may point into it until the function ends.
    std::vector<atom> every;
    if (count <= 0 || !boxes) {
        every = snippet_all_boxes(patcher);
        count = static_cast<long>(every.size());
        boxes = every.data();
    }
    if (!view)
        view = jpatcher_get_firstview(patcher);
    // The name comes from the top patcher, so a subpatcher is named after the file that holds it:
    // first the file name, then the patcher's name, then a fixed text. A very long name is cut to
    // fit the buffer.
    if (!dictionary_hasentry(info, gensym("name"))) {
        object *top = jpatcher_get_toppatcher(patcher);
        symbol *file = top ? jpatcher_get_filename(top) : nullptr;
        symbol *name = top ? jpatcher_get_name(top) : nullptr;
        const char *from = file && *file->name ? file->name : name && *name->name ? name->name : "untitled patcher";
        char made[512];
        std::snprintf(made, sizeof made, "Untitled Snippet (from %s)", from);
        dictionary_appendstring(info, gensym("name"), made);
    }
    symbol *space_sym = object_attr_getsym(patcher, gensym("classnamespace"));
    const std::string space = space_sym && *space_sym->name ? space_sym->name : "box";
    // The "box" namespace is the default and is marked by having no type entry, so one left from
    // before is removed. An unknown namespace is reported, leaves the type as it was, and the rest
    // of the info is still made.
    if (space == "box")
        dictionary_deleteentry(info, gensym("type"));
    else if (space == "dsp.joxa" || space == "plq.joxa" || space == "nolt")
        dictionary_appendstring(info, gensym("type"),
                                space == "dsp.joxa" ? "joxaaudio" : space == "plq.joxa" ? "joxapallox" : "nolt");
    else
        error("unknown class name space %s", space.c_str());
    std::vector<symbol *> names;
    SnippetFacts facts;
    for (long i = 0; i < count; ++i) {
        auto *box = static_cast<t_jbox *>(atom_getobj(boxes + i));
        object *obj = box ? jbox_get_object(box) : nullptr;
        symbol *name = obj ? object_classname(obj) : nullptr;
        if (!name || !*name->name)
            continue;
        // Class names are listed once, in the order first met: boxes of classes a, b, a give "a,
        // b". Comparing pointers is enough because symbols are unique per name.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        // Runs for repeated classes too, since the joxa fact is read from the object itself and
        // may differ between two objects of one class.
        note_box(obj, name->name, facts);
    }
    std::string objects;
    for (symbol *name : names)
        objects += (objects.empty() ? "" : ", ") + std::string(name->name);
    dictionary_appendstring(info, gensym("objects"), objects.c_str());
    if (!dictionary_hasentry(info, gensym("tags")))
        dictionary_appendstring(info, gensym("tags"), snippet_tags_of(facts, space).c_str());
    if (!dictionary_hasentry(info, gensym("description"))) {
        // Zeroed so that the size reads 0 x 0 if no span is filled in. Fractions are dropped:
        // 120.7 by 40.2 with three boxes gives "120 x 40, containing 3 objects".
        t_rect span{};
        jpatcher_boxspan(patcher, view, count, boxes, &span);
        char description[256];
        std::snprintf(description, sizeof description, "%d x %d, containing %ld %s", static_cast<int>(span.width),
                      static_cast<int>(span.height), count, count == 1 ? "object" : "objects");
        dictionary_appendstring(info, gensym("description"), description);
    }
    dictionary_appendstring(info, gensym("image"), snippet_picture_of(patcher, view, count, boxes).c_str());
    return 0;
}

long patcherview_savesnippetwithname(object *view, const char *name, long, int64_t *id)
{
    // Set before the first early return, so that a caller sees -1 on each path that saves nothing.
    if (id)
        *id = -1;
    object *patcher = view ? static_cast<object *>(object_attr_getobj(view, gensym("patcher"))) : nullptr;
    if (!patcher || !snippet_name_is_valid(name))
        return -1;
    long count = 0;
    atom *selected = nullptr;
    object_attr_getvalueof(view, gensym("selectedboxes"), &count, &selected);
    // The selection is copied so that the attribute's array can be freed at once; a null array
    // counts as empty whatever the count says.
    std::vector<atom> boxes(selected, selected + (selected ? count : 0));
    sysmem_freeptr(selected);
    if (boxes.empty())
        boxes = snippet_all_boxes(patcher);
    _dictionary *copy = nullptr;
    // The empty test comes first, so the copy is not attempted without boxes. Leaving here is
    // still before the info and file dictionaries are created.
    if (boxes.empty() || jpatchercontroller_copytodictionary(jpatcher_get_controller(patcher),
                                                             static_cast<long>(boxes.size()), boxes.data(), &copy) != 0)
        return -1;
    _dictionary *info = dictionary_new();
    // The name goes in before the info is completed, which keeps the "Untitled Snippet" default
    // from being used.
    dictionary_appendstring(info, gensym("name"), name);
    jpatcher_getsnippetinfo(patcher, view, info, static_cast<long>(boxes.size()), boxes.data());
    // Tags and description are stored twice, in the info and directly in the patcher's dictionary.
    for (const char *key : {"tags", "description"}) {
        const char *text = nullptr;
        dictionary_getstring(info, gensym(key), &text);
        dictionary_appendstring(copy, gensym(key), text ? text : "");
    }
    // The result nests as patcher, then snippetinfo, the path snippet_getimage reads. The info is
    // still used when the file is written, so the outer dictionary is freed only after that.
    dictionary_appenddictionary(copy, gensym("snippetinfo"), &info->ob);
    _dictionary *file = dictionary_new();
    dictionary_appenddictionary(file, gensym("patcher"), &copy->ob);
    // Saved without the file database (none is open), the snippet has no id to show.
    const std::string written = snippet_writetouserfolder(file, info);
    object_free(file);
    long saved = 0;
    if (!written.empty())
        vorldb_addfile(written.c_str(), &saved);
    if (id)
        *id = saved ? saved : -1;
    // Success depends on the file alone: a snippet written but given no database id answers 0 with
    // the id at -1.
    return written.empty() ? -1 : 0;
}

t_jsurface *snippet_getimage(const char *filename, short path)
{
    _dictionary *file = nullptr;
    if (!filename || dictionary_read(filename, path, &file) != VORL_ERR_NONE || !file)
        return nullptr;
    object *patcher = nullptr;
    object *info = nullptr;
    const char *image = nullptr;
    t_jsurface *surface = nullptr;
    // Each step needs the one before it, and the first that fails leaves the surface null.
    if (dictionary_getdictionary(file, gensym("patcher"), &patcher) == VORL_ERR_NONE && patcher &&
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(patcher), gensym("snippetinfo"), &info) ==
            VORL_ERR_NONE &&
        info && dictionary_getstring(reinterpret_cast<_dictionary *>(info), gensym("image"), &image) == VORL_ERR_NONE &&
        image)
        surface = jgraphics_image_surface_create_from_base64(image, std::strlen(image));
    // Freed after decoding, because the image text was obtained from this dictionary.
    object_free(file);
    return surface;
}
