// eventviewer_model.h: what the event viewer's list asks of the events it shows: the rows, their
// texts, line counts and colours, the font, the age stamps, and what the user did to them. The console
// is one kind of event source (VorlWindowEventViewerModel); the list knows only this interface.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::console {

class EventViewerModel {
public:
    virtual ~EventViewerModel() = default;

    // The number of rows shown, also kept as the cached count.
    virtual int getNumRows() = 0;
    virtual int getCachedNumRows() const = 0;
    virtual void getDataForRow(int row, juce::String &device, juce::String &name, juce::String &text) = 0;
    // 0 for none.
    virtual long getBadgeForRow(int row) = 0;
    // 0 beyond the rows.
    virtual int getLinesForRow(int row) = 0;
    virtual juce::Colour getBackgroundRowColor(int row) = 0;
    virtual juce::Colour getSelectedBackgroundRowColor(int row) = 0;
    virtual juce::Colour getBackgroundColor() = 0;
    virtual juce::Colour getTextRowColor(int row) = 0;
    // The titles' and the age stamp's colour; hover: the pointer is over the row's source name.
    virtual juce::Colour getObjectTextColor(int row, bool hover) = 0;
    // Rebuilds the rows shown.
    virtual void updateData() = 0;
    virtual const juce::Font &getFont() const = 0;
    virtual void setFont(const juce::Font &font) = 0;
    // The width a row has.
    virtual void setDestinationWidth(int width) = 0;
    virtual void selectionChanged() = 0;
    virtual void rowClicked(int row, const juce::MouseEvent &e) = 0;
    virtual void rowDoubleClicked(int row) = 0;
    virtual void mouseIsOverRow(int row) = 0;
    virtual void openFiles(const juce::StringArray &paths) = 0;
    virtual bool getShowTimes() const = 0;
    virtual float getTimeStampWidth() const = 0;
    virtual juce::String getTimeStampForRow(int row) = 0;
    // Measures the last row again: its source may have added to it.
    virtual void recalculateLastRow() = 0;
};

}  // namespace vorl::console
