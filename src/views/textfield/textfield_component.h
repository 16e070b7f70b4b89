// textfield_component.h: the component that shows a box's text field inside its box view: the box's
// text in the box's font and the field's colour, inside the field's margins, with its justification,
// wrapping and ellipsis. A box that paints its own text ("willpainttext") shows none here. While the
// text is edited a toolkit text editor fills the component instead (for a box that colours its own
// text, in the box's colours, its selected part drawn over the editor in them); each change goes to the
// holder, and the end of the edit enters the text into the box.
#pragma once

#include <memory>

#include "views/textfield/textfield_owner.h"
#include "views/zoom/zoomable_component.h"
#include "vorl/object.h"

namespace vorl::views {

class TextfieldTextEditor;

class TextfieldComponent final : public ZoomableComponent,
                                 private juce::TextEditor::Listener,
                                 public TooltipClientDelegating {
public:
    // The text field of the box, as the view shows the box, held by owner.
    TextfieldComponent(ZoomController *zoom, object *box, object *patcherView, TextfieldOwner &owner);
    ~TextfieldComponent() override;

    // The box's rectangle for the view less the field's margins, with the right margin 3 less (when it
    // is 3 or more) for the editor.
    t_rect getTargetBoundsCanvasRelative() const override;
    // The box's rectangle for the view less the field's margins: where its text is laid out.
    t_rect textArea() const;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // While a box that colours its own text is edited, the selected characters over the editor in their
    // own colours (the editor draws selected text transparent): the selection's highlight lies under
    // the text, whose colours it keeps.
    void paintOverChildren(juce::Graphics &g, const juce::AffineTransform &transform) override;
    void resized() override;

    // Opens the editor over the text (or only gives it the focus when it is open); a key that is not
    // Return is then typed into it, replacing the selection.
    void beginEdit(const juce::KeyPress *firstKey);
    // Closes the editor and enters the text: through the patcher's controller, as one undoable step, in
    // an unlocked view; through the object's "enter" in a locked one; "entertext" without arguments to
    // the object when nothing changed. Nothing while not editing.
    void endEdit();
    // The editor while editing, else null.
    juce::TextEditor *getEditor() const;
    bool isEditing() const { return getEditor() != nullptr; }
    // Clicks reach the field while it edits, or in a locked view when "editonclick" is set; otherwise
    // they pass to the box view.
    void updateMouseInterception();
    // The box's text settings or its text changed: an open editor reads them and the text again (not
    // while the box follows what the editor itself typed).
    void somethingChanged();

    // Called by the editor: its text changed (followed at once, not when the toolkit gets round to it).
    void editorTextChanged();
    // The edited text becomes text, followed at once (a completion chosen as the edit ends).
    void setEditedText(const juce::String &text);
    object *getBox() const { return box; }
    object *getPatcherView() const { return view; }
    TextfieldOwner &getOwner() const { return owner; }

    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    // The box's annotation shows while the pointer is over the field (or its editor).
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;

private:
    // What the editor gets of the right margin.
    static constexpr double kEditorRoom = 3.0;
    object *field() const;
    // The colour of the text: the object's display colour or the box's "textcolor"; for an empty
    // text the theme's placeholder colour.
    t_jrgba textColour(bool empty) const;
    // The box draws its text itself ("willpainttext").
    bool boxPaintsText() const;
    // The box draws its text and gives its colours ("colorizetext"): the editor's selected text is drawn
    // over it in them.
    bool boxColoursEditedText() const;
    bool viewLocked() const;
    void createTextEditor();
    void initTextEditorParams();
    void initTextEditorFont();
    void updateTextEditorText();

    void textEditorReturnKeyPressed(juce::TextEditor &) override;
    void textEditorFocusLost(juce::TextEditor &) override;
    void textEditorTextChanged(juce::TextEditor &) override;

    object *box;
    object *view;
    TextfieldOwner &owner;
    std::unique_ptr<TextfieldTextEditor> editor;
    juce::String lastText;
    bool creating = false;
    bool changed = false;
    // Set while the box follows the editor's own change: the box's notices then have nothing to show it.
    bool followingEditor = false;
    bool begunByClick = false;
};

}  // namespace vorl::views
