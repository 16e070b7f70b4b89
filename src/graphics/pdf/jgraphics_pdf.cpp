// jgraphics_pdf.cpp: the toolkit graphics context that draws one PDF page through cairo. cairo keeps the
// transform and the clip (its save and restore follow the toolkit's); the fill, font and resampling
// quality are kept here. Paths are handed over point by point through the toolkit transform of each
// call, fills become cairo sources, images cairo image surfaces, and glyphs their outlines.
#include "graphics/pdf/jgraphics_pdf.h"

#include <cmath>
#include <cstring>

#include "graphics/pdf/cairo_library.h"
#include "logging/vorllog.h"

namespace {

// Reached only while a page is open, which the loaded library made.
const vorl::graphics::CairoCalls &lib() { return *vorl::graphics::cairo_calls(); }

// cairo takes the matrix column by column, while the toolkit names its entries by row and column.
// A transform with rows 1 2 3 and 4 5 6 is therefore passed as 1, 4, 2, 5, 3, 6.
cairo_matrix_t to_cairo(const juce::AffineTransform &t)
{
    cairo_matrix_t m;
    lib().matrix_init(&m, t.mat00, t.mat10, t.mat01, t.mat11, t.mat02, t.mat12);
    return m;
}

// Appends the path, placed by the transform, to cairo's current path; quadratic segments become the
// cubic segments of the same curve.
void add_path(cairo_t *cr, const juce::Path &path, const juce::AffineTransform &transform)
{
    juce::Path::Iterator it(path);
    // The end of the previous segment, already transformed: a quadratic element does not carry its
    // own start, which the conversion to a cubic needs.
    juce::Point<float> last;
    const bool identity = transform.isIdentity();
    auto place = [&](float x, float y) {
        juce::Point<float> p(x, y);
        return identity ? p : p.transformedBy(transform);
    };
    while (it.next()) {
        switch (it.elementType) {
        case juce::Path::Iterator::startNewSubPath:
            last = place(it.x1, it.y1);
            lib().move_to(cr, last.x, last.y);
            break;
        case juce::Path::Iterator::lineTo:
            last = place(it.x1, it.y1);
            lib().line_to(cr, last.x, last.y);
            break;
        case juce::Path::Iterator::quadraticTo: {
            const auto control = place(it.x1, it.y1);
            const auto end = place(it.x2, it.y2);
            // Each cubic control point lies two thirds of the way from an end to the quadratic's
            // control point. From (0, 0) through control (3, 3) to (6, 0) they are (2, 2) and (4,
            // 2). Converting after the transform gives the same curve, since an affine transform
            // keeps these proportions.
            const auto c1 = last + (control - last) * (2.0f / 3.0f);
            const auto c2 = end + (control - end) * (2.0f / 3.0f);
            lib().curve_to(cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
            last = end;
            break;
        }
        case juce::Path::Iterator::cubicTo: {
            const auto c1 = place(it.x1, it.y1);
            const auto c2 = place(it.x2, it.y2);
            last = place(it.x3, it.y3);
            lib().curve_to(cr, c1.x, c1.y, c2.x, c2.y, last.x, last.y);
            break;
        }
        case juce::Path::Iterator::closePath:
            lib().close_path(cr);
            break;
        }
    }
    // cairo holds the fill rule apart from the path and reads it when it fills or clips, so
    // setting it here serves whichever of the two the caller does next.
    lib().set_fill_rule(cr, path.isUsingNonZeroWinding() ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

// Leaves the fill rule alone, so a caller adding more than one rectangle has to set the rule that
// suits it.
void add_rectangle(cairo_t *cr, const juce::Rectangle<float> &r)
{
    lib().rectangle(cr, r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// A cairo copy of the image's pixels: ARGB as premultiplied ARGB32 (the same bytes), RGB as RGB24,
// single-channel as A8.
cairo_surface_t *to_cairo_surface(const juce::Image &image)
{
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    const auto format = image.isARGB() ? CAIRO_FORMAT_ARGB32 : image.isRGB() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_A8;
    cairo_surface_t *surface = lib().image_surface_create(format, data.width, data.height);
    // On failure cairo hands back a surface in an error state rather than null. It has no pixels
    // to write, but callers can pass it on and destroy it like any other.
    if (lib().surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    // Direct access to the pixels has to lie between this flush and the mark_dirty below, or cairo
    // may work from content it has cached.
    lib().surface_flush(surface);
    unsigned char *out = lib().image_surface_get_data(surface);
    const int stride = lib().image_surface_get_stride(surface);
    for (int y = 0; y < data.height; ++y) {
        const juce::uint8 *in = data.getLinePointer(y);
        auto *row = out + static_cast<ptrdiff_t>(y) * stride;
        if (format == CAIRO_FORMAT_RGB24) {
            auto *pixels = reinterpret_cast<uint32_t *>(row);
            for (int x = 0; x < data.width; ++x) {
                const auto *p = reinterpret_cast<const juce::PixelRGB *>(in + x * data.pixelStride);
                // RGB24 is defined as a whole 32-bit value, so the pixel is built by shifts and
                // not by copying bytes: red 0x12, green 0x34 and blue 0x56 make 0xff123456.
                pixels[x] = 0xff000000u | (uint32_t(p->getRed()) << 16) | (uint32_t(p->getGreen()) << 8) | p->getBlue();
            }
        } else if (data.pixelStride == (format == CAIRO_FORMAT_ARGB32 ? 4 : 1)) {
            // Copied row by row because the two images may pad their rows differently; only the
            // pixels themselves, width times pixel stride, are copied.
            std::memcpy(row, in, static_cast<size_t>(data.width) * data.pixelStride);
        } else {
            // Single-channel pixels can lie more than one byte apart in the source, while A8 rows
            // hold them side by side.
            for (int x = 0; x < data.width; ++x)
                row[x] = in[x * data.pixelStride];
        }
    }
    lib().surface_mark_dirty(surface);
    return surface;
}

bool whole(double v) { return v == std::floor(v); }

// The filter for pixels placed by the transform after cairo's own. Pixels moved by whole points only
// are copied as they are, as the toolkit copies them; others are resampled at the quality asked for.
cairo_filter_t filter_of(cairo_t *cr, const juce::AffineTransform &transform, juce::Graphics::ResamplingQuality quality)
{
    cairo_matrix_t m;
    lib().get_matrix(cr, &m);
    const cairo_matrix_t t = to_cairo(transform);
    // cairo applies the first matrix before the second, so pixels go through the transform and
    // then through the context's own matrix.
    lib().matrix_multiply(&m, &t, &m);
    // A shift by (10, 20) passes and gives nearest; a shift by (10.5, 20), a scale of 2 or a
    // rotation goes on to the quality choice.
    if (m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && whole(m.x0) && whole(m.y0))
        return CAIRO_FILTER_NEAREST;
    switch (quality) {
    case juce::Graphics::lowResamplingQuality:
        return CAIRO_FILTER_FAST;
    case juce::Graphics::highResamplingQuality:
        return CAIRO_FILTER_BEST;
    default:
        return CAIRO_FILTER_GOOD;
    }
}

// A pattern placed by the fill's transform (pattern space to user space).
void place_pattern(cairo_pattern_t *pattern, const juce::AffineTransform &transform)
{
    cairo_matrix_t m = to_cairo(transform);
    // cairo's pattern matrix runs from user space to pattern space, the opposite way to the fill's
    // transform, hence the inverse. With a fill scaled by 2, user x = 10 reads pattern x = 5. A
    // transform that cannot be inverted leaves the pattern unplaced.
    if (lib().matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
        lib().pattern_set_matrix(pattern, &m);
}

// The pattern returned belongs to the caller, who destroys it once it has been set as the source.
cairo_pattern_t *gradient_pattern(const juce::ColourGradient &gradient, float opacity)
{
    const auto p1 = gradient.point1;
    const auto p2 = gradient.point2;
    const int count = gradient.getNumColours();
    if (gradient.isRadial && p1 == p2 && count > 0) {
        // A radial gradient of no radius lies wholly beyond its end, where the toolkit paints the last
        // colour; cairo would paint nothing.
        const auto c = gradient.getColour(count - 1);
        return lib().pattern_create_rgba(c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(),
                                         c.getFloatAlpha() * opacity);
    }
    // For a radial gradient point1 is the centre and point2 only gives the radius: (0, 0) and (3,
    // 4) make a circle of radius 5.
    cairo_pattern_t *pattern = gradient.isRadial
                                   ? lib().pattern_create_radial(p1.x, p1.y, 0, p1.x, p1.y, p1.getDistanceFrom(p2))
                                   : lib().pattern_create_linear(p1.x, p1.y, p2.x, p2.y);
    for (int i = 0; i < count; ++i) {
        const auto c = gradient.getColour(i);
        // Opacity is folded into each stop, so a stop of alpha 0.5 in a fill of opacity 0.5 is
        // stored as 0.25 and the gradient can be filled without a further alpha.
        lib().pattern_add_color_stop_rgba(pattern, gradient.getColourPosition(i), c.getFloatRed(), c.getFloatGreen(),
                                          c.getFloatBlue(), c.getFloatAlpha() * opacity);
    }
    lib().pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    return pattern;
}

}  // namespace

PDFCoreGraphicsContext::PDFCoreGraphicsContext(const juce::String &path, int width, int height)
{
    // lib() dereferences the table, so cairo_calls() has to be tested before it is used. On
    // failure surface_ and cr_ both stay null, and a null cr_ is what the drawing methods test.
    cairo_surface_t *surface =
        vorl::graphics::cairo_calls() ? lib().pdf_surface_create(path.toRawUTF8(), width, height) : nullptr;
    if (!surface || lib().surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // A surface in an error state is still an object that has to be released.
        if (surface)
            lib().surface_destroy(surface);
        vorllogger_log(nullptr, VORLLOG_ERROR, "[OSXPDFRenderer] Error creating pdf context");
        return;
    }
    surface_ = surface;
    cr_ = lib().create(surface);
}

PDFCoreGraphicsContext::~PDFCoreGraphicsContext()
{
    if (!cr_)
        return;
    // The context goes first, as it holds a reference to the surface; finishing the surface then
    // writes out the file, and the last call drops our own reference. Surfaces held by alpha clips
    // are released after this body, when the members are destroyed.
    lib().destroy(cr_);
    lib().surface_finish(surface_);
    lib().surface_destroy(surface_);
}

void PDFCoreGraphicsContext::setOrigin(juce::Point<int> origin)
{
    if (cr_)
        lib().translate(cr_, origin.x, origin.y);
}

void PDFCoreGraphicsContext::addTransform(const juce::AffineTransform &transform)
{
    if (!cr_)
        return;
    const cairo_matrix_t m = to_cairo(transform);
    lib().transform(cr_, &m);
}

float PDFCoreGraphicsContext::getPhysicalPixelScaleFactor()
{
    if (!cr_)
        return 1.0f;
    cairo_matrix_t m;
    lib().get_matrix(cr_, &m);
    // The square root of the determinant's size is the mean scale of both axes: scales of 2 and 8
    // give 4, and a pure rotation gives 1.
    return static_cast<float>(std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx)));
}

bool PDFCoreGraphicsContext::clipToRectangle(const juce::Rectangle<int> &r)
{
    if (!cr_)
        return false;
    // Clipping uses the whole current path, so anything left in it is dropped first. A clip can
    // only shrink the one in force; restoreState brings the larger one back.
    lib().new_path(cr_);
    add_rectangle(cr_, r.toFloat());
    lib().clip(cr_);
    return !isClipEmpty();
}

bool PDFCoreGraphicsContext::clipToRectangleList(const juce::RectangleList<int> &list)
{
    if (!cr_)
        return false;
    lib().new_path(cr_);
    for (const auto &r : list)
        add_rectangle(cr_, r.toFloat());
    // With winding, overlapping rectangles add up to their union; under even-odd the overlap would
    // become a hole. An empty list leaves an empty clip, and the result is false.
    lib().set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    lib().clip(cr_);
    return !isClipEmpty();
}

void PDFCoreGraphicsContext::excludeClipRectangle(const juce::Rectangle<int> &r)
{
    if (!cr_)
        return;
    // The clip's bounds with the rectangle cut out of them, by the even-odd rule.
    lib().new_path(cr_);
    // The union puts the rectangle wholly inside the outer one, and the extra unit keeps their
    // edges apart. For a clip of 0 to 100 and a rectangle from 90 to 110 on both axes, the outer
    // one runs from -1 to 111: points in the rectangle are covered twice and drop out, the rest of
    // the clip is covered once and stays.
    add_rectangle(cr_, getClipBounds().getUnion(r).expanded(1).toFloat());
    add_rectangle(cr_, r.toFloat());
    lib().set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    lib().clip(cr_);
}

void PDFCoreGraphicsContext::clipToPath(const juce::Path &path, const juce::AffineTransform &transform)
{
    if (!cr_)
        return;
    lib().new_path(cr_);
    add_path(cr_, path, transform);
    lib().clip(cr_);
}

void PDFCoreGraphicsContext::clipToImageAlpha(const juce::Image &image, const juce::AffineTransform &transform)
{
    if (!cr_ || !image.isValid())
        return;
    // Rectangle clips stay cairo's, so the image's bounds cut the clip at once; its alpha masks what
    // is painted afterwards.
    juce::Path bounds;
    bounds.addRectangle(image.getBounds().toFloat());
    clipToPath(bounds, transform);
    const juce::Image alpha = image.isSingleChannel() ? image : image.convertedToFormat(juce::Image::SingleChannel);
    cairo_matrix_t m;
    // The full placement at this moment is recorded, so later changes of origin or transform do
    // not move the mask.
    lib().get_matrix(cr_, &m);
    const cairo_matrix_t t = to_cairo(transform);
    lib().matrix_multiply(&m, &t, &m);
    // Saved states are copies of State, so the surface is shared and destroyed with the last copy
    // that refers to it. The six numbers are in the order matrix_init takes them.
    state_.alpha_clips.push_back({std::shared_ptr<_cairo_surface>(to_cairo_surface(alpha), lib().surface_destroy),
                                  {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}});
}

// Opens one group for each clip, draws into the innermost, then closes them from the last clip to
// the first, each result being masked into the group outside it and finally onto the target. Two
// clips with alpha 0.5 at a point leave 0.25 of the drawing there. With no clips, draw paints
// directly.
void PDFCoreGraphicsContext::through_alpha_clips(const std::function<void()> &draw)
{
    const auto &clips = state_.alpha_clips;
    for (size_t i = 0; i < clips.size(); ++i)
        lib().push_group(cr_);
    draw();
    for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
        lib().pop_group_to_source(cr_);
        // The popped group was fixed in place when it became the source, so the matrix set here
        // moves only the mask. The restore then gives the next round its own matrix back.
        lib().save(cr_);
        cairo_matrix_t m;
        lib().matrix_init(&m, clip->placement[0], clip->placement[1], clip->placement[2], clip->placement[3],
                          clip->placement[4], clip->placement[5]);
        lib().set_matrix(cr_, &m);
        lib().mask_surface(cr_, clip->alpha.get(), 0, 0);
        lib().restore(cr_);
    }
}

bool PDFCoreGraphicsContext::clipRegionIntersects(const juce::Rectangle<int> &r)
{
    // Compares bounds only, so the answer may be true for a rectangle that a clip of irregular
    // shape does not touch.
    return getClipBounds().intersects(r);
}

juce::Rectangle<int> PDFCoreGraphicsContext::getClipBounds() const
{
    if (!cr_)
        return {};
    double x1, y1, x2, y2;
    // The extents are in the current user space and are rounded outwards: 0.5 to 9.2 becomes 0 to
    // 10. Alpha clips count only through their image's bounds.
    lib().clip_extents(cr_, &x1, &y1, &x2, &y2);
    return juce::Rectangle<double>::leftTopRightBottom(x1, y1, x2, y2).getSmallestIntegerContainer();
}

bool PDFCoreGraphicsContext::isClipEmpty() const { return getClipBounds().isEmpty(); }

void PDFCoreGraphicsContext::saveState()
{
    // Pushed even when there is no cairo context, so that saves and restores still pair up for the
    // fill and font.
    saved_.push_back(state_);
    if (cr_)
        lib().save(cr_);
}

void PDFCoreGraphicsContext::restoreState()
{
    // A restore without a save is ignored; passed on to cairo, it would put the context into an
    // error state.
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
    if (cr_)
        lib().restore(cr_);
}

void PDFCoreGraphicsContext::beginTransparencyLayer(float opacity)
{
    // Layers share this stack with saveState, so the two have to be closed in the reverse of the
    // order they were opened. cairo's push_group saves its own state as well, which keeps both
    // stacks in step.
    saved_.push_back(state_);
    layers_.push_back(opacity);
    if (cr_)
        lib().push_group(cr_);
}

void PDFCoreGraphicsContext::endTransparencyLayer()
{
    if (layers_.empty())
        return;
    const float opacity = layers_.back();
    layers_.pop_back();
    state_ = saved_.back();
    saved_.pop_back();
    if (!cr_)
        return;
    // Popping also brings back cairo's state from before the layer. Opacity applies to the
    // finished group, so where two opaque shapes overlap in a layer of 0.5 the result is still
    // 0.5.
    lib().pop_group_to_source(cr_);
    lib().paint_with_alpha(cr_, opacity);
}

// Only stored: the cairo source is made from it at each drawing call, by apply_fill.
void PDFCoreGraphicsContext::setFill(const juce::FillType &fill) { state_.fill = fill; }

void PDFCoreGraphicsContext::setOpacity(float opacity) { state_.fill.setOpacity(opacity); }

void PDFCoreGraphicsContext::setInterpolationQuality(juce::Graphics::ResamplingQuality quality)
{
    state_.quality = quality;
}

bool PDFCoreGraphicsContext::apply_fill()
{
    const auto &fill = state_.fill;
    if (fill.isInvisible())
        return false;
    if (fill.isColour()) {
        // A plain colour's alpha already is the fill's opacity, so no separate factor is applied.
        const auto c = fill.colour;
        lib().set_source_rgba(cr_, c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha());
        return true;
    }
    cairo_pattern_t *pattern = nullptr;
    if (fill.isGradient()) {
        pattern = gradient_pattern(*fill.gradient, fill.getOpacity());
    } else {
        cairo_surface_t *image = to_cairo_surface(fill.image);
        pattern = lib().pattern_create_for_surface(image);
        // The pattern holds its own reference to the surface, so this gives up only ours; the same
        // goes for the pattern once it is the source.
        lib().surface_destroy(image);
        lib().pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        lib().pattern_set_filter(pattern, filter_of(cr_, fill.transform, state_.quality));
    }
    place_pattern(pattern, fill.transform);
    lib().set_source(cr_, pattern);
    lib().pattern_destroy(pattern);
    return true;
}

void PDFCoreGraphicsContext::fill_shape(const std::function<void()> &add_shape)
{
    // Tested before through_alpha_clips, so an invisible fill opens no groups.
    if (!cr_ || state_.fill.isInvisible())
        return;
    through_alpha_clips([&] {
        lib().new_path(cr_);
        add_shape();
        apply_fill();
        // A tiled image carries its opacity apart from its pixels: painted through the shape as a clip.
        const float opacity = state_.fill.getOpacity();
        // Filling has no alpha argument, and colours and gradients already carry their opacity in
        // the source, so only tiled images take this way. The save and restore keep the temporary
        // clip from affecting later drawing.
        if (state_.fill.isTiledImage() && opacity < 1.0f) {
            lib().save(cr_);
            lib().clip(cr_);
            lib().paint_with_alpha(cr_, opacity);
            lib().restore(cr_);
            return;
        }
        lib().fill(cr_);
    });
}

void PDFCoreGraphicsContext::fillRect(const juce::Rectangle<int> &r, bool)
{
    // A page has nothing beneath what is drawn on it to replace.
    fillRect(r.toFloat());
}

// A single rectangle is passed as a range of one.
void PDFCoreGraphicsContext::fillRect(const juce::Rectangle<float> &r) { fill_rectangles(&r, &r + 1); }

void PDFCoreGraphicsContext::fillRectList(const juce::RectangleList<float> &list)
{
    fill_rectangles(list.begin(), list.end());
}

void PDFCoreGraphicsContext::fill_rectangles(const juce::Rectangle<float> *begin, const juce::Rectangle<float> *end)
{
    fill_shape([&] {
        for (auto *r = begin; r != end; ++r)
            add_rectangle(cr_, *r);
        // All rectangles go into one path and one fill, so an overlap is painted once: at alpha
        // 0.5 it stays 0.5.
        lib().set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    });
}

void PDFCoreGraphicsContext::fillPath(const juce::Path &path, const juce::AffineTransform &transform)
{
    fill_shape([&] { add_path(cr_, path, transform); });
}

void PDFCoreGraphicsContext::drawImage(const juce::Image &image, const juce::AffineTransform &transform)
{
    if (!cr_ || !image.isValid())
        return;
    cairo_surface_t *pixels = to_cairo_surface(image);
    lib().save(cr_);
    const cairo_matrix_t m = to_cairo(transform);
    // The image is placed by moving user space, so the pattern itself needs no matrix and its
    // pixels start at the origin.
    lib().transform(cr_, &m);
    cairo_pattern_t *pattern = lib().pattern_create_for_surface(pixels);
    // The context already includes the image's transform, so an empty one is passed here; passing
    // it again would count it twice.
    lib().pattern_set_filter(pattern, filter_of(cr_, {}, state_.quality));
    through_alpha_clips([&] {
        if (image.isSingleChannel()) {
            // An alpha image paints the fill through its coverage.
            if (apply_fill())
                lib().mask(cr_, pattern);
        } else {
            lib().set_source(cr_, pattern);
            // Outside the image the pattern is transparent, so painting everywhere marks only the
            // image. Of the fill, only its opacity is used here.
            lib().paint_with_alpha(cr_, state_.fill.getOpacity());
        }
    });
    lib().pattern_destroy(pattern);
    lib().surface_destroy(pixels);
    lib().restore(cr_);
}

void PDFCoreGraphicsContext::drawLine(const juce::Line<float> &line)
{
    juce::Path p;
    // The line becomes a thin filled shape one unit wide, so it takes the current fill and alpha
    // clips, and its width scales with the transform.
    p.addLineSegment(line, 1.0f);
    fillPath(p, {});
}

void PDFCoreGraphicsContext::setFont(const juce::Font &font) { state_.font = font; }

const juce::Font &PDFCoreGraphicsContext::getFont() { return state_.font; }

void PDFCoreGraphicsContext::drawGlyph(int glyphNumber, const juce::AffineTransform &transform)
{
    if (!cr_)
        return;
    juce::Path outline;
    const auto &font = state_.font;
    // Glyphs without an outline, such as a space, end here and draw nothing.
    if (!font.getTypefacePtr()->getOutlineForGlyph(glyphNumber, outline) || outline.isEmpty())
        return;
    const float height = font.getHeight();
    // Outlines come at a font height of 1 and are scaled before they are placed: height 12 with a
    // horizontal scale of 0.5 stretches x by 6 and y by 12.
    fillPath(outline, juce::AffineTransform::scale(height * font.getHorizontalScale(), height).followedBy(transform));
}
