// jsvg_check.h: an SVG element tree made safe for the toolkit's SVG reader, which turns the bounds of
// every drawable it makes into whole numbers and decodes embedded images with the toolkit's loaders.
// Before the reader sees the tree, every coordinate it can reach (through transforms, view boxes,
// uses and references, bounded from above without drawing anything) is checked to lie within
// ±kSvgCoordinateLimit, the drawables it would make are counted, and each embedded image is decoded
// by our own decoders first: one that is refused, or lies outside the document, loses its link.
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

namespace vorl::graphics {

// 2^22: the toolkit's renderer keeps coordinates in whole numbers of 1/256 pixel, which hold 2^23 pixels,
// so that a document drawn at up to twice its size still fits.
inline constexpr double kSvgCoordinateLimit = 4194304.0;
inline constexpr size_t kSvgVisitLimit = 200000;  // elements drawn, each use counted again

// Why the tree cannot be given to the toolkit; empty when it can (its image links made safe).
std::string check_svg(juce::XmlElement &root);

}  // namespace vorl::graphics
