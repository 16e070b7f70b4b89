// preference_override.h: one on/off or numeric preference answered as a test sets it while the override
// lives; every other is answered as the patcher layer answers it.
#pragma once

#include "patcher/interface/interface_preferences.h"
#include "vorl/symbol.h"

namespace vorl::test {

class PreferenceOverride final : public interface_preferences {
public:
    PreferenceOverride(const char *name, long value)
        : name_(gensym(name)), value_(value), previous_(set_preferences_interface(this))
    {
    }
    ~PreferenceOverride() override { set_preferences_interface(previous_); }
    PreferenceOverride(const PreferenceOverride &) = delete;
    PreferenceOverride &operator=(const PreferenceOverride &) = delete;
    long getlong(symbol *name) override { return name == name_ ? value_ : interface_preferences::getlong(name); }

private:
    symbol *name_;
    long value_;
    interface_preferences *previous_;
};

}  // namespace vorl::test
