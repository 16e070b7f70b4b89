// jed_frame_component.h: the view of a text editor window: the find bar on top (while it is shown), the
// code with its error marks, and the status line at the bottom with the line under the mouse, the caret's
// line and the owner's error status, whose "line N" a click selects.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

#include "views/texteditor/jed_text_editor.h"
#include "views/widgets/find_component.h"
#include "vorl/object.h"

namespace vorl::views {

class JedLineComponent : public juce::Component, public juce::ChangeListener {
public:
    JedLineComponent(object *textwindow, JedTextEditor &editor);
    ~JedLineComponent() override;

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void changeListenerCallback(juce::ChangeBroadcaster *) override;

    // The window's error status, empty without one.
    juce::String errorStatus() const;
    // The width the error status takes at the right.
    int errorWidth() const;
    // The left text: the line under the mouse and the caret's line.
    juce::String lineText() const;
    bool isHovering() const { return hover != 0; }
    int getCursorLine() const { return cursorLine; }
    int getInsertionLine() const { return insertionLine; }

private:
    juce::Font statusFont() const;
    void setInsertionLine();

    object *textwindow;
    JedTextEditor &editor;
    int cursorLine = -1;
    int insertionLine = 0;
    char hover = 0;
};

class JedFrameComponent : public juce::Component {
public:
    explicit JedFrameComponent(object *textwindow);
    ~JedFrameComponent() override;

    // A new text editor (with the tokeniser of the window's syntax now), find bar and status line.
    void makeEditorComponents();
    void resized() override;

    JedTextEditor &getTextEditor() { return *editor; }
    FindComponent &getFindBar() { return *findBar; }
    JedLineComponent &getStatusLine() { return *status; }

private:
    object *textwindow;
    std::unique_ptr<JedLineComponent> status;
    std::unique_ptr<FindComponent> findBar;
    std::unique_ptr<JedTextEditor> editor;
};

}  // namespace vorl::views
