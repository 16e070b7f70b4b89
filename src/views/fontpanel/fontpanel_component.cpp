// fontpanel_component.cpp: the font panel's columns, their list model and keyboard search, the size
// slider and field, and the colours they take from the theme.
#include "views/fontpanel/fontpanel_component.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "graphics/fonts/jfont.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/symbol.h"

namespace vorl::views {
namespace {

// Filled by the first instance() call and cleared by the destructor, so the pointer does not
// outlive the object it names.
FontPanelColorProvider *g_provider = nullptr;

// Starts from opaque black, which stands if the lookup leaves the colour untouched. Channels run
// from 0 to 1 and are rounded to bytes: 0.5 gives 128. Without the clamp, 1.2 would become 306 and
// wrap to 50 in a byte.
juce::Colour theme_colour(const char *id)
{
    t_jrgba c{0, 0, 0, 1};
    jcolor_getcolor(gensym(id), &c, nullptr);
    const auto channel = [](double v) { return static_cast<juce::uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return juce::Colour(channel(c.red), channel(c.green), channel(c.blue), channel(c.alpha));
}

// Looked up at each use and not cached; it can be null, which handleFontChange() checks before
// sending.
object *choice_receiver() { return static_cast<object *>(gensym("vorl")->thing); }

// The name of the family's typeface at 12 points, asked once per family.
juce::String family_display(const juce::String &family)
{
    // Rows are painted again and again, and making a typeface for each would be slow, so the
    // answer is remembered for the life of the program. The entry is inserted empty and filled
    // just below; a typeface without a name falls back to the family's own.
    static std::map<juce::String, juce::String> known;
    auto [at, added] = known.try_emplace(family);
    if (added) {
        auto typeface = juce::Font(family, 12.0f, juce::Font::plain).getTypefacePtr();
        at->second = typeface && typeface->getName().isNotEmpty() ? typeface->getName() : family;
    }
    return at->second;
}

// "12" for 12, "12.5" for 12.5, nothing for no size.
juce::String size_text(float size)
{
    // The result must match the size list's strings, because handleFontChange() looks its row up
    // by this text. One decimal is kept: 12.04 prints as "12.0" and is shortened to "12".
    if (size <= 0)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(size));
    juce::String s(text);
    return s.endsWith(".0") ? s.dropLastCharacters(2) : s;
}

// Changing the selection calls selectedRowsChanged() at once, and without the flag a selection
// made by code would be reported as the user's choice. A row of -1 leaves nothing selected. The
// flag ends up false whatever it was before, so a caller that still needs silence must set it
// again.
void select_silently(StringArrayListBoxModel &model, int row)
{
    model.setSuppress(true);
    model.list().deselectAllRows();
    if (row >= 0)
        model.list().selectRow(row);
    model.setSuppress(false);
}

}  // namespace

FontPanelColorProvider &FontPanelColorProvider::instance()
{
    if (!g_provider)
        g_provider = new FontPanelColorProvider;
    return *g_provider;
}

FontPanelColorProvider::FontPanelColorProvider() { reload(); }

FontPanelColorProvider::~FontPanelColorProvider() { g_provider = nullptr; }

// Renews the provider's own copies only. Labels and lists hold colours given to them earlier and
// need FontPanelComponent::applyColours() afterwards.
void FontPanelColorProvider::reload()
{
    background = theme_colour("toolbar_background_active");
    labelBackground = theme_colour("refbar_stripe2");
    text = theme_colour("vorlwindow_posttext");
    selection = theme_colour("inspector_selectedrow");
}

StringArrayListBoxModel::StringArrayListBoxModel(juce::ListBox &list, juce::StringArray strings, juce::Font font,
                                                 Display display)
    : list_(list), strings_(std::move(strings)), display_(std::move(display)), font_(std::move(font))
{
    list_.setModel(this);
}

// Detaches only if the list still uses this model, so a model set later is not removed. The list
// must outlive the model; in FontPanelComponent the models are declared after the lists and
// therefore destroyed before them.
StringArrayListBoxModel::~StringArrayListBoxModel()
{
    if (list_.getModel() == this)
        list_.setModel(nullptr);
}

int StringArrayListBoxModel::getNumRows() { return strings_.size(); }

void StringArrayListBoxModel::paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool selected)
{
    const FontPanelColorProvider &colours = FontPanelColorProvider::instance();
    if (selected)
        g.fillAll(colours.selection);
    // A row outside the strings gets its selection background but no text.
    if (row < 0 || row >= strings_.size())
        return;
    g.setFont(font_);
    g.setColour(colours.text);
    g.drawText(display_(strings_[row]), 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void StringArrayListBoxModel::selectedRowsChanged(int row)
{
    if (suppress_)
        return;
    // A cleared selection arrives as -1 and is reported as an empty text, which handleFontChange()
    // takes as no family, no style or, through its float value, size 0.
    const juce::String text = row >= 0 && row < strings_.size() ? strings_[row] : juce::String();
    listeners_.call([this, &text](Listener &l) { l.onIemSelected(this, text); });
}

// Replaces the rows without telling the list. The caller must follow with updateContent(), and
// keep reports suppressed meanwhile, because the list drops selected rows that are now past the
// end and announces the change.
void StringArrayListBoxModel::setStrings(juce::StringArray strings, Display display)
{
    strings_ = std::move(strings);
    display_ = std::move(display);
}

// Searches the stored strings, not the displayed ones. With Arial, Avenir and Baskerville and
// Arial selected, "a" moves on to Avenir; typing "v" makes "av", which Avenir already matches, so
// it stays. Typing "aa" instead counts as "a" once more and wraps round to Arial.
int StringArrayListBoxModel::findNextRowClosestToString(juce::String prefix) const
{
    const int rows = strings_.size();
    if (rows == 0)
        return -1;
    const int start = std::max(list_.getLastRowSelected(), 0);
    // A single letter, or one letter typed over and over, means stepping through the rows that
    // begin with it. The comparison is case-sensitive, so "Aa" is searched as a two-letter prefix.
    bool repeated = prefix.isNotEmpty();
    for (int i = 1; repeated && i < prefix.length(); ++i)
        repeated = prefix[i] == prefix[0];
    if (repeated)
        prefix = prefix.substring(0, 1);
    else if (strings_[start].startsWithIgnoreCase(prefix))
        return start;
    // Goes once round the rows and stops on coming back to start, which requires the selected row
    // to lie within the strings. Without a match the selection stays where it was.
    for (int row = (start + 1) % rows; row != start; row = (row + 1) % rows)
        if (strings_[row].startsWithIgnoreCase(prefix))
            return row;
    return start;
}

// Begins without a model; StringArrayListBoxModel attaches itself when it is constructed. The
// outline has the background's colour until the list gains focus, and its thickness stays 2, so
// the rows do not shift when the focus ring appears.
FontPanelListBox::FontPanelListBox() : juce::ListBox({}, nullptr)
{
    setMultipleSelectionEnabled(false);
    setOutlineThickness(2);
    const auto &colours = FontPanelColorProvider::instance();
    setColour(juce::ListBox::backgroundColourId, colours.background);
    setColour(juce::ListBox::outlineColourId, colours.background);
}

// Printable characters extend the search text and are consumed; arrows, return, delete and command
// shortcuts go on to the list box. The row found is selected without suppression, so a search
// reports its result just as a click does.
bool FontPanelListBox::keyPressed(const juce::KeyPress &key)
{
    // The counter is an unsigned 32-bit value, so the difference stays right when it wraps past
    // zero. Any key pressed here renews the time, not just letters.
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    if (now - lastKeyTime_ > 1000)
        typed_.clear();
    lastKeyTime_ = now;
    const juce::juce_wchar c = key.getTextCharacter();
    auto *rows = dynamic_cast<StringArrayListBoxModel *>(getModel());
    if (rows && c >= ' ' && c != 127 && !key.getModifiers().isCommandDown()) {
        typed_ += juce::String::charToString(c);
        const int row = rows->findNextRowClosestToString(typed_);
        if (row >= 0)
            selectRow(row);
        return true;
    }
    return juce::ListBox::keyPressed(key);
}

void FontPanelListBox::focusGained(FocusChangeType)
{
    setColour(juce::ListBox::outlineColourId, FontPanelColorProvider::instance().selection);
    repaint();
}

void FontPanelListBox::focusLost(FocusChangeType)
{
    setColour(juce::ListBox::outlineColourId, FontPanelColorProvider::instance().background);
    repaint();
}

FontPanelSlider::FontPanelSlider() : juce::Slider(juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    // The thumb has whole steps from 1 to 100, but the panel's size is not bound by it: 12.5 puts
    // the thumb at 13 and 288 puts it at 100, while currentSize keeps the exact number.
    setRange(1, 100, 1);
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(true);
    setLookAndFeel(&FontPanelColorProvider::instance().lookAndFeel);
}

void FontPanelSlider::paint(juce::Graphics &g)
{
    // The frame is drawn after the slider itself so that it lies on top.
    juce::Slider::paint(g);
    const auto &colours = FontPanelColorProvider::instance();
    g.setColour(hasKeyboardFocus(false) ? colours.selection : colours.background);
    g.drawRect(getLocalBounds(), 2);
}

bool FontPanelSlider::keyPressed(const juce::KeyPress &key)
{
    const double value = getValue();
    // The notification is asynchronous, so sliderValueChanged() runs after this handler has
    // returned. The step down stops at 1.
    if (key.getKeyCode() == juce::KeyPress::downKey) {
        // Not used, so that the enclosing components hear it too.
        if (static_cast<int>(value) > 1)
            setValue(value - 1, juce::sendNotificationAsync);
        return false;
    }
    if (key.getKeyCode() == juce::KeyPress::upKey) {
        if (value <= 243)
            setValue(value + 1, juce::sendNotificationAsync);
        return true;
    }
    return false;
}

FontPanelComponent::FontPanelComponent()
{
    symbol *system = interface_preferences_getsystemfontname();
    baseFont = graphics::make_font(system ? system->name : "Arial", false, false, 14);
    allNames = juce::Font::findAllTypefaceNames();
    const juce::StringArray monospaced = graphics::fixed_width_families();
    // Keeps the order of allNames, so switching the filter does not reorder the families that
    // remain.
    for (const auto &name : allNames)
        if (monospaced.contains(name))
            fixedWidthNames.add(name);

    familyModel = std::make_unique<StringArrayListBoxModel>(familyList, allNames, baseFont, family_display);
    typefaceModel = std::make_unique<StringArrayListBoxModel>(typefaceList, juce::StringArray(), baseFont,
                                                              StringArrayListBoxModel::NullTranslator);
    sizeModel = std::make_unique<StringArrayListBoxModel>(
        sizeList,
        juce::StringArray{"9", "10", "11", "12", "13", "14", "18", "24", "36", "48", "64", "72", "96", "144", "288"},
        baseFont, StringArrayListBoxModel::NullTranslator);
    for (auto *model : {familyModel.get(), typefaceModel.get(), sizeModel.get()})
        model->addListener(this);

    juce::Font bold = baseFont.boldened();
    for (auto [label, text] : {std::pair{&familyTitle, "Family"}, {&typefaceTitle, "Typeface"}, {&sizeTitle, "Size"}}) {
        label->setText(text, juce::dontSendNotification);
        label->setFont(bold);
    }
    sizeField.setFont(baseFont);
    // One click opens the editor, and leaving the field commits the text instead of discarding it.
    sizeField.setEditable(true, false, false);
    sizeField.setJustificationType(juce::Justification::centred);
    sizeField.setLookAndFeel(&FontPanelColorProvider::instance().lookAndFeel);
    sizeField.addListener(this);
    slider.addListener(this);
    applyColours();

    for (juce::Component *child : std::initializer_list<juce::Component *>{
             &familyTitle, &familyList, &typefaceTitle, &typefaceList, &sizeTitle, &sizeField, &sizeList, &slider})
        addAndMakeVisible(child);
    // Limits and preferred widths of the three columns: a negative number is a share of the whole,
    // so the family column prefers half, and the other two are given in pixels.
    layout.setItemLayout(0, 100, 2000, -0.5);
    layout.setItemLayout(1, 50, 150, 150);
    layout.setItemLayout(2, 40, 100, 100);
    // Comes last because setting the size runs resized(), which needs the layout items above.
    setSize(400, 300);
}

// Both controls point to a look that the provider owns, so they let go of it before they are
// destroyed.
FontPanelComponent::~FontPanelComponent()
{
    slider.setLookAndFeel(nullptr);
    sizeField.setLookAndFeel(nullptr);
}

// Hands out the provider's current colours and keeps the ring on the list that has focus. The
// slider and the panel's background read the provider while painting, so they need a repaint and
// nothing here.
void FontPanelComponent::applyColours()
{
    const auto &colours = FontPanelColorProvider::instance();
    for (juce::Label *label : {&familyTitle, &typefaceTitle, &sizeTitle, &sizeField}) {
        label->setColour(juce::Label::textColourId, colours.text);
        label->setColour(juce::Label::textWhenEditingColourId, colours.text);
        label->setColour(juce::Label::backgroundColourId, colours.labelBackground);
    }
    for (FontPanelListBox *list : {&familyList, &typefaceList, &sizeList}) {
        list->setColour(juce::ListBox::backgroundColourId, colours.background);
        list->setColour(juce::ListBox::outlineColourId, list->hasKeyboardFocus(true) ? colours.selection : colours.background);
    }
}

void FontPanelComponent::paint(juce::Graphics &g) { g.fillAll(FontPanelColorProvider::instance().background); }

void FontPanelComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    juce::Component *columns[] = {&familyList, &typefaceList, &sizeList};
    layout.layOutComponents(columns, 3, 0, 26, w, h - 26, false, true);
    juce::Label *titles[] = {&familyTitle, &typefaceTitle, &sizeTitle};
    for (int i = 0; i < 3; ++i)
        titles[i]->setBounds(columns[i]->getX() + 4, 0, columns[i]->getWidth(), 26);
    // The layout gave the size list its whole column, which is divided here, so the bounds must be
    // read before the list is resized. A column 100 wide and 274 high yields a field of 100 by 26,
    // a list of 60 by 248 and a slider of 20 by 228. The minima and maxima keep widths and heights
    // from going negative.
    const juce::Rectangle<int> column = sizeList.getBounds();
    const int x = column.getX(), y = column.getY(), cw = column.getWidth(), ch = column.getHeight();
    const int fh = std::min(ch, 26), sw = std::min(cw, 40);
    sizeField.setBounds(x, y, cw, fh);
    slider.setBounds(x + cw - sw + 10, y + fh + 10, std::max(sw, 20) - 20, std::max(ch - fh, 20) - 20);
    sizeList.setBounds(x, y + fh, cw - sw, ch - fh);
}

// When the current family is missing from the new rows, nothing is highlighted, but currentFamily
// is kept and its row returns with the full list.
void FontPanelComponent::setFixedWidthOnly(bool only)
{
    if (only == fixedWidthOnly)
        return;
    fixedWidthOnly = only;
    familyModel->setSuppress(true);
    familyModel->setStrings(only ? fixedWidthNames : allNames, family_display);
    familyList.updateContent();
    familyModel->setSuppress(false);
    // The rows moved: the current family's row is the one selected, as before.
    select_silently(*familyModel, familyModel->strings().indexOf(currentFamily));
}

void FontPanelComponent::setSelection(const juce::String &family, const juce::String &style, bool fixedWidth, float size)
{
    // The filter comes first, so that the family's row is looked up among the rows that will be
    // shown. The false below keeps a selection set by code from being sent back as a choice of the
    // user.
    setFixedWidthOnly(fixedWidth);
    handleFontChange(family, style, false, size);
}

// The one place where family, style and size change, whether from code or from the controls. Each
// part is compared with its current value, so the widgets are touched only for what differs. An
// empty family or style, or a size of 0, stands for no single value.
void FontPanelComponent::handleFontChange(const juce::String &family, const juce::String &style, bool notify, float size)
{
    if (family != currentFamily) {
        typefaceModel->setSuppress(true);
        // The display function is kept by the model after this call returns, so it captures the
        // family by value.
        typefaceModel->setStrings(juce::Font::findAllTypefaceStyles(family), [family](const juce::String &s) {
            auto typeface = juce::Font(family, s, 12.0f).getTypefacePtr();
            return typeface && typeface->getStyle().isNotEmpty() ? typeface->getStyle() : s;
        });
        typefaceList.updateContent();
        typefaceModel->setSuppress(false);
        select_silently(*familyModel, familyModel->strings().indexOf(family));
        // New rows need the style selected again even when the style itself is unchanged, a case
        // the next block would skip.
        select_silently(*typefaceModel, typefaceModel->strings().indexOf(style));
        currentFamily = family;
    }
    if (style != currentStyle) {
        currentStyle = style;
        select_silently(*typefaceModel, typefaceModel->strings().indexOf(style));
    }
    if (size != currentSize) {
        slider.setValue(size, juce::dontSendNotification);
        const juce::String text = size_text(size);
        sizeField.setText(text, juce::dontSendNotification);
        // A size that is not in the list, such as 15, leaves no row selected but still shows in
        // the field.
        select_silently(*sizeModel, text.isEmpty() ? -1 : sizeModel->strings().indexOf(text));
        currentSize = size;
    }
    object *vorl = choice_receiver();
    if (!notify || !vorl)
        return;
    if (currentFamily.isNotEmpty()) {
        // "Helvetica" with "Bold" is sent as "Helvetica Bold"; with "Regular" or no style the bare
        // family is sent.
        juce::String name = currentFamily;
        if (currentStyle.isNotEmpty() && !currentStyle.equalsIgnoreCase("Regular"))
            name << " " << currentStyle;
        object_attr_setsym(vorl, gensym("fontpanelfontname"), gensym(name.toRawUTF8()));
    }
    // Parts without a value are not sent. Choosing 18 while no family is shown sets the size alone
    // and leaves the targets' differing fonts untouched.
    if (currentSize > 0)
        object_attr_setfloat(vorl, gensym("fontpanelfontsize"), currentSize);
}

// The model that reports tells which part changed; the other two are passed on as they are. A new
// family therefore keeps the current style, even if it has no row for it.
void FontPanelComponent::onIemSelected(StringArrayListBoxModel *model, const juce::String &text)
{
    if (model == familyModel.get())
        handleFontChange(text, currentStyle, true, currentSize);
    else if (model == typefaceModel.get())
        handleFontChange(currentFamily, text, true, currentSize);
    else if (model == sizeModel.get())
        handleFontChange(currentFamily, currentStyle, true, text.getFloatValue());
}

void FontPanelComponent::sliderValueChanged(juce::Slider *)
{
    // Skips the report when the slider already agrees with the current size.
    if (static_cast<float>(slider.getValue()) != currentSize)
        handleFontChange(currentFamily, currentStyle, true, static_cast<float>(slider.getValue()));
}

void FontPanelComponent::labelTextChanged(juce::Label *)
{
    // Text without a leading number reads as 0, which empties the field and sends no size. Changes
    // made by code use dontSendNotification and do not arrive here.
    handleFontChange(currentFamily, currentStyle, true, sizeField.getText().getFloatValue());
}

// The label makes a new editor for each edit, so its colours and centring are set each time it
// opens.
void FontPanelComponent::editorShown(juce::Label *, juce::TextEditor &editor)
{
    const auto &colours = FontPanelColorProvider::instance();
    editor.setColour(juce::TextEditor::highlightColourId, colours.selection);
    editor.setColour(juce::TextEditor::focusedOutlineColourId, colours.selection);
    editor.setColour(juce::TextEditor::highlightedTextColourId, colours.text);
    editor.setColour(juce::CaretComponent::caretColourId, colours.text);
    editor.setJustification(juce::Justification::centred);
}

}  // namespace vorl::views
