/*
 * Checks how ParseJsonText, ParseJsonFile and FileExists treat well-formed and broken input. Text
 * goes to the parser with optional limits on depth, keys and bytes, and a false return comes with
 * an error text that names the place or the cause. The file tests build most of their inputs in a
 * temporary folder and expect the path at the front of the error.
 */
#include "platform/resources/JsonFile.h"

#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include <sys/stat.h>

using namespace Engine;

namespace {

TEST(JsonFile, ParsesWithCommentsAndKeepsTheWrittenOrder) {
    Json doc;
    std::string error;
    ASSERT_TRUE(ParseJsonText("// a comment\n{\"b\": 1, /* more */ \"a\": [true, null, \"x\"], \"c\": {}}",
                              doc, error))
        << error;
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(doc["a"][2], "x");
    EXPECT_EQ(doc.dump(), R"({"b":1,"a":[true,null,"x"],"c":{}})");
}

TEST(JsonFile, HostileTextIsAnErrorThatSaysWhereAndWhy) {
    JsonLimits small;
    small.maxDepth = 4;
    small.maxKeys = 3;
    small.maxBytes = 64;
    struct Case {
        std::string text;
        std::string error;
    };
    // A number overflow is reported at the number's last character: in {"a": 1e309} the number
    // runs from column 7 to 11, and 11 is given. Depth errors name the first value that is too
    // deep by its path: in [[[[[1]]]]] with a limit of 4 that is the fifth array, [0][0][0][0].
    const Case cases[] = {
        {"{\"a\": 1e309}", "line 1, column 11: number overflow parsing '1e309'"},
        {"[-1e400]", "line 1, column 7: number overflow parsing '-1e400'"},
        {"{\"a\":\n  oops}", "line 2, column 3: syntax error while parsing value"},
        {"\"\xff\"",
         "line 1, column 2: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"[[[[[1]]]]]", "[0][0][0][0]: nested deeper than 4 levels"},
        {"{\"a\": {\"b\": [{\"c\": {}}]}}", "a.b[0].c: nested deeper than 4 levels"},
        {"{\"a\": 1, \"b\": 2, \"c\": 3, \"d\": 4}", "an object with more than 3 members"},
        {"{\"x\": [{\"a\": 1, \"a\": 2}]}", "x[0]: the key \"a\" is written twice in one object"},
        {std::string(65, ' ') + "1", "larger than 64 bytes, the most it may hold"},
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // No row's text could produce 7, so a write to the target by a failed parse shows.
        Json doc = 7;
        std::string error;
        EXPECT_FALSE(ParseJsonText(c.text, doc, error, small));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
        EXPECT_EQ(doc, 7) << "a failed parse leaves the target as it was";
    }
}

TEST(JsonFile, RepeatedKeysAreFoundInLargeObjectsToo) {
    std::string text = "{";
    for (int i = 0; i < 500; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    Json doc;
    std::string error;
    ASSERT_TRUE(ParseJsonText(text + "\"last\": 0}", doc, error)) << error;
    EXPECT_EQ(doc.size(), 501u);
    EXPECT_EQ(doc["k499"], 499);
    // The first k250 lies 249 members before its repeat, so comparing neighbouring keys alone
    // would miss it.
    EXPECT_FALSE(ParseJsonText(text + "\"k250\": 0}", doc, error));
    EXPECT_NE(error.find("the key \"k250\" is written twice"), std::string::npos) << error;
}

TEST(JsonFile, FilesThatAreNotPlainFilesOrTooLargeAreRefusedByPath) {
    Testing::TempAssets dir;
    // Only the path matters at this point: the file holds 102 bytes now and is written again with
    // 1102 before the loop parses it.
    const auto big = dir.Write("big.json", "[" + std::string(100, ' ') + "]");
    struct Case {
        std::filesystem::path path;
        std::string error;
    };
    // Reading /dev/zero never reaches an end, so it has to be refused by its kind and not by
    // counting bytes.
    std::vector<Case> cases = {
        {dir.Root(), dir.Root().string() + ": is a directory, not a file"},
        {dir.Root() / "missing.json", (dir.Root() / "missing.json").string() + ": cannot be opened"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {big, big.string() + ": larger than 1 KiB"},
    };
    // Node's file system makes no named pipes.
#ifndef __EMSCRIPTEN__
    const auto pipe = dir.Root() / "pipe.json"; // no writer: opening it plainly blocks for ever
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    cases.push_back({pipe, pipe.string() + ": is not a regular file"});
#endif
    JsonLimits limits;
    limits.maxBytes = 1024;
    const auto fits = dir.Write("fits.json", "[" + std::string(1000, ' ') + "]");
    Json doc;
    std::string error;
    EXPECT_TRUE(ParseJsonFile(fits, doc, error, limits)) << error;
    limits.maxBytes = 1024;
    dir.Write("big.json", "[" + std::string(1100, ' ') + "]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_FALSE(ParseJsonFile(c.path, doc, error, limits));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
    std::string missing;
    // A name of 300 characters is over the 255 that common file systems allow, so the lookup
    // itself fails. That gives false plus the system's reason, while plain absence gives false and
    // no text.
    EXPECT_FALSE(FileExists(dir.Root() / std::string(300, 'x'), missing));
    EXPECT_NE(missing.find(std::generic_category().message(ENAMETOOLONG)), std::string::npos) << missing;
    missing.clear();
    EXPECT_FALSE(FileExists(dir.Root() / "absent", missing));
    EXPECT_EQ(missing, "") << "plain absence is no error";
    EXPECT_TRUE(FileExists(fits, missing));
}

} // namespace
