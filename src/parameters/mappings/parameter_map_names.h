// parameter_map_names.h: source names read field by field, the readable key names, the keyboard
// layout's strings for key codes, and the value rules of a mapping (its default mapping of a
// continuous value and the trigger modes of switches).
//
// Names come from files and from the mappings window as well as from the intakes, so they are read by
// a bounded tokenizer: at most eight fields split at the dots, each field whole, numbers checked to
// their last character.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "vorl/object.h"

struct _parameter_mapinfo;

namespace vorl::parameters {

class SourceName {
public:
    explicit SourceName(const symbol *name)
    {
        if (!name)
            return;
        std::string_view s(name->name);
        while (count_ < kFields) {
            const size_t dot = s.find('.');
            fields_[count_++] = s.substr(0, dot);
            if (dot == std::string_view::npos)
                return;
            s.remove_prefix(dot + 1);
        }
        count_ = kFields + 1;  // more fields than any name has: it reads as nothing
    }

    int count() const { return count_; }
    bool is(int i, const char *word) const { return i < count_ && fields_[i] == word; }
    bool number(int i, long &value) const
    {
        if (i >= count_ || fields_[i].empty() || fields_[i].size() > 20)
            return false;
        char text[24];
        std::memcpy(text, fields_[i].data(), fields_[i].size());
        text[fields_[i].size()] = 0;
        char *end = nullptr;
        value = std::strtol(text, &end, 10);
        return end && *end == 0;
    }
    // "<number>.<type>.<channel>.chan[.<port>.port].midi": port 0 without the port part.
    bool midi(const char *type, long &n, long &channel, long &port) const
    {
        port = 0;
        if (!is(1, type) || !number(0, n) || !number(2, channel) || !is(3, "chan"))
            return false;
        if (count_ == 5)
            return is(4, "midi");
        return count_ == 7 && number(4, port) && is(5, "port") && is(6, "midi");
    }
    // "bend.<channel>.chan[.<port>.port].midi".
    bool bend(long &channel, long &port) const
    {
        port = 0;
        if (!is(0, "bend") || !number(1, channel) || !is(2, "chan"))
            return false;
        if (count_ == 4)
            return is(3, "midi");
        return count_ == 6 && number(3, port) && is(4, "port") && is(5, "midi");
    }
    // "<modifiers>.modifiers.<code>.code.key".
    bool key(long &modifiers, long &code) const
    {
        return count_ == 5 && number(0, modifiers) && is(1, "modifiers") && number(2, code) && is(3, "code") &&
               is(4, "key");
    }

private:
    static constexpr int kFields = 8;
    std::string_view fields_[kFields];
    int count_ = 0;
};

// The parameter value for a continuous source value x: quantised to steps, raised to the exponent and
// placed in the mapping's range.
double parameter_map_default_mapping(const _parameter_mapinfo *r, double x);
// The trigger modes of a switch source: 0 and a value to set, or -1 to set nothing.
long parameter_map_default_trigger(const _parameter_mapinfo *r, double x, double *out);
// The same as a custom map answers it: 0 with a value, non-zero (set nothing, the event still used).
long map_default_trigger_handled(_parameter_mapinfo *r, double x, double *out);

// Attaches the source registry to the global event notifier once it exists.
void map_sources_attach();
// The key source name of a readable name; description, when given, reads the toolkit's key
// descriptions (null when the text is none).
symbol *key_srcname_from_readable(const char *text, symbol *(*description)(const char *text));
// The key source name of a key typing that character with those program modifier bits: by the layout
// code that types it, else "0.char.key".
symbol *key_srcname_from_keypress(long character, long modifiers);

}  // namespace vorl::parameters

// The control-character name of the text's first byte, else the text itself.
symbol *parameter_map_source_key_readablesym(const char *text);
// The code of a control-character name, else 0xFFFF.
long parameter_map_source_key_fromreadablesym(symbol *name);
// The program key code of a special key name, else 0xFFFF.
long parameter_map_source_keycode_fromreadablesym(symbol *name);
// The readable name of a key code with modifier bits ("Cmd+Shift+<space>").
symbol *parameter_map_source_keycode_readablesym(long code, long modifiers);
// The one-character string that a system key code 0 to 127 types under the keyboard layout (read once
// by the platform); both names answer it.
symbol *getStringForKey(long code);
symbol *createStringForKey(long code);
