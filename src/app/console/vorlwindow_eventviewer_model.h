// vorlwindow_eventviewer_model.h: the event viewer's model over a console: the console's rows that
// pass the viewer's filter, their measures and line counts at the viewer's width and font, and the
// colours and clicks, which it takes to and from the viewer box that owns it. Main thread.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/console/eventviewer_model.h"
#include "app/console/row_measure.h"
#include "app/console/viewer_filter.h"
#include "app/console/vorlwindow.h"

namespace vorl::console {

class VorlWindowEventViewerModel : public EventViewerModel {
public:
    // The font comes from the box's "fontname" and "fontsize".
    VorlWindowEventViewerModel(t_vorlwindow *console, object *box);

    int getNumRows() override;
    int getCachedNumRows() const override { return cachedNumRows_; }
    void getDataForRow(int row, juce::String &device, juce::String &name, juce::String &text) override;
    long getBadgeForRow(int row) override;
    int getLinesForRow(int row) override;
    juce::Colour getBackgroundRowColor(int row) override;
    juce::Colour getSelectedBackgroundRowColor(int row) override;
    juce::Colour getBackgroundColor() override;
    juce::Colour getTextRowColor(int row) override;
    juce::Colour getObjectTextColor(int row, bool hover) override;
    void updateData() override;
    const juce::Font &getFont() const override { return measurer_.font(); }
    void setFont(const juce::Font &font) override;
    void setDestinationWidth(int width) override;
    void selectionChanged() override;
    void rowClicked(int row, const juce::MouseEvent &e) override;
    void rowDoubleClicked(int row) override;
    void mouseIsOverRow(int row) override;
    void openFiles(const juce::StringArray &paths) override;
    bool getShowTimes() const override { return showTimes_; }
    float getTimeStampWidth() const override { return timeStampWidth_; }
    juce::String getTimeStampForRow(int row) override;
    void recalculateLastRow() override;

    // Appends a row to those shown, measured once.
    void add(Postrow *row);
    // Adds the console's rows that came since the last look, where they pass the filter.
    void addNewRows();
    bool performFilter(const Postrow &row) const { return filter_.passes(row); }
    // A new text filter rebuilds the rows.
    void setTextFilter(std::string_view text);
    ViewerFilter &filter() noexcept { return filter_; }
    // Age stamps on or off; the line counts follow.
    void setShowTimes(bool show);

    // The rows shown, and the row at an index (null beyond them).
    const std::vector<Postrow *> &rows() const noexcept { return rows_; }
    Postrow *rowAt(int row) const;
    t_vorlwindow *console() const noexcept { return console_; }

    // Forgets the measures of rows the console no longer has.
    void dropDeletedMeasures();
    // Measures every shown row in the font, and counts their lines at the width.
    void fontChanged();
    void widthChanged();

private:
    int countLines(const Postrow &row, const RowMeasure &m) const;
    juce::Colour askColour(const char *message, int row);

    t_vorlwindow *console_;
    object *box_;
    std::vector<Postrow *> rows_;
    std::vector<int> lineCounts_;
    std::unordered_map<const Postrow *, RowMeasure> measures_;
    RowMeasurer measurer_;
    long rowsSeen_ = 0;
    ViewerFilter filter_;
    int cachedNumRows_ = 0;
    int destinationWidth_ = 0;
    bool showTimes_ = false;
    float timeStampWidth_ = 0;
};

}  // namespace vorl::console
