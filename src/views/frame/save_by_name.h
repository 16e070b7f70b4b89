// save_by_name.h: the strip that a patcher window's frame lays over its bottom toolbar, right of a
// toolbar button, for typing a name to save something under (a snippet of the patcher, a project)
// without a dialog. The strip knows nothing of what is saved: an owner object, given for each use,
// answers its questions by message name and saves when told the name. After the save or the cancel the
// strip shows a confirmation for a few seconds (longer while the pointer rests on it) and fades out.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

#include "vorl/object.h"

namespace vorl::views {

class ClearableTextEditor;
class PatcherFrameComponent;
class UnderlinedButton;

class SaveByNameComponent : public juce::Component,
                            public juce::TextEditor::Listener,
                            public juce::Button::Listener,
                            public juce::Timer,
                            public juce::ComponentListener {
public:
    static constexpr int kWidth = 310;
    static constexpr int kCancelledMilliseconds = 1000;
    static constexpr int kSavedMilliseconds = 3000;
    static constexpr int kFadeMilliseconds = 400;
    static constexpr int kTextX = 18;

    // Hidden until activated; the frame is not owned.
    explicit SaveByNameComponent(PatcherFrameComponent &frame);
    ~SaveByNameComponent() override;

    // Takes the owner and asks it how many items the save makes. An owner still held from an earlier use
    // is told "cleanup" first.
    void setOwner(object *owner);
    // true: shows the field with the owner's proposed name selected and focused; false: ends the typing
    // and starts the closing time (1 s after a cancel, 3 s after a save).
    void activate(bool typing);
    // Over the bottom toolbar row from the right edge of the item of the owner's command, but never past
    // the frame's right edge; without an owner or such an item the bounds stay.
    void layout();

    object *getOwner() const { return owner; }
    bool isFinished() const { return finished; }
    bool wasCancelled() const { return cancelled; }
    bool isMouseInside() const { return mouseInside; }
    bool closesOnMouseExit() const { return closeOnMouseExit; }
    int64_t getCount() const { return count; }
    // The text the strip shows left of the field: the owner's prompt while typing, then its success
    // text, or "Save cancelled".
    juce::String phaseText() const;
    ClearableTextEditor &getField() const { return *editor; }
    UnderlinedButton &getLink() const { return *link; }

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void resized() override;
    void timerCallback() override;
    void buttonClicked(juce::Button *button) override;
    void textEditorEscapeKeyPressed(juce::TextEditor &field) override;
    void textEditorFocusLost(juce::TextEditor &field) override;
    void textEditorReturnKeyPressed(juce::TextEditor &field) override;
    void textEditorTextChanged(juce::TextEditor &) override {}
    void componentMovedOrResized(juce::Component &component, bool wasMoved, bool wasResized) override;

private:
    // Fades out and lets the owner go ("cleanup").
    void close();
    void releaseOwner();
    const char *askOwnerForText(const char *message) const;

    PatcherFrameComponent &frame;
    std::unique_ptr<ClearableTextEditor> editor;
    int textX = kTextX;
    object *owner = nullptr;
    bool finished = false;
    int64_t count = 1;
    bool returnPressed = false;
    bool cancelled = false;
    bool closeOnMouseExit = false;
    bool mouseInside = false;
    std::unique_ptr<UnderlinedButton> link;
};

}  // namespace vorl::views
