// filetypes_fixture.cpp: files and folders for the file-typing tests.
#include "filetypes_fixture.h"

#include <fstream>

namespace vorl::test {

std::string FileTypes::make_file(const std::string &name, std::string_view bytes) const
{
    const std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::string FileTypes::make_folder(const std::string &name) const
{
    const std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path);
    return path.string();
}

std::string type_text(uint32_t type)
{
    char text[5];
    fileformat_typetostring(type, text);
    return std::string(text, 4);
}

}  // namespace vorl::test

namespace vorl::test {

uint32_t code(const char *text)
{
    uint32_t type = 0;
    fileformat_cstrtofiletype(text, &type);
    return type;
}

}  // namespace vorl::test
