// zarn_default_colors.cpp: the default colour table of the partner host, in the host's order.
#include "parameters/colors/zarn_default_colors.h"

#include <array>

namespace {

// Red, green, blue and alpha from 0 to 255; each row's number and the host's name for it beside it.
struct DefaultColour {
    int rgba[4];
};

constexpr std::array<DefaultColour, 72> s_table{{
    {{135, 135, 135, 255}},  // 0 surface_bg
    {{165, 165, 165, 255}},  // 1 control_bg
    {{195, 195, 195, 255}},  // 2 control_text_bg
    {{0, 0, 0, 255}},  // 3 control_fg
    {{0, 0, 0, 255}},  // 4 control_fg_on
    {{0, 0, 0, 255}},  // 5 control_fg_off
    {{255, 181, 50, 255}},  // 6 control_selection
    {{195, 195, 195, 255}},  // 7 control_zombie
    {{109, 215, 255, 255}},  // 8 value_arc
    {{109, 215, 255, 255}},  // 9 value_bar
    {{255, 88, 76, 255}},  // 10 active_automation
    {{200, 200, 200, 255}},  // 11 inactive_automation
    {{0, 218, 72, 255}},  // 12 macro_assigned
    {{80, 80, 80, 255}},  // 13 contrast_frame
    {{255, 100, 0, 255}},  // 14 key_assignment
    {{64, 52, 239, 255}},  // 15 midi_assignment
    {{0, 218, 72, 255}},  // 16 macro_assignment
    {{165, 165, 165, 255}},  // 17 assignment_text_bg
    {{105, 105, 105, 255}},  // 18 control_fg_zombie
    {{195, 195, 195, 255}},  // 19 value_arc_zombie
    {{109, 215, 255, 255}},  // 20 numbox_triangle
    {{165, 165, 165, 255}},  // 21 macro_title
    {{199, 237, 255, 255}},  // 22 selection
    {{90, 90, 90, 255}},  // 23 led_bg
    {{40, 40, 40, 255}},  // 24 meter_bg
    {{90, 90, 90, 255}},  // 25 surface_frame
    {{90, 90, 90, 255}},  // 26 control_fg_off_zombie
    {{90, 90, 90, 255}},  // 27 control_fg_on_zombie
    {{80, 80, 80, 255}},  // 28 focus_frame
    {{40, 40, 40, 255}},  // 29 dial_triangle
    {{40, 40, 40, 255}},  // 30 dial_fg
    {{40, 40, 40, 255}},  // 31 dial_needle
    {{105, 105, 105, 255}},  // 32 dial_fg_zombie
    {{105, 105, 105, 255}},  // 33 dial_needle_zombie
    {{90, 90, 90, 255}},  // 34 control_text_zombie
    {{0, 0, 0, 255}},  // 35 control_text_selection
    {{165, 165, 165, 255}},  // 36 control_fill_handle
    {{40, 40, 40, 255}},  // 37 lcd_bg
    {{80, 80, 80, 255}},  // 38 lcd_frame
    {{255, 181, 50, 255}},  // 39 lcd_control_fg
    {{109, 215, 255, 255}},  // 40 lcd_control_fg_alt
    {{140, 140, 140, 255}},  // 41 lcd_control_fg_zombie
    {{79, 163, 252, 255}},  // 42 freeze_color
    {{109, 215, 255, 255}},  // 43 threshold_line_color
    {{255, 181, 50, 255}},  // 44 gain_reduction_line_color
    {{255, 255, 255, 38}},  // 45 input_curve_color
    {{0, 0, 0, 0}},  // 46 input_curve_outline_color
    {{215, 221, 228, 38}},  // 47 output_curve_color
    {{237, 240, 244, 255}},  // 48 output_curve_outline_color
    {{100, 100, 100, 255}},  // 49 spectrum_default_color
    {{74, 161, 255, 255}},  // 50 spectrum_alternative_color
    {{159, 159, 159, 85}},  // 51 spectrum_grid_lines
    {{255, 255, 255, 102}},  // 52 display_scale_text
    {{255, 177, 0, 255}},  // 53 display_line_one
    {{85, 222, 246, 255}},  // 54 display_line_two
    {{255, 177, 0, 255}},  // 55 display_handle_one
    {{247, 110, 110, 255}},  // 56 display_handle_two
    {{0, 236, 255, 255}},  // 57 modulation
    {{171, 198, 203, 255}},  // 58 selection_standby
    {{18, 18, 18, 255}},  // 59 control_text_selection_standby
    {{248, 118, 128, 255}},  // 60 value_bar_two
    {{241, 172, 0, 255}},  // 61 value_bar_three
    {{26, 125, 241, 255}},  // 62 prelisten
    {{0, 238, 255, 255}},  // 63 control_selection_alt
    {{255, 125, 67, 255}},  // 64 alert
    {{110, 110, 110, 255}},  // 65 surface_frame_focus
    {{129, 129, 129, 255}},  // 66 desktop
    {{255, 89, 95, 255}},  // 67 record
    {{206, 206, 206, 255}},  // 68 lcd_title
    {{0, 250, 163, 255}},  // 69 play
    {{10, 10, 10, 255}},  // 70 arranger_grid_tiles
    {{190, 152, 255, 255}},  // 71 scale_awareness
}};

}  // namespace

long zarn_default_color_count(void) { return static_cast<long>(s_table.size()); }

t_jrgba *zarn_default_color_rgba(t_jrgba *out, long index)
{
    if (!out)
        return nullptr;
    *out = {0, 0, 0, 0};
    if (index < 0 || index >= zarn_default_color_count())
        return out;
    const int *rgba = s_table[static_cast<size_t>(index)].rgba;
    *out = {rgba[0] / 255.0, rgba[1] / 255.0, rgba[2] / 255.0, rgba[3] / 255.0};
    return out;
}
