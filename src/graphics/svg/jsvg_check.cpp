// jsvg_check.cpp: the bounds of an SVG tree as the toolkit's reader would place it. A transform's
// effect is bounded by a gain and an offset (a point of magnitude m in its space lands within
// gain × m + offset outside it); each element's own numbers are measured, and their bound through every
// transform above them checked against the limit. Transforms are read as the toolkit reads them, with
// its own number reading; lengths are taken at their largest unit.
#include "graphics/svg/jsvg_check.h"

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/images/jsurface_decode.h"
#include "graphics/svg/jsvg_xml.h"

namespace vorl::graphics {

namespace {

// Where a transform puts a point of magnitude m: within gain × m + offset.
struct Bound {
    double gain = 1;
    double offset = 0;

    double of(double m) const { return gain * m + offset; }
    // This bound applied after the inner one.
    Bound after(const Bound &inner) const { return {gain * inner.gain, gain * inner.offset + offset}; }
};

Bound bound_of(const juce::AffineTransform &t)
{
    return {std::max(std::abs(t.mat00) + std::abs(t.mat01), std::abs(t.mat10) + std::abs(t.mat11)),
            std::max(std::abs(t.mat02), std::abs(t.mat12))};
}

bool within(double magnitude) { return magnitude <= kSvgCoordinateLimit; }  // false for NaN

// A number as the toolkit's SVG reader reads one.
float number_of(const juce::String &token)
{
    const float v = token.getFloatValue();
    return std::isnan(v) ? 0.0f : v;
}

// A transform attribute, read function by function as the toolkit reads it.
Bound transform_bound(juce::String t)
{
    Bound result;
    while (t.isNotEmpty()) {
        juce::StringArray tokens;
        tokens.addTokens(t.fromFirstOccurrenceOf("(", false, false).upToFirstOccurrenceOf(")", false, false), ", ", "");
        tokens.removeEmptyStrings(true);
        float n[6];
        for (int i = 0; i < 6; ++i)
            n[i] = number_of(tokens[i]);
        juce::AffineTransform step;
        if (t.startsWithIgnoreCase("matrix"))
            step = juce::AffineTransform(n[0], n[2], n[4], n[1], n[3], n[5]);
        else if (t.startsWithIgnoreCase("translate"))
            step = juce::AffineTransform::translation(n[0], n[1]);
        else if (t.startsWithIgnoreCase("scale"))
            step = juce::AffineTransform::scale(n[0], n[tokens.size() > 1 ? 1 : 0]);
        else if (t.startsWithIgnoreCase("rotate"))
            step = juce::AffineTransform::rotation(juce::degreesToRadians(n[0]), n[1], n[2]);
        else if (t.startsWithIgnoreCase("skewX"))
            step = juce::AffineTransform::shear(std::tan(juce::degreesToRadians(n[0])), 0.0f);
        else if (t.startsWithIgnoreCase("skewY"))
            step = juce::AffineTransform::shear(0.0f, std::tan(juce::degreesToRadians(n[0])));
        result = result.after(bound_of(step));
        t = t.fromFirstOccurrenceOf(")", false, false).trimStart();
    }
    return result;
}

// The most digits, past leading zeros, of an exponent that the toolkit's number reading takes: it
// gathers an exponent into an int digit by digit, which a tenth digit can overflow. A number with a
// longer exponent is beyond every limit or no different from 0 anyway.
constexpr int kExponentDigitLimit = 9;

// Whether the text holds a number (a digit or a point, then "e" or "E") whose exponent is longer.
bool holds_endless_exponent(const juce::String &value)
{
    const std::string text = value.toStdString();
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 1; i < text.size(); ++i) {
        if ((text[i] != 'e' && text[i] != 'E') || !(digit(text[i - 1]) || text[i - 1] == '.'))
            continue;
        size_t at = i + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        while (at < text.size() && text[at] == '0')
            ++at;
        size_t digits = 0;
        for (; at < text.size() && digit(text[at]); ++at)
            ++digits;
        if (digits > kExponentDigitLimit)
            return true;
    }
    return false;
}

// The path data without a last "H" or "V" that has no number after it (only spaces, commas or
// characters beyond ASCII): the toolkit's path reader steps past the end of the text there ("M0 0h20v"
// reads on beyond it). Such a command draws nothing in any reader.
std::optional<std::string> without_open_end(const std::string &path)
{
    const size_t last = path.find_last_of("HhVv");
    if (last == std::string::npos)
        return std::nullopt;
    for (size_t i = last + 1; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c < 0x80 && c != ',' && !std::isspace(c))
            return std::nullopt;
    }
    return path.substr(0, last);
}

