// pdf_tools.h: checking PDF files written by the tests with the PDF tools (qpdf, pdftoppm), run as
// programs with their arguments, never through a shell.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <filesystem>
#include <string>

namespace vorl::test {

struct ProcessResult {
    int exit_code;
    std::string output;
};

// Runs a program with its arguments and gathers what it writes.
ProcessResult run(const juce::StringArray &arguments);
// The page rasterised at one pixel per point, through a file in folder.
juce::Image rasterise(const std::string &pdf, const std::filesystem::path &folder);

}  // namespace vorl::test
