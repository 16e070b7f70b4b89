// jsonreader_error.cpp: the JSON reader's report of where and why the last parse stopped: a
// description of the state, the line and character, and an excerpt of the text before the spot.
#include <algorithm>
#include <cstdio>
#include <string>

#include "files/json/jsonreader_internal.h"
#include "files/json/jsonreader_tables.h"
#include "vorl/symbol.h"

namespace vorl::json {

namespace {

// The error report takes no buffer size, so the caller's buffer must hold this many bytes, the
// closing zero included.
constexpr std::size_t report_size = 256;
constexpr int64_t excerpt_before = 64;

// The key is null from the start of a parse until one is read, hence the fallback.
std::string key_name(const _jsonreader *x) { return x->key ? x->key->name : "<unknown>"; }

// The final kind is the top of the container stack, saved before the parse deletes that stack, so
// it still tells which container was open.
std::string after_value(const _jsonreader *x)
{
    if (x->final_kind == K_DICTVALUE)
        return "',' or '}' character expected after value for key '" + key_name(x) + "'";
    if (x->final_kind == K_ARRAY)
        return "',' or ']' character expected in array";
    return "',' or ']' or '}' character expected";
}

std::string value_expected(const _jsonreader *x)
{
    if (x->final_kind == K_DICTVALUE)
        return "value expected for key '" + key_name(x) + "'";
    if (x->final_kind == K_ARRAY)
        return "value expected in array, possible extra comma or missing ']'";
    return "value expected, possible extra comma";
}

std::string syntax_error(const _jsonreader *x)
{
    if (x->final_kind == K_DICTVALUE)
        return "syntax error in value for key '" + key_name(x) + "'";
    // An empty stack gives kind -1; the range test keeps the index within the ten names.
    const bool named = x->final_kind >= 0 && x->final_kind <= 9;
    return std::string("syntax error in ") + (named ? kind_names[x->final_kind] : "unknown");
}

// The bytes up to the stopping one, each run of blanks and line breaks shown as one blank.
std::string excerpt(const _jsonreader *x, const char *text)
{
    if (!text || x->size <= 0)
        return "";
    // A parse that ran through the whole text leaves the position equal to the size, one past the
    // last byte. The text must be the one last parsed, since position and size come from that
    // parse.
    const int64_t stop = std::min(x->position, x->size - 1);
    std::string out;
    // Both ends count, so at most 65 bytes are looked at: with a stop at 100, bytes 36 to 100.
    for (int64_t i = std::max<int64_t>(0, stop - excerpt_before); i <= stop; ++i) {
        const char c = text[i];
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank)
            out += c;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    return out;
}

}  // namespace

std::string state_string(const _jsonreader *x)
{
    switch (x->state) {
    case GO: return "parsing object, possible missing initial '{' character";
    case OK_OBJECT: return "parsing object";
    case OK_ARRAY: return "parsing array";
    case ST_STRING:
    case ST_ESCAPE:
        // A key and a string value share these states; only the container kind tells them apart.
        return x->final_kind == K_KEY ? "parsing key, possible missing quote" : "parsing string, possible missing quote";
    case U1:
    case U2:
    case U3:
    case U4: return "parsing unicode escape";
    case VALUE_DONE: return after_value(x);
    case T1:
    case T2:
    case T3:
    case F1:
    case F2:
    case F3:
    case F4: return "parsing boolean";
    case N1:
    case N2:
    case N3: return "parsing null";
    case MINUS:
    case ZERO:
    case INTEGER:
    case FRACTION:
    case EXP_MARK:
    case EXP_SIGN:
    case EXP_DIGITS: return "parsing number";
    case COLON_EXPECTED:
        return x->final_kind == K_DICTVALUE || x->final_kind == K_KEY ? "':' character expected after key"
                                                                       : "':' character expected";
    case VALUE_EXPECTED: return value_expected(x);
    case KEY_EXPECTED: return "key expected, possible extra comma or missing '}'";
    // An action lands in the state when a byte directly ends a number, because the loop stores the
    // table's entry before acting on it. If the action then fails, it stays there: "[1}" reports
    // the unexpected brace, whereas "[1 }" stops in the state after a value and reports what was
    // expected.
    case A_CLOSE_EMPTY_OBJECT: return "'}' character unexpected (empty)";
    case A_OPEN_OBJECT: return "'{' character unexpected";
    case A_CLOSE_OBJECT: return "'}' character unexpected";
    case A_OPEN_ARRAY: return "'[' character unexpected";
    case A_CLOSE_ARRAY: return "']' character unexpected";
    case A_CLOSE_QUOTE: return "'\"' character unexpected";
    case A_COMMA: return "',' character unexpected";
    case A_COLON: return "':' character unexpected";
    case A_ERROR: return syntax_error(x);
    case NESTED_TOO_DEEP:
        return "objects and arrays nested more than " + std::to_string(deepest_nesting) + " levels deep";
    default: return "state=" + std::to_string(x->state);
    }
}

}  // namespace vorl::json

void jsonreader_statestring(t_jsonreader *x, char *buffer, long size)
{
    if (x && buffer && size > 0)
        std::snprintf(buffer, static_cast<size_t>(size), "%s", vorl::json::state_string(x).c_str());
}

// Returns 0 in every case; a null reader leaves the buffer untouched, and a null text only empties
// the excerpt.
vorl_err jsonreader_errorstring(t_jsonreader *x, const char *text, char *buffer)
{
    if (!x || !buffer)
        return 0;
    // An unfinished text such as "[1," also ends with status 0, so it reports no error.
    if (x->status == 0) {
        std::snprintf(buffer, vorl::json::report_size, "error: none");
        return 0;
    }
    std::string state = vorl::json::state_string(x);
    // Key names can be of any length. Whatever exceeds the report is cut from its end, so the
    // excerpt is lost before the line and character.
    state.resize(std::min<std::size_t>(state.size(), 255));
    std::snprintf(buffer, vorl::json::report_size, "%s: line=%ld, char=%ld, text='...%s'", state.c_str(),
                  static_cast<long>(x->line), static_cast<long>(x->character),
                  vorl::json::excerpt(x, text).c_str());
    return 0;
}
