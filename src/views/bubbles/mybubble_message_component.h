// mybubble_message_component.h: a bubble of text, one line when short and balanced lines when long,
// with an optional activity dot that lights for a moment whenever the text changes.
#pragma once

#include <memory>

#include "views/bubbles/mybubble_component.h"

namespace vorl::views {

// The dot beside a bubble's text: lit while active, which each change of the text makes it for 175 ms.
class ActivityIndicator : public juce::Timer {
public:
    ActivityIndicator(juce::Component &owner, juce::Colour active, juce::Colour idle, bool ringStyle);
    void start();
    void paint(juce::Graphics &g, int width, int height) const;
    bool isActive() const { return active; }
    void timerCallback() override;

private:
    juce::Component &owner;
    juce::Colour activeColour, idleColour;
    bool active = false;
    bool ringStyle;
};

class MyBubbleMessageComponent : public MyBubbleContentComponent {
public:
    MyBubbleMessageComponent();
    ~MyBubbleMessageComponent() override;

    // Keeps the text (line feeds as spaces) and, when 251 pixels or wider, lays it out over lines.
    void updateTextLayout(const juce::String &text);
    void getContentSize(int &width, int &height) override;
    void paintContent(juce::Graphics &g, int width, int height) override;
    // A new text: the bubble is placed again at its target, brought to the front and lit.
    void setText(const juce::String &text);
    // Places the text near the point in the target, or beside the target, and shows it (fading in over
    // the fade-in time); no hide timer starts.
    void showAt(int x, int y, const juce::Rectangle<int> &target, const juce::String &text);
    void showAt(const juce::Rectangle<int> &target, const juce::String &text);
    // Shows the text beside a component it then follows (showContentAt).
    void showAt(juce::Component *target, const juce::String &text);
    void setTextColour(juce::Colour c) { textColour = c; }

    const juce::String &getText() const { return text; }
    const juce::Font &getFont() const { return font; }
    ActivityIndicator *getActivityIndicator() const { return activityIndicator.get(); }
    void setActivityIndicator(std::unique_ptr<ActivityIndicator> indicator) { activityIndicator = std::move(indicator); }
    void startActivityIndicator();

private:
    bool isLong() const { return textWidth >= kLongText; }

    static constexpr int kLongText = 251;
    juce::Colour textColour;
    juce::Font font;
    juce::String text;
    int textWidth = 0;
    std::unique_ptr<ActivityIndicator> activityIndicator;
    juce::TextLayout layout;
};

}  // namespace vorl::views
