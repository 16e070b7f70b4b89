// json_fixture.h: what the JSON tests share: the kernel's objects and the JSON classes brought up,
// parsing a text into a result with its report, writing a value, and a deep comparison of values in
// which a symbol and a "string" object with the same text are the same value.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kernel/object/object_test_support.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace vorl::test {

struct Parsed {
    vorl_err err = 0;
    atom result{};
    std::string report;

    ~Parsed()
    {
        if (result.type == AT_OBJECT && result.value.obj)
            object_free(result.value.obj);
    }
};

inline void parse_into(Parsed &p, const std::string &text)
{
    t_jsonreader *reader = jsonreader_new();
    p.err = jsonreader_parse_len(reader, text.data(), static_cast<long>(text.size()), &p.result);
    char report[256] = "";
    jsonreader_errorstring(reader, text.c_str(), report);
    p.report = report;
    object_free(reader);
}

inline std::string written(const atom &value, long format)
{
    t_jsonwriter *writer = jsonwriter_new();
    object_attr_setlong(writer, gensym("format"), format);
    jsonwriter_writeatom(writer, &value);
    char **out = nullptr;
    jsonwriter_getoutput(writer, &out);
    std::string text(*out);
    object_free(writer);
    return text;
}

inline atom obj(void *x)
{
    atom a{};
    atom_setobj(&a, x);
    return a;
}

// The text of a symbol or "string" value, or null for other values.
inline const char *text_of(const atom &a)
{
    if (a.type == AT_SYMBOL)
        return a.value.sym->name;
    if (atomisstring(&a))
        return string_getptr(reinterpret_cast<_string *>(a.value.obj));
    return nullptr;
}

// Empty when equal, else where the two values first differ.
std::string difference(const atom &a, const atom &b, const std::string &where = "");

class JsonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        jsonreader_initclass();
        jsonwriter_initclass();
    }
};

}  // namespace vorl::test
