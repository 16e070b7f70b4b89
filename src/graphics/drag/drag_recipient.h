// drag_recipient.h: the mix-in of components that take drops. It turns the toolkit's drags (the drag
// record's address text), file drags and text drags into the drag messages of the object behind the
// component, and keeps asking while the pointer rests over an object that has offered nothing yet.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "graphics/drag/jdrag_record.h"

class DragRecipient : public juce::DragAndDropTarget,
                      public juce::FileDragAndDropTarget,
                      public juce::TextDragAndDropTarget,
                      public juce::Timer {
public:
    explicit DragRecipient(juce::Component *recipient = nullptr);
    ~DragRecipient() override;

    bool isInterestedInDragSource(const SourceDetails &details) override;
    void itemDragEnter(const SourceDetails &details) override;
    void itemDragMove(const SourceDetails &details) override;
    // Moves position (the recipient's pixels), where the dragged image is about to be drawn, to where the
    // item would land; by default the image follows the pointer. The toolkit here does not ask for it:
    // itemDragMove asks after each move (the image stays at the pointer), and a recipient that snaps
    // asks again for its drop point.
    virtual void itemSnapDragPosition(const SourceDetails &, juce::Point<int> &) {}
    void itemDragExit(const SourceDetails &details) override;
    void itemDropped(const SourceDetails &details) override;
    // The object that gets the messages (asked once) and the one passed along with each (asked each time).
    virtual object *getDragReceiver() = 0;
    virtual object *getDragReference() = 0;

    bool isInterestedInFileDrag(const juce::StringArray &files) override;
    void fileDragEnter(const juce::StringArray &files, int x, int y) override;
    void fileDragMove(const juce::StringArray &files, int x, int y) override;
    void fileDragExit(const juce::StringArray &files) override;
    void filesDropped(const juce::StringArray &files, int x, int y) override;

    bool isInterestedInTextDrag(const juce::String &text) override;
    void textDragEnter(const juce::String &text, int x, int y) override;
    void textDragMove(const juce::String &text, int x, int y) override;
    void textDragExit(const juce::String &text) override;
    void textDropped(const juce::String &text, int x, int y) override;

    void timerCallback() override;

    void setRecipientComponent(juce::Component *component) { recipient = component; }
    // The record a description names, after asking for the receiver and the reference; null when there
    // is no receiver or the description names no drag.
    t_jdrag *getDrag(const juce::var &description);
    // "dragmove", and "acceptsdrag" again when the receiver asks for it.
    void dragMoveInternal(t_jdrag *drag, juce::Component *source, int x, int y);
    // The drag record's address text for a text dragged in: "color: AARRGGBB" a colour, any other a URL.
    static juce::String interpretText(const juce::String &text);

    // While the drag leaves, the clue bar of the active patcher window is cleared by this call, which the
    // help subsystem installs; null: nothing to clear. Answers the call it replaces.
    using ClueClear = void (*)(object *obj, long flag);
    static ClueClear setClueClear(ClueClear clear);

private:
    bool findReceiver();
    // The record of a file list, its items made when the record is new; null without a receiver.
    t_jdrag *fileDrag(const juce::StringArray &files);
    void track(t_jdrag *drag, juce::Component *source);
    void clearClue();
    void dropAt(t_jdrag *drag, juce::Component *source, int x, int y);
    void send(const char *message, t_jdrag *drag, juce::Component *source, int x, int y);

    object *receiver = nullptr;
    object *reference = nullptr;
    juce::Component *recipient;
    t_jdrag *tracked = nullptr;
    juce::Component::SafePointer<juce::Component> source;
};
