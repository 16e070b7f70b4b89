// plain_scene.h: what the views' benchmarks set beside the patcher views: chains of "+ 1" boxes as
// patcher text, and the same scene built straight with the toolkit: a child component per box drawing
// its box, inlets, outlet and text, on a dotted canvas that strokes the cords over its children.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/plus_box.h"
#include "vorl/jgraphics.h"

namespace vorl::bench {

constexpr int kWidth = 1280, kHeight = 800;
constexpr double kBoxWidth = 40, kBoxHeight = 22;

// The place of box i: columns of 25 boxes, 30 units apart down and 60 across.
inline t_rect place(int i) { return {10.0 + (i / 25) * 60.0, 10.0 + (i % 25) * 30.0, kBoxWidth, kBoxHeight}; }

// A box's component: its rectangle with a 7-pixel margin all round for the inlets and the outlet.
inline juce::Rectangle<int> box_bounds(const t_rect &r)
{
    return {static_cast<int>(r.x) - 7, static_cast<int>(r.y) - 7, static_cast<int>(r.width) + 14,
            static_cast<int>(r.height) + 14};
}

// The patcher text of a chain of n boxes, each outlet to the next inlet; the patcher's own attributes
// come first, as JSON members each followed by a comma.
inline std::string chain_json(int n, const std::string &patcherAttributes = "")
{
    std::string json = R"({"patcher": {)" + patcherAttributes + R"("boxes": [)";
    for (int i = 0; i < n; ++i)
        json += (i ? ", " : "") + plus_box_json(i, place(i));
    json += R"(], "lines": [)";
    for (int i = 1; i < n; ++i)
        json += (i > 1 ? ", " : "") + std::string(R"({"patchline": {"source": ["obj-)") + std::to_string(i) +
                R"(", 0], "destination": ["obj-)" + std::to_string(i + 1) + R"(", 0]}})";
    json += "]}}";
    return json;
}

// The toolkit alone: a box outline, two inlet half discs and an outlet half disc, in the box's area
// less its 7-pixel margin.
inline void paint_plain_box(juce::Graphics &g, juce::Rectangle<float> r, juce::Colour fill)
{
    g.setColour(fill);
    g.fillRoundedRectangle(r, 2.0f);
    g.setColour(juce::Colours::darkgrey);
    g.drawRoundedRectangle(r, 2.0f, 1.0f);
    for (float x : {r.getX() + 2.0f, r.getRight() - 9.0f}) {
        juce::Path half;
        half.addPieSegment(x, r.getY() - 3.5f, 7.0f, 7.0f, juce::MathConstants<float>::halfPi,
                           juce::MathConstants<float>::halfPi * 3, 0.0f);
        g.fillPath(half);
    }
    juce::Path out;
    out.addPieSegment(r.getX() + 2.0f, r.getBottom() - 3.5f, 7.0f, 7.0f, -juce::MathConstants<float>::halfPi,
                      juce::MathConstants<float>::halfPi, 0.0f);
    g.fillPath(out);
}

// The box's text, within its text area.
inline void paint_plain_text(juce::Graphics &g, juce::Rectangle<float> r)
{
    g.setColour(juce::Colours::black);
    g.setFont(12.0f);
    g.drawText("+ 1", r, juce::Justification::centredLeft, false);
}

// A box and its text painted by one component.
class PlainBox final : public juce::Component {
public:
    void paint(juce::Graphics &g) override
    {
        const auto r = getLocalBounds().toFloat().reduced(7.0f);
        paint_plain_box(g, r, fill);
        paint_plain_text(g, r.reduced(4.0f, 0.0f));
    }
    juce::Colour fill = juce::Colours::white;
};

// The canvas behind the boxes: white with a dot every 15 pixels, as an unlocked patcher shows it; its
// cords, from the outlet of one box to the left inlet of another, are stroked over the boxes.
class PlainCanvas final : public juce::Component {
public:
    void paint(juce::Graphics &g) override
    {
        g.fillAll(juce::Colours::white);
        const juce::Rectangle<int> clip = g.getClipBounds();
        juce::RectangleList<int> dots;
        for (int y = clip.getY() / 15 * 15; y < clip.getBottom(); y += 15)
            for (int x = clip.getX() / 15 * 15; x < clip.getRight(); x += 15)
                dots.addWithoutMerging({x, y, 1, 1});
        g.setColour(juce::Colours::white.contrasting(0.2f));
        g.fillRectList(dots);
    }
    void paintOverChildren(juce::Graphics &g) override
    {
        const juce::Rectangle<float> clip = g.getClipBounds().toFloat();
        g.setColour(juce::Colours::darkgrey);
        for (const auto &[from, to] : cords) {
            const juce::Line<float> line = cordLine(*from, *to);
            if (clip.intersects(juce::Rectangle<float>(line.getStart(), line.getEnd()).expanded(2.0f)))
                g.drawLine(line, 1.5f);
        }
    }
    static juce::Line<float> cordLine(const juce::Component &from, const juce::Component &to)
    {
        const auto a = from.getBounds().toFloat().reduced(7.0f);
        const auto b = to.getBounds().toFloat().reduced(7.0f);
        return {a.getX() + 5.5f, a.getBottom(), b.getX() + 5.5f, b.getY()};
    }
    std::vector<std::pair<const juce::Component *, const juce::Component *>> cords;
};

