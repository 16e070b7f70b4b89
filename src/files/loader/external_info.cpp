// external_info.cpp: the information dictionary of an external: JSON text that the shared object
// carries in its ELF section ".vorlinfo" (an object with the keys "version" and
// "Q38ObjectProperties"), read from the file without loading it. Every offset and size the file
// gives is checked against the file's length before anything is read or allocated.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/json/json_text.h"
#include "files/loader/external_loader.h"
#include "vorl/path.h"

namespace {

constexpr char info_section[] = ".vorlinfo";
constexpr uint64_t info_capacity = 64 * 1024;  // a larger section is no information dictionary
constexpr size_t elf_header_size = 64, section_header_size = 64;

uint64_t little_endian(const unsigned char *bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

class ElfFile {
public:
    explicit ElfFile(const char *native) : file_(std::fopen(native, "rb"))
    {
        if (file_ && std::fseek(file_, 0, SEEK_END) == 0)
            size_ = static_cast<uint64_t>(std::ftell(file_));
    }
    ~ElfFile()
    {
        if (file_)
            std::fclose(file_);
    }
    ElfFile(const ElfFile &) = delete;
    ElfFile &operator=(const ElfFile &) = delete;

    // The bytes at the offset, when the file holds them all.
    bool read(uint64_t offset, uint64_t count, void *out) const
    {
        return file_ && offset <= size_ && count <= size_ - offset &&
               std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 &&
               std::fread(out, 1, count, file_) == count;
    }

    // The contents of the named section, when there is one of at most capacity bytes.
    bool section(const char *name, uint64_t capacity, std::string &out) const
    {
        unsigned char header[elf_header_size];
        if (!read(0, sizeof header, header))
            return false;
        const uint64_t table = little_endian(header + 0x28, 8);
        const uint64_t entry_size = little_endian(header + 0x3A, 2);
        const uint64_t count = little_endian(header + 0x3C, 2);
        const uint64_t names_index = little_endian(header + 0x3E, 2);
        if (entry_size < section_header_size || names_index >= count || table > size_ ||
            count > (size_ - table) / entry_size)
            return false;
        std::string names;
        if (!contents(table + names_index * entry_size, capacity, names))
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            unsigned char entry[section_header_size];
            if (!read(table + i * entry_size, sizeof entry, entry))
                return false;
            const uint64_t name_offset = little_endian(entry, 4);
            if (name_offset < names.size() && std::strcmp(names.c_str() + name_offset, name) == 0)
                return contents(table + i * entry_size, capacity, out);
        }
        return false;
    }

private:
    // The contents of the section whose header is at the offset.
    bool contents(uint64_t header_offset, uint64_t capacity, std::string &out) const
    {
        unsigned char entry[section_header_size];
        if (!read(header_offset, sizeof entry, entry))
            return false;
        const uint64_t offset = little_endian(entry + 0x18, 8);
        const uint64_t size = little_endian(entry + 0x20, 8);
        if (size > capacity || offset > size_ || size > size_ - offset)
            return false;
        out.assign(size, '\0');
        return read(offset, size, out.data());
    }

    std::FILE *file_;
    uint64_t size_ = 0;
};

}  // namespace

_dictionary *external_getinfo(const char *name, short path)
{
    fsref ref{};
    if (!name || path_tofsref(path, name, &ref) != 0 || !ref.path)
        return nullptr;
    if (!external_bundleload_contains_valid_architecture(ref.path))
        return nullptr;
    std::string text;
    if (!ElfFile(ref.path).section(info_section, info_capacity, text))
        return nullptr;
    return dictionary_fromjson(text.c_str());  // the text ends at its first zero byte
}
