// jbox_textfield.cpp: the headless text field, the patcher layer's own answers of the text field table:
// the text kept (or handed to a field that keeps its own), a box fitted to its text as the text changes,
// and the layout: words wrapped greedily at spaces, paragraphs at line breaks, measured with the fonts'
// measures or the plain estimate.
#include "patcher/boxes/jbox_textfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/boxes/jbox_geometry.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jfont.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::patcher {

namespace {

double plain_width(symbol *, double size, long, const char *, size_t length)
{
    return 0.6 * size * static_cast<double>(length);
}

double plain_line_height(symbol *, double size, long) { return 1.2 * size; }

symbol *no_legacy_font_name(long) { return _common_symbols->s_empty; }

constexpr vorl::graphics::text_metrics kPlain{plain_width, plain_line_height, no_legacy_font_name};

symbol *s_text() { static symbol *const s = gensym("text"); return s; }
symbol *s_settext() { static symbol *const s = gensym("settext"); return s; }
symbol *s_getptr() { static symbol *const s = gensym("getptr"); return s; }
symbol *s_wordwrap() { static symbol *const s = gensym("wordwrap"); return s; }
symbol *s_owner() { static symbol *const s = gensym("owner"); return s; }
symbol *s_ready() { static symbol *const s = gensym("ready"); return s; }
symbol *s_isediting() { static symbol *const s = gensym("isediting"); return s; }
symbol *s_editview() { static symbol *const s = gensym("editview"); return s; }
symbol *s_editwhenunlocked() { static symbol *const s = gensym("editwhenunlocked"); return s; }
symbol *s_textchanged() { static symbol *const s = gensym("textchanged"); return s; }
symbol *s_getvisiblecanvasrect() { static symbol *const s = gensym("getvisiblecanvasrect"); return s; }

// No limit to a box's width.
constexpr double kUnlimited = 1e9;
// How far a box growing with its text keeps from the right edge of the visible canvas.
constexpr double kRoomAtTheRight = 5.0;

// The box that owns the text field, or null.
t_jbox *owner_box(object *textfield)
{
    return reinterpret_cast<t_jbox *>(object_attr_getobj(textfield, s_owner()));
}

struct font {
    symbol *name;
    double size;
    long face;
};

bool inherits(object *x, symbol *attribute)
{
    return vorlcore_object_attr_isstyleattr(x, attribute) && vorlcore_object_attr_getinherited(x, attribute);
}

// The box's font: its own fields, but for a font attribute the box inherits, the value its style gives.
font font_of(const t_jbox *box)
{
    if (!box)
        return {gensym("Arial"), 12.0, 0};
    font f{box->fontname, box->fontsize, box->fontface};
    auto *x = const_cast<object *>(&box->b_ob);
    const common_symbols_table &s = *_common_symbols;
    if (inherits(x, s.s_fontname))
        if (symbol *name = object_attr_getsym(x, s.s_fontname); name && name->name[0])
            f.name = name;
    if (inherits(x, s.s_fontsize))
        if (const double size = object_attr_getfloat(x, s.s_fontsize); size > 0)
            f.size = size;
    if (inherits(x, s.s_fontface))
        f.face = object_attr_getlong(x, s.s_fontface);
    return f;
}

// The widest line and word of the text wrapped at `wrap_width` (no wrapping when it is negative).
struct line_span {
    double widest_line = 0.0;
    double widest_word = 0.0;
    long lines = 0;
};

line_span wrap_text(std::string_view text, const font &f, double wrap_width)
{
    const vorl::graphics::text_metrics &m = text_metrics_in_use();
    const double space = m.width(f.name, f.size, f.face, " ", 1);
    line_span span;
    size_t start = 0;
    do {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        double line = -1.0;  // no word on the line yet
        size_t word_start = 0;
        while (word_start <= paragraph.size()) {
            const size_t word_end = std::min(paragraph.find(' ', word_start), paragraph.size());
            if (word_end > word_start) {
                const double word =
                    m.width(f.name, f.size, f.face, paragraph.data() + word_start, word_end - word_start);
                span.widest_word = std::max(span.widest_word, word);
                if (line < 0.0) {
                    line = word;
                } else if (wrap_width < 0.0 || line + space + word <= wrap_width) {
                    line += space + word;
                } else {
                    span.widest_line = std::max(span.widest_line, line);
                    ++span.lines;
                    line = word;
                }
            }
            word_start = word_end + 1;
        }
        span.widest_line = std::max(span.widest_line, std::max(line, 0.0));
        ++span.lines;
        start = end + 1;
    } while (start <= text.size());
    return span;
}

// A box edited in unlocked patchers follows its text as it changes: its height always; its width grows
// too while the text is edited, when the preference "autofixwidth" and the field's own allow it, up to a
// little before the right edge of the editing view's visible canvas (the patcher's first view when no
// view edits it). It never narrows here: entering the text fits it.
void fit_to_changed_text(object *textfield, t_jbox *box)
{
    double widest = kUnlimited;
    bool grows = false;
    object *view = nullptr;
    if (object_attr_getlong(textfield, s_isediting()) && interface_preferences_getlong(_common_symbols->s_autofixwidth) &&
        object_attr_getlong(textfield, _common_symbols->s_autofixwidth)) {
        grows = true;
        view = object_attr_getobj(textfield, s_editview());
        if (!view)
            view = jpatcher_get_firstview(box->patcher);
        if (view) {
            t_rect visible{}, in_view{};
            object_method(view, s_getvisiblecanvasrect(), &visible);
            jbox_get_rect_for_view(box, view, &in_view);
            widest = visible.x + visible.width - in_view.x - kRoomAtTheRight;
        }
    }
    const bool presenting = view && patcherview_get_presentation(view);
    if (box->presentation) {
        const double width = jbox_rect_named(box, _common_symbols->s_presentation_rect)->width;
        interface_textfield_sizeboxtofittext(textfield, _common_symbols->s_presentation_rect, width,
                                             grows && presenting ? widest : width);
    }
    const double width = jbox_rect_named(box, _common_symbols->s_patching_rect)->width;
    interface_textfield_sizeboxtofittext(textfield, _common_symbols->s_patching_rect, width,
                                         grows && !presenting ? widest : width);
}

// What follows a change of the text, once its box is ready: the box follows the text when it is edited
// in unlocked patchers, and its views and its object hear of the change.
void text_changed(object *textfield)
{
    t_jbox *box = owner_box(textfield);
    if (!box || !object_attr_getlong(textfield, s_ready()))
        return;
    if (box->patcher) {
        if (object_attr_getlong(textfield, s_editwhenunlocked()))
            fit_to_changed_text(textfield, box);
        jpatcher_boxnotify(reinterpret_cast<_jpatcher *>(box->patcher), box, s_textchanged());
    }
    if (zgetfn(&box->b_ob, s_textchanged()))
        object_method(&box->b_ob, s_textchanged());
}

}  // namespace

