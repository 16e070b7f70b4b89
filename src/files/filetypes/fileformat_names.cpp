// fileformat_names.cpp: four-character type codes as text and symbols, and the suffixes of file names
// taken apart without the registry.
#include <cctype>
#include <cstring>
#include <string>

#include "files/filetypes/filetypes.h"
#include "vorl/symbol.h"

// Type codes are packed with the first character in the highest byte and padded with spaces, and
// the text functions undo that. The suffix functions work on the last dot of a name and keep the
// dot in the suffix. Their output buffers must hold FILEFORMAT_SUFFIX_CHARS, since name_suffix
// cuts anything longer.
void fileformat_cstrtofiletype(const char *text, uint32_t *type)
{
    uint32_t code = 0;
    const std::size_t length = text ? strnlen(text, 4) : 0;
    // "GIF" becomes 0x47494620, the last byte being the padding space. Null or empty text gives
    // four spaces.
    for (std::size_t i = 0; i < 4; ++i)
        code = code << 8 | (i < length ? static_cast<unsigned char>(text[i]) : ' ');
    *type = code;
}

void fileformat_symtofiletype(symbol *s, uint32_t *type)
{
    fileformat_cstrtofiletype(s ? s->name : "", type);
}

void fileformat_typetostring(uint32_t type, char *text)
{
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>(type >> (24 - 8 * i) & 0xff);
    text[4] = '\0';
}

void fileformat_filetypetosym(uint32_t type, symbol **s)
{
    char text[5];
    fileformat_typetostring(type, text);
    // Padding is trimmed but the first character stays, so four spaces become a symbol of one
    // space.
    for (int last = 3; last > 0 && text[last] == ' '; --last)
        text[last] = '\0';
    *s = gensym(text);
}

void lower_string(char *text)
{
    // Only ASCII letters change, whatever the locale; bytes of multi-byte characters stay as they
    // are.
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z')
            *text = static_cast<char>(*text - 'A' + 'a');
}

namespace vorl::files {

std::string name_suffix(const char *name)
{
    const char *dot = name ? std::strrchr(name, '.') : nullptr;
    return dot ? std::string(dot, strnlen(dot, FILEFORMAT_SUFFIX_CHARS - 1)) : std::string();
}

}  // namespace vorl::files

const char *fileformat_suffix(const char *name, char *suffix)
{
    const std::string taken = vorl::files::name_suffix(name);
    std::strcpy(suffix, taken.c_str());
    // The returned pointer is into the caller's name and shows the whole suffix, even where the
    // copy was cut.
    return taken.empty() ? nullptr : std::strrchr(name, '.');
}

void fileformat_divide(const char *name, char *suffix, char *base)
{
    const char *dot = std::strrchr(name, '.');
    // A name whose only dot comes first, such as ".profile", is all base here, though name_suffix
    // would call it a suffix.
    if (!dot || dot == name) {
        std::strcpy(base, name);
        *suffix = '\0';
        return;
    }
    const std::size_t base_length = static_cast<std::size_t>(dot - name);
    std::memmove(base, name, base_length);
    base[base_length] = '\0';
    std::strcpy(suffix, vorl::files::name_suffix(name).c_str());
}

short fileformat_isxml_doublesuffix(const char *name, char *suffix)
{
    const std::size_t name_length = std::strlen(name);
    if (strcasecmp(suffix, ".xml") != 0 || name_length < 4)
        return 0;
    // For "song.foo.xml" end is 12 - 4 = 8, the last dot before it is at 4, and the suffix becomes
    // ".foo.xml".
    const std::size_t end = name_length - 4;
    const std::string before(name, end);
    const std::size_t dot = before.rfind('.');
    if (dot == std::string::npos)
        return 0;
    const std::string both = std::string(name + dot).substr(0, FILEFORMAT_SUFFIX_CHARS - 1);
    std::strcpy(suffix, both.c_str());
    return 1;
}
