/*
 * Checks script events aimed at a named object, first as parsed text and then as fed to a world.
 * Parsing keeps only the path and the pixel offset; the resolver supplies the object's screen
 * point when Feed reaches the event.
 */
#include "app/InputScript.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using Placer::InputScript;
using Placer::ScriptEvent;

TEST(InputScriptTarget, DownMoveAndTapMayAimAtAnObjectWithAPixelOffset) {
    struct Case {
        const char* line;
        const char* path;
        Vector2 offset;
    };
    // The plus sign separates the path from the offset, so a negative x is written after it, as in
    // +-12.5.
    const Case cases[] = {
        {"1 down @Location0/Sieve", "Location0/Sieve", {0, 0}},
        {"1 move @Location0/Sieve+40,0", "Location0/Sieve", {40, 0}},
        {"1 move @Sieve+-12.5,30", "Sieve", {-12.5f, 30}},
        {"1 tap @InGame/Body/Collect", "InGame/Body/Collect", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.line, "s.txt", error)) << error;
        ASSERT_EQ(script.Events().size(), 1u);
        EXPECT_EQ(script.Events()[0].name, c.path);
        EXPECT_EQ(script.Events()[0].position, c.offset);
    }
    for (const char* bad :
         {"1 down @", "1 move @Sieve+40", "1 move @Sieve+40,x", "1 move @Sieve+,3", "1 down 10"}) {
        SCOPED_TRACE(bad);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(bad, "s.txt", error));
        // Finding the prefix at position 0 means the message starts with the script's name and
        // line.
        EXPECT_EQ(error.rfind("s.txt:1: ", 0), 0u) << error;
    }
}

TEST(InputScriptTarget, AnAimedEventLandsOnTheObjectsScreenPointWhenItIsDueOrStopsTheRun) {
    Testing::TestWorld w;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 down @Sieve+40,-5\n0 move @Gone\n", "s.txt", error)) << error;
    Vector2 sieve{100, 200};
    script.SetPointResolver([&](World&, const std::string& path, Vector2& p) {
        if (path != "Sieve") return false;
        p = sieve;
        return true;
    });
    // Both events are due at 0: the down is applied before the unresolved move makes Feed fail, so
    // its touch lands at (100 + 40, 200 - 5) = (140, 195).
    EXPECT_FALSE(script.Feed(w.world(), 0, error));
    EXPECT_EQ(error, "s.txt:2: no object on screen at '@Gone'");
    w.Step();
    ASSERT_EQ(w->GetInput().TouchCount(), 1);
    EXPECT_EQ(w->GetInput().GetTouch(0).position, Vector2(140, 195));
}
