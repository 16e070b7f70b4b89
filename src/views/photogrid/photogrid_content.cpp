// photogrid_content.cpp: the viewport of a photo grid and its content: layout, the items, their
// pictures, the selection and the composed image of a drag.
#include <algorithm>
#include <limits>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "views/filebrowser/snippets.h"
#include "views/photogrid/photogrid_component.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Cell side in pixels used while the box's itemsize is 0.
constexpr int kDefaultCell = 80;
// With no items, rows * cell is 0, and the content still gets this height.
constexpr int kLeastHeight = 10;
constexpr int kLeastWidthForColumns = 11;

// Reads four doubles from c, so the array passed in must hold at least four.
juce::Colour colour_of(const double *c)
{
    const t_jrgba rgba{c[0], c[1], c[2], c[3]};
    return juce_color_from_jrgba(&rgba);
}

}  // namespace

// ---- the viewport

PhotoGrid2Component::PhotoGrid2Component(t_photogrid2 *b, object *view) : box(b)
{
    // Set before the viewport takes it, because resized() reads content. The true hands ownership
    // to the viewport, which deletes it, so the pointer kept here must never be deleted.
    content = new PhotoGrid2ContentComponent(b, view, *this);
    setViewedComponent(content, true);
}

// Works out columns and rows from the visible width and the item count. With width 330, cell 80
// and 10 items it gets 4 columns, 3 rows (the last part-filled) and a content height of 240.
void PhotoGrid2Component::resized()
{
    // The viewport first, so that the width it leaves its content is the new one.
    juce::Viewport::resized();
    const int cell = box->itemsize ? static_cast<int>(box->itemsize) : kDefaultCell;
    const int width = getMaximumVisibleWidth();
    const int columns = width >= kLeastWidthForColumns ? std::max(1, width / std::max(1, cell)) : 1;
    const int count = content->getNumItems();
    const int rows = count / columns + (count % columns ? 1 : 0);
    // Must precede setSize, which may run the content's resized(), and that reads the column count
    // and cell size.
    content->setColumns(columns, cell);
    content->setSize(width, std::max(rows * cell, kLeastHeight));
}

// ---- the content

PhotoGrid2ContentComponent::PhotoGrid2ContentComponent(t_photogrid2 *b, object *v, PhotoGrid2Component &o)
    : box(b), view(v), owner(o)
{}

PhotoGrid2ContentComponent::~PhotoGrid2ContentComponent()
{
    // The cache's items live on for the next grid; the content's own go with it.
    removeAllChildren();
    owned.clear();
}

void PhotoGrid2ContentComponent::paint(juce::Graphics &g) { g.fillAll(colour_of(box->bgcolor)); }

// Places items row by row from their position in the list: with 4 columns of 80, item 6 lands at x
// 160, y 80. The image supplier, if set, hears the cell size on each pass.
void PhotoGrid2ContentComponent::resized()
{
    for (size_t i = 0; i < items.size(); ++i) {
        const int n = static_cast<int>(i);
        items[i]->setBounds(n % columns * cellSize, n / columns * cellSize, cellSize, cellSize);
    }
    if (box->imagesupplier)
        object_method(box->imagesupplier, gensym("imagedimensions"), photogrid_arg(cellSize), photogrid_arg(cellSize));
}

void PhotoGrid2ContentComponent::layoutOwner() { owner.resized(); }

void PhotoGrid2ContentComponent::setColumns(int c, int cell)
{
    // At least 1, since resized() and the drag image divide by it.
    columns = std::max(1, c);
    cellSize = cell;
}

// Null for an index outside the list, including the -1 that stands for no preview, so callers can
// pass previewIndex unchecked.
Photo2Component *PhotoGrid2ContentComponent::getItem(int index) const
{
    return index >= 0 && index < getNumItems() ? items[static_cast<size_t>(index)] : nullptr;
}

// The count before the push becomes the item's index. Only the items are placed here; the
// content's height stays as it was until layoutOwner() runs.
Photo2Component *PhotoGrid2ContentComponent::addItem(const juce::String &filename, short path)
{
    owned.push_back(std::make_unique<Photo2Component>(filename, path, *this, getNumItems()));
    Photo2Component *item = owned.back().get();
    addAndMakeVisible(item);
    items.push_back(item);
    resized();
    repaint();
    return item;
}

