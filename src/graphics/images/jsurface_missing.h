// jsurface_missing.h: the picture shown for image data that cannot be decoded.
#pragma once

#include <string_view>

namespace vorl::graphics {

// A 512 × 512 PNG with alpha, as Base64 text without line breaks: a mid-grey square inside a light-grey
// frame with the words "Missing Image" in white at its centre.
std::string_view missing_image_base64();

}  // namespace vorl::graphics
