// photo_cache.h: the items of every photo grid by the full path of their file, so that a repeated query
// finds its thumbnails decoded. One cache serves all grids: an item that another grid loads moves
// there. It is bounded, the least recently used item going first once it holds more than 512 items or
// 64 MB of pictures; the items a grid shows are kept whatever the bound.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace vorl::views {

class Photo2Component;

class Photo2ComponentCache : private juce::DeletedAtShutdown {
public:
    static constexpr size_t kMaxItems = 512;
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // The one cache, made by the box class's set-up (null before it).
    static Photo2ComponentCache *get();
    static void make();

    // The item of the path, now the most recently used; null when there is none.
    Photo2Component *find(const std::string &fullpath);
    // Keeps the item under the path; one kept there before is deleted. Then drops what is over the
    // bound.
    void store(const std::string &fullpath, std::unique_ptr<Photo2Component> item);
    size_t size() const { return entries.size(); }

private:
    Photo2ComponentCache() = default;
    ~Photo2ComponentCache() override;
    void trim();

    struct Entry {
        std::unique_ptr<Photo2Component> item;
        std::list<std::string>::iterator use;
    };
    // Most recently used first.
    std::list<std::string> uses;
    std::unordered_map<std::string, Entry> entries;
    static Photo2ComponentCache *instance;
};

}  // namespace vorl::views
