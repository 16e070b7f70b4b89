// zarn_default_colors.cpp: the default colour table of the partner host, in the host's order, with the
// host's names for its colours and their texts, and the lookups by number and by name that answer the
// current colours the host sent where it sent one.
#include "parameters/colors/zarn_default_colors.h"

#include <array>
#include <cstdio>
#include <string>

#include "kernel/charset/utf8_cut.h"
#include "parameters/colors/param_global.h"
#include "vorl/jcolor.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The host's name for a row and its red, green, blue and alpha from 0 to 255.
struct DefaultColour {
    // A null name must not occur here: both name lookups build a string_view from this pointer,
    // and that needs real text.
    const char *name;
    // Kept as whole numbers and divided by 255.0 on the way out, so an alpha of 102 becomes 0.4
    // and 255 becomes exactly 1.
    int rgba[4];
};

// A row's position is its number, and callers hold such numbers: zarn_default_color_freeze is 42
// and must keep meaning "freeze_color". Inserting or reordering rows shifts every later number.
// The size 72 is written here and again in rgba_texts, so both change together; with fewer rows
// than the size, the rest would have null names.
constexpr std::array<DefaultColour, 72> s_table{{
    {"surface_bg", {135, 135, 135, 255}},  // 0
    {"control_bg", {165, 165, 165, 255}},  // 1
    {"control_text_bg", {195, 195, 195, 255}},  // 2
    {"control_fg", {0, 0, 0, 255}},  // 3
    {"control_fg_on", {0, 0, 0, 255}},  // 4
    {"control_fg_off", {0, 0, 0, 255}},  // 5
    {"control_selection", {255, 181, 50, 255}},  // 6
    {"control_zombie", {195, 195, 195, 255}},  // 7
    {"value_arc", {109, 215, 255, 255}},  // 8
    {"value_bar", {109, 215, 255, 255}},  // 9
    {"active_automation", {255, 88, 76, 255}},  // 10
    {"inactive_automation", {200, 200, 200, 255}},  // 11
    {"macro_assigned", {0, 218, 72, 255}},  // 12
    {"contrast_frame", {80, 80, 80, 255}},  // 13
    {"key_assignment", {255, 100, 0, 255}},  // 14
    {"midi_assignment", {64, 52, 239, 255}},  // 15
    {"macro_assignment", {0, 218, 72, 255}},  // 16
    {"assignment_text_bg", {165, 165, 165, 255}},  // 17
    {"control_fg_zombie", {105, 105, 105, 255}},  // 18
    {"value_arc_zombie", {195, 195, 195, 255}},  // 19
    {"numbox_triangle", {109, 215, 255, 255}},  // 20
    {"macro_title", {165, 165, 165, 255}},  // 21
    {"selection", {199, 237, 255, 255}},  // 22
    {"led_bg", {90, 90, 90, 255}},  // 23
    {"meter_bg", {40, 40, 40, 255}},  // 24
    {"surface_frame", {90, 90, 90, 255}},  // 25
    {"control_fg_off_zombie", {90, 90, 90, 255}},  // 26
    {"control_fg_on_zombie", {90, 90, 90, 255}},  // 27
    {"focus_frame", {80, 80, 80, 255}},  // 28
    {"dial_triangle", {40, 40, 40, 255}},  // 29
    {"dial_fg", {40, 40, 40, 255}},  // 30
    {"dial_needle", {40, 40, 40, 255}},  // 31
    {"dial_fg_zombie", {105, 105, 105, 255}},  // 32
    {"dial_needle_zombie", {105, 105, 105, 255}},  // 33
    {"control_text_zombie", {90, 90, 90, 255}},  // 34
    {"control_text_selection", {0, 0, 0, 255}},  // 35
    {"control_fill_handle", {165, 165, 165, 255}},  // 36
    {"lcd_bg", {40, 40, 40, 255}},  // 37
    {"lcd_frame", {80, 80, 80, 255}},  // 38
    {"lcd_control_fg", {255, 181, 50, 255}},  // 39
    {"lcd_control_fg_alt", {109, 215, 255, 255}},  // 40
    {"lcd_control_fg_zombie", {140, 140, 140, 255}},  // 41
    {"freeze_color", {79, 163, 252, 255}},  // 42
    {"threshold_line_color", {109, 215, 255, 255}},  // 43
    {"gain_reduction_line_color", {255, 181, 50, 255}},  // 44
    {"input_curve_color", {255, 255, 255, 38}},  // 45
    {"input_curve_outline_color", {0, 0, 0, 0}},  // 46
    {"output_curve_color", {215, 221, 228, 38}},  // 47
    {"output_curve_outline_color", {237, 240, 244, 255}},  // 48
    {"spectrum_default_color", {100, 100, 100, 255}},  // 49
    {"spectrum_alternative_color", {74, 161, 255, 255}},  // 50
    {"spectrum_grid_lines", {159, 159, 159, 85}},  // 51
    {"display_scale_text", {255, 255, 255, 102}},  // 52
    {"display_line_one", {255, 177, 0, 255}},  // 53
    {"display_line_two", {85, 222, 246, 255}},  // 54
    {"display_handle_one", {255, 177, 0, 255}},  // 55
    {"display_handle_two", {247, 110, 110, 255}},  // 56
    {"modulation", {0, 236, 255, 255}},  // 57
    {"selection_standby", {171, 198, 203, 255}},  // 58
    {"control_text_selection_standby", {18, 18, 18, 255}},  // 59
    {"value_bar_two", {248, 118, 128, 255}},  // 60
    {"value_bar_three", {241, 172, 0, 255}},  // 61
    {"prelisten", {26, 125, 241, 255}},  // 62
    {"control_selection_alt", {0, 238, 255, 255}},  // 63
    {"alert", {255, 125, 67, 255}},  // 64
    {"surface_frame_focus", {110, 110, 110, 255}},  // 65
    {"desktop", {129, 129, 129, 255}},  // 66
    {"record", {255, 89, 95, 255}},  // 67
    {"lcd_title", {206, 206, 206, 255}},  // 68
    {"play", {0, 250, 163, 255}},  // 69
    {"arranger_grid_tiles", {10, 10, 10, 255}},  // 70
    {"scale_awareness", {190, 152, 255, 255}},  // 71
}};
// Signed, so that it compares with a caller's long index, negative ones included, without
// conversion.
constexpr long k_count = static_cast<long>(s_table.size());

