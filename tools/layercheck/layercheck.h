// layercheck.h: the checker of the layer rules. The tree's layers are ordered bottom to top and a
// layer may use only itself and the layers below it. The checker reads the includes of the tree's
// sources and the symbols of the layers' static libraries and reports every breach: an include of a
// higher layer, an include of another layer's private header (`*_internal.h`), a library using a
// symbol that only a higher layer's library defines, a circle of source folders that include each
// other, and a source file in a folder of a layer that the tree's map (docs/architecture.md) does not
// name. The rules work on what was read, so that they are tested on small trees and symbol tables.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorl::layercheck {

// The layers, bottom first, as the build orders them.
class LayerOrder {
public:
    explicit LayerOrder(std::vector<std::string> bottom_up);

    bool contains(std::string_view layer) const { return position(layer).has_value(); }
    // Whether the layer `upper` lies above the layer `lower`; false when either is no layer.
    bool above(std::string_view upper, std::string_view lower) const;
    const std::vector<std::string> &layers() const { return layers_; }

private:
    std::optional<std::size_t> position(std::string_view layer) const;

    std::vector<std::string> layers_;
};

// One include line of a file, the header as written between the quotes or angle brackets.
struct Include {
    int line = 0;
    std::string header;
};

// A source or header of the tree with its includes.
struct SourceFile {
    std::string path;  // relative to the tree's root, with '/': "src/kernel/atoms/atom.cpp"
    std::vector<Include> includes;
};

enum class Rule { higher_layer_include, private_header, higher_layer_symbol, folder_circle, unmapped_folder };

// How a rule is named in reports: "higher-layer include", ...
std::string_view rule_name(Rule rule);

struct Breach {
    Rule rule;
    std::string where;     // "src/kernel/x.cpp:12", "<library>(<object>)", or "src" for a folder circle
    std::string offender;  // the header, the demangled symbol or the circle's folders
    std::string reason;    // which layers are involved
    std::vector<std::string> details;  // a folder circle's includes, one per edge inside it
};

// The report of one breach: "<where>: <rule>: <offender> (<reason>)", then its details indented, each
// line ending in a newline.
std::string format_breach(const Breach &breach);

// Reads the sources of the tree's code folders, sorted by path: include/, src/, tests/ (without
// tests/data/, which holds data, the checker's own fixture trees and their breaches among it), bench/
// and fuzz/.
std::vector<SourceFile> read_sources(const std::filesystem::path &root);

// The include lines of one file's text.
std::vector<Include> read_includes(std::string_view text);

// A file of layer L (under src/L/, tests/L/, tests/support/L/ or bench/L/) includes "M/..." or the test
// support "support/M/..." with M above L.
std::vector<Breach> check_higher_includes(const std::vector<SourceFile> &sources, const LayerOrder &order);

// A file that is not layer M's own includes a private header "M/.../<name>_internal.h".
std::vector<Breach> check_private_headers(const std::vector<SourceFile> &sources, const LayerOrder &order);

// The folders under src/ (`kernel/atoms`, or `patcher` for the files directly under a layer)
// that include each other in a circle, each circle with one example include per edge inside it.
std::vector<Breach> check_folder_circles(const std::vector<SourceFile> &sources, const LayerOrder &order);

// A source file under src/L/F/ whose folder F the map does not name: the map names it as `F/` in the
// layer's entry (from its line "- `src/L/`" to the next entry or heading) or as `src/L/F/` anywhere.
// Files directly under src/L/ belong to the layer itself.
std::vector<Breach> check_unmapped_folders(const std::vector<SourceFile> &sources, const LayerOrder &order,
                                           std::string_view map);

// One layer's static library as nm lists it.
struct LibrarySymbols {
    std::string layer;
    std::string library;  // its path, as named in reports
    struct Reference {
        std::string object;  // the archive member that refers to the symbol
        std::string symbol;  // mangled
    };
    std::vector<Reference> undefined;
    std::set<std::string> defined;  // global definitions, weak ones included
};

// Reads the output of `nm -P -g <library>` (POSIX format, external symbols only).
LibrarySymbols read_nm_output(std::string layer, std::string library, std::string_view nm_output);

// Runs nm on the library, without a shell: its symbols, or nothing when nm cannot run or fails.
std::optional<LibrarySymbols> read_library(const std::string &nm, std::string layer, std::string library);

// An undefined symbol of layer L's library that no library at or below L defines but a
// library of a layer above L does.
std::vector<Breach> check_library_symbols(const std::vector<LibrarySymbols> &libraries, const LayerOrder &order);

// The whole program: reads the arguments (`--root <tree> --layers <a,b,...> [--library
// <layer>=<path.a>]... [--nm <program>] [--map <file>]`; without a map no folder is held to one),
// reports each breach and a summary on `out`, and returns 0
// when nothing breaks a rule, 1 when something does and 2 when the arguments or the tree cannot be read
// (told on `errors`).
int run(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &errors);

}  // namespace vorl::layercheck