// n boxes at their places on a canvas of the screen's size, each chained to the next by a cord when
// asked, each buffered to an image of its own when asked.
struct PlainScene {
    explicit PlainScene(int n, bool buffered = false, bool chained = false)
    {
        root.setSize(kWidth, kHeight);
        for (int i = 0; i < n; ++i) {
            boxes.push_back(std::make_unique<PlainBox>());
            boxes.back()->setBounds(box_bounds(place(i)));
            boxes.back()->setBufferedToImage(buffered);
            root.addAndMakeVisible(*boxes.back());
            if (chained && i > 0)
                root.cords.emplace_back(boxes[static_cast<size_t>(i - 1)].get(), boxes.back().get());
        }
    }
    // The canvas grows to hold every box, as a scrolled view's canvas does.
    void fitToBoxes()
    {
        juce::Rectangle<int> all = root.getLocalBounds();
        for (const auto &box : boxes)
            all = all.getUnion(box->getBounds());
        root.setSize(all.getRight(), all.getBottom());
    }
    PlainCanvas root;
    std::vector<std::unique_ptr<PlainBox>> boxes;
};

// What a patcher view is made of, built straight with the toolkit: per box a component drawing the box
// with a child component drawing its text, per cord a component of its own drawing the cord over the
// boxes, each carrying the component properties a patcher view's components carry. Beside a patcher
// view it shows what those components alone cost the toolkit, without any of the patcher's own work.
class PlainTextChild final : public juce::Component {
public:
    void paint(juce::Graphics &g) override { paint_plain_text(g, getLocalBounds().toFloat()); }
};

class PlainFramedBox final : public juce::Component {
public:
    PlainFramedBox()
    {
        getProperties().set("selected", false);
        getProperties().set("BoxComponent", true);
        getProperties().set("ZoomableComponent", true);
        text.getProperties().set("ZoomableComponent", true);
        text.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(text);
    }
    void paint(juce::Graphics &g) override
    {
        paint_plain_box(g, getLocalBounds().toFloat().reduced(7.0f), juce::Colours::white);
    }
    void resized() override { text.setBounds(getLocalBounds().reduced(11, 7)); }

private:
    PlainTextChild text;
};

class PlainCordView final : public juce::Component {
public:
    PlainCordView(const juce::Component &fromBox, const juce::Component &toBox) : from(fromBox), to(toBox)
    {
        getProperties().set("ZoomableComponent", true);
        getProperties().set("selected", false);
        setInterceptsMouseClicks(false, false);
    }
    // Takes the bounds of the cord between its boxes where they now stand.
    void place()
    {
        const juce::Line<float> cord = line();
        setBounds(juce::Rectangle<float>(cord.getStart(), cord.getEnd()).getSmallestIntegerContainer().expanded(2));
    }
    void paint(juce::Graphics &g) override
    {
        const juce::Line<float> cord = line();
        const juce::Point<float> origin = getPosition().toFloat();
        g.setColour(juce::Colours::darkgrey);
        g.drawLine({cord.getStart() - origin, cord.getEnd() - origin}, 1.5f);
    }

private:
    juce::Line<float> line() const { return PlainCanvas::cordLine(from, to); }
    const juce::Component &from, &to;
};

struct PlainViewsScene {
    explicit PlainViewsScene(int n)
    {
        root.setSize(kWidth, kHeight);
        for (int i = 0; i < n; ++i) {
            boxes.push_back(std::make_unique<PlainFramedBox>());
            boxes.back()->setBounds(box_bounds(place(i)));
            root.addAndMakeVisible(*boxes.back());
        }
        for (int i = 1; i < n; ++i) {
            cords.push_back(std::make_unique<PlainCordView>(*boxes[static_cast<size_t>(i - 1)], *boxes[static_cast<size_t>(i)]));
            root.addAndMakeVisible(*cords.back());
        }
        placeCords();
    }
    // The cords follow the boxes after these move.
    void placeCords()
    {
        for (const auto &cord : cords)
            cord->place();
    }
    PlainCanvas root;
    std::vector<std::unique_ptr<PlainFramedBox>> boxes;
    std::vector<std::unique_ptr<PlainCordView>> cords;
};

}  // namespace vorl::bench
