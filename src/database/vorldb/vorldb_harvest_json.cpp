// vorldb_harvest_json.cpp: what a patcher document (and a help file, project, snippet or clipping) tells
// the file database about itself: its digest or description, its tags, the text of its boxes for the
// full-text search, its comments as filter text, the objects a snippet is made of, its icon, and tags
// the kinds of objects it holds imply (an abstraction, a poly or spectral patcher, MIDI, video, ...).
#include "database/vorldb/vorldb_harvest.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <string>
#include <string_view>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_text.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::database {
namespace {

// One set of these bits is shared by a whole document: the walk through its boxes, nested patchers
// included, only ever sets them, and the tags are chosen once the walk is over. Several may come
// from one box, so the choice of tags has to sort out the overlaps.
enum Flag : size_t {
    top_inlet,     // the top-level patcher has an "inlet" or "outlet" box
    fft,           // "fftin~" or "fftout~"
    poly_io,       // "in~" or "out~"
    audio,         // a text holding "~"
    video,         // "plq."
    midi,
    javascript,
    qjj,
    joxa_audio,    // "joxa~"
    video_shader,  // "plq.gl.pix" or "plq.pix"
    // Counts the bits above and must stay equal to the size of harvest_flags in the header: only
    // then are Flags and harvest_flags one type, so that a Flags can be passed to the two public
    // tag functions.
    flag_count
};
using Flags = std::bitset<flag_count>;

// Gathered across the whole recursion. The limit has to be set before the first box is visited,
// since at 0 no class name would be taken.
struct Texts {
    std::string full;
    std::string filter;
    size_t limit = 0;  // the file's length: neither text grows past it
};

// Null when the key is absent or holds something other than a dictionary. The result still belongs
// to the dictionary it was found in: callers don't free it and use it only while the document
// lives.
_dictionary *dictionary_of(_dictionary *d, const char *key)
{
    object *found = nullptr;
    if (dictionary_getdictionary(d, gensym(key), &found) != VORL_ERR_NONE || !found ||
        object_classname(found) != gensym("dictionary"))
        return nullptr;
    return reinterpret_cast<_dictionary *>(found);
}

bool begins(const std::string &text, const char *prefix) { return text.starts_with(prefix); }

// Declared ahead because the two functions call each other: a box may hold a patcher, which again
// holds boxes.
void harvest_boxes(_dictionary *patcher, Texts &texts, Flags &flags, bool top);

// Adds to the full text in a fixed order: class name, text, annotation, then whatever the nested
// patcher holds.
void harvest_box(_dictionary *box, Texts &texts, Flags &flags, bool top)
{
    const std::string text = vorldb_dictionary_text(box, "text");
    const std::string annotation = vorldb_dictionary_text(box, "annotation");
    const std::string maxclass = vorldb_dictionary_text(box, "maxclass");
    bool take_text = true;
    if (maxclass == "inlet" || maxclass == "outlet") {
        // An inlet further down belongs to a subpatcher and says nothing about the file itself, so
        // only the outermost level counts.
        if (top)
            flags.set(top_inlet);
    } else if (maxclass == "message") {
    } else if (maxclass == "comment") {
        // A comment's text goes into the filter text here and, as take_text stays true, into the
        // full text below as well.
        append_collapsed(texts.filter, text, texts.limit);
    } else if (maxclass == "newobj") {
        if (text.empty())
            take_text = false;
        else
            vorldb_tags_fromnewobjtext(text.c_str(), flags);
    } else if (!maxclass.empty()) {
        // The class name is text the box shows, without collapse.
        for (char c : maxclass + " ")
            if (texts.full.size() < texts.limit)
                texts.full += c;
    }
    // This also serves message boxes, whose empty branch above merely keeps the word "message" out
    // of the text.
    if (take_text && !text.empty())
        append_collapsed(texts.full, text, texts.limit);
    if (!annotation.empty())
        append_collapsed(texts.full, annotation, texts.limit);
    // Flags and texts are passed on, so a "fftin~" inside a subpatcher marks the whole document;
    // only top is dropped.
    if (_dictionary *inner = dictionary_of(box, "patcher"))
        harvest_boxes(inner, texts, flags, false);
}

void harvest_boxes(_dictionary *patcher, Texts &texts, Flags &flags, bool top)
{
    object *boxes = nullptr;
    long count = 0;
    atom *items = nullptr;
    // A patcher without a readable "boxes" array adds nothing, and what was gathered before stays.
    if (dictionary_getatomarray(patcher, gensym("boxes"), &boxes) != VORL_ERR_NONE || !boxes ||
        atomarray_getatoms(reinterpret_cast<_atomarray *>(boxes), &count, &items) != VORL_ERR_NONE)
        return;
    for (long i = 0; i < count; ++i) {
        auto *entry = reinterpret_cast<_dictionary *>(atom_getobj(items + i));
        if (!entry || object_classname(entry) != gensym("dictionary"))
            continue;
        // Each array entry is a wrapper whose "box" key holds the actual box; entries of another
        // shape are skipped.
        if (_dictionary *box = dictionary_of(entry, "box"))
            harvest_box(box, texts, flags, top);
    }
}

// Each comma-separated piece as a tag (the set passes over empty ones).
void append_pieces(t_vorldb_tags *tags, const std::string &text)
{
    for (size_t start = 0; start <= text.size();) {
        // Without a further comma find gives npos, which min turns into the end of the text. For
        // "a,b" the pieces are "a" and "b"; start then becomes 4, past the size of 3, and the loop
        // ends.
        const size_t end = std::min(text.find(',', start), text.size());
        vorldb_tags_append(tags, text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// The snippet's objects, each written r:name:1, as a reference of a reference page is.
void store_snippet_references(long id, const std::string &objects)
{
    std::string refs;
    size_t start = 0;
    while (start <= objects.size()) {
        size_t end = objects.find(',', start);
        if (end == std::string::npos)
            end = objects.size();
        std::string name = objects.substr(start, end - start);
        if (!name.empty())
            refs += "r:" + name + ":1,";
        start = end + 1;
        while (start < objects.size() && (objects[start] == ' ' || objects[start] == '\t'))
            ++start;
    }
    vorldb_query_bound_nofb("UPDATE _things SET _refs = ?1 WHERE _id = ?2", {refs, id});
}

}  // namespace

// Adds the bits for one object box and clears none, so it can be called for box after box. A null
// text counts as empty and sets nothing.
void vorldb_tags_fromnewobjtext(const char *box_text, harvest_flags &flags)
{
    const std::string text = box_text ? box_text : "";
    if (begins(text, "fftin~") || begins(text, "fftout~")) {
        flags.set(fft);
    } else if (begins(text, "in~") || begins(text, "out~")) {
        flags.set(poly_io);
    } else {
        // "midi" and "note" count anywhere in the text, so "midiin" and "makenote" both match.
        bool is_midi = text.find("midi") != std::string::npos || text.find("note") != std::string::npos;
        for (const char *name : {"bendout", "bendin", "pgmout", "pgmin", "polyin", "polyout", "rtin", "sysexin",
                                 "touchout", "touchin", "xbendin", "xbendout", "sxformat"})
            is_midi = is_midi || text == name;
        if (is_midi)
            flags.set(midi);
    }
    // The tests from here on are independent of each other: "plq.gl.pix" sets video and
    // video_shader, "joxa~" sets audio and joxa_audio.
    if (begins(text, "plq."))
        flags.set(video);
    if (text.find('~') != std::string::npos)
        flags.set(audio);
    if (begins(text, "js"))
        flags.set(javascript);
    if (begins(text, "qjj"))
        flags.set(qjj);
    if (begins(text, "joxa~"))
        flags.set(joxa_audio);
    if (begins(text, "plq.gl.pix") || begins(text, "plq.pix"))
        flags.set(video_shader);
}

void vorldb_tags_fromdataminingtags(t_vorldb_tags *tags, const harvest_flags &flags)
{
    // At most one of the three tags is given: pfft goes before poly, and poly before abstraction,
    // as such patchers may have plain inlets too.
    if (flags[top_inlet] || flags[fft] || flags[poly_io])
        vorldb_tags_append(tags, flags[fft] ? "pfft" : flags[poly_io] ? "poly" : "abstraction");
    if (flags[midi])
        vorldb_tags_append(tags, "midi");
    if (flags[video] && !flags[video_shader])
        vorldb_tags_append(tags, "Pallox");
    // The bits "fftin~", "in~" and "joxa~" set come along with audio because of their "~"; a
    // document with one of them gets the more specific tag instead of this one.
    if (flags[audio] && !flags[fft] && !flags[poly_io] && !flags[joxa_audio])
        vorldb_tags_append(tags, "Qzm");
    if (flags[javascript])
        vorldb_tags_append(tags, "javascript");
    if (flags[qjj])
        vorldb_tags_append(tags, "qjj");
    if (flags[joxa_audio]) {
        vorldb_tags_append(tags, "joxa");
        vorldb_tags_append(tags, "dsp");
    }
    if (flags[video_shader]) {
        vorldb_tags_append(tags, "joxa");
        vorldb_tags_append(tags, "Pallox");
    }
}

// Works on the row id, which must already exist for the two updates to reach it. The description
// and tags are added to, while text_out is overwritten once the document could be read.
void vorldb_harvest_json(const char *name, short path, long id, symbol *kind, std::string &description,
                         t_vorldb_tags *tags, std::string &text_out, std::string &icon_out)
{
    if (!vorldb_target() || !name)
        return;
    const char *dot = std::strrchr(name, '.');
    // A name without a dot passes; any other suffix, compared with case, ends the harvest before
    // even the tags by kind are given.
    if (dot) {
        bool known = false;
        for (const char *suffix : {".vorlpat", ".vorlhelp", ".vorlsnip", ".vorlproj", ".joxadsp", ".joxaplq"})
            known = known || std::strcmp(dot, suffix) == 0;
        if (!known)
            return;
    }
    Flags flags;
    uint64_t size = 0;
    _dictionary *document = nullptr;
    if (path_getfilesize(name, path, &size) == VORL_ERR_NONE &&
        dictionary_read(name, path, &document) == VORL_ERR_NONE && document) {
        Texts texts;
        // The file's size bounds the texts, however much the boxes yield.
        texts.limit = static_cast<size_t>(size);
        if (_dictionary *patcher = dictionary_of(document, "patcher")) {
            std::string summary = vorldb_dictionary_text(patcher, "digest");
            // The digest wins; the description is used only when there is none.
            if (summary.empty())
                summary = vorldb_dictionary_text(patcher, "description");
            if (!summary.empty())
                append_collapsed(description, summary, harvest_description_limit);
            if (const std::string given = vorldb_dictionary_text(patcher, "tags"); !given.empty())
                append_pieces(tags, vorldb_normalizetagstring(given.c_str(), ' '));
            if (_dictionary *snippet = dictionary_of(patcher, "snippetinfo")) {
                if (const std::string objects = vorldb_dictionary_text(snippet, "objects"); !objects.empty())
                    store_snippet_references(id, objects);
                icon_out = vorldb_dictionary_text(snippet, "image");
            }
            harvest_boxes(patcher, texts, flags, true);
        } else if (dot && std::strcmp(dot, ".vorlproj") == 0) {
            if (const std::string browsertext = vorldb_dictionary_text(document, "browsertext"); !browsertext.empty())
                append_collapsed(description, browsertext, harvest_description_limit);
            if (const std::string given = vorldb_dictionary_text(document, "tags"); !given.empty())
                vorldb_tags_fromstring(tags, given.c_str(), ' ');
            icon_out = vorldb_dictionary_text(document, "coverimage");
        }
        text_out = texts.full;
        // Written even when no comment was found, so that an older filter text doesn't outlive the
        // comments it came from.
        vorldb_query_bound_nofb("UPDATE _things SET _filtertext = ?1 WHERE _id = ?2", {texts.filter, id});
        // Frees every nested dictionary used above; the texts, icon and description are strings of
        // their own and remain.
        object_free(document);
    }
    // Reached even when the file could not be read: a joxadsp or joxaplq row still gets its two
    // tags, while a patcher, with no bit set, gets none.
    if (kind == gensym("patcher")) {
        vorldb_tags_fromdataminingtags(tags, flags);
    } else if (kind == gensym("joxadsp")) {
        vorldb_tags_append(tags, "joxa");
        vorldb_tags_append(tags, "dsp");
    } else if (kind == gensym("joxaplq")) {
        vorldb_tags_append(tags, "joxa");
        vorldb_tags_append(tags, "Pallox");
    }
}

}  // namespace vorl::database
