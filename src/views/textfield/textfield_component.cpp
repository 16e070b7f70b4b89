// textfield_component.cpp: a text field's place, its drawing of the box's text through the drawing
// interface (in canvas units with the origin at the text's top-left), the selected characters over the
// editor of a box that colours its own text, and the presses it passes to its editor.
#include "views/textfield/textfield_component.h"

#include "graphics/context/jgraphics_juce.h"
#include "patcher/boxes/jbox_textfield.h"
#include "views/glue/kept_cursors.h"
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
    : ZoomableComponent(zoom), TooltipClientDelegating(holder.textfieldTooltipClient()), box(shown), view(patcherView),
      owner(holder)
{
    setMouseCursor(kept_cursor(juce::MouseCursor::IBeamCursor));
    updateMouseInterception();
}

t_jrgba TextfieldComponent::textColour(bool empty) const
{
    return textfield_displaycolor(reinterpret_cast<_textfield *>(field()), empty);
}

object *TextfieldComponent::field() const { return reinterpret_cast<t_jbox *>(box)->textfield; }

namespace {

using Margins = TextfieldMargins;

// The box's rectangle in the view, less the text field's margins.
t_rect inside(object *box, jbox_viewmodes modes, const Margins &m)
{
    const t_rect &r = jbox_rect_in(reinterpret_cast<t_jbox *>(box), modes);
    return {r.x + m.left, r.y + m.top, std::max(r.width - m.left - m.right, 0.0),
            std::max(r.height - m.top - m.bottom, 0.0)};
}

}  // namespace

t_rect TextfieldComponent::textArea() const { return inside(box, owner.textfieldViewModes(), textfield_margins(field())); }

t_rect TextfieldComponent::getTargetBoundsCanvasRelative() const
{
    // The toolkit's editor wraps its lines 2 units short of its right edge: it gets 3 more, taken from
    // the right margin, so that a text the box was fitted to stays on its lines. The margins are read
    // once for both, as the view is placed often.
    const Margins m = textfield_margins(field());
    t_rect r = inside(box, owner.textfieldViewModes(), m);
    if (m.right >= kEditorRoom)
        r.width += kEditorRoom;
    return r;
}

bool TextfieldComponent::boxPaintsText() const
{
    return textfield_ownerpaintstext(reinterpret_cast<_textfield *>(field()));
}

void TextfieldComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    auto *tf = reinterpret_cast<_textfield *>(field());
    if (!tf || editor || !tf->visible)
        return;
    // The field draws through the view's current context, which is this one for the time of the paint.
    const t_rect r = getTargetBoundsCanvasRelative();
    t_jgraphics *context = jgraphics_create_internal(g, transform, r.width, r.height);
    t_jgraphics *previous = patcherview_get_jgraphics(view);
    patcherview_set_jgraphics(view, context);
    textfield_paint(tf, view);
    patcherview_set_jgraphics(view, previous);
    jgraphics_destroy(context);
}

bool TextfieldComponent::boxColoursEditedText() const
{
    static symbol *const colorizetext = gensym("colorizetext");
    return boxPaintsText() && zgetfn(box, colorizetext);
}

void TextfieldComponent::paintOverChildren(juce::Graphics &g, const juce::AffineTransform &)
{
    if (!editor || !boxColoursEditedText())
        return;
    const juce::Graphics::ScopedSaveState saved(g);
    g.setOrigin(editor->getPosition());
    editor->paintSelectionInItsColours(g);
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

void TextfieldComponent::mouseEnter(const juce::MouseEvent &) { owner.textfieldShowAnnotation(true); }

void TextfieldComponent::mouseExit(const juce::MouseEvent &) { owner.textfieldShowAnnotation(false); }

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
