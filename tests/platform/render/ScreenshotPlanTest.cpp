/*
 * Checks how a ScreenshotPlan names its files, spends its requested times and judges its target
 * path. TakeDue returns how many times have newly come due, and Missed lists those still waiting.
 * Only the last test touches the disk, in a folder it creates and removes.
 */
#include "platform/render/ScreenshotPlan.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Engine;

TEST(ScreenshotPlan, TheFrameNumberFillsItsFieldInTheFileNameOnly) {
    EXPECT_EQ(ScreenshotPlan("shots/frame-%d.png", {}).PathFor(42), "shots/frame-42.png");
    EXPECT_EQ(ScreenshotPlan("shots/%05d.png", {}).PathFor(42), "shots/00042.png");
    EXPECT_EQ(ScreenshotPlan("100%d/out.png", {}).PathFor(7), "100%d/out.png"); // a folder's name is kept
    EXPECT_FALSE(ScreenshotPlan("out.png", {}).HasFramePattern());
    EXPECT_TRUE(ScreenshotPlan("out-%d.png", {}).HasFramePattern());
}

TEST(ScreenshotPlan, EachTimeIsTakenOnceOnTheFirstFrameReachingIt) {
    // The times are given out of order on purpose of the check: 1.0 must come due before 2.0. No
    // call lands on 1.0 exactly, so the one at 1.5 takes it.
    ScreenshotPlan plan("s-%d.png", {2.0, 0.5, 1.0});
    EXPECT_EQ(plan.TakeDue(0.4), 0);
    EXPECT_EQ(plan.TakeDue(0.5), 1);
    EXPECT_EQ(plan.TakeDue(0.9), 0);
    EXPECT_EQ(plan.TakeDue(1.5), 1);
    EXPECT_EQ(plan.Missed(), std::vector<double>{2.0});
    EXPECT_EQ(plan.TakeDue(5), 1);
    EXPECT_EQ(plan.TakeDue(6), 0);
    EXPECT_TRUE(plan.Missed().empty());
}

TEST(ScreenshotPlan, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("placer-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(ScreenshotPlan(dir / "a.png", {}).CheckWritable(error)) << error;
    // The missing folder is reported and not created.
    EXPECT_FALSE(ScreenshotPlan(dir / "missing" / "a.png", {}).CheckWritable(error));
    EXPECT_NE(error.find((dir / "missing").string() + " does not exist"), std::string::npos) << error;
    EXPECT_FALSE(ScreenshotPlan(dir, {}).CheckWritable(error));
    EXPECT_NE(error.find("names a folder"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}
