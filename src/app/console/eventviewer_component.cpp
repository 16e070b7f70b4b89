// eventviewer_component.cpp: the event viewer's list and how it paints a row: background, badge, age
// stamp, the device and source names as titles, then the message wrapped to the row's width.
#include "app/console/eventviewer_component.h"

#include "app/console/row_measure.h"
#include "views/glue/ui_event_scope.h"

namespace vorl::console {
namespace {

// Shows the event model's rows in a list box, answering the list's questions and passing clicks,
// selection and dropped files on to the model. Width and font decide how many lines a row's text
// needs, so after either changes the list must be told to take its row heights again. The last
// mouse position is kept between mouse moves and painting, where it picks the title colours.
constexpr int kAgePeriodMs = 15000;
constexpr int kFirstWidth = 500;
const juce::Colour kBadgeColour(95, 173, 210);

}  // namespace

EventViewerComponent::EventViewerComponent(EventViewerModel &model)
    : list_(std::make_unique<juce::IrregularListBox>("eventviewer", this)), model_(model)
{
    // The component has no size yet, so the rows get a provisional width to wrap to; resized()
    // replaces it with the real one.
    model_.setDestinationWidth(kFirstWidth);
    list_->setLineHeight(lineHeight());
    list_->setMultipleSelectionEnabled(true);
    list_->setColour(juce::IrregularListBox::backgroundColourId, model_.getBackgroundColor());
    addAndMakeVisible(*list_);
    model_.updateData();
    rowsChanged(true);
    startTimer(kAgePeriodMs);
}

EventViewerComponent::~EventViewerComponent() = default;

int EventViewerComponent::lineHeight() const { return static_cast<int>(model_.getFont().getHeight() * 1.5f); }

void EventViewerComponent::rowsChanged(bool rebuilt)
{
    // The last row is measured before the list asks for its lines, since it can change without a
    // new row being added.
    model_.recalculateLastRow();
    if (rebuilt)
        list_->rowHeightsChanged();
    else
        list_->updateContent();
    if (const int rows = model_.getNumRows(); rows > 0)
        list_->repaintRow(rows - 1);
}

void EventViewerComponent::fontChanged()
{
    list_->setLineHeight(lineHeight());
    rowsChanged(true);
    repaint();
}

void EventViewerComponent::resized()
{
    list_->setBounds(getLocalBounds());
    // The visible row width is valid only once the list has its bounds, and the heights depend on
    // that width, so these three steps must keep their order.
    model_.setDestinationWidth(list_->getVisibleRowWidth());
    list_->rowHeightsChanged();
}

int EventViewerComponent::getNumRows() { return model_.getNumRows(); }
int EventViewerComponent::getLinesForRow(int row) { return model_.getLinesForRow(row); }

void EventViewerComponent::paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool selected)
{
    const juce::Font &font = model_.getFont();
    const auto line = static_cast<float>(lineHeight());
    const juce::Colour background = selected ? model_.getSelectedBackgroundRowColor(row) : model_.getBackgroundRowColor(row);
    g.fillAll(background);
    // Centres the text in the row's first line: with ascent 10, font height 12 and line height 18
    // the baseline is 10 + 9 - 6 = 13.
    const float baseline = std::round(font.getAscent() + line / 2 - font.getHeight() / 2);
    const bool hoverRow = row == hoverRow_;
    const juce::Font bold = font.boldened();

    // The running left edge: badge, stamp and titles each move it right, and the message starts
    // where it ends up.
    float x = 10;
    if (const long badge = model_.getBadgeForRow(row)) {
        const juce::String number(badge);
        // The minimum width keeps the oval a circle for short numbers: at line height 18 it is
        // 12.6 wide, and x moves on to 27.6.
        const float w = std::max(bold.getStringWidthFloat(number) + 4, 0.7f * line);
        const juce::Rectangle<float> oval(8, 0.15f * line, w, 0.7f * line);
        g.setColour(kBadgeColour);
        g.fillEllipse(oval);
        g.setColour(juce::Colours::white);
        g.setFont(bold);
        g.drawText(number, oval, juce::Justification::centred, false);
        x = w + 15;
    }
    if (model_.getShowTimes()) {
        const float stamp = model_.getTimeStampWidth();
        // The box reaches 4 left and 6 right of the stamp's width: a stamp of 30 at x = 10 fills 6
        // to 46, and x becomes 52.
        const juce::Rectangle<float> box(x - 4, 0.05f * line, stamp + 10, 0.9f * line);
        g.setColour(background.withMultipliedBrightness(0.9f));
        g.fillRoundedRectangle(box, 9);
        g.setColour(model_.getObjectTextColor(row, hoverRow));
        g.setFont(font);
        g.drawText(model_.getTimeStampForRow(row), box, juce::Justification::centred, false);
        x += stamp + 12;
    }

    juce::String device, name, text;
    model_.getDataForRow(row, device, name, text);
    g.setFont(bold);
    for (const juce::String &title : {device, name}) {
        if (title.isEmpty())
            continue;
        const juce::String shown = title + kTitleSeparator;
        const float w = bold.getStringWidthFloat(shown);
        const bool hover = hoverRow && hoverAt_.x >= 0 && static_cast<float>(hoverAt_.x) < x + w;
        g.setColour(model_.getObjectTextColor(row, hover));
        g.drawSingleLineText(shown, static_cast<int>(x), static_cast<int>(baseline));
        x += w;
    }

    const auto h = static_cast<float>(height);
    juce::GlyphArrangement layout;
    // The last argument is the extra space between wrapped lines. For line height 18, row height
    // 54 and font height 12 it is 16.8 - 12 = 4.8, so lines sit slightly closer than 18 and leave
    // a margin at the bottom.
    layout.addJustifiedText(font, text, x, baseline, static_cast<float>(width) - (5 + x), juce::Justification::left,
                            (h - 0.2f * line) / h * line - font.getHeight());
    g.setColour(model_.getTextRowColor(row));
    layout.draw(g);
}

