// label_cell.h: the table's text cell: a label showing the cell text, edited in place and dragged like
// a number box, with an optional icon, button (choose a file or folder, clear, view, edit, scan), unit
// menu or value menu. It keeps no value: it asks the client at each refresh and reports each change.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/dataview/boxy_label.h"
#include "views/dataview/datatable_component.h"
#include "views/windows/vorl_lookandfeel.h"

namespace vorl::views {

class BoxyTextButtonLookAndFeel final : public VorlLookAndFeel {
public:
    juce::Font getTextButtonFont(juce::TextButton &button, int buttonHeight) override;
};

class BoxyTextButton final : public juce::TextButton {
public:
    BoxyTextButton(const juce::String &name, const juce::String &tooltip);
    ~BoxyTextButton() override;

private:
    BoxyTextButtonLookAndFeel lookAndFeel;
};

class LabelCustomComponent final : public DataTableComponent,
                                   public juce::Label::Listener,
                                   public juce::Button::Listener {
public:
    LabelCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym);
    ~LabelCustomComponent() override;

    void setState() override;
    void paint(juce::Graphics &g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent &e) override;
    void lookAndFeelChanged() override;
    void changeValue(const juce::String &text) override;
    bool returnKeyPressed() override;
    void edit() override;
    bool isEditing() override;
    bool shouldNotPaint() override;
    void notifyDrag() override;
    void labelTextChanged(juce::Label *changed) override;
    void buttonClicked(juce::Button *clicked) override;

    // The unit and value menus.
    void doMouseDown(bool);

    BoxyLabel *getLabel() const { return label.get(); }
    BoxyTextButton *getButton() const { return button.get(); }

private:
    bool isUnitCell() const { return (flags & (textflag_unitfloat | textflag_unitvalue)) != 0; }
    // The width of the number part of a unit or menu cell.
    int numberWidth() const;
    // Reports the text: as one string object, one symbol or atoms; a unit cell keeps its unit.
    void changeValueInternal(const juce::String &text);
    // Sets the label's text as the user's edit, which the cell reports.
    void setTextAsEdited(const juce::String &text);
    // The file or folder the user chose (a name alone when the file is found by name on the search path);
    // empty when the dialog was cancelled.
    juce::String chooseFile(bool foldersToo);
    void editInModalEditor();

    std::unique_ptr<BoxyLabel> label;
    std::unique_ptr<BoxyTextButton> button;
    int buttonWidth = 0;
};

}  // namespace vorl::views
