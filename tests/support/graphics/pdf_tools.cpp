// pdf_tools.cpp: the PDF tools run for the tests.
#include "support/graphics/pdf_tools.h"

#include <gtest/gtest.h>

namespace vorl::test {

ProcessResult run(const juce::StringArray &arguments)
{
    juce::ChildProcess process;
    // The message takes the place of the output, so a check that prints the output says what went
    // wrong.
    if (!process.start(arguments))
        return {-1, "could not start " + arguments[0].toStdString()};
    // Read to the end before waiting: a program that fills the pipe while nobody reads would never
    // finish.
    const auto output = process.readAllProcessOutput().toStdString();
    process.waitForProcessToFinish(60000);
    return {static_cast<int>(process.getExitCode()), output};
}

juce::Image rasterise(const std::string &pdf, const std::filesystem::path &folder)
{
    const auto prefix = (folder / "raster").string();
    // A point is 1/72 inch, so 72 dots per inch give one pixel per point: a page of 612 by 792
    // points becomes 612 by 792 pixels. With -singlefile the name gets no page number, hence the
    // plain "raster.png" read below.
    const auto result = run({"pdftoppm", "-r", "72", "-png", "-singlefile", pdf.c_str(), prefix.c_str()});
    EXPECT_EQ(result.exit_code, 0) << result.output;
    return juce::ImageFileFormat::loadFrom(juce::File(juce::String::fromUTF8((prefix + ".png").c_str())));
}

}  // namespace vorl::test
