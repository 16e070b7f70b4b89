// fontpanel_component.h: the application's font panel: three columns (family, typeface, size) of list
// boxes with a size field and a slider, in colours of the theme. It shows what the controller tells it
// and reports the user's choice as the global object's "fontpanelfontname" and "fontpanelfontsize".
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vorl::views {

// The panel's look and its four theme colours, one instance deleted when the toolkit shuts down.
class FontPanelColorProvider final : public juce::DeletedAtShutdown {
public:
    static FontPanelColorProvider &instance();
    ~FontPanelColorProvider() override;
    // Reads the theme colours again ("colortheme" changed).
    void reload();

    juce::LookAndFeel_V4 lookAndFeel;
    juce::Colour background, labelBackground, text, selection;

private:
    FontPanelColorProvider();
};

// A list box's rows from an array of strings, each shown through a display function.
class StringArrayListBoxModel final : public juce::ListBoxModel {
public:
    using Display = std::function<juce::String(const juce::String &)>;
    struct Listener {
        virtual ~Listener() = default;
        virtual void onIemSelected(StringArrayListBoxModel *model, const juce::String &text) = 0;
    };

    StringArrayListBoxModel(juce::ListBox &list, juce::StringArray strings, juce::Font font, Display display);
    ~StringArrayListBoxModel() override;
    static juce::String NullTranslator(const juce::String &text) { return text; }

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool selected) override;
    void selectedRowsChanged(int row) override;

    void setStrings(juce::StringArray strings, Display display);
    const juce::StringArray &strings() const { return strings_; }
    void addListener(Listener *listener) { listeners_.add(listener); }
    // While set, selections made by code are not reported.
    void setSuppress(bool suppress) { suppress_ = suppress; }
    // The row a typed prefix goes to, from the selected row on; -1 without strings.
    int findNextRowClosestToString(juce::String prefix) const;
    juce::ListBox &list() { return list_; }

private:
    juce::ListBox &list_;
    juce::StringArray strings_;
    Display display_;
    juce::ListenerList<Listener> listeners_;
    juce::Font font_;
    bool suppress_ = false;
};

// A list that jumps to the rows beginning with what is typed (a pause of more than a second starts anew).
class FontPanelListBox final : public juce::ListBox {
public:
    FontPanelListBox();
    ~FontPanelListBox() override = default;
    bool keyPressed(const juce::KeyPress &key) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

private:
    juce::String typed_;
    juce::uint32 lastKeyTime_ = 0;
};

class FontPanelSlider final : public juce::Slider {
public:
    FontPanelSlider();
    ~FontPanelSlider() override = default;
    void paint(juce::Graphics &g) override;
    bool keyPressed(const juce::KeyPress &key) override;
};

class FontPanelComponent final : public juce::Component,
                                 public StringArrayListBoxModel::Listener,
                                 public juce::Slider::Listener,
                                 public juce::Label::Listener {
public:
    FontPanelComponent();
    ~FontPanelComponent() override;
    void paint(juce::Graphics &g) override;
    void resized() override;
    void onIemSelected(StringArrayListBoxModel *model, const juce::String &text) override;
    void sliderValueChanged(juce::Slider *slider) override;
    void editorShown(juce::Label *label, juce::TextEditor &editor) override;
    void labelTextChanged(juce::Label *label) override;

    void setSelection(const juce::String &family, const juce::String &style, bool fixedWidthOnly, float size);
    void setFixedWidthOnly(bool only);
    void handleFontChange(const juce::String &family, const juce::String &style, bool notify, float size);
    // The provider's colours, again after a theme change.
    void applyColours();

    juce::Label familyTitle, typefaceTitle, sizeTitle;
    FontPanelListBox familyList, typefaceList, sizeList;
    juce::Label sizeField;
    FontPanelSlider slider;
    juce::Font baseFont;
    juce::StringArray allNames, fixedWidthNames;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<StringArrayListBoxModel> familyModel, typefaceModel, sizeModel;
    juce::String currentFamily, currentStyle;
    float currentSize = 0;
    bool fixedWidthOnly = false;
};

}  // namespace vorl::views
