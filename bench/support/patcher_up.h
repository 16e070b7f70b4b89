// patcher_up.h: brings up, for a benchmark of the patcher layer alone, the kernel, the file types, the
// patcher classes and the placeholder boxes (later calls do nothing more), writes the JSON text of a
// patcher of placeholder boxes and loads a patcher from JSON text.
#pragma once

#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel_up.h"
#include "patcher/boxes/jbogus.h"
#include "patcher/jpatcher_api.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "vorl/loader.h"

namespace vorl::bench {

inline void patcher_up()
{
    static const bool done = [] {
        kernel_up();
        qnew_init();
        fileformat_init();
        jpatcher_initclass();
        jpatcher_api_init();
        jbogus_initclass();
        return true;
    }();
    (void)done;
}

// One cord of a placeholder patcher: outlet iolet of box source to inlet iolet of box destination.
struct placeholder_cord {
    int source;
    int iolet;
    int destination;
};

// Placeholder boxes "b0" ... with that many inlets and outlets each, 60 x 20, in rows of per_row boxes
// (70 apart, rows 40 apart), and cord(c) for c from 0 below cords.
template <typename CordOf>
std::string placeholder_patcher_text(int boxes, int iolets, int per_row, int cords, CordOf cord)
{
    const std::string count = std::to_string(iolets);
    std::string text = R"({"patcher":{"boxes":[)";
    for (int i = 0; i < boxes; ++i)
        text += (i ? "," : "") + std::string(R"({"box":{"id":"b)") + std::to_string(i) +
                R"(","vorlclass":"newobj","text":"nosuch","numinlets":)" + count + R"(,"numoutlets":)" + count +
                R"(,"patching_rect":[)" + std::to_string(i % per_row * 70) + "," + std::to_string(i / per_row * 40) +
                ",60,20]}}";
    text += R"(],"lines":[)";
    for (int c = 0; c < cords; ++c) {
        const placeholder_cord at = cord(c);
        text += (c ? "," : "") + std::string(R"({"patchline":{"source":["b)") + std::to_string(at.source) + "\"," +
                std::to_string(at.iolet) + R"(],"destination":["b)" + std::to_string(at.destination) + "\"," +
                std::to_string(at.iolet) + "]}}";
    }
    return text + "]}}";
}

// The patcher the text describes, made with the patcher layer up; null when the text makes none.
inline _jpatcher *patcher_from_text(const std::string &text)
{
    patcher_up();
    return reinterpret_cast<_jpatcher *>(lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size())));
}

}  // namespace vorl::bench
