// plus_box.h: the JSON of one "+ 1" box, "obj-<i + 1>" at the rectangle, for the benchmarks that build
// patchers of such boxes as text.
#pragma once

#include <string>

#include "vorl/jgraphics.h"

namespace vorl::bench {

inline std::string plus_box_json(int i, const t_rect &r)
{
    return std::string(R"({"box": {"id": "obj-)") + std::to_string(i + 1) +
           R"(", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1, "patching_rect": [)" +
           std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + "]}}";
}

}  // namespace vorl::bench
