// eventviewer_component.h: the event viewer on screen: an irregular list of the model's rows, each
// painted with its badge, age stamp, source titles and wrapped text; files dropped on it open as
// documents, and a slow timer lets the ages advance.
#pragma once

#include <memory>

#include "app/console/eventviewer_model.h"
#include "views/lists/irregular_listbox.h"

namespace vorl::console {

class EventViewerComponent : public juce::Component,
                             public juce::IrregularListBoxModel,
                             public juce::FileDragAndDropTarget,
                             private juce::Timer {
public:
    explicit EventViewerComponent(EventViewerModel &model);
    ~EventViewerComponent() override;

    juce::IrregularListBox &list() noexcept { return *list_; }
    EventViewerModel &model() noexcept { return model_; }

    // After rows came (or, rebuilt, after the model's rows were made anew or measured again): the last
    // row is measured again, the list takes the new rows and the last row repaints.
    void rowsChanged(bool rebuilt);
    // A new font in the model: the line height follows it.
    void fontChanged();

    int getNumRows() override;
    int getLinesForRow(int row) override;
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool selected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent &e) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent &e) override;
    void listBoxItemMouseMoved(int row, const juce::MouseEvent &e) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void paintBackground(juce::Graphics &g, int x, int y, int width, int height) override;

    bool isInterestedInFileDrag(const juce::StringArray &) override { return true; }
    void filesDropped(const juce::StringArray &files, int x, int y) override;

    void paint(juce::Graphics &) override {}
    void resized() override;

private:
    void timerCallback() override;
    // The height of one text line.
    int lineHeight() const;

    std::unique_ptr<juce::IrregularListBox> list_;
    EventViewerModel &model_;
    int hoverRow_ = -1;
    juce::Point<int> hoverAt_;
};

}  // namespace vorl::console
