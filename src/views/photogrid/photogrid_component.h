// photogrid_component.h: the views of a "photogrid" box: the viewport that lays the grid out, the
// content that places the items and keeps the selection, and an item, which paints its thumbnail (or
// its SVG, or the symbol of a file that cannot be shown), its hover shading, its title and its play
// circle, and turns clicks into selection, previews, menus and drags.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

#include "views/photogrid/photogrid.h"

typedef struct t_jsvg t_jsvg;

namespace vorl::views {

class PhotoGrid2ContentComponent;

// A number as the pointer-sized argument of a message.
inline void *photogrid_arg(long value) { return reinterpret_cast<void *>(value); }

class Photo2Component : public juce::Component, private juce::Timer {
public:
    // The path identifier of an item whose file cannot be found: its name is the result's bare name.
    static constexpr short kBogusPath = 0x7fff;

    Photo2Component(const juce::String &filename, short path, PhotoGrid2ContentComponent &content, int index);
    ~Photo2Component() override;

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

    // Moves the item into another grid, at that index, its preview no longer playing.
    void takeOver(PhotoGrid2ContentComponent &content, int index);
    PhotoGrid2ContentComponent *getContent() const { return content.getComponent(); }
    int getIndex() const { return index; }
    const juce::String &getFileName() const { return filename; }
    short getPath() const { return path; }
    bool isBogus() const { return bogus; }
    bool isSvg() const { return svg; }
    bool isHovered() const { return hovered; }
    bool isPreviewActive() const { return previewActive; }
    bool isPlaying() const { return playing; }
    bool isDragging() const { return dragging; }
    float getOverlayAlpha() const { return overlayAlpha; }
    const juce::Image &getThumbnail() const { return thumbnail; }
    void clearPreview() { previewActive = playing = false; }
    // The bytes its pictures hold.
    size_t memorySize() const;

    // The circle's square, from the item's width.
    juce::Rectangle<int> circleRectangle() const;
    // The description a drag of this item carries: empty for a bogus item or when the controller gives
    // no drag object for the selection.
    juce::var getDragSourceDescription();
    // The item alone, height by height, without selection outline, shading, title or circle.
    juce::Image getDragImage();

private:
    void timerCallback() override;
    void drawSVG(juce::Graphics &g);
    void drawBogus(juce::Graphics &g);
    void drawTitle(juce::Graphics &g, juce::Colour colour);
    void showContextMenu();

    juce::String filename;
    juce::Component::SafePointer<PhotoGrid2ContentComponent> content;
    int index;
    bool pressed = false;
    bool dragging = false;
    short path;
    juce::Image thumbnail;
    int naturalWidth = 0;
    int naturalHeight = 0;
    bool bogus;
    bool svg;
    bool hovered = false;
    bool previewActive = false;
    bool playing = false;
    bool canPreview;
    bool overCircle = false;
    float overlayAlpha = 0;
    float overlayStep = 0;
    t_jsvg *drawable = nullptr;
};

// The play circle of an item: a ring, its progress (full when none is running) and a pause or play
// glyph, in the rectangle.
void photo_draw_play_circle(juce::Graphics &g, juce::Rectangle<float> r, double progress, bool playing,
                            bool previewActive);

class PhotoGrid2ContentComponent : public juce::Component {
public:
    PhotoGrid2ContentComponent(t_photogrid2 *box, object *view, class PhotoGrid2Component &owner);
    ~PhotoGrid2ContentComponent() override;

    void paint(juce::Graphics &g) override;
    void resized() override;

    t_photogrid2 *getBox() const { return box; }
    int getNumItems() const { return static_cast<int>(items.size()); }
    Photo2Component *getItem(int index) const;
    // A new item at the next index, which the content owns (the result loader gives it to the cache).
    Photo2Component *addItem(const juce::String &filename, short path);
    Photo2Component *addBogusItem(const juce::String &name);
    // Takes an item of the cache, from whatever grid showed it, as the next one.
    void adoptItem(Photo2Component *item);
    // Hands over an item the content made, which then lives on without it.
    std::unique_ptr<Photo2Component> releaseOwnership(Photo2Component *item);
    // Forgets an item that moved to another grid.
    void forgetItem(Photo2Component *item);
    // Removes every item; those the content made are deleted. The selection, anchor and preview go.
    void clearItems();

    void setColumns(int c, int cell);
    int getColumns() const { return columns; }
    int getCellSize() const { return cellSize; }

    // The picture of the item at width × height: the image supplier's, else the file's by the box's
    // "kind"; false when there is none.
    bool getImage(int index, const juce::String &filename, short path, int width, int height, juce::Image &out,
                  int &naturalWidth, int &naturalHeight, double &progress);
    juce::Image rescaleImagePreservingSquareness(const juce::Image &source, int width, int height) const;
    void getInfoText(int index, juce::String &title, juce::String &subtitle);
    // The controller's menu entries for the item (none: an empty list).
    juce::StringArray getContextMenu(int index);
    void playPreview(int index, const juce::String &filename, short path, bool play);

    bool isSelected(int index) const { return selection.contains(index); }
    const juce::SparseSet<int> &getSelection() const { return selection; }
    int getAnchor() const { return anchor; }
    int getPreviewIndex() const { return previewIndex; }
    bool getMultiselect() const { return multiselect; }
    void setMultiselect(bool on) { multiselect = on; }
    void setSelectedItems(const juce::SparseSet<int> &set);
    void selectItemsBasedOnModifierKeys(int index, juce::ModifierKeys mods, bool mouseUp);
    void flipItemSelection(int index);
    void selectItemInternal(int index, bool deselectOthers);

    juce::Image getDragImageForSelectedItems(int draggedIndex, juce::Point<int> &imagePoint);
    juce::var getDragDescriptionForSelectedItems();
    // Lays out the viewport that shows the content (the item count changed).
    void layoutOwner();

private:
    t_photogrid2 *box;
    object *view;
    int columns = 1;
    int cellSize = 100;
    std::vector<Photo2Component *> items;
    // The items the content made and no cache took: those of files without a result loader behind
    // them and those that cannot be shown.
    std::vector<std::unique_ptr<Photo2Component>> owned;
    juce::SparseSet<int> selection;
    int previewIndex = -1;
    int anchor = -1;
    bool multiselect = true;
    PhotoGrid2Component &owner;
};

class PhotoGrid2Component : public juce::Viewport {
public:
    PhotoGrid2Component(t_photogrid2 *box, object *view);
    void resized() override;
    PhotoGrid2ContentComponent &getContent() { return *content; }

private:
    t_photogrid2 *box;
    PhotoGrid2ContentComponent *content;
};

}  // namespace vorl::views
