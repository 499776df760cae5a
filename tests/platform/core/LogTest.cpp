// What a log line may hold whatever text it is given: one line, of bounded length, without repeats.
#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using platform::Log;

namespace {

// A newline at the very end adds no empty entry: "a\nb\n" gives two lines, so the size is the
// number of lines written.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Newline, return and tab get their short escapes, other control bytes and bytes that form no
// valid UTF-8 become \x with two hex digits, and valid multi-byte text passes unchanged. The text
// with a nul is built with its length, 6, because a plain literal would end at the nul.
TEST(LogTest, ControlCharactersAndBrokenUtf8AreEscaped) {
    struct Case {
        std::string text, line;
    };
    const Case cases[] = {
        {"plain سلام text", "plain سلام text"},
        {"one\ntwo\r\tthree", "one\\ntwo\\r\\tthree"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {std::string("nul\0in", 6), "nul\\x00in"},
        {"\xc2\nforged", "\\xc2\\nforged"}, // a lead byte does not take the newline after it
        {"\xff\xd8 \xe2\x82", "\\xff\\xd8 \\xe2\\x82"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::printable(c.text), c.line) << c.line;
}

TEST(LogTest, ALongTextIsCutAtACharacterAndSaysHowMuchWasCut) {
    const std::string ascii(Log::MaxLineBytes * 3, 'x');
    const std::string cut = Log::printable(ascii);
    EXPECT_LE(cut.size(), Log::MaxLineBytes);
    // The notice starts at " [", which the run of x cannot contain, so its position is also the
    // number of input bytes kept.
    const std::size_t kept = cut.find(" [");
    ASSERT_NE(kept, std::string::npos);
    // The count refers to the input, not to the output: of 300 bytes with 100 kept it would say
    // 200.
    EXPECT_EQ(cut.substr(kept), " [" + std::to_string(ascii.size() - kept) + " more bytes cut]");
    EXPECT_EQ(cut.substr(0, kept), std::string(kept, 'x'));

    std::string persian;
    while (persian.size() < Log::MaxLineBytes * 2) persian += "ب\n"; // two bytes, one escaped to two
    const std::string line = Log::printable(persian);
    EXPECT_LE(line.size(), Log::MaxLineBytes);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const std::string head = line.substr(0, line.find(" ["));
    // Each letter and newline pair comes out as four bytes, two for the letter and two for the
    // escape. A multiple of four therefore means the cut split neither.
    EXPECT_EQ(head.size() % 4, 0u) << "cut inside a character";

    // A text exactly at the limit is left whole and gets no notice.
    EXPECT_EQ(Log::printable(std::string(Log::MaxLineBytes, 'y')), std::string(Log::MaxLineBytes, 'y'));
}

// Repeats are held back and counted, and the count is written when a different line arrives or the
// folding limit is reached. Five equal lines thus become the line and "4 more times".
TEST(LogTest, TheFileHoldsOneLinePerLineAndFoldsRepeats) {
    TempFolder folder;
    const std::string path = folder.file("run.log");
    LogCapture capture;
    ASSERT_TRUE(Log::setFile(path));
    Log::info("A\n[ServerConnection] OnShot");
    for (int i = 0; i < 5; ++i) Log::info("No shell with this id!");
    // The level takes part in the comparison but not in the written text, so this line ends the
    // run above and still reads the same in the file.
    Log::error("No shell with this id!"); // another level is another line
    Log::info("B");
    // The loop runs MaxFoldedRepeats + 3 times. The first is written and MaxFoldedRepeats + 2 are
    // repeats, reported as one full count and a remaining 2.
    for (int i = 0; i <= Log::MaxFoldedRepeats + 2; ++i) Log::info("C");
    Log::info(std::string(Log::MaxLineBytes * 4, 'z'));
    Log::closeFile();

    const auto lines = linesOf(TempFolder::read(path));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "A\\n[ServerConnection] OnShot");
    EXPECT_EQ(lines[1], "No shell with this id!");
    EXPECT_EQ(lines[2], "(the line above came 4 more times)");
    EXPECT_EQ(lines[3], "No shell with this id!");
    EXPECT_EQ(lines[4], "B");
    EXPECT_EQ(lines[5], "C");
    EXPECT_EQ(lines[6], "(the line above came " + std::to_string(Log::MaxFoldedRepeats) + " more times)");
    EXPECT_EQ(lines[7], "(the line above came 2 more times)");
    EXPECT_LE(lines[8].size(), Log::MaxLineBytes);
    // The extra receiver sees every line, repeats included.
    EXPECT_EQ(capture.lines.size(), 1u + 5 + 1 + 1 + (Log::MaxFoldedRepeats + 3) + 1);
}

} // namespace
