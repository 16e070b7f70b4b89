// jgraphics_pdf.h: a toolkit graphics context whose target is a one-page PDF file, so that a view can
// render itself to PDF through the same Graphics calls it paints with. Drawing goes to a cairo PDF
// surface with the top-left origin of the toolkit; text is drawn as the outlines of its glyphs.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct _cairo;
struct _cairo_surface;

class PDFCoreGraphicsContext : public juce::LowLevelGraphicsContext {
public:
    // Opens the file as a page of width by height points. When it cannot be made, the failure is logged
    // and the context draws nothing.
    PDFCoreGraphicsContext(const juce::String &path, int width, int height);
    // Ends the page and closes the file: the PDF is complete only now.
    ~PDFCoreGraphicsContext() override;
    PDFCoreGraphicsContext(const PDFCoreGraphicsContext &) = delete;
    PDFCoreGraphicsContext &operator=(const PDFCoreGraphicsContext &) = delete;

    bool isVectorDevice() const override { return true; }
    void setOrigin(juce::Point<int> origin) override;
    void addTransform(const juce::AffineTransform &transform) override;
    float getPhysicalPixelScaleFactor() override;

    bool clipToRectangle(const juce::Rectangle<int> &r) override;
    bool clipToRectangleList(const juce::RectangleList<int> &list) override;
    void excludeClipRectangle(const juce::Rectangle<int> &r) override;
    void clipToPath(const juce::Path &path, const juce::AffineTransform &transform) override;
    void clipToImageAlpha(const juce::Image &image, const juce::AffineTransform &transform) override;
    bool clipRegionIntersects(const juce::Rectangle<int> &r) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;

    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer(float opacity) override;
    void endTransparencyLayer() override;

    void setFill(const juce::FillType &fill) override;
    void setOpacity(float opacity) override;
    void setInterpolationQuality(juce::Graphics::ResamplingQuality quality) override;

    void fillRect(const juce::Rectangle<int> &r, bool replaceExistingContents) override;
    void fillRect(const juce::Rectangle<float> &r) override;
    void fillRectList(const juce::RectangleList<float> &list) override;
    void fillPath(const juce::Path &path, const juce::AffineTransform &transform) override;
    void drawImage(const juce::Image &image, const juce::AffineTransform &transform) override;
    void drawLine(const juce::Line<float> &line) override;

    void setFont(const juce::Font &font) override;
    const juce::Font &getFont() override;
    void drawGlyph(int glyphNumber, const juce::AffineTransform &transform) override;

private:
    // A clip by an image's alpha, which cairo cannot clip by: the image with where it was placed.
    struct AlphaClip {
        std::shared_ptr<_cairo_surface> alpha;
        std::array<double, 6> placement;
    };
    // What the toolkit's state holds beyond cairo's own (transform and rectangle and path clips).
    struct State {
        juce::FillType fill{juce::Colours::black};
        juce::Font font;
        juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
        std::vector<AlphaClip> alpha_clips;
    };

    // Makes the state's fill cairo's source; false for a fill that paints nothing.
    bool apply_fill();
    // Fills the shape that add_shape makes as cairo's path with the state's fill.
    void fill_shape(const std::function<void()> &add_shape);
    void fill_rectangles(const juce::Rectangle<float> *begin, const juce::Rectangle<float> *end);
    // Paints what draw paints through the state's alpha clips: drawn into a group, masked by each.
    void through_alpha_clips(const std::function<void()> &draw);

    _cairo_surface *surface_ = nullptr;
    _cairo *cr_ = nullptr;
    State state_;
    std::vector<State> saved_;
    // The opacity of each open transparency layer.
    std::vector<float> layers_;
};
