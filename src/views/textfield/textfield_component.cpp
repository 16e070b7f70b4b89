// textfield_component.cpp: a text field's place, its drawing of the box's text through the drawing
// interface (in canvas units with the origin at the text's top-left) and the presses it passes to its
// editor.
#include "views/textfield/textfield_component.h"

#include "graphics/jgraphics_juce.h"
#include "patcher/boxes/jbox_textfield.h"
#include "views/textfield/textfield.h"
#include "views/textfield/textfield_editor.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

TextfieldComponent::TextfieldComponent(ZoomController *zoom, object *shown, object *patcherView,
                                       TextfieldOwner &holder)
    : ZoomableComponent(zoom), box(shown), view(patcherView), owner(holder)
{
    setMouseCursor(juce::MouseCursor::IBeamCursor);
    updateMouseInterception();
}

t_jrgba TextfieldComponent::textColour(bool empty) const
{
    static symbol *const gettextdisplaycolor = gensym("gettextdisplaycolor");
    static symbol *const textcolor = gensym("textcolor");
    t_jrgba c{0.0, 0.0, 0.0, 1.0};
    if (empty) {
        jcolor_getcolor(gensym("toolbar_searchbar_emptytext"), &c, nullptr);
        return c;
    }
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    if (o && zgetfn(o, gettextdisplaycolor))
        object_method(o, gettextdisplaycolor, &c);
    else
        object_attr_getcolor(box, textcolor, &c);
    return c;
}

object *TextfieldComponent::field() const { return jbox_get_textfield(reinterpret_cast<t_jbox *>(box)); }

t_rect TextfieldComponent::getTargetBoundsCanvasRelative() const
{
    t_rect r{};
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), view, &r);
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    textfield_get_textmargins(field(), &left, &top, &right, &bottom);
    return {r.x + left, r.y + top, std::max(r.width - left - right, 0.0), std::max(r.height - top - bottom, 0.0)};
}

void TextfieldComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    static symbol *const willpainttext = gensym("willpainttext");
    auto *tf = reinterpret_cast<_textfield *>(field());
    auto *b = reinterpret_cast<t_jbox *>(box);
    long boxPaintsText = 0;
    if (!tf || editor || (zgetfn(box, willpainttext) && (object_method(box, willpainttext, &boxPaintsText) || boxPaintsText)))
        return;
    const char *text = interface_textfield_gettext(&tf->ob);
    const bool empty = !text || !*text;
    if (empty)
        text = tf->emptytext ? tf->emptytext->name : "";
    const t_rect r = getTargetBoundsCanvasRelative();
    t_jgraphics *context = jgraphics_create_internal(g, transform, r.width, r.height);
    t_jfont *font = vorl::patcher::box_jfont(b);
    t_jtextlayout *layout = jtextlayout_create();
    const t_jrgba colour = textColour(empty);
    jtextlayout_settextcolor(layout, &colour);
    long layoutFlags = tf->wordwrap ? 0 : JGRAPHICS_TEXTLAYOUT_NOWRAP;
    if (tf->useellipsis)
        layoutFlags = JGRAPHICS_TEXTLAYOUT_NOWRAP | JGRAPHICS_TEXTLAYOUT_USEELLIPSIS;
    const long justification = tf->justification ? static_cast<long>(tf->justification)
                                                 : static_cast<long>(JGRAPHICS_TEXT_JUSTIFICATION_LEFT);
    jtextlayout_set(layout, text, font, 0.0, 0.0, r.width, r.height,
                    static_cast<t_jgraphics_text_justification>(justification),
                    static_cast<t_jgraphics_textlayout_flags>(layoutFlags));
    jtextlayout_draw(layout, context);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
    jgraphics_destroy(context);
}

void TextfieldComponent::mouseDown(const juce::MouseEvent &e)
{
    static symbol *const editonclick = gensym("editonclick");
    if (!editor && field() && object_attr_getlong(field(), editonclick)) {
        begunByClick = true;
        owner.textfieldBeginEdit();
    }
    if (editor)
        editor->mouseDown(e.getEventRelativeTo(editor.get()));
}

void TextfieldComponent::mouseDrag(const juce::MouseEvent &e)
{
    if (editor)
        editor->mouseDrag(e.getEventRelativeTo(editor.get()));
}

void TextfieldComponent::mouseUp(const juce::MouseEvent &e)
{
    static symbol *const selectallonedit = gensym("selectallonedit");
    if (editor) {
        editor->mouseUp(e.getEventRelativeTo(editor.get()));
        // A click that opened the editor selects everything; a drag from it keeps what it dragged over.
        if (begunByClick && field() && object_attr_getlong(field(), selectallonedit) && !e.mouseWasDraggedSinceMouseDown()) {
            editor->moveCaretToEnd();
            editor->setHighlightedRegion({0, editor->getTotalNumChars()});
        }
    }
    begunByClick = false;
}

}  // namespace vorl::views
