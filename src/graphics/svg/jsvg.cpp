// jsvg.cpp: SVG handles: parsing files and XML text into toolkit drawables, their size, and drawing them
// through a context, either through its transforms or fitted into a rectangle. The toolkit's SVG reader
// is given only trees that the bounded reader made and the check passed; a refused document is posted.
#include "graphics/svg/jsvg.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/context/jgraphics_context.h"
#include "graphics/images/jsurface_decode.h"
#include "graphics/svg/jsvg_check.h"
#include "graphics/svg/jsvg_xml.h"
#include "vorl/atom.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The drawable of an SVG document's text, or null (posted when the document is refused, naming what it
// came from). With svg_only, a document whose root is not "svg" gives null as well.
std::unique_ptr<juce::Drawable> svg_drawable(std::string_view text, const char *from, bool svg_only, bool *parsed)
{
    vorl::graphics::XmlTree tree = vorl::graphics::bounded_xml(text);
    *parsed = tree.root != nullptr;
    std::string refused = std::move(tree.refused);
    if (tree.root && (!svg_only || tree.root->hasTagNameIgnoringNamespace("svg")))
        refused = vorl::graphics::check_svg(*tree.root);
    else
        *parsed = false;
    if (!refused.empty()) {
        object_error(nullptr, "SVG %s refused: %s", from, refused.c_str());
        *parsed = false;
        return nullptr;
    }
    return *parsed ? juce::Drawable::createFromSVG(*tree.root) : nullptr;
}

t_jsvg *from_text(std::string_view text, const char *from)
{
    bool parsed = false;
    std::unique_ptr<juce::Drawable> drawable = svg_drawable(text, from, false, &parsed);
    return parsed ? new t_jsvg{std::move(drawable)} : nullptr;
}

// The whole file as text, as the toolkit reads a text file (UTF-8, or UTF-16 by its byte-order mark);
// nothing for a file that cannot be read or is larger than any document taken.
std::optional<std::string> file_text(const juce::File &file, const char *from)
{
    juce::MemoryBlock bytes;
    if (!vorl::graphics::read_whole_file(file, static_cast<int64_t>(vorl::graphics::kXmlTextLimit), from, bytes))
        return std::nullopt;
    return juce::String::createStringFromData(bytes.getData(), static_cast<int>(bytes.getSize())).toStdString();
}

// The whole file as UTF-8 text with line feeds, or nothing when it cannot be opened or read.
std::optional<std::string> read_text(const char *filename, short path)
{
    sysfile_handle file = nullptr;
    if (path_opensysfile(filename, path, &file, READ_PERM) != VORL_ERR_NONE)
        return std::nullopt;
    char **text = sysmem_newhandle(0);
    const vorl_err err = sysfile_readtextfile(file, text, 0, TEXT_LB_UNIX);
    sysfile_close(file);
    std::optional<std::string> out;
    if (err == VORL_ERR_NONE)
        out.emplace(*text, static_cast<size_t>(sysmem_handlesize(text)));
    sysmem_freehandle(text);
    return out;
}

}  // namespace

t_jsvg *jsvg_create_from_xmlstring(const char *xml)
{
    if (!xml)
        return nullptr;
    return from_text(xml, "text");
}

t_jsvg *jsvg_create_from_resource(const void *bundle, const char *name)
{
    atom extension;
    atom_setsym(&extension, gensym("svg"));
    void *data = nullptr;
    long size = 0;
    jgraphics_get_resource_data(bundle, name, 1, &extension, &data, &size);
    if (!data)
        return nullptr;
    const std::string text(static_cast<const char *>(data), static_cast<std::size_t>(size));
    sysmem_freeptr(data);
    return text.empty() ? nullptr : jsvg_create_from_xmlstring(text.c_str());
}

t_jsvg *jsvg_create_from_file(const char *filename, short path)
{
    if (!filename)
        return nullptr;
    if (path > 0) {
        const auto text = read_text(filename, path);
        return text ? from_text(text->c_str(), filename) : nullptr;
    }
    char full[VORL_PATH_CHARS];
    if (path_topathname(path, filename, full) != VORL_ERR_NONE) {
        object_error(nullptr, "jsvg_create_from_file: can't get pathname");
        return nullptr;
    }
    char native[VORL_PATH_CHARS];
    if (path_nameconform(full, native, PATH_STYLE_SLASH, PATH_TYPE_BOOT) != VORL_ERR_NONE)
        return nullptr;
    const std::string from = std::string("SVG ") + native;
    const auto text = file_text(juce::File(juce::String::fromUTF8(native)), from.c_str());
    return text ? from_text(*text, native) : nullptr;
}

void jsvg_destroy(t_jsvg *svg) { delete svg; }

std::unique_ptr<juce::Drawable> vorl::graphics::drawable_from_file(const juce::File &file)
{
    const std::string from = file.getFullPathName().toStdString();
    juce::MemoryBlock bytes;
    if (!read_whole_file(file, kImageFileLimit, ("image " + from).c_str(), bytes))
        return file.getSize() > kImageFileLimit ? std::make_unique<juce::DrawableImage>(missing_image()) : nullptr;
    bool known = false;
    const juce::Image image = image_or_missing(bytes.getData(), bytes.getSize(), ("image " + from).c_str(), &known);
    if (known)
        return image.isValid() ? std::make_unique<juce::DrawableImage>(image) : nullptr;
    const std::string text =
        juce::String::createStringFromData(bytes.getData(), static_cast<int>(bytes.getSize())).toStdString();
    bool parsed = false;
    return svg_drawable(text, from.c_str(), true, &parsed);
}

void jsvg_get_size(t_jsvg *svg, double *width, double *height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (!svg || !svg->drawable)
        return;
    if (width)
        *width = svg->drawable->getRight();
    if (height)
        *height = svg->drawable->getBottom();
}

void jsvg_render(t_jsvg *svg, t_jgraphics *g)
{
    if (!svg || !svg->drawable || !g)
        return;
    if (auto *graphics = g->state->graphics())
        svg->drawable->draw(*graphics, 1.0f, g->state->user.followedBy(g->state->base));
}

void jgraphics_draw_jsvg(t_jgraphics *g, t_jsvg *svg, const t_rect *dest, int flags, double opacity)
{
    if (!g || !svg || !svg->drawable || !dest || dest->width == 0 || dest->height == 0)
        return;
    auto *graphics = g->state->graphics();
    if (!graphics)
        return;
    auto &drawable = *svg->drawable;
    const auto target = juce::Rectangle<double>(dest->x, dest->y, dest->width, dest->height).toFloat();
    const juce::RectanglePlacement centred(juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid);
    if (!(flags & JGRAPHICS_SVG_FIT_CONTENT_AREA)) {
        const auto placement = centred.getTransformToFit(drawable.getBounds().toFloat(), target);
        drawable.draw(*graphics, static_cast<float>(opacity), placement.followedBy(g->state->base));
        return;
    }
    const auto *composite = dynamic_cast<const juce::DrawableComposite *>(&drawable);
    const auto source = composite ? composite->getContentArea() : drawable.getBounds().toFloat();
    const juce::Graphics::ScopedSaveState saved(*graphics);
    graphics->addTransform(g->state->base);
    graphics->addTransform(centred.getTransformToFit(source, target));
    const auto left = std::floor(source.getX());
    const auto top = std::floor(source.getY());
    graphics->reduceClipRegion(juce::Rectangle<float>::leftTopRightBottom(left, top, std::ceil(source.getRight()),
                                                                          std::ceil(source.getBottom()))
                                   .toNearestInt());
    drawable.draw(*graphics, static_cast<float>(opacity));
}
