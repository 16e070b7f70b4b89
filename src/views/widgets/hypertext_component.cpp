// hypertext_component.cpp: joining the pieces of a hypertext, laying it out to its width, finding the
// link under the pointer and telling listeners of clicked links.
#include "views/widgets/hypertext_component.h"

namespace vorl::views {

namespace {

// Characters that attach to the word before them, with no space between.
bool attaches(juce::juce_wchar c) { return juce::String(":;\"'.,)!?/><&=").containsChar(c); }

}  // namespace

// The viewport is not owned and may be null; relayout() then uses the component's own width and
// leaves its size alone.
HypertextComponent::HypertextComponent(juce::Viewport *v) : viewport(v)
{
    setName("hypertext");
    text.setLineSpacing(0.0f);
    text.setWordWrap(juce::AttributedString::byWord);
    text.setReadingDirection(juce::AttributedString::natural);
    text.setJustification(juce::Justification::left);
}

HypertextComponent::~HypertextComponent() = default;

// Spaces the piece by lastCharacter, the last character appended so far. After "see", the piece
// "here" gets a space before it, " here" keeps its own, and " ." loses its space because a full
// stop attaches. At the start of the text or after whitespace, leading spaces are dropped.
juce::String HypertextComponent::join(const juce::String &piece, const juce::Font &font, juce::Colour colour)
{
    const juce::String trimmed = piece.trimCharactersAtStart(" ");
    juce::String appended;
    if (lastCharacter == 0 || juce::CharacterFunctions::isWhitespace(lastCharacter)) {
        appended = trimmed;
    } else if (trimmed.isNotEmpty() && attaches(trimmed[0])) {
        appended = trimmed;
    } else {
        appended = piece;
        // This space is appended apart from the piece and is not in the returned text, so a link's
        // range does not count it.
        if (piece.isNotEmpty() && !juce::CharacterFunctions::isWhitespace(piece[0]) && !attaches(piece[0]))
            text.append(" ", font, colour);
    }
    text.append(appended, font, colour);
    // An empty piece keeps the earlier lastCharacter, so the next one is still spaced against real
    // text.
    if (appended.isNotEmpty())
        lastCharacter = appended.getLastCharacter();
    return appended;
}

juce::String HypertextComponent::appendText(const juce::String &piece, const juce::Font &font, juce::Colour colour)
{
    return join(piece, font, colour);
}

void HypertextComponent::appendLink(const juce::String &shown, const juce::String &target, const juce::String &tooltip,
                                    const juce::Font &font, juce::Colour colour)
{
    // The link's range is measured on the joined text, which may have lost leading spaces;
    // link->text keeps the caller's string.
    const juce::String appended = join(shown, font, colour);
    const int searchStart = links.isEmpty() ? 0 : links.getLast()->end + 1;
    auto *link = links.add(new Link);
    link->text = shown;
    link->target = target;
    link->tooltip = tooltip;
    link->start = text.getText().indexOf(searchStart, appended);
    link->end = link->start + appended.length() - 1;
}

void HypertextComponent::clear()
{
    // pressedLink points into links, which deletes its entries, so both must go together. With
    // lastCharacter at 0 the next piece starts without a leading space.
    links.clear();
    pressedLink = nullptr;
    text.clear();
    lastCharacter = 0;
}

void HypertextComponent::setBorder(int horizontal, int vertical)
{
    horizontalBorder = horizontal;
    verticalBorder = vertical;
    relayout();
}

void HypertextComponent::setJustification(juce::Justification justification)
{
    if (justification == text.getJustification())
        return;
    text.setJustification(justification);
    relayout();
}

void HypertextComponent::addLinkListener(Listener *l)
{
    if (l)
        listeners.addIfNotAlreadyThere(l);
}

void HypertextComponent::removeLinkListener(Listener *l) { listeners.removeFirstMatchingValue(l); }

void HypertextComponent::relayout()
{
    const int width = (viewport ? viewport->getWidth() : getWidth()) - 2 * horizontalBorder;
    layout.createLayout(text, float(width));
    if (viewport) {
        // The first layout, at full width, shows whether the text is too tall; if so, a second one
        // leaves room for the scroll bar. With a viewport 300 wide, a bar of 10 and side borders
        // of 5, the text gets 290, then 280 in a component 290 wide.
        const int needed = 2 * verticalBorder + int(std::ceil(layout.getHeight()));
        if (needed > viewport->getHeight()) {
            const int narrower = viewport->getWidth() - viewport->getScrollBarThickness();
            layout.createLayout(text, float(narrower - 2 * horizontalBorder));
            // A changed size calls resized() and so this method again; the nested call works out
            // the same size, which ends the recursion.
            setSize(narrower, 2 * verticalBorder + int(std::ceil(layout.getHeight())));
        } else {
            setSize(viewport->getWidth(), needed);
        }
    }
    repaint();
}

void HypertextComponent::paint(juce::Graphics &g)
{
    layout.draw(g, juce::Rectangle<float>(float(horizontalBorder), float(verticalBorder), layout.getWidth(),
                                          layout.getHeight()));
}

const HypertextComponent::Link *HypertextComponent::linkAt(juce::Point<float> p) const
{
    const juce::Point<float> border{float(horizontalBorder), float(verticalBorder)};
    for (int l = 0; l < layout.getNumLines(); ++l) {
        const juce::TextLayout::Line &line = layout.getLine(l);
        const juce::Rectangle<float> bounds = line.getLineBounds() + border;
        if (p.x < bounds.getX() || p.y < bounds.getY() || p.x >= bounds.getRight() || p.y >= bounds.getBottom())
            continue;
        for (const Link *link : links)
            for (const juce::TextLayout::Run *run : line.runs) {
                // A run's range excludes its end, a link's includes it. A link from 6 to 10 meets
                // the run 6 to 11, but neither 0 to 6 nor 11 to 15.
                if (run->stringRange.getStart() > link->end || run->stringRange.getEnd() <= link->start)
                    continue;
                for (const juce::TextLayout::Glyph &glyph : run->glyphs) {
                    const float left = bounds.getX() + glyph.anchor.x;
                    if (p.x >= left && p.x < left + glyph.width)
                        return link;
                }
            }
        return nullptr;
    }
    return nullptr;
}

void HypertextComponent::mouseDown(const juce::MouseEvent &e)
{
    if (const Link *link = linkAt(e.position)) {
        pressedLink = link;
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
    }
    setTooltip({});
}

void HypertextComponent::mouseUp(const juce::MouseEvent &e)
{
    const Link *link = linkAt(e.position);
    // A click counts when press and release hit the same link.
    if (link && link == pressedLink) {
        juce::Component::SafePointer<HypertextComponent> alive(this);
        // A listener may call clear(), which deletes the link, or change the registrations, so the
        // loop works on copies. It may even delete the component, after which no member can be
        // touched. One target string is passed by reference to each listener in turn, so a change
        // made by one reaches the next.
        juce::String target = link->target;
        for (Listener *l : juce::Array<Listener *>(listeners)) {
            l->linkClicked(this, target);
            if (!alive)
                return;
        }
    }
    pressedLink = nullptr;
}

void HypertextComponent::mouseMove(const juce::MouseEvent &e)
{
    if (const Link *link = linkAt(e.position)) {
        setTooltip(link->tooltip);
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
    } else {
        setMouseCursor(juce::MouseCursor::NormalCursor);
        setTooltip({});
    }
}

}  // namespace vorl::views