bool starts_name(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#'; }
bool in_name(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '#';
}

// The largest magnitude among the numbers of a value, each at its unit (a percentage of the view's
// size); names (functions, colours, references) are passed over whole.
double length_magnitude(const std::string &text, double view)
{
    double largest = 0;
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        if (starts_name(*p)) {
            while (p < end && in_name(*p))
                ++p;
            continue;
        }
        const char *start = p;
        if (*p == '+' || *p == '-')
            ++p;
        double value = 0;
        const auto [after, failed] = std::from_chars(p, end, value);
        // A number beyond any double is beyond every limit (one too small to hold is as good as 0, but
        // is not worth telling apart).
        if (failed == std::errc::result_out_of_range)
            return HUGE_VAL;
        if (failed != std::errc() || after == p) {
            p = start + 1;
            continue;
        }
        p = after;
        double unit = 1;
        if (end - p >= 2 && (p[0] == 'i' && p[1] == 'n'))
            unit = 96;
        else if (end - p >= 2 && (p[0] == 'c' || p[0] == 'm' || p[0] == 'p') && (p[1] == 'm' || p[1] == 'c'))
            unit = 96 / 2.54;
        else if (p < end && *p == '%')
            unit = view / 100;
        largest = std::max(largest, std::abs(value) * std::max(unit, 1.0));
    }
    return largest;
}

double path_magnitude(const juce::String &data)
{
    const auto box = juce::Drawable::parseSVGPath(data).getBounds();
    return std::max({std::abs(box.getX()), std::abs(box.getY()), std::abs(box.getRight()), std::abs(box.getBottom())});
}

// The ids an attribute refers to: a link's "#id", and each "url(#id)" of any other value (a style holds
// several). A link that is no "#id" (an image's data, a file) refers to no element.
std::vector<std::string> referenced_ids(const juce::String &name, const juce::String &value)
{
    std::vector<std::string> ids;
    if (name.endsWith("href")) {
        if (value.startsWithChar('#'))
            ids.push_back(value.substring(1).trim().toStdString());
        return ids;
    }
    for (int at = value.indexOfIgnoreCase("url"); at >= 0; at = value.indexOfIgnoreCase(at + 3, "url")) {
        const juce::String rest = value.substring(at);
        const int hash = rest.indexOfChar('#');
        const int close = rest.indexOfChar(')');
        if (hash >= 0 && close > hash)
            ids.push_back(rest.substring(hash + 1, close).trim().toStdString());
    }
    return ids;
}

class Checker {
public:
    explicit Checker(juce::XmlElement &root) : root_(root) {}

    std::string run()
    {
        gather(root_);
        if (refused_.empty())
            visit(root_, Bound{}, 512, 512, 0);
        return refused_;
    }

private:
    // The ids, the style sheets and the embedded images, once over the tree; and the numbers of every
    // value and text, before the toolkit reads any of them.
    void gather(juce::XmlElement &e)
    {
        if (e.isTextElement() && holds_endless_exponent(e.getText()))
            refuse_exponent();
        for (int i = 0; i < e.getNumAttributes(); ++i)
            if (holds_endless_exponent(e.getAttributeValue(i)))
                refuse_exponent();
        static const juce::Identifier path_data("d");
        if (e.hasAttribute(path_data))
            if (const auto whole = without_open_end(e.getStringAttribute(path_data).toStdString()))
                e.setAttribute(path_data, juce::String::fromUTF8(whole->data(), static_cast<int>(whole->size())));
        const juce::String id = e.getStringAttribute("id");
        if (id.isNotEmpty())
            ids_.emplace(id.toStdString(), &e);
        const juce::String tag = e.getTagNameWithoutNamespace();
        if (tag == "style")
            style_ = std::max(style_, length_magnitude(e.getAllSubText().toStdString(), 512));
        if (tag == "image")
            check_image(e);
        for (auto *child : e.getChildIterator())
            gather(*child);
    }