// Guards each indexed access below: the cast to size_t would turn -1 into a huge subscript.
bool in_table(long index) { return index >= 0 && index < k_count; }

// Each row's colour as "%0.15f %0.15f %0.15f %0.15f", made once.
const std::array<std::string, 72> &rgba_texts()
{
    // A function-local static is filled once, on the first call, and lives until the program ends,
    // so the pointers handed out by zarn_default_color_rgbastring stay valid.
    static const std::array<std::string, 72> texts = [] {
        std::array<std::string, 72> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            // The values lie between 0 and 1, so each takes 17 characters: four of them, three
            // spaces and the terminator need 72 of the 128.
            char text[128];
            const int *c = s_table[i].rgba;
            // The divisor must be a double: whole-number division would give 0 for every component
            // below 255. The first number of row 42 is 79 / 255.0, written 0.309803921568627.
            std::snprintf(text, sizeof text, "%0.15f %0.15f %0.15f %0.15f", c[0] / 255.0, c[1] / 255.0,
                          c[2] / 255.0, c[3] / 255.0);
            made[i] = text;
        }
        return made;
    }();
    return texts;
}

}  // namespace

namespace vorl::parameters {

// Answers the table alone, never a colour the host has sent. The text is compared by content, case
// included, and an alias such as zarn_value_bar is not found here. Without a match out is left as
// it was.
const t_jrgba *default_color_of(const char *name, t_jrgba *out)
{
    for (const DefaultColour &row : s_table) {
        if (std::string_view(row.name) == name) {
            *out = {row.rgba[0] / 255.0, row.rgba[1] / 255.0, row.rgba[2] / 255.0, row.rgba[3] / 255.0};
            return out;
        }
    }
    return nullptr;
}

// The inverse of zarn_default_color_string for table names: "value_bar" gives 9. Index 0 is a real
// row, so test for -1 and not for zero.
long default_color_index(const char *name)
{
    for (long i = 0; i < k_count; ++i)
        if (std::string_view(s_table[static_cast<std::size_t>(i)].name) == name)
            return i;
    return -1;
}

}  // namespace vorl::parameters

long zarn_default_color_count(void)
{
    // Asking for the count also builds the alias table, so a caller that starts by walking the
    // rows has the aliases ready; after the first use the call finds them made.
    vorl::parameters::color_aliases();
    return k_count;
}

const char *zarn_default_color_string(long index)
{
    vorl::parameters::color_aliases();
    // The name points into the constant table, so the caller must not free it.
    return in_table(index) ? s_table[static_cast<std::size_t>(index)].name : "";
}

const char *zarn_default_generate_dynamic_color_string(const char *name)
{
    // A null name gives the bare prefix "zarn_".
    std::string text = std::string("zarn_") + (name ? name : "");
    // The limit of 255 counts bytes and includes the five of the prefix, which leaves 250 for the
    // name.
    text.resize(vorl::text::utf8_cut_length(text.data(), text.size(), 255));
    // The local string dies on return, so the answer is the text held by the symbol. Each distinct
    // name adds a symbol to the global table.
    return gensym(text.c_str())->name;
}

// Row 9 gives "zarn_value_bar".
const char *zarn_default_dynamic_color_string(long index)
{
    return in_table(index) ? zarn_default_generate_dynamic_color_string(s_table[static_cast<std::size_t>(index)].name)
                           : "";
}

symbol *zarn_default_color_symbol(long index)
{
    // Outside the table this is the symbol of the empty text, so compare with that symbol and not
    // with null.
    return gensym(in_table(index) ? s_table[static_cast<std::size_t>(index)].name : "");
}

// Gives the fixed default even after the host has sent another colour; zarn_default_color_rgba is
// the one that follows the host.
const char *zarn_default_color_rgbastring(long index)
{
    return in_table(index) ? rgba_texts()[static_cast<std::size_t>(index)].c_str() : "";
}

t_jrgba *zarn_default_color_rgba(t_jrgba *out, long index)
{
    if (!out)
        return nullptr;
    *out = {0, 0, 0, 0};
    // The lookup below passes no object, so the global instance is made first, even for an index
    // outside the table.
    param_global_getinstance();
    // The lookup goes by name and not by row, which is what lets a colour sent by the host win
    // over the table. Outside the range it is skipped and the zeros set above stay.
    if (in_table(index))
        object_parameter_color_get(nullptr, zarn_default_color_symbol(index), out);
    return out;
}

// Takes the name as it comes, so an alias such as zarn_value_bar works here, while the form by
// number reaches just the table's own names.
t_jrgba *zarn_default_color_rgba_from_symbol(t_jrgba *out, symbol *name)
{
    if (!out)
        return nullptr;
    *out = {0, 0, 0, 0};
    object_parameter_color_get(nullptr, name, out);
    return out;
}