const vorl::graphics::text_metrics &text_metrics_in_use()
{
    const vorl::graphics::text_metrics *fonts = vorl::graphics::box_text_metrics();
    return fonts ? *fonts : kPlain;
}

symbol *legacy_font_name(long number) { return text_metrics_in_use().legacy_font_name(number); }

t_jfont *box_jfont(const t_jbox *box)
{
    const font f = font_of(box);
    return jfont_create(f.name ? f.name->name : nullptr,
                        (f.face & 2) ? JGRAPHICS_FONT_SLANT_ITALIC : JGRAPHICS_FONT_SLANT_NORMAL,
                        (f.face & 1) ? JGRAPHICS_FONT_WEIGHT_BOLD : JGRAPHICS_FONT_WEIGHT_NORMAL, f.size);
}

std::string box_text(t_jbox *box)
{
    if (box->textfield)
        return interface_textfield_gettext(box->textfield);
    std::string out;
    char **handle = nullptr;
    long size = 0;
    if (box->text && binbuf_totext(box->text, &handle, &size) == 0 && handle && size > 0)
        out.assign(*handle, static_cast<size_t>(size));
    if (handle)
        sysmem_freehandle(handle);
    return out;
}

}  // namespace vorl::patcher

const char *interface_textfield_gettext(object *textfield)
{
    using namespace vorl::patcher;
    if (!textfield)
        return "";
    // Whether a class answers "getptr" is looked up once per class in a row, not once per box: a search
    // over many boxes reads the text of each.
    thread_local vorlclass *lastClass = nullptr;
    thread_local method getptr = nullptr;
    if (vorlclass *c = object_class(textfield); c != lastClass || !c) {
        lastClass = c;
        getptr = zgetfn(textfield, s_getptr());
    }
    if (getptr) {
        const char *own = vorl::as_fn<const char *(*)(object *)>(getptr)(textfield);
        return own ? own : "";
    }
    object *kept = nullptr;
    if (object_obex_lookup(textfield, s_text(), &kept) == 0 && kept)
        return reinterpret_cast<const char *>(kept);
    return "";
}

