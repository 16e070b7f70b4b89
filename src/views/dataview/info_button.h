// info_button.h: the round "i" badge the table view puts at the edge of a hovered cell of a column that
// shows info buttons; hovering the badge shows the client's clue for that cell in a bubble.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vorl::views {

class DataViewComponent;
class MyBubbleMessageComponent;

class InfoButtonComponent final : public juce::Component, public juce::Timer {
public:
    // bounds are screen coordinates: the badge becomes a window of its own when its timer first fires.
    InfoButtonComponent(DataViewComponent *owningView, juce::Rectangle<int> bounds, juce::Colour &background,
                        juce::Colour &text);
    ~InfoButtonComponent() override;

    // Shows the cell's clue beside the badge; nothing when the client gives none.
    void showBubble();
    bool belongsTo(void *cellSection, int cellRow, int cellColumnId) const
    {
        return section == cellSection && row == cellRow && columnId == cellColumnId;
    }
    MyBubbleMessageComponent *getBubble() const { return bubble.get(); }

    void paint(juce::Graphics &g) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void timerCallback() override;

    DataViewComponent *view;
    juce::Colour textColour;
    juce::Colour backgroundColour;
    void *section = nullptr;
    int row = 0;
    int columnId = 0;

private:
    std::unique_ptr<MyBubbleMessageComponent> bubble;
};

}  // namespace vorl::views
