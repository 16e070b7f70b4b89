// results_component.h: the views of a "results" box: the list component with its background, its
// active preview row and progress; the list model, which asks the controller for rows and reports
// selection and drags; a row with its play circle; and the list box that selects the row whose name
// comes closest to the letters typed within a second of each other.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <unordered_map>

#include "views/results/results.h"

namespace vorl::views {

class Results;

class NavigableListBox : public juce::ListBox {
public:
    NavigableListBox(const juce::String &name, juce::ListBoxModel *model);
    bool keyPressed(const juce::KeyPress &key) override;
    // Selects the row whose name in capitals comes closest to the typed text.
    void searchTyped();

private:
    juce::String typed;
    juce::uint32 lastTyped = 0;
};

class ResultsRowComponent : public juce::Component {
public:
    ResultsRowComponent(Results &model, int row, bool selected);
    void update(int row, bool selected);
    int getRow() const { return row; }
    bool isHovered() const { return hover; }

    void paint(juce::Graphics &g) override;
    void paintPlayCircle(juce::Graphics &g, bool active);
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;

private:
    Results &model;
    int row;
    bool selected;
    bool dragStarted = false;
    bool hover = false;
};

class Results : public juce::ListBoxModel {
public:
    Results(t_results *box, ResultsComponent &component);

    // The controller's message for the word, made from the prefix on first use and kept.
    symbol *makeSelector(const char *word);
    // Sends the controller the word's message with the values (null without a controller).
    template <class... Values>
    void *ask(const char *word, Values... values)
    {
        object *controller = box->controller;
        return controller ? object_method(controller, makeSelector(word), values...) : nullptr;
    }
    bool canPreview();
    bool isAutoPreviewing();
    long submenuCount(int row);
    int rowHeight();

    int getNumRows() override;
    void paintListBoxItem(int, juce::Graphics &, int, int, bool) override {}
    void paintListBoxItemInternal(juce::Graphics &g, int row, int xOffset, int width, int height, bool selected);
    juce::Component *refreshComponentForRow(int row, bool selected, juce::Component *existing) override;
    void selectedRowsChanged(int lastRowSelected) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int> &rows) override;
    juce::String getNameForRow(int row) override;

    t_results *const box;
    ResultsComponent &component;
    bool suppressSelectionReports = false;
    int lastPaintedWidth = 0;

private:
    std::unordered_map<std::string, symbol *> selectors;
};

class ResultsComponent : public juce::Component {
public:
    explicit ResultsComponent(t_results *box);
    ~ResultsComponent() override;

    void paint(juce::Graphics &g) override;
    void resized() override;

    // Deselects, reloads the rows, scrolls to the first and repaints; the box's clients then hear
    // "results_refreshed".
    void refresh();
    void repaintRow(int row);
    // Sends the controller the message with the row and its rectangle on the screen.
    void popup(symbol *message, int row);
    void setActivePreviewRow(int row, char state);
    void setActivePreviewProgress(double progress);
    // The preview switch of a row's play circle: on, unless it is the active row playing.
    void togglePreview(int row);
    // "int": -1 deselects without a report, another row is selected as by a click.
    void selectRow(long row);
    juce::SparseSet<int> getSelectedRows() const { return list.getSelectedRows(); }
    void setSelectedRows(const juce::SparseSet<int> &rows);

    int getActivePreviewRow() const { return activePreviewRow; }
    char getPreviewState() const { return previewState; }
    double getPreviewProgress() const { return previewProgress; }
    NavigableListBox &getListBox() { return list; }
    Results &getModel() { return model; }

private:
    t_results *box;
    Results model;
    NavigableListBox list;
    int activePreviewRow = -1;
    char previewState = 0;
    double previewProgress = 0;
};

}  // namespace vorl::views
