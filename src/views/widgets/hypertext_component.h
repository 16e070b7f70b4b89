// hypertext_component.h: wrapped rich text in which some runs are links. Pieces of text and links are
// appended each in its own font and colour and joined with single spaces (none before punctuation); the
// text is laid out to the component's width, or to the width of the viewport that holds it, growing in
// height to fit. Over a link the pointer becomes a hand and the link's tooltip shows; a click on a link
// tells the listeners its target.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class HypertextComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    struct Link {
        virtual ~Link() = default;
        juce::String text, target, tooltip;
        int start = 0, end = 0;  // in the whole text, end inclusive
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void linkClicked(HypertextComponent *source, juce::String &target) = 0;
    };

    explicit HypertextComponent(juce::Viewport *viewport = nullptr);
    ~HypertextComponent() override;

    // Answers the text actually appended, after joining.
    juce::String appendText(const juce::String &text, const juce::Font &font, juce::Colour colour);
    void appendLink(const juce::String &text, const juce::String &target, const juce::String &tooltip,
                    const juce::Font &font, juce::Colour colour);
    // Removes all text and links; lays out nothing until asked.
    void clear();
    void setBorder(int horizontal, int vertical);
    void setJustification(juce::Justification justification);
    void addLinkListener(Listener *l);
    void removeLinkListener(Listener *l);
    void relayout();

    const juce::AttributedString &getText() const { return text; }
    const juce::TextLayout &getLayout() const { return layout; }
    const juce::OwnedArray<Link> &getLinks() const { return links; }

    // The link under the point, or null.
    const Link *linkAt(juce::Point<float> p) const;

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &) override {}
    void mouseExit(const juce::MouseEvent &) override {}
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &) override {}
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void resized() override { relayout(); }

private:
    juce::String join(const juce::String &piece, const juce::Font &font, juce::Colour colour);

    juce::OwnedArray<Link> links;
    juce::AttributedString text;
    juce::TextLayout layout;
    juce::Array<Listener *> listeners;
    juce::Viewport *viewport;
    int horizontalBorder = 0, verticalBorder = 0;
    const Link *pressedLink = nullptr;
    juce::juce_wchar lastCharacter = 0;
};

}  // namespace vorl::views
