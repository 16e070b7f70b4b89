// document_fixture.h: the document loader's tests: real patchers built from files of the test's own
// folder (made the default path, where names are looked for), a recording load-bang queue and text
// editor, and three box classes: "testabs", which loads the abstraction its "abstraction" entry names as
// a typed name would, "testprobe", which records what the loader's state was while it was made, and
// "testlink", whose object is its inlet and which has one outlet, for chains.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/files/loader_fixture.h"
#include "vorl/loader.h"

namespace vorl::test {

// The file type of documents in JSON, and the least patcher document.
constexpr uint32_t type_json = 0x4A534F4E;  // 'JSON'
constexpr const char *empty_patcher = R"({"patcher":{"boxes":[]}})";

// What a "testprobe" box saw while it was made.
struct Probe {
    std::string device_name;  // "name" of the device-load information, empty outside a device load
    long device_type = 0;     // its "kvxdtype", 0 when absent
    void *comment_binding = nullptr;  // the thing bound to "//"
    int64_t loaddepth = 0;
    char inlowload = 0;
};

class Documents : public Loader {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file into the test's folder (the default path) and answers the folder.
    short write(const std::string &name, std::string_view bytes) const { return make_file(name, bytes); }
    short folder() const { return folder_; }
    // A patcher document whose boxes are "testabs" boxes loading the abstractions named, in order.
    static std::string patcher_using(const std::vector<std::string> &abstractions);
    // A device file made of the blocks (tag, data), in order.
    static std::string device_file(const std::vector<std::pair<std::string, std::string>> &blocks);

    // The load-bang queue's record: "clear", "dequeue" and "patcher" (with the patcher in patchers()).
    static std::vector<std::string> &queue_log();
    static std::vector<object *> &loadbang_patchers();
    // The files the text editor was asked to show, and the compiled buffers.
    static std::vector<std::string> &editor_log();
    // The patchers the "testabs" boxes got (null for a refused load), in order of making.
    static std::vector<object *> &abstractions();
    static std::vector<Probe> &probes();
    // Called by a "testabs" box as it is made, before it loads (null: nothing).
    static std::function<void()> &before_abstraction();

    static void free_document(object *x) { object_free(x); }

private:
    short folder_ = 0;
};

// The number of lines posted with exactly that text.
long posted_count(const std::string &text);

}  // namespace vorl::test
