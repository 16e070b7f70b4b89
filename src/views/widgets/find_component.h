// find_component.h: the find bar of patcher windows and text views: a search field, "Select All", "Prev"
// and "Next" links, two result labels and a "Done" button. It searches nothing itself: every user
// action becomes a message to its find master, which does the searching and shows its results here.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/widgets/clearable_text_editor.h"
#include "views/widgets/underlined_button.h"
#include "vorl/object.h"

namespace vorl::views {

class CloseButton;
class FindComponent;

class FindComponentLabel : public juce::Label {
public:
    FindComponentLabel(FindComponent &owner, const juce::String &name);
    // As wide as the text plus the label's height and 6 more, which stay empty at the right.
    void changeWidthToFitText();
    void mouseDown(const juce::MouseEvent &e) override;

private:
    FindComponent &owner;
};

class FindComponent : public juce::Component,
                      public juce::TextEditor::Listener,
                      public juce::Button::Listener,
                      public ClearableTextEditorListener {
public:
    explicit FindComponent(bool selectAllVisible);
    ~FindComponent() override;

    void setFindMaster(object *master) { findMaster = master; }
    juce::String getFindText() const;
    // Sets the text without telling the find master.
    void setFindText(const juce::String &text);
    unsigned long getFindFlags() const { return findFlags; }
    void setFindFlags(unsigned long newFlags) { findFlags = newFlags; }
    void setSelectAllVisible(bool visible);
    // True selects the whole search text and gives the field the keyboard focus; false does nothing.
    void activateFind(bool active);
    void setFindResult1Text(const juce::String &text);
    void setFindResult2Text(const juce::String &text);
    // Enables or disables the select-all, previous and next links.
    void setFindEnablement(bool enabled);
    // Tells the find master which label was pressed, with the point below it where a menu can open.
    void findComponentLabelClicked(FindComponentLabel *label);

    // The search field's width for the room left beside the links and the "Done" button.
    static int searchFieldWidth(int room);

    void paint(juce::Graphics &g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor &) override;
    void textEditorEscapeKeyPressed(juce::TextEditor &) override;
    void textEditorTextChanged(juce::TextEditor &) override;
    void buttonClicked(juce::Button *button) override;

    ClearableTextEditor &field() const { return *searchField; }
    UnderlinedButton &selectAllLink() const { return *selectAllButton; }
    UnderlinedButton &prevLink() const { return *prevButton; }
    UnderlinedButton &nextLink() const { return *nextButton; }
    juce::Button &done() const;
    FindComponentLabel &result1() const { return *result1Label; }
    FindComponentLabel &result2() const { return *result2Label; }

private:
    void tell(const char *message);

    object *findMaster = nullptr;
    std::unique_ptr<ClearableTextEditor> searchField;
    std::unique_ptr<UnderlinedButton> selectAllButton, prevButton, nextButton;
    std::unique_ptr<CloseButton> doneButton;
    std::unique_ptr<FindComponentLabel> result1Label, result2Label;
    unsigned long findFlags = 0xffff;
    bool selectAllVisible;
};

}  // namespace vorl::views
