// header_caption.h: the caption over the table's column header: while the pointer is over a column
// whose header clue differs from its name, a small window just above the header shows the clue, so a
// short column name can carry a longer description.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vorl::views {

class DataViewComponent;

class TableHeaderCaptionComponent final : public juce::Component {
public:
    explicit TableHeaderCaptionComponent(const juce::String &captionText) : text(captionText) {}
    void paint(juce::Graphics &g) override;

    juce::String text;
};

// Hears the pointer over the view's column header (and its children) for as long as it lives.
class TableHeaderCaptionTracker final : public juce::MouseListener, public juce::ComponentListener {
public:
    explicit TableHeaderCaptionTracker(DataViewComponent *owningView);
    ~TableHeaderCaptionTracker() override;

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseMove(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void componentBeingDeleted(juce::Component &component) override;

    // Shows the caption of the column under the pointer, when it has one unlike its name.
    void showCaption();
    // The caption's screen bounds for the text: centred over the column, its bottom on the header's top.
    void determineCaptionPosition(juce::Rectangle<int> &result, juce::String text);
    TableHeaderCaptionComponent *getCaption() const { return caption.get(); }

    DataViewComponent *view;
    int columnId = 0;

private:
    // The header's column under the event's point.
    int columnIdAt(const juce::MouseEvent &e) const;
    void removeCaption() { caption.reset(); }

    std::unique_ptr<TableHeaderCaptionComponent> caption;
    juce::Component::SafePointer<juce::TableHeaderComponent> header;
};

}  // namespace vorl::views