    // The toolkit makes an image a copy of itself rescaled to the element's "width" and "height" (its
    // own where one is missing), taken as whole pixels: the pixels of that copy, or -1 when no image of
    // that size may be made (a height of 0 gave a transform that divided by it).
    static int64_t drawn_pixels(const juce::XmlElement &e, const juce::Image &image)
    {
        const auto side = [&](const char *name, int own) -> int64_t {
            const float v = e.hasAttribute(name) ? e.getStringAttribute(name).getFloatValue() : static_cast<float>(own);
            return v >= 1 && v <= static_cast<float>(kImageSideLimit) ? static_cast<int64_t>(v) : 0;
        };
        const int64_t width = side("width", image.getWidth()), height = side("height", image.getHeight());
        return image_size_refused(width, height).empty() ? width * height : -1;
    }

    // The toolkit decodes a PNG or JPEG link given as Base64 data with its own loaders, which crash on
    // what libpng reports even past the pixels, and reads any other link as a file beside nothing. Data
    // that our decoders take is given to it again as the PNG its own writer makes of the image; any
    // other link goes, and once the images decoded hold the most pixels a document may show, the later
    // ones are not decoded at all.
    void check_image(juce::XmlElement &e)
    {
        static const juce::Identifier href("xlink:href");
        const juce::String link = e.getStringAttribute(href);
        if (link.isEmpty())
            return;
        int64_t pixels = -1;
        if (link.startsWith("data:")) {
            const int comma = link.indexOf(",");
            const juce::String format = link.substring(5, comma).trim();
            const int semicolon = format.indexOf(";");
            const juce::String mime = format.substring(0, semicolon).trim();
            juce::MemoryOutputStream bytes;
            const bool base64 = format.substring(semicolon + 1).trim().equalsIgnoreCase("base64");
            if (!base64 || !(mime.equalsIgnoreCase("image/png") || mime.equalsIgnoreCase("image/jpeg")))
                return;  // the toolkit ignores it
            if (decoded_pixels_ <= kImagePixelLimit &&
                juce::Base64::convertFromBase64(bytes, link.substring(comma + 1).removeCharacters("\t\n\r "))) {
                const DecodedImage decoded = decode_image(bytes.getData(), bytes.getDataSize());
                juce::MemoryOutputStream clean;
                const int64_t drawn = decoded.image.isValid() ? drawn_pixels(e, decoded.image) : -1;
                if (drawn > 0 && decoded.refused.empty() &&
                    juce::PNGImageFormat().writeImageToStream(decoded.image, clean)) {
                    pixels = drawn;
                    e.setAttribute(href, "data:image/png;base64," +
                                             juce::Base64::toBase64(clean.getData(), clean.getDataSize()));
                }
                if (decoded.image.isValid())
                    decoded_pixels_ += int64_t{decoded.image.getWidth()} * decoded.image.getHeight();
            }
        }
        if (pixels < 0)
            e.removeAttribute(href);
        else
            image_pixels_[&e] = pixels;
    }

    void visit(const juce::XmlElement &e, Bound outer, double width, double height, int depth)
    {
        if (!refused_.empty())
            return;
        if (++visits_ > kSvgVisitLimit)
            return refuse("more than " + std::to_string(kSvgVisitLimit) + " elements to draw");
        if (depth > kXmlDepthLimit)
            return refuse("uses nested more than " + std::to_string(kXmlDepthLimit) + " deep");
        const juce::String tag = e.getTagNameWithoutNamespace();
        const double view = std::max(width, height);
        Bound here = outer;
        for (const char *name : {"transform", "gradientTransform", "patternTransform"})
            if (e.hasAttribute(name))
                here = here.after(transform_bound(e.getStringAttribute(name)));
        double magnitude = std::max(style_, own_magnitude(e, view));
        if (tag == "text" || tag == "tspan")
            magnitude = std::max(magnitude, e.getAllSubText().length() * std::max(magnitude, 16.0));
        if (!within(here.of(magnitude)))
            return refuse_coordinates();
        if (tag == "svg" && !enter_view_box(e, here, width, height))
            return refuse_coordinates();
        if (const auto image = image_pixels_.find(&e); image != image_pixels_.end())
            if ((image_total_ += image->second) > kImagePixelLimit)
                return refuse("embedded images of more than " + std::to_string(kImagePixelLimit) + " pixels in all");
        path_.push_back(&e);
        for (const auto *child : e.getChildIterator())
            visit(*child, here, width, height, depth + 1);
        // What the element refers to is drawn where the element is, a use moved by its position. The
        // toolkit would follow a reference back into what is being drawn for ever.
        const Bound moved = here.after(
            {1, std::abs(number_of(e.getStringAttribute("x"))) + std::abs(number_of(e.getStringAttribute("y")))});
        for (int i = 0; i < e.getNumAttributes() && refused_.empty(); ++i) {
            for (const std::string &id : referenced_ids(e.getAttributeName(i), e.getAttributeValue(i))) {
                const auto target = ids_.find(id);
                if (target == ids_.end())
                    continue;
                if (std::find(path_.begin(), path_.end(), target->second) != path_.end()) {
                    refuse("a reference to \"" + id + "\" inside what it refers to");
                    break;
                }
                visit(*target->second, moved, width, height, depth + 1);
            }
        }
        path_.pop_back();
    }

