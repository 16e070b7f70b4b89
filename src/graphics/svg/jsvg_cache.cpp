// jsvg_cache.cpp: the process-wide cache of SVG files by the name callers pass (letter case included):
// each name is read once and its handle kept until it is uncached or the cache is shut down. Failures
// are not cached, so a later load tries again. Main thread only.
#include <memory>
#include <unordered_map>

#include "files/filetypes/filetypes.h"
#include "graphics/svg/jsvg.h"
#include "kernel/base/fourcc.h"
#include "vorl/atom.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using Cache = std::unordered_map<symbol *, t_jsvg *>;

// Made on first use, removed by jgraphics_shutdown.
std::unique_ptr<Cache> &cache()
{
    static std::unique_ptr<Cache> table;
    return table;
}

// The folder and file name of an SVG file: a path name of its own is taken as it is; any other name is
// looked for on the search path among files typed as SVG by their suffix, which is registered the first
// time one is looked for.
bool locate(const char *name, short *path, char *filename)
{
    short standalone = 0;
    if (path_namehasseparators(name, &standalone) && standalone)
        return path_frompathname(name, path, filename) == VORL_ERR_NONE && path_exists(*path, filename);
    if (!vorl::files::fileformat_find(".svg"))
        fileformat_add(gensym(".svg"), gensym("svg "), 0, gensym("SVG image"), nullptr);
    strncpy_zero(filename, name, VORL_PATH_CHARS);
    const uint32_t svg_type = vorl::fourcc("svg ");
    uint32_t type = 0;
    return locatefile_extended(filename, path, &type, &svg_type, 1) == 0;
}

}  // namespace

void jsvg_load_cached(symbol *name, t_jsvg **svg)
{
    if (!name || !svg)
        return;
    auto &table = cache();
    if (!table)
        table = std::make_unique<Cache>();
    if (const auto hit = table->find(name); hit != table->end()) {
        *svg = hit->second;
        return;
    }
    short path = 0;
    char filename[VORL_PATH_CHARS];
    if (!locate(name->name, &path, filename))
        return;
    t_jsvg *loaded = jsvg_create_from_file(filename, path);
    if (!loaded)
        return;
    table->emplace(name, loaded);
    *svg = loaded;
}

void jsvg_load_drawable(symbol *name, juce::Drawable **out)
{
    t_jsvg *svg = nullptr;
    jsvg_load_cached(name, &svg);
    if (svg && out)
        *out = svg->drawable.get();
}

void jsvg_uncache_drawable(symbol *name)
{
    auto &table = cache();
    if (!table)
        return;
    if (const auto entry = table->find(name); entry != table->end()) {
        jsvg_destroy(entry->second);
        table->erase(entry);
    }
}

void jgraphics_shutdown(void)
{
    auto &table = cache();
    if (!table)
        return;
    for (auto &[name, svg] : *table)
        jsvg_destroy(svg);
    table.reset();
}
