// message_box.h: the message box "message", in its least working form, for patchers to make and views to
// insert by name while no plug-in bundle brings the class: the atoms it holds are its text, saved as
// "text"; "set" replaces them and sends nothing; "bang", a click in a locked view, and a number or a list
// (standing for $1 to $9) send them out of its outlet, a leading word as the selector, and after a
// semicolon the first word names the receiver of the rest, as message text evaluates.
#pragma once

namespace vorl::objects {

// Registers "message" in "box" unless a class of that name is registered already.
void message_box_initclass();

}  // namespace vorl::objects