    // A view box is fitted into the element's size (100 when it gives none), centred: its contents are
    // scaled by the larger of the two ratios and moved by up to the box's corner and the size. The
    // size is then the box's, for percentages inside it. False when the box itself lies out of bounds.
    static bool enter_view_box(const juce::XmlElement &e, Bound &here, double &width, double &height)
    {
        const double view = std::max(width, height);
        const auto length = [&](const char *name, double otherwise) {
            const double l =
                e.hasAttribute(name) ? length_magnitude(e.getStringAttribute(name).toStdString(), view) : otherwise;
            return l > 0 ? l : 100.0;
        };
        width = length("width", width);
        height = length("height", height);
        juce::StringArray box;
        box.addTokens(e.getStringAttribute("viewBox"), ", \t\r\n", "");
        box.removeEmptyStrings(true);
        if (box.size() < 4 || !(number_of(box[2]) > 0) || !(number_of(box[3]) > 0))
            return true;
        const double x = std::abs(number_of(box[0])), y = std::abs(number_of(box[1]));
        const double w = number_of(box[2]), h = number_of(box[3]);
        const double scale = std::max(width / w, height / h);
        here = here.after({scale, scale * (x + y) + width + height});
        width = w;
        height = h;
        return within(here.of(x + y + w + h));
    }

    // The largest magnitude among the element's own numbers: its path's bounds, its points and its
    // lengths. Names, references and transforms are no lengths.
    static double own_magnitude(const juce::XmlElement &e, double view)
    {
        double largest = 0;
        for (int i = 0; i < e.getNumAttributes(); ++i) {
            // The reader takes no number from an attribute of a namespace (links, other programs' own).
            const juce::String name = e.getAttributeName(i);
            if (name == "id" || name == "class" || name.containsChar(':') || name.startsWith("xmlns") ||
                name.endsWithIgnoreCase("transform") || name == "font-family")
                continue;
            const double m = name == "d" ? path_magnitude(e.getAttributeValue(i))
                                         : length_magnitude(e.getAttributeValue(i).toStdString(), view);
            if (!(m <= largest))
                largest = m;
        }
        return largest;
    }

    void refuse_exponent()
    {
        refuse("a number with an exponent of more than " + std::to_string(kExponentDigitLimit) + " digits");
    }

    void refuse_coordinates()
    {
        refuse("coordinates beyond ±" + std::to_string(static_cast<long long>(kSvgCoordinateLimit)));
    }

    void refuse(std::string why)
    {
        if (refused_.empty())
            refused_ = std::move(why);
    }

    juce::XmlElement &root_;
    std::unordered_map<std::string, const juce::XmlElement *> ids_;  // the first element of each id
    std::vector<const juce::XmlElement *> path_;                     // the elements being drawn
    std::unordered_map<const juce::XmlElement *, int64_t> image_pixels_;
    double style_ = 0;
    size_t visits_ = 0;
    int64_t image_total_ = 0;     // pixels of the images drawn, each use counted
    int64_t decoded_pixels_ = 0;  // pixels of the embedded images decoded to check them
    std::string refused_;
};

}  // namespace

std::string check_svg(juce::XmlElement &root) { return Checker(root).run(); }

}  // namespace vorl::graphics
