// text_as_written.h: the bytes a text handle becomes in a file with the line breaks asked for, as
// sysfile_writetextfile writes them, for callers that compare them with what a file holds.
#pragma once

#include <string>

// The handle's text (a closing zero byte left out) with each line break (CR, LF or CR LF) written as the
// flags ask (TEXT_LB_*); with no flags, the text as it is.
std::string sysfile_text_as_written(char **handle, long flags);