long interface_textfield::settext(object *textfield, const char *text)
{
    using namespace vorl::patcher;
    if (!textfield || !text)
        return -1;
    if (zgetfn(textfield, s_settext()))
        return reinterpret_cast<long>(object_method(textfield, s_settext(), text));
    if (std::strcmp(interface_textfield_gettext(textfield), text) == 0)
        return 0;
    const size_t length = std::strlen(text);
    auto *copy = static_cast<char *>(sysmem_newptr(static_cast<long>(length + 1)));
    if (!copy)
        return -4;
    std::memcpy(copy, text, length + 1);
    object *old = nullptr;
    if (object_obex_lookup(textfield, s_text(), &old) == 0 && old) {
        object_obex_chuck(textfield, s_text());
        sysmem_freeptr(old);
    }
    if (object_obex_storeflags(textfield, s_text(), reinterpret_cast<object *>(copy), HASHTAB_FLAG_MEMORY) != 0) {
        sysmem_freeptr(copy);
        return -4;
    }
    text_changed(textfield);
    return 0;
}

namespace {

// The headless layout of the field's text, set in the font of its box, owner: wrapped at the width given
// unless the field has "wordwrap" off.
struct headless_layout {
    double width = 0.0, height = 0.0;
    long lines = 1;
    double min_width = 0.0, em_width = 0.0, em_height = 0.0;
};

headless_layout lay_out(object *textfield, t_jbox *owner, double at_width)
{
    using namespace vorl::patcher;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    textfield_get_textmargins(textfield, &left, &top, &right, &bottom);
    const bool wraps = !object_attr_get(textfield, s_wordwrap()) || object_attr_getlong(textfield, s_wordwrap());
    const font f = font_of(owner);
    const vorl::graphics::text_metrics &m = text_metrics_in_use();
    const double wrap_width = wraps ? std::max(at_width - left - right, 0.0) : -1.0;
    const line_span span = wrap_text(interface_textfield_gettext(textfield), f, wrap_width);
    const double line = m.line_height(f.name, f.size, f.face);
    headless_layout l;
    l.width = span.widest_line + left + right;
    l.height = static_cast<double>(span.lines) * line + top + bottom;
    l.lines = span.lines;
    l.min_width = span.widest_word + left + right;
    l.em_width = m.width(f.name, f.size, f.face, "M", 1) + left + right;
    l.em_height = line + top + bottom;
    return l;
}

}  // namespace

void interface_textfield::getlayoutinfo(object *textfield, long, double *width, double *height, long *lines,
                                        double *emwidth, double *emheight)
{
    if (!textfield)
        return;
    const headless_layout l = lay_out(textfield, vorl::patcher::owner_box(textfield), width ? *width : 0.0);
    if (width)
        *width = l.width;
    if (height)
        *height = l.height;
    if (lines)
        *lines = l.lines;
    if (emwidth)
        *emwidth = l.em_width;
    if (emheight)
        *emheight = l.em_height;
}

bool jbox_textfield_getlayoutinfo(t_jbox *box, double *width, double *height, long *lines, double *min_width)
{
    if (!box || !box->textfield)
        return false;
    if (min_width)
        *min_width = lay_out(box->textfield, box, width ? *width : 0.0).min_width;
    interface_textfield_getlayoutinfo(box->textfield, 1, width, height, lines, nullptr, nullptr);
    return true;
}

long interface_textfield::sizeboxtofittext(object *textfield, symbol *name, double min_width, double max_width)
{
    using namespace vorl::patcher;
    t_jbox *box = textfield ? owner_box(textfield) : nullptr;
    const t_rect *stored = box ? jbox_rect_named(box, name) : nullptr;
    if (!stored)
        return -1;
    const t_rect r = *stored;
    double width = lay_out(textfield, box, kUnlimited).width;
    if (!*interface_textfield_gettext(textfield))
        width = r.width;
    width = std::clamp(std::ceil(width), min_width, std::max(min_width, max_width));
    // The height follows the text as it wraps at the new width: a box narrowed to its text loses the
    // lines it had while it was too narrow.
    jbox_setrect(box, name, r.x, r.y, width, lay_out(textfield, box, width).height);
    return 0;
}

void interface_textfield_textchanged(object *textfield) { vorl::patcher::text_changed(textfield); }