Photo2Component *PhotoGrid2ContentComponent::addBogusItem(const juce::String &name)
{
    return addItem(name, Photo2Component::kBogusPath);
}

// The caller keeps ownership: the item goes into the list and the child components but not into
// owned, so this grid never deletes it.
void PhotoGrid2ContentComponent::adoptItem(Photo2Component *item)
{
    // Done before takeOver, after which the item would name this grid and the earlier one could no
    // longer be found through it.
    if (PhotoGrid2ContentComponent *before = item->getContent(); before && before != this)
        before->forgetItem(item);
    item->takeOver(*this, getNumItems());
    addAndMakeVisible(item);
    items.push_back(item);
    // An item added to a part-filled row leaves the content's size unchanged, and then setSize
    // does not trigger resized(). The direct call gives the item its bounds in that case too.
    resized();
    repaint();
    layoutOwner();
}

// Only ownership moves: the item stays in the list and on screen. Null comes back for an item that
// this content does not own.
std::unique_ptr<Photo2Component> PhotoGrid2ContentComponent::releaseOwnership(Photo2Component *item)
{
    for (auto it = owned.begin(); it != owned.end(); ++it)
        if (it->get() == item) {
            std::unique_ptr<Photo2Component> released = std::move(*it);
            owned.erase(it);
            return released;
        }
    return nullptr;
}

void PhotoGrid2ContentComponent::forgetItem(Photo2Component *item)
{
    std::erase(items, item);
    removeChildComponent(item);
}

// Adopted items are only dropped from the list and live on, still naming this grid as their
// content until another takes them over.
void PhotoGrid2ContentComponent::clearItems()
{
    removeAllChildren();
    items.clear();
    owned.clear();
    anchor = -1;
    selection.clear();
    previewIndex = -1;
}

// A set supplier decides alone: if it gives no surface, the box's kind is not tried. Only the
// supplier is handed progress, so in the other cases the caller's value stays. The natural sizes
// are those of the picture before rescaling.
bool PhotoGrid2ContentComponent::getImage(int index, const juce::String &filename, short path, int width, int height,
                                          juce::Image &out, int &naturalWidth, int &naturalHeight, double &progress)
{
    t_jsurface *surface = nullptr;
    if (box->imagesupplier) {
        object_method(box->imagesupplier, gensym("supplyimage"), photogrid_arg(index), filename.toRawUTF8(),
                      photogrid_arg(path), &surface, &progress);
    } else if (box->kind == gensym("imagefile")) {
        surface = jgraphics_image_surface_create_from_file(filename.toRawUTF8(), path);
    } else if (box->kind == gensym("snippetfile")) {
        surface = snippet_getimage(filename.toRawUTF8(), path);
    }
    if (!surface)
        return false;
    naturalWidth = static_cast<int>(jgraphics_image_surface_get_width(surface));
    naturalHeight = static_cast<int>(jgraphics_image_surface_get_height(surface));
    out = rescaleImagePreservingSquareness(jgraphics_image_from_surface(surface), width, height);
    // The rescaled picture was drawn into an image of its own, so the surface can go now.
    jgraphics_surface_destroy(surface);
    return out.isValid();
}

