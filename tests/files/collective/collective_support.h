// collective_support.h: what the collective tests share: the path tests' fresh folder, the shared
// temporary folder made anew for each test, collectives written from (name, type, bytes, flags) lists,
// big-endian byte helpers, and a check that no collective is left open after a test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/collective/xpcoll.h"
#include "files/path/typed_path_support.h"
#include "kernel/base/fourcc.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

struct EntrySpec {
    std::string name;
    const char *type;
    std::string bytes;
    long flags = 0;
};

class CollectiveTest : public TypedPathTest {
protected:
    void SetUp() override
    {
        TypedPathTest::SetUp();
        // The shared folder is made afresh, as at start-up: its write test would refuse a second start.
        char temp[VORL_PATH_CHARS] = "";
        if (path_toabsolutesystempath(path_tempfolder(), "", temp) == 0)
            std::filesystem::remove_all(std::filesystem::path(temp) / "qjt");
        xpcoll_init();
    }
    void TearDown() override
    {
        EXPECT_EQ(xpcoll_fromvolid(10), nullptr) << "a collective was left open";
        TypedPathTest::TearDown();
    }
    // Writes a collective of the entries into the test's folder; its full native path.
    std::string write_collective(const std::string &file, const std::vector<EntrySpec> &entries)
    {
        xpcoll *coll = nullptr;
        EXPECT_EQ(xpcoll_beginwrite(file.c_str(), folder_id(), &coll), 0);
        if (!coll)
            return {};
        for (const EntrySpec &e : entries) {
            char **h = sysmem_newhandle(static_cast<long>(e.bytes.size()));
            if (!e.bytes.empty())
                std::copy(e.bytes.begin(), e.bytes.end(), *h);
            EXPECT_NE(xpcoll_addhandle(coll, h, e.name.empty() ? nullptr : e.name.c_str(), fourcc_of(e.type), 0, 0,
                                       e.flags, 0),
                      nullptr);
            sysmem_freehandle(h);
        }
        xpcoll_endwrite(coll);
        object_free(coll);
        return native(file);
    }
    static uint32_t fourcc_of(const char *type)
    {
        return static_cast<uint32_t>(static_cast<unsigned char>(type[0])) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(type[1])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(type[2])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(type[3]));
    }
    static uint32_t be32_at(const std::string &bytes, size_t at)
    {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    }
    static std::string be32(uint32_t v)
    {
        return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                static_cast<char>(v)};
    }
    // A chunk of the tag and payload.
    static std::string chunk(const char *tag, const std::string &payload)
    {
        return std::string(tag, 4) + be32(static_cast<uint32_t>(8 + payload.size())) + payload;
    }
    static std::string number_field(const char *tag, uint32_t value) { return chunk(tag, be32(value)); }
    static std::string string_field(const char *tag, const std::string &text)
    {
        std::string payload = text + '\0';
        while (payload.size() % 4)
            payload += '\0';
        return chunk(tag, payload);
    }
    // A header chunk with the directory offset.
    static std::string header(uint64_t directory, const char *tag = "qj@c")
    {
        return std::string(tag, 4) + be32(16) + be32(static_cast<uint32_t>(directory >> 32)) +
               be32(static_cast<uint32_t>(directory));
    }
    std::string read_file(const std::string &file) const { return ScratchRead(native(file)); }
    static std::string ScratchRead(const std::string &full)
    {
        std::ifstream in(full, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write_file(const std::string &file, const std::string &bytes) const
    {
        std::ofstream(native(file), std::ios::binary) << bytes;
    }
};

}  // namespace vorl::test
