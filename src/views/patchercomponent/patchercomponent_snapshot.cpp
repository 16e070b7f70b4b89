// patchercomponent_snapshot.cpp: pictures of a patcher component's canvas, as images or as a PDF page.
// A picture shows the patcher as it would look without the user's selection: the highlight is taken
// away for the time of the picture and given back after, with fades switched off when asked so that the
// views are not caught half way.
#include <optional>
#include <unordered_set>
#include <vector>

#include "graphics/pdf/jgraphics_pdf.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Shows only the selected boxes and the cords joining two of them while it lives; the views it hid are
// shown again when it goes, and views hidden before stay hidden.
class OnlySelectedShown {
public:
    OnlySelectedShown(PatcherComponent &pc)
    {
        std::unordered_set<const void *> selectedBoxes;
        for (SelectableComponent *v : pc.getBoxComponents()) {
            if (v->isSelected())
                selectedBoxes.insert(v->getObject());
            else
                hide(v);
        }
        auto selected = [&](t_jbox *box) { return box && selectedBoxes.count(box) != 0; };
        for (SelectableComponent *v : pc.getPatchlineComponents()) {
            object *line = v->getObject();
            if (!selected(jpatchline_get_box1(line)) || !selected(jpatchline_get_box2(line)))
                hide(v);
        }
    }
    ~OnlySelectedShown()
    {
        for (juce::Component *v : hidden)
            if (v)
                v->setVisible(true);
    }
    OnlySelectedShown(const OnlySelectedShown &) = delete;
    OnlySelectedShown &operator=(const OnlySelectedShown &) = delete;

private:
    void hide(juce::Component *v)
    {
        if (!v->isVisible())
            return;
        v->setVisible(false);
        hidden.emplace_back(v);
    }

    std::vector<juce::Component::SafePointer<juce::Component>> hidden;
};

}  // namespace

juce::Image PatcherComponent::createPatcherSnapshot(const t_rect *area, bool onlySelected, bool noFade,
                                                    const char *fileName, short folder)
{
    static symbol *const ismappingenabled = gensym("ismappingenabled");
    std::optional<OnlySelectedShown> shownOnly;
    if (onlySelected)
        shownOnly.emplace(*this);

    const bool mapping = object_attr_getlong(patcherView, ismappingenabled) != 0;
    owned_atoms boxes, lines;
    if (!mapping) {
        getSelectedBoxes(&boxes.ac, &boxes.av, 0, 0);
        getSelectedLines(&lines.ac, &lines.av);
    }
    // Without fades for the time of the picture, the selection's changes included.
    const int fadeTimeBefore = s_boxfadetime;
    if (noFade)
        s_boxfadetime = 0;
    deselectAll(PatcherComponentSelectionBoxes);
    if (!getPresentation())
        deselectAll(PatcherComponentSelectionPatchlines);

    t_rect r{};
    if (area && area->width > 0 && area->height > 0) {
        r = *area;
    } else if (onlySelected && boxes.ac > 0) {
        jpatcher_boxspan(patcher, patcherView, boxes.ac, boxes.av, &r);
        r = {r.x - 10, r.y - 10, r.width + 20, r.height + 20};
    }
    juce::Rectangle<int> pixels = contentComponent->getLocalBounds();
    if (r.width != 0 && r.height != 0) {
        const juce::Point<float> a = zoomController->canvasToReference(r.x, r.y);
        const juce::Point<float> b = zoomController->canvasToReference(r.x + r.width, r.y + r.height);
        pixels = ZoomableComponent::enclosingBounds(juce::Rectangle<float>(a, b));
    }

    takingSnapshot = true;
    juce::Image image;
    if (fileName && fileName[0])
        renderPDF(fileName, folder, pixels);
    else
        image = contentComponent->createComponentSnapshot(pixels, true, 1.0f);
    takingSnapshot = false;

    if (!mapping) {
        setSelectedBoxes(boxes.ac, boxes.av);
        setSelectedLines(lines.ac, lines.av);
    }
    s_boxfadetime = fadeTimeBefore;
    return image;
}

void PatcherComponent::renderPDF(const char *fileName, short folder, juce::Rectangle<int> area)
{
    char native[VORL_PATH_CHARS];
    if (path_toabsoluteplatformpath(folder, fileName, native, 1) != VORL_ERR_NONE) {
        object_error(patcherView, "%s: error saving file", fileName);
        return;
    }
    // The page is complete when the context goes.
    PDFCoreGraphicsContext context(juce::String::fromUTF8(native), area.getWidth(), area.getHeight());
    juce::Graphics g(context);
    g.setOrigin(-area.getPosition());
    contentComponent->paintEntireComponent(g, false);
}

}  // namespace vorl::views
