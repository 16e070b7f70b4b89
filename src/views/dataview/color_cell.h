// color_cell.h: the table's colour cell: a swatch of the cell's colour, fill or theme colour that opens
// the colour popup through a hidden colour well, takes colours dropped on it and can be dragged as a
// colour. It keeps what it last read of the value and reports each colour chosen. Its proxy object
// stands for it toward the well, the popup and the view's click screen, which notify by message.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "views/dataview/datatable_component.h"
#include "vorl/jgraphics_values.h"

namespace vorl::views {

class ColorCustomComponent;

}  // namespace vorl::views

struct t_colorcomponentproxy {
    object ob;
    vorl::views::ColorCustomComponent *cell;
    juce::int64 lastHideTime;  // wall-clock ms when the popup last hid, 0 before
    bool inTransaction;
    bool popupGone;
};

// A proxy for the cell (the class "colorcomponentproxy" registered on first use), and the proxies in
// existence.
t_colorcomponentproxy *colorcomponentproxy_new(vorl::views::ColorCustomComponent *cell);
long colorcomponentproxy_instances();

namespace vorl::views {

class ColorCustomComponent final : public DataTableComponent, public juce::DragAndDropTarget {
public:
    ColorCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym);
    ~ColorCustomComponent() override;

    void setState() override;
    bool returnKeyPressed() override;
    void ownerClosing(bool) override { closePopup(); }
    void paint(juce::Graphics &g) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails &details) override;
    void itemDragEnter(const SourceDetails &details) override;
    void itemDragExit(const SourceDetails &details) override;
    void itemDropped(const SourceDetails &details) override;

    // Reports the colour: four atoms, or six with the theme colour's name and in-use flag in mode 2.
    void handleColorChange(const t_jrgba *c, bool on, symbol *name);
    // Reads a 12-atom theme colour record; answers the colour it shows.
    t_jrgba handleDynamicColorValue(const atom *atoms);
    void popUpColourSelector();
    // The swatch as a square image of the cell's height, framed in black.
    juce::Image createColorBox();
    void handleGradientColorChange(const t_fillspec *chosen, bool withinTransaction);
    void handleDynamicColorChangeNotification(symbol *name);
    // The popup hid: the change ends.
    void endColorChange();
    // Frees the popup and the well and takes the click screen away.
    void closePopup();
    // The colour painted: the theme colour while one is in use, else the plain colour.
    juce::Colour displayedColour() const;
    // The swatch's place in the cell.
    juce::Rectangle<float> swatchBounds() const;

    juce::Colour colour;
    bool changeInProgress = false;
    bool popupShowing = false;
    bool dragHover = false;
    bool isFill = false;
    bool dynamicFillGradient = false;
    int mode = 0;
    bool dynamicOn = false;
    symbol *dynamicName;
    symbol *dynamicHumanName = nullptr;
    juce::Colour dynamicColour;
    t_fillspec fill{};
    object *colourWell = nullptr;
    object *popup = nullptr;
    t_colorcomponentproxy *proxyObject;
    bool dragStarted = false;

    // A change begun (the view made active), and ended unless the table is being freed; the proxy
    // brackets the well's transactions with them.
    void beginChange();
    void finishChange();

private:
    // Everything a plain swatch's picture depends on.
    struct SwatchLook {
        juce::Point<int> size;
        float scale = 1.0f;
        juce::Colour shown;
        juce::Colour frame;
        bool thick = false;
        bool enabled = true;
        symbol *name = nullptr;  // the theme colour's name drawn on the swatch, or none
        juce::Font font;
        bool operator==(const SwatchLook &other) const
        {
            return size == other.size && scale == other.scale && shown == other.shown && frame == other.frame &&
                   thick == other.thick && enabled == other.enabled && name == other.name &&
                   (!name || font == other.font);
        }
    };
    SwatchLook currentLook() const;
    void drawSwatch(juce::Graphics &g, const SwatchLook &look);
    // Draws the swatch as it looks into swatchPicture and, when its middle columns are alike, reads it
    // into runs of one colour per row.
    void makeSwatchPicture(const SwatchLook &look);
    void freeWell();
    juce::Image swatchPicture;
    SwatchLook pictured;
    struct PictureRun {
        int x, y, width;
        juce::Colour colour;
    };
    std::vector<PictureRun> pictureRuns;
    int middleStart = 0;
    int middleEnd = 0;
    // The value read last, for bringing an open well up to date.
    long valueCount = 0;
    atom value[valueCapacity];
};

}  // namespace vorl::views
