// saved_patcher.cpp: reading the boxes and cords of a saved document and comparing them.
#include "support/patcher/saved_patcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace vorl::test {

// Reads a saved document with regular expressions instead of the JSON loader, so the check does
// not depend on the code that loads patchers. The text is cut into one slice per box, the fields
// are searched for within each slice, and cords are matched over the whole text. Boxes and cords
// are then sorted, which lets expect_same_patcher pair them by index whatever order they were
// saved in.
SavedPatcher read_saved(const std::filesystem::path &file)
{
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    SavedPatcher read;
    const std::regex box_start(R"re("box"\s*:)re");
    const std::regex id(R"re("id"\s*:\s*"([^"]*)")re"), typed(R"re("text"\s*:\s*"([^"]*)")re");
    const std::regex rect(R"re("patching_rect"\s*:\s*\[([^\]]*)\])re");
    std::vector<size_t> starts;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), box_start); at != std::sregex_iterator(); ++at)
        starts.push_back(static_cast<size_t>(at->position()));
    const size_t lines_at = text.find("\"lines\"");
    for (size_t i = 0; i < starts.size(); ++i) {
        // A slice runs to the next box, the last one to "lines": starts 40 and 200 with "lines" at
        // 350 give 40 to 200 and 200 to 350.
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : lines_at;
        const std::string one = text.substr(starts[i], end - starts[i]);
        SavedBox box;
        std::smatch m;
        if (std::regex_search(one, m, id))
            box.id = m[1];
        if (std::regex_search(one, m, typed))
            box.text = m[1];
        if (std::regex_search(one, m, rect)) {
            std::string numbers = m[1];
            // Stream extraction stops at a comma, so "10.0, 20.0" must become blank-separated to
            // yield both numbers.
            std::replace(numbers.begin(), numbers.end(), ',', ' ');
            std::istringstream values(numbers);
            for (double v; values >> v;)
                box.rect.push_back(v);
        }
        read.boxes.push_back(box);
    }
    // Ids compare as text, so "obj-10" comes before "obj-2".
    std::sort(read.boxes.begin(), read.boxes.end(), [](const SavedBox &a, const SavedBox &b) { return a.id < b.id; });
    // A cord matches only where its destination directly follows its source.
    const std::regex cord(R"re("source"\s*:\s*\[\s*"([^"]*)"\s*,\s*(\d+)\s*\]\s*,\s*)re"
                          R"re("destination"\s*:\s*\[\s*"([^"]*)"\s*,\s*(\d+))re");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), cord); at != std::sregex_iterator(); ++at)
        read.cords.push_back((*at)[1].str() + ":" + (*at)[2].str() + ">" + (*at)[3].str() + ":" + (*at)[4].str());
    std::sort(read.cords.begin(), read.cords.end());
    return read;
}

void expect_same_patcher(const SavedPatcher &saved, const SavedPatcher &expected)
{
    // The sizes are asserted, not just expected, because the loop indexes both lists by the same
    // position.
    ASSERT_EQ(saved.boxes.size(), expected.boxes.size());
    for (size_t i = 0; i < saved.boxes.size(); ++i) {
        SCOPED_TRACE(expected.boxes[i].id);
        EXPECT_EQ(saved.boxes[i].id, expected.boxes[i].id);
        EXPECT_EQ(saved.boxes[i].text, expected.boxes[i].text);
        ASSERT_EQ(saved.boxes[i].rect.size(), 4u);
        // A saved 100.5 matches an expected 100.0, while 100.6 fails.
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(saved.boxes[i].rect[k], expected.boxes[i].rect[k], 0.5) << "place " << k;
    }
    EXPECT_EQ(saved.cords, expected.cords);
}

}  // namespace vorl::test
