// jsvg_xml.h: XML text made into the toolkit's element tree under limits checked as it is read, so that
// the toolkit's readers, which walk the tree by recursion, never meet a tree deeper or larger than
// these. Expat reads the text (as UTF-8, whatever it declares, as the toolkit's own reader takes it);
// entities defined inside the document are expanded under Expat's own limit on their growth, and none
// is read from outside it.
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vorl::graphics {

inline constexpr size_t kXmlTextLimit = size_t{16} << 20;  // bytes
inline constexpr int kXmlDepthLimit = 128;                 // elements inside each other
inline constexpr size_t kXmlElementLimit = 500000;         // elements in all

struct XmlTree {
    std::unique_ptr<juce::XmlElement> root;  // null unless the text is well-formed and within the limits
    std::string refused;                     // why a well-formed text was refused; empty otherwise
};

// Text elements hold the character data that is not only white space, and CDATA sections whatever they
// hold; comments and processing instructions are left out, as the toolkit's reader leaves them.
XmlTree bounded_xml(std::string_view text);

}  // namespace vorl::graphics
