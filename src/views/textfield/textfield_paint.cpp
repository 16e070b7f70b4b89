// textfield_paint.cpp: a text field drawing its text where no editor shows it: the text the view shows (or
// the placeholder), in the box's font and its display colour, laid out inside the box less the margins
// as the field justifies, wraps and cuts it.
#include "views/textfield/textfield.h"
#include "views/textfield/textfield_layout.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using getptr_forview_fn = const char *(*)(object *, _textfield *, object *);

// The text the view shows: the owner's own answer when it gives one, else the field's; the placeholder
// for an empty text.
const char *text_shown_in(_textfield *x, object *view)
{
    static symbol *const getptr_forview = gensym("getptr_forview");
    const char *text = nullptr;
    if (method m = x->owner ? zgetfn(x->owner, getptr_forview) : nullptr)
        text = reinterpret_cast<getptr_forview_fn>(m)(x->owner, x, view);
    else
        text = textfield_getptr_forview(x, view);
    if (!text || !*text)
        text = x->emptytext ? x->emptytext->name : "";
    return text;
}

}  // namespace

bool textfield_ownerpaintstext(_textfield *x)
{
    static symbol *const willpainttext = gensym("willpainttext");
    object *owner = x ? x->owner : nullptr;
    long paints = 0;
    return owner && zgetfn(owner, willpainttext) && (object_method(owner, willpainttext, &paints) || paints);
}

t_jrgba textfield_displaycolor(_textfield *x, bool empty)
{
    static symbol *const gettextdisplaycolor = gensym("gettextdisplaycolor");
    static symbol *const textcolor = gensym("textcolor");
    t_jrgba c{0.0, 0.0, 0.0, 1.0};
    if (empty) {
        jcolor_getcolor(gensym("toolbar_searchbar_emptytext"), &c, nullptr);
        return c;
    }
    object *box = x ? x->owner : nullptr;
    object *o = box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr;
    if (o && zgetfn(o, gettextdisplaycolor))
        object_method(o, gettextdisplaycolor, &c);
    else if (box)
        object_attr_getcolor(box, textcolor, &c);
    return c;
}

void textfield_setuptextlayout(_textfield *x, object *view, t_jtextlayout *layout)
{
    auto *box = x ? reinterpret_cast<t_jbox *>(x->owner) : nullptr;
    if (!box || !layout)
        return;
    t_rect r{};
    if (jbox_get_presentation(box) && view)
        jbox_get_rect_for_view(box, view, &r);
    else
        jbox_get_patching_rect(box, &r);
    t_jfont *font = textfield_createfont(x);
    const double *m = x->textmargins;
    jtextlayout_set(layout, text_shown_in(x, view), font, 0.0, 0.0, r.width - m[2] - m[0], r.height - m[3] - m[1],
                    vorl::views::textfield_layout_justification(&x->ob), vorl::views::textfield_layout_flags(&x->ob));
    jfont_destroy(font);
}

void textfield_paint(_textfield *x, object *view)
{
    if (!x || !view || view == x->editview || textfield_ownerpaintstext(x))
        return;
    t_jgraphics *g = patcherview_get_jgraphics(view);
    if (!g)
        return;
    t_jtextlayout *layout = jtextlayout_create();
    const t_jrgba colour = textfield_displaycolor(x, !*textfield_getptr_forview(x, view));
    jtextlayout_settextcolor(layout, &colour);
    textfield_setuptextlayout(x, view, layout);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
}