void EventViewerComponent::paintBackground(juce::Graphics &g, int, int, int width, int height)
{
    const int rows = model_.getNumRows();
    const int line = lineHeight();
    // Fills the area below the last row with strips coloured as if the rows went on. Rows ending
    // at 90 in a height of 130 with lines of 18 give strips at 90, 108 and 126; a line height of 0
    // would never advance y.
    int y = list_->getRowBottom(rows - 1) - list_->getViewport()->getViewPositionY();
    for (int n = 0; y < height && line > 0; ++n, y += line) {
        g.setColour(model_.getBackgroundRowColor(rows + n));
        g.fillRect(0, y, width, line);
    }
}

void EventViewerComponent::listBoxItemClicked(int row, const juce::MouseEvent &e) { model_.rowClicked(row, e); }

void EventViewerComponent::listBoxItemDoubleClicked(int row, const juce::MouseEvent &) { model_.rowDoubleClicked(row); }

void EventViewerComponent::listBoxItemMouseMoved(int row, const juce::MouseEvent &e)
{
    const juce::Point<int> at = e.getPosition();
    if (row == hoverRow_ && at == hoverAt_)
        return;
    const int previous = hoverRow_;
    hoverRow_ = row;
    hoverAt_ = at;
    // The row the pointer left must repaint to lose its hover colour. If the pointer stayed in the
    // same row, this repaint already covers it.
    if (previous >= 0)
        list_->repaintRow(previous);
    if (row != previous && row >= 0)
        list_->repaintRow(row);
    model_.mouseIsOverRow(row);
}

void EventViewerComponent::selectedRowsChanged(int) { model_.selectionChanged(); }

void EventViewerComponent::filesDropped(const juce::StringArray &files, int, int) { model_.openFiles(files); }

void EventViewerComponent::timerCallback()
{
    views::UiEventScope scope(views::UiEventKind::timer);
    // Ages are visible only while times are shown; otherwise the tick has nothing to refresh.
    if (model_.getShowTimes())
        repaint();
}

}  // namespace vorl::console
