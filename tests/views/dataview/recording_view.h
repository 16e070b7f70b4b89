// recording_view.h: a view of a dataview that records what the dataview tells and asks it, for the
// model's tests. It lists the open sections' rows one after another (no header rows), keeps a
// selection of list rows and answers the header and scroll questions with what the test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/dataview/dataview_view.h"

namespace vorl::test {

struct RecordedNotice {
    std::string name;
    void *data;
    t_celldesc cell;  // a copy, for the cell notifications
};

class RecordingView : public views::DataViewView {
public:
    RecordingView(t_jdataview *dv, object *patcherview) : dv_(dv), patcherview_(patcherview) {}

    // The notification names in order, and those since the last call of forget().
    std::vector<std::string> names() const;
    void forget() { notices.clear(); }

    object *patcherView() const override { return patcherview_; }
    void attachToPatcherView(object *patcherview) override { attachedTo = patcherview; }
    void *component() override { return this; }
    void notify(const t_jdv_notifier &notifier) override;
    void tearDown() override { tornDown = true; }
    void obscuring() override { ++obscured; }
    void repaintView() override { ++repainted; }
    void showScrollBars(bool showVertical, bool showHorizontal) override { bars = {showVertical, showHorizontal}; }
    bool scrollValues(bool horizontal, double values[4]) override;
    void setScrollRange(bool horizontal, double start, double size) override;
    long numListRows() override;
    long numRowsOnScreen() override { return rowsOnScreen; }
    long sectionListRow(t_jdv_section *section) override;
    void setVerticalPosition(double proportion) override { verticalPositions.push_back(proportion); }
    void scrollCellIntoView(const t_celldesc &cell) override { cellsScrolled.push_back(cell); }
    long listRowOf(t_jdv_section *section, long index) override;
    void selectListRow(long listrow, bool deselectothers) override;
    void deselectAll() override { selection.clear(); }
    std::vector<void *> selectedRows() override;
    t_jcolumn *sortColumn() override { return sortedBy; }
    long columnIdAt(long position) override;
    long visibleIndexOf(t_jcolumn *column) override;
    void saveColumnWidths(_dictionary *widths) override;
    std::vector<void *> rowsInShownOrder(t_jdv_section *section) override;
    bool cellTextSelected(char way) override
    {
        textMenuAsked.push_back(way);
        return textSelected;
    }
    void cutCellText() override { textCommands.push_back("cut"); }
    void copyCellText() override { textCommands.push_back("copy"); }
    void pasteCellText() override { textCommands.push_back("paste"); }

    std::vector<RecordedNotice> notices;
    object *attachedTo = nullptr;
    bool tornDown = false;
    int obscured = 0;
    int repainted = 0;
    std::pair<bool, bool> bars{true, true};
    long rowsOnScreen = 10;
    std::vector<double> verticalPositions;
    std::vector<t_celldesc> cellsScrolled;
    std::vector<long> selection;     // list rows
    std::vector<long> headerIds;     // column ids in header order; empty: no header
    t_jcolumn *sortedBy = nullptr;   // the last "sortcolumn"
    double vertical[4] = {0, 100, 0, 10};
    bool hasVertical = true;
    bool textSelected = false;
    std::vector<char> textMenuAsked;
    std::vector<std::string> textCommands;

private:
    t_jdataview *dv_;
    object *patcherview_;
};

// Makes recording views for every dataview while it lives; the views made are listed in order.
class RecordingViews {
public:
    RecordingViews();
    ~RecordingViews();
    std::vector<std::unique_ptr<RecordingView>> made;
};

}  // namespace vorl::test
