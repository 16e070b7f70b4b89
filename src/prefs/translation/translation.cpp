// translation.cpp: looking interface texts up in the translation map the kernel holds, and formatting
// with a translated format only when it converts exactly the values its source was written for: a
// translation that asks for other values than the caller passes would read past them.
#include "prefs/translation/translation.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logging/vorllog.h"

namespace {

// The conversions of a format, each as its length modifier and kind ("ld", "s", "lld"); none when the
// format holds a conversion that consumes values otherwise than one by one in order.
std::optional<std::vector<std::string>> conversions(std::string_view format)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        ++i;
        if (i < format.size() && format[i] == '%')
            continue;
        while (i < format.size() && std::string_view("-+ #0'").find(format[i]) != std::string_view::npos)
            ++i;
        while (i < format.size() && ((format[i] >= '0' && format[i] <= '9') || format[i] == '.'))
            ++i;
        if (i < format.size() && (format[i] == '*' || format[i] == '$'))
            return std::nullopt;
        std::string spec;
        while (i < format.size() && std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos)
            spec += format[i++];
        if (i >= format.size())
            return std::nullopt;
        const char kind = format[i];
        if (std::string_view("diouxXeEfFgGaAcspCS").find(kind) == std::string_view::npos)
            return std::nullopt;
        spec += kind;
        found.push_back(spec);
    }
    return found;
}

// A refused translation is logged once for its source, not at every use.
void log_refused_once(const char *source)
{
    static std::mutex lock;
    static std::set<std::string> logged;
    const std::lock_guard guard(lock);
    if (logged.insert(source).second)
        vorllogger_log(nullptr, VORLLOG_WARN, "translation of \"%s\" converts other values: the source is used",
                       source);
}

}  // namespace

namespace vorl::prefs {

bool formats_agree(std::string_view source, std::string_view translated)
{
    const auto theirs = conversions(translated);
    return theirs && conversions(source) == theirs;
}

}  // namespace vorl::prefs

const char *str_tr(const char *text) { return text ? gensym_tr(text)->name : text; }

symbol *symbol_tr(symbol *s) { return s ? gensym_tr(s->name) : s; }

long sprintf_tr(char *buffer, size_t size, const char *format, ...)
{
    if (!format)
        return 0;
    const char *used = format;
    if (symbol *translated = gensym_tr(format); translated != gensym(format)) {
        if (vorl::prefs::formats_agree(format, translated->name))
            used = translated->name;
        else
            log_refused_once(format);
    }
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, buffer ? size : 0, used, args);
    va_end(args);
    return length;
}
