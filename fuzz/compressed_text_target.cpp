// compressed_text_target.cpp: the fuzz target of compressed patcher text.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "vorl/compression.h"
#include "vorl/sysmem.h"

namespace vorl::fuzz {

namespace {

// A handle of the system allocator, freed when it goes.
class Handle {
public:
    Handle() : h_(sysmem_newhandle(0)) {}
    ~Handle() { sysmem_freehandle(h_); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    char **get() const { return h_; }
    // The zero-terminated text the handle holds.
    std::string text() const
    {
        const auto size = static_cast<std::size_t>(sysmem_handlesize(h_));
        return {*h_, strnlen(*h_, size)};
    }

private:
    char **h_;
};

using Codec = vorl_err (*)(const char *, long, char **);

}  // namespace

std::string compressed_text(Bytes input)
{
    kernel_up();
    const std::string text = as_text(input);
    const long length = static_cast<long>(text.size());
    compression_istextcompressedjson(text.c_str(), length);

    // Any text, wrapped or headless, decompresses or is refused, within the cap.
    for (const Codec decompress : {compression_decompressjson, compression_decompressjson_headless}) {
        Handle out;
        decompress(text.c_str(), length, out.get());
    }

    // Text up to its first zero byte, compressed in either form, decompresses to itself.
    const std::string plain = text.substr(0, text.find('\0'));
    const struct {
        Codec compress, decompress;
        const char *form;
    } forms[] = {{compression_compressjson, compression_decompressjson, "wrapped"},
                 {compression_compressjson_headless, compression_decompressjson_headless, "headless"}};
    for (const auto &form : forms) {
        Handle packed, unpacked;
        if (form.compress(plain.c_str(), static_cast<long>(plain.size()), packed.get()) != 0)
            return std::string("the ") + form.form + " form could not compress: " + plain;
        const std::string compressed = packed.text();
        if (plain.empty())
            continue;  // an empty text is refused on the way back by design
        if (form.decompress(compressed.c_str(), static_cast<long>(compressed.size()), unpacked.get()) != 0 ||
            unpacked.text() != plain)
            return std::string("the ") + form.form + " form does not decompress to its text: " + plain;
    }
    return {};
}

}  // namespace vorl::fuzz
