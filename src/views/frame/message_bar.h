// message_bar.h: the yellow strip a patcher window slides open above the patcher to report one message
// about it: a title, the message, optionally a link and a "do not show again" box whose state is kept in
// the simple preferences, and a round close button. The bar only shows and reports; its listeners decide
// what a click does.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/symbol.h"

namespace vorl::views {

class MessageBarComponent;

class MessageBarComponentListener {
public:
    virtual ~MessageBarComponentListener() = default;
    virtual void messageBarClicked(MessageBarComponent *bar) = 0;
    virtual void messageBarClearButtonClicked(MessageBarComponent *bar) = 0;
    virtual void messageBarLinkButtonClicked(MessageBarComponent *bar, juce::Button *link) = 0;
};

// The "do not show again" box, drawn as a small square with a cross (a button is already a tooltip
// client with a settable tooltip).
class CheckBoxToggleButton : public juce::ToggleButton {
public:
    explicit CheckBoxToggleButton(const juce::String &label);
    void setFont(const juce::Font &newFont) { font = newFont; }
    const juce::Font &getFont() const { return font; }
    // The theme colour the box and its label are drawn in.
    void setColourName(symbol *name) { colourName = name; }
    void paintButton(juce::Graphics &g, bool highlighted, bool down) override;

private:
    juce::Font font;
    symbol *colourName;
};

// A link that opens only web addresses (http and https), handing them to the desktop's opener as one
// argument; every other address is left to the bar's listeners.
class VorlHyperlinkButton : public juce::HyperlinkButton {
public:
    // An empty address takes the text as the address.
    VorlHyperlinkButton(const juce::String &text, const juce::URL &address);
    // Whether clicking opens the address with the desktop's opener.
    static bool opensAddress(const juce::URL &address);
    void clicked() override;
};

class MessageBarComponent : public juce::Component, public juce::TooltipClient, public juce::Button::Listener {
public:
    static constexpr int kHeight = 26;

    MessageBarComponent();
    ~MessageBarComponent() override;

    // Listeners are told from the last added to the first; not owned.
    void addListener(MessageBarComponentListener *listener) { listeners.add(listener); }
    void removeListener(MessageBarComponentListener *listener) { listeners.removeFirstMatchingValue(listener); }

    // Shows a message, with a link when either link field is set and a "do not show again" box when a
    // key is given; answers true when there is nothing to show (an empty message, or one the user asked
    // not to see again under its key), and then keeps no link and no box.
    bool setMessage(const juce::String &title, const juce::String &message, const juce::String &linkText,
                    const juce::String &linkAddress, symbol *suppressionKey, const juce::String &checkBoxLabel);
    // The box for the key (none without a key), labelled "Don't show again" when no label is given.
    void setDontShowAgain(symbol *key, const juce::String &label);
    void addHyperLink(const juce::String &text, const juce::String &address);
    // Where the link starts, after the message's text.
    int hyperLinkWidth() const;

    VorlHyperlinkButton *getLink() const { return link.get(); }
    CheckBoxToggleButton *getCheckBox() const { return checkBox.get(); }
    const juce::String &getTitle() const { return title; }
    const juce::String &getMessage() const { return message; }
    const juce::Font &getFont() const { return font; }
    // Where the message's text starts: after the title and ":" (":" counts without a title too).
    int messageX() const;
    bool isCloseHighlighted() const { return closeHighlighted; }

    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void resized() override;
    juce::String getTooltip() override { return {}; }
    void buttonClicked(juce::Button *button) override;

private:
    // The close button's square at the right end of the bar.
    bool inCloseSquare(juce::Point<int> p) const;
    void removeLink();

    juce::Array<MessageBarComponentListener *> listeners;
    juce::String title, message;
    juce::Font font;
    bool closePressed = false;
    bool closeHighlighted = false;
    std::unique_ptr<VorlHyperlinkButton> link;
    std::unique_ptr<juce::URL> linkAddress;
    std::unique_ptr<CheckBoxToggleButton> checkBox;
    symbol *suppressionKey = nullptr;
};

}  // namespace vorl::views
