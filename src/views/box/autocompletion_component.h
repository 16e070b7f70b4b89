// autocompletion_component.h: the completion popup of a box being typed into. While the class name is
// typed it lists the names that complete it (the best one filled in ahead of the caret and selected);
// once arguments are typed, the class's arguments; after an "@", the class's attributes beginning with
// what follows it. Everything it knows of classes comes from the box's completion provider.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

#include "views/lists/hierarchical_listbox.h"
#include "views/markup/markup_component.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

struct _hashtab;

// What a provider's "getargumentinfo" and "getattributeinfo" hand out: a block of records (freed by the
// popup with sysmem_freeptr); the texts are symbols, which stay.
struct t_autocompletion_argument {
    symbol *key;
    symbol *fullname;
    symbol *type;
    symbol *digest;
    symbol *description;
    long optional;
};

struct t_autocompletion_attribute {
    symbol *name;
    symbol *type;
    symbol *description;
    symbol *digest;
    char marked;
    long size;
    symbol *defaultvalue;
};

namespace vorl::views {

class BoxComponent;
class AutoCompletionContentComp;

class AutoCompletionComponent : public juce::ResizableWindow,
                                public HierarchicalListBoxModel,
                                private juce::TextEditor::Listener,
                                private juce::ComponentMovementWatcher,
                                private juce::Button::Listener {
public:
    enum Mode { nameMode = 0, argumentMode = 1, attributeMode = 2 };

    AutoCompletionComponent(BoxComponent *box, juce::TextEditor &editor, object *provider, int verticalOffset);
    ~AutoCompletionComponent() override;

    int getDesktopWindowStyleFlags() const override;
    juce::BorderSize<int> getBorderThickness() override { return {0, 0, 20, 0}; }

    void tryToComplete(bool allowAutofill);
    long autofill(Mode mode, const juce::String &text);
    void nameCompletionInTextCompletionMode(const juce::String &token);
    void argumentCompletion(const juce::String &token, Mode lastMode);
    void attributeCompletion(const juce::String &token, Mode lastMode);
    int nameAutocomplete(symbol *name, bool keepNewSelection, bool replaceAll);
    void argumentsAttributesAutocomplete(const juce::String &text, bool counted);
    void autocompleteWithSelectedRow();
    void updateNameDescription(symbol *name, void *value);
    // The text with the completion the popup last filled in, while the editor still holds it; empty
    // when the text changed since or nothing was filled in.
    juce::String getActualText() const;

    void updateListBox(const juce::String &text, bool show);
    void showListBox();
    void removeListBox();
    bool listBoxVisible() const;

    // Calls from the text field. notifyKeyPressed answers whether the popup took the key (Tab or Return
    // accepting a completion), which the field then does not act on.
    bool notifyKeyPressed(const juce::KeyPress &key);
    void notifyMouseDown() { tryToComplete(false); }
    void notifyTextChanged();
    void handleSpaceBar();
    void notifyAttributeCount(int n);
    void textEditorTextChanged(juce::TextEditor &) override;

    // The list's state, for the box view and the tests.
    Mode getMode() const { return mode; }
    HierarchicalListBox *getListBox() const { return listBox.get(); }
    const std::vector<symbol *> &getTextCompletionNames() const { return textNames; }
    const std::vector<symbol *> &getDescriptionTagNames() const { return tagNames; }
    int getMarkedCount() const { return markedCount; }
    AutoCompletionContentComp *getContent() const { return content.get(); }
    static juce::Point<int> &savedWindowSize();

    // The item row's text, as the list shows it.
    juce::String getItemText(void *section, int row);
    // The selected item's section and row; false when no item is selected.
    bool getSelectedItem(void *&section, int &row);

    // HierarchicalListBoxModel
    int getNumSections() override;
    void *getSectionAtIndex(int index) override;
    bool isSectionOpen(void *section) override;
    void sectionSetOpen(void *section, bool open) override;
    // A name section counts 5 rows before its "more"; the others show every row. Every open section shows
    // all its rows all the same.
    int getSectionDefaultShowingItemCount(void *section) override;
    bool sectionShowsAll(void *) override { return true; }
    bool isSectionHeaderVisible(void *section) override;
    bool getSectionHeaderShowItemCount(void *section) override;
    int getNumRowsForSection(void *section) override;
    juce::String getSectionHeaderName(void *section) override;
    void getSectionItem(void *section, int row, juce::Image &icon, juce::Image *secondIcon, juce::String &name,
                        juce::String &detail) override;
    juce::Colour getSectionItemTextColour(void *section, int row, bool selected) override;
    juce::Colour getSectionItemBackgroundColour(void *section, int row, bool selected) override;
    bool paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height, bool selected) override;
    bool paintSectionHeader(void *section, juce::Graphics &g, int width, int height, bool selected) override;
    // A click anywhere on a header opens or closes its section.
    bool sectionHeaderClicked(void *section, const juce::MouseEvent &e) override;
    void sectionItemClicked(void *section, int row, const juce::MouseEvent &e) override;
    void sectionItemDoubleClicked(void *section, int row, const juce::MouseEvent &e) override;
    void topWasSelected() override;

private:
    void paint(juce::Graphics &g) override;
    void resized() override;
    void textEditorReturnKeyPressed(juce::TextEditor &) override { removeListBox(); }
    void textEditorEscapeKeyPressed(juce::TextEditor &) override { removeListBox(); }
    void textEditorFocusLost(juce::TextEditor &) override {}
    void componentMovedOrResized(bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override {}
    void buttonClicked(juce::Button *) override { removeListBox(); }

    // A provider question inside the event context its answers belong to.
    template <typename Fn>
    auto ask(Fn &&fn);
    void query(const juce::String &prefix, long kind, std::vector<symbol *> &names, std::vector<void *> &values);
    void freeResults();
    bool getNameInfo(symbol *name);
    void markAttributes();
    // Shows the class's information for the mode, opening the mode's section when it was just entered.
    void showInfo(const juce::String &token, Mode lastMode, Mode now);
    void showDescription(const juce::String &text);
    void placeWindow();
    // Selects the item row of the section, nothing when it is not shown.
    void selectSectionItem(symbol *section, int row);
    bool isFirstItemSelected();
    // Reads the sections again and repaints.
    void refreshList();
    std::vector<const t_autocompletion_attribute *> markedAttributes() const;

    BoxComponent *box;
    std::unique_ptr<HierarchicalListBox> listBox;
    juce::TextEditor &editor;
    object *provider;
    juce::String currentText;
    std::vector<symbol *> textNames, tagNames;
    std::vector<void *> textValues, tagValues;
    int selectedTextRow = -1;
    bool deleting = false;
    std::unique_ptr<AutoCompletionContentComp> content;
    std::unique_ptr<juce::TextButton> doneButton;
    Mode mode = nameMode;
    bool hasInfo = false;
    symbol *infoName = nullptr;
    t_autocompletion_attribute *attributes = nullptr;
    long attributeCount = 0;
    int markedCount = 0;
    t_autocompletion_argument *arguments = nullptr;
    long argumentCount = 0;
    int editorHeightAtPlacement = 0;
    int verticalOffset = 0;
    juce::String attributePrefix;
    int programmaticChanges = 0;
    juce::String expectedText;
    juce::String filledText;
    bool spaceAccepts = false;
    bool autofilled = false;
    bool selectionActive = false;
    bool settingText = false;
    // The popup is sizing itself: only other resizes of the visible window are the user's.
    bool sizingItself = false;
};

class AutoCompletionContentComp : public juce::Component {
public:
    AutoCompletionContentComp(HierarchicalListBox *list, AutoCompletionComponent &popup, bool showDescription);
    void setDescriptionText(const juce::String &text);
    void setShowDescription(bool show);
    bool getShowDescription() const { return showDescription; }
    const MarkupComponent &getMarkup() const { return markup; }
    void paint(juce::Graphics &g) override;
    void resized() override;

private:
    HierarchicalListBox *list;
    AutoCompletionComponent &popup;
    MarkupComponent markup;
    bool showDescription;
};

}  // namespace vorl::views