juce::Image PhotoGrid2ContentComponent::rescaleImagePreservingSquareness(const juce::Image &source, int W, int H) const
{
    if (!source.isValid() || W <= 0 || H <= 0)
        return {};
    // Cleared first, then filled with the image background, which shows through transparent
    // pictures and around those that do not fill the cell.
    juce::Image result(source.getFormat(), W, H, true);
    juce::Graphics g(result);
    g.fillAll(colour_of(box->imagebgcolor));
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    const int w = source.getWidth(), h = source.getHeight();
    const double target = static_cast<double>(W) / H, own = static_cast<double>(w) / h;
    // With scalingmode 0 the picture fills the whole target and its excess is cut off. A 200 by
    // 100 source for an 80 by 80 target is cropped to 100 by 100, from x 50 when centred and from
    // x 0 otherwise.
    if (!box->scalingmode) {
        juce::Rectangle<int> crop;
        if (target > own)
            crop = {0, 0, w, static_cast<int>(static_cast<double>(w) * H / W)};
        else
            crop = {0, 0, static_cast<int>(static_cast<double>(h) * W / H), h};
        if (box->centeringmode)
            crop.setPosition(w / 2 - crop.getWidth() / 2, h / 2 - crop.getHeight() / 2);
        g.drawImage(source, 0, 0, W, H, crop.getX(), crop.getY(), crop.getWidth(), crop.getHeight());
        return result;
    }
    // Never enlarged, always from the top left corner.
    int dw = w, dh = h;
    // Otherwise the picture is shrunk whole, keeping its proportions: 40 by 30 stays as it is in
    // an 80 by 80 target, while 200 by 100 becomes 80 by 40.
    if (w <= W && h <= H) {
        // drawn at its own size
    } else if (h > H && w < W) {
        dw = static_cast<int>(static_cast<double>(w) * H / h);
        dh = H;
    } else if (w > W && h < H) {
        dw = W;
        dh = static_cast<int>(static_cast<double>(h) * W / w);
    } else if (own > target) {
        // Both sides reach or pass the target here, so the proportions decide: a relatively wider
        // source is limited by its width, any other by its height.
        dw = W;
        dh = static_cast<int>(static_cast<double>(h) * W / w);
    } else {
        dw = static_cast<int>(static_cast<double>(w) * H / h);
        dh = H;
    }
    g.drawImage(source, 0, 0, dw, dh, 0, 0, w, h);
    return result;
}

void PhotoGrid2ContentComponent::getInfoText(int index, juce::String &title, juce::String &subtitle)
{
    char *t = nullptr, *s = nullptr;
    object_method(box, gensym("gettext"), photogrid_arg(index), &t, &s);
    title = juce::String::fromUTF8(t ? t : "");
    subtitle = juce::String::fromUTF8(s ? s : "");
}

// A null entry becomes an empty text rather than being skipped, so positions in the list match
// those in the array. The array is freed here; its symbols are not.
juce::StringArray PhotoGrid2ContentComponent::getContextMenu(int index)
{
    long count = 0;
    symbol **entries = nullptr;
    object_method(box, gensym("getcontextmenu"), photogrid_arg(index), &count, &entries);
    juce::StringArray texts;
    for (long i = 0; entries && i < count; ++i)
        texts.add(juce::String::fromUTF8(entries[i] ? entries[i]->name : ""));
    sysmem_freeptr(entries);
    return texts;
}

void PhotoGrid2ContentComponent::playPreview(int index, const juce::String &filename, short path, bool play)
{
    // One item at a time holds the preview, so moving to another index first resets the flags of
    // the one before.
    if (index != previewIndex)
        if (Photo2Component *before = getItem(previewIndex))
            before->clearPreview();
    previewIndex = index;
    if (box->imagesupplier)
        object_method(box->imagesupplier, gensym("playpreview"), box, photogrid_arg(index), filename.toRawUTF8(),
                      photogrid_arg(path), photogrid_arg(play ? 1 : 0));
}

// ---- selection

void PhotoGrid2ContentComponent::selectItemsBasedOnModifierKeys(int index, juce::ModifierKeys mods, bool mouseUp)
{
    const int count = getNumItems();
    // Order matters: Command wins over Shift, and Shift extends a range only when there is an
    // anchor. Without one, the click is handled by the later branches.
    if (multiselect && mods.isCommandDown()) {
        flipItemSelection(index);
    } else if (multiselect && mods.isShiftDown() && anchor >= 0) {
        if (index != anchor) {
            const int last = std::max(count - 1, 0);
            index = std::clamp(index, 0, last);
            const int from = std::min(anchor, last);
            // Adds everything between anchor and click, both included. The clicked index is then
            // taken out again, since selectItemInternal returns early for a selected item and
            // would not move the anchor. Anchor 2 and a click on 5 select 2 to 5 and make 5 the
            // anchor.
            selection.addRange({std::min(from, index), std::max(from, index) + 1});
            selection.removeRange({index, index + 1});
        }
        selectItemInternal(index, false);
    } else if (mods.isPopupMenu() && isSelected(index)) {
        // a menu click on a selected item leaves the selection as it is
    } else if (multiselect && !mouseUp && isSelected(index)) {
        selectItemInternal(index, false);
    } else {
        selectItemInternal(index, true);
    }
}

