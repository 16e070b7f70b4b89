// json_target.cpp: the fuzz target of the JSON reader and writer.
#include "files/json/json_text.h"
#include "fuzz/fuzz_support.h"
#include "vorl/jsonreader.h"
#include "vorl/object.h"

namespace vorl::fuzz {

namespace {

void free_value(atom &value)
{
    free_objects({&value, 1});
    value = atom{};
}

// Empty when the value written, read back and written again settles, in both layouts (the reader
// drops the control bytes that the writer leaves unescaped, for instance).
std::string round_trip(const atom &value)
{
    for (const bool indented : {true, false}) {
        bool ok = false;
        const std::string first = json::write_text(value, indented, ok);
        if (!ok)
            return "a parsed value could not be written";
        auto rewritten = [indented](const std::string &text) -> std::optional<std::string> {
            atom again{};
            bool written = !json::read_text(text.c_str(), again);
            std::string result = written ? json::write_text(again, indented, written) : std::string();
            free_value(again);
            return written ? std::optional(result) : std::nullopt;
        };
        if (std::string failure = settles(first, rewritten, "the JSON written from a parsed value"); !failure.empty())
            return failure;
    }
    return {};
}

}  // namespace

std::string json(Bytes input)
{
    kernel_up();
    const std::string text = as_text(input);
    json_skipobject(text.c_str());
    t_jsonreader *reader = jsonreader_new();
    atom value{};
    const vorl_err err = jsonreader_parse_len(reader, text.data(), static_cast<long>(text.size()), &value);
    char report[256];
    jsonreader_errorstring(reader, text.c_str(), report);
    object_free(reader);
    if (err) {
        const bool kept = value.type == AT_OBJECT && value.value.obj;
        free_value(value);
        return kept ? "a failed parse kept what it built" : "";
    }
    std::string failure = value.type == AT_NONE ? std::string() : round_trip(value);
    free_value(value);
    return failure;
}

}  // namespace vorl::fuzz
