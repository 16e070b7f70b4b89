// vorllog_handles.h: what the facade's handles hold, for code that has to hand the facade a sink of
// its own making (the test support's in-memory log). Everything else uses the handles opaquely.
#pragma once

#include <memory>

#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>

struct vorllogger {
    std::shared_ptr<spdlog::logger> logger;
};

struct vorllogger_sink {
    std::shared_ptr<spdlog::sinks::sink> sink;  // empty when the library could not make it
};