// Without multiselect the others go whatever deselectOthers says. An index outside the list clears
// the selection and anchor when others are not kept, and does nothing when they are.
void PhotoGrid2ContentComponent::selectItemInternal(int index, bool deselectOthers)
{
    const bool keepOthers = multiselect && !deselectOthers;
    if (isSelected(index) && (keepOthers || selection.size() < 2))
        return;
    if (index >= 0 && index < getNumItems()) {
        if (!keepOthers)
            selection.clear();
        selection.addRange({index, index + 1});
        anchor = index;
        repaint();
    } else if (!keepOthers) {
        if (!selection.isEmpty())
            selection.clear();
        anchor = -1;
        repaint();
    }
}

void PhotoGrid2ContentComponent::flipItemSelection(int index)
{
    if (!isSelected(index)) {
        selectItemInternal(index, false);
        return;
    }
    selection.removeRange({index, index + 1});
    // Losing the anchor moves it to the lowest index left: removing 5 from 2, 5 and 7 makes it 2.
    // An emptied selection gives -1.
    if (anchor == index)
        anchor = selection.isEmpty() ? -1 : selection[0];
    repaint();
}

void PhotoGrid2ContentComponent::setSelectedItems(const juce::SparseSet<int> &set)
{
    selection = set;
    // Only indexes of items: past the count and below 0 there are none.
    selection.removeRange({getNumItems(), std::numeric_limits<int>::max()});
    selection.removeRange({std::numeric_limits<int>::min(), 0});
    if (!isSelected(anchor))
        anchor = selection.isEmpty() ? -1 : selection[0];
    repaint();
}

// ---- drags

juce::var PhotoGrid2ContentComponent::getDragDescriptionForSelectedItems()
{
    t_jdrag *drag = nullptr;
    for (int i = 0; i < selection.size(); ++i) {
        object *source = nullptr;
        object_method(box, gensym("getdrag"), photogrid_arg(selection[i]), &source);
        if (!source)
            continue;
        // Made at the first source found, so a selection without any yields an empty string
        // instead of an empty drag.
        if (!drag)
            drag = jdrag_new();
        jdrag_addsource(drag, source, nullptr);
    }
    return drag ? juce::var(juce::String(jdrag_tostring(drag))) : juce::var(juce::String());
}

// Composes the selected items in the smallest block of cells that holds them, and sets point to
// the dragged item's offset in it. With 4 columns, pitch 80 and items 1 and 6 selected, the image
// is 160 by 160, and dragging 6 gives the point 80, 80.
juce::Image PhotoGrid2ContentComponent::getDragImageForSelectedItems(int dragged, juce::Point<int> &point)
{
    point = {0, 0};
    const int K = columns;
    const int pitch = std::max(1, getWidth() / K);
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    if (selection.size() < 2) {
        if (!selection.isEmpty()) {
            const int s = selection[0];
            firstColumn = lastColumn = s % K;
            firstRow = lastRow = s / K;
        }
    } else {
        const int first = selection[0];
        // The set is in ascending order, so its first and last indexes give the rows. Columns need
        // the scan below: items 3 and 4 of a four-column grid lie in columns 3 and 0.
        firstRow = first / K;
        lastRow = selection[selection.size() - 1] / K;
        firstColumn = K;
        lastColumn = -1;
        for (int i = 0; i < selection.size(); ++i) {
            firstColumn = std::min(firstColumn, selection[i] % K);
            lastColumn = std::max(lastColumn, selection[i] % K);
        }
        if (dragged != first && dragged / K > firstRow)
            point.y = (dragged / K - firstRow) * pitch;
        if (dragged % K > firstColumn)
            point.x = (dragged % K - firstColumn) * pitch;
    }
    juce::Image image(juce::Image::ARGB, (lastColumn - firstColumn + 1) * pitch, (lastRow - firstRow + 1) * pitch,
                      true);
    juce::Graphics g(image);
    for (int i = 0; i < selection.size(); ++i) {
        const int index = selection[i];
        Photo2Component *item = getItem(index);
        if (!item)
            continue;
        const juce::Image own = item->getDragImage();
        g.drawImage(own, (index % K - firstColumn) * pitch, (index / K - firstRow) * pitch, pitch, pitch, 0, 0, pitch,
                    pitch);
    }
    return image;
}

}  // namespace vorl::views
