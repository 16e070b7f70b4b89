// The folders the README's map and the contributor's map (docs/architecture.md) name exist in the tree,
// so that a folder moved or removed without its documents fails here instead of misleading a reader;
// and the layer that map gives each exported header is the one the header's opening comment names.
// A path naming a top-level folder is checked as it stands (a file path by its folder); a bare folder
// name ("base/") under a bullet of the map is looked for inside that bullet's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char *const kTopLevel[] = {"src", "include", "tests", "bench", "fuzz", "tools", "cmake",
                                 "scripts", "resources", "examples", "docs"};

bool names_top_level(const std::string &path)
{
    const std::string first = path.substr(0, path.find('/'));
    for (const char *top : kTopLevel)
        if (first == top)
            return true;
    return false;
}

// Whether a folder of that name lies anywhere under the folder.
bool folder_inside(const fs::path &under, const std::string &name)
{
    std::error_code error;
    if (fs::is_directory(under / name, error))
        return true;
    for (fs::recursive_directory_iterator it(under, error), end; it != end; it.increment(error))
        if (it->is_directory(error) && fs::is_directory(it->path() / name, error))
            return true;
    return false;
}

// The folder paths of the text that name nothing in the tree at the root.
std::vector<std::string> missing_folders(const std::string &text, const fs::path &root)
{
    static const std::regex span("`([A-Za-z0-9_.\\-/]+)`");
    std::vector<std::string> missing;
    fs::path context = root;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("## ", 0) == 0)
            context = root;
        for (std::sregex_iterator it(line.begin(), line.end(), span), end; it != end; ++it) {
            const std::string path = (*it)[1];
            if (path.find('/') == std::string::npos)
                continue;
            const bool folder = path.back() == '/';
            if (names_top_level(path)) {
                const fs::path checked = root / (folder ? path : fs::path(path).parent_path().string());
                if (!fs::is_directory(checked))
                    missing.push_back(path);
                // A top-level bullet of a map is the folder its sub-folders are named in.
                else if (folder && line.rfind("- `" + path + "`", 0) == 0)
                    context = checked;
            } else if (folder && path.find('/') == path.size() - 1 && !folder_inside(context, path)) {
                missing.push_back(path);
            }
        }
    }
    return missing;
}

std::string read_file(const fs::path &path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DocsFolders, TheReadmeAndTheArchitectureNameOnlyFoldersThatExist)
{
    const fs::path root = VORL_SOURCE_DIR;
    for (const char *document : {"README.md", "docs/architecture.md"}) {
        const std::string text = read_file(root / document);
        ASSERT_FALSE(text.empty()) << document;
        EXPECT_EQ(missing_folders(text, root), std::vector<std::string>{}) << document;
    }
}

// The map's table of the exported headers: header name to the layer that implements it.
std::map<std::string, std::string> header_layers(const std::string &text)
{
    static const std::regex row("^\\| `vorl/([a-z0-9_]+\\.h)` \\| ([a-z]+) \\|$");
    std::map<std::string, std::string> layers;
    std::istringstream lines(text);
    std::smatch found;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, found, row))
            layers[found[1]] = found[2];
    return layers;
}

TEST(DocsFolders, EachExportedHeaderNamesTheLayerTheMapGivesIt)
{
    const fs::path root = VORL_SOURCE_DIR;
    const std::map<std::string, std::string> layers = header_layers(read_file(root / "docs/architecture.md"));
    for (const auto &entry : fs::directory_iterator(root / "include/vorl")) {
        const std::string name = entry.path().filename().string();
        if (name == "vorl.h")  // includes every other header; no layer of its own
            continue;
        const auto layer = layers.find(name);
        ASSERT_NE(layer, layers.end()) << name << " is missing from the map's table of headers";
        const std::string text = read_file(entry.path());
        const std::string opening = text.substr(0, text.find("*/"));
        EXPECT_NE(opening.find("Implemented by the " + layer->second + " layer."), std::string::npos) << name;
    }
}

// The check itself: what it reports and what it lets pass, on texts of its own against this tree.
TEST(DocsFolders, ReportsTheFoldersThatAreNotThereAndOnlyThose)
{
    const struct {
        const char *text;
        std::vector<std::string> missing;
    } cases[] = {
        {"- `src/kernel/`: has `base/` and `symbols/`, and `vorl/vorl.h` is a header.\n", {}},
        {"The map names `src/nowhere/` and `tests/gone/file.cpp`.\n", {"src/nowhere/", "tests/gone/file.cpp"}},
        {"- `src/kernel/`: holds `nothere/`.\n", {"nothere/"}},
        // A bare name is looked for in its bullet's folder, not elsewhere in the tree.
        {"- `src/logging/`: holds `arith/`.\n", {"arith/"}},
        {"- `src/objects/`: holds `arith/`.\n## Next\nIt names `interface/`.\n", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(missing_folders(c.text, VORL_SOURCE_DIR), c.missing) << c.text;
}

}  // namespace
