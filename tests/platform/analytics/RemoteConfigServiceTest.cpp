/*
 * Follows remote configuration from settings or a JSON file to the values a game reads. The
 * service offers fallbacks until its delay has run out, then publishes the fetched values,
 * notifies its listeners and writes a cache that the next launch reads when the service is
 * created. Launches are simulated by fresh worlds between which the cache file is copied, so the
 * copy has to be made before the service is added. Broken files and caches are fed in to check
 * that they are refused with a message saying where and why.
 */
#include "tests/support/TestWorld.h"

#include "platform/resources/JsonFile.h"

#include "platform/analytics/RemoteConfigService.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// Returns the text unchanged, line breaks included, so a cache can be compared with what was
// written to it. A file that cannot be opened gives "".
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(RemoteConfigService, BecomesReadyAfterTheDelayOnTheUnscaledClockAndNotifiesOnce) {
    // Steps of 0.1 against a delay of 0.5: after four steps 0.4 have passed and the service still
    // waits, and the fifth makes it ready.
    TestWorld tw(0.1f);
    RemoteConfigSettings settings;
    settings.values = {{"A/B_Test", "True"}};
    settings.readyDelay = 0.5;
    auto& remote = tw->AddSystem<RemoteConfigService>(tw.world(), settings);
    int updates = 0;
    remote.OnUpdated().Add([&] { ++updates; });
    tw->GetClock().SetTimeScale(0); // the game clock stands still; the delay still runs out

    tw.Step(4);
    EXPECT_FALSE(remote.IsReady());
    // The values in the settings stand for what the fetch will bring, so they are not offered
    // before it is done.
    EXPECT_EQ(remote.GetValue("A/B_Test", "fallback"), "fallback");
    tw.Step(1);
    EXPECT_TRUE(remote.IsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(remote.GetValue("A/B_Test", "fallback"), "True");
    EXPECT_EQ(remote.GetValue("absent", "fallback"), "fallback");
    // Further steps must not repeat the fetch or its notification.
    tw.Step(10);
    EXPECT_EQ(updates, 1);

    // An update takes effect at once and replaces the whole set instead of merging, so the earlier
    // key is gone.
    remote.Update({{"Test Remote", "4"}});
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(remote.HasKey("A/B_Test"));
    EXPECT_EQ(remote.GetValue("Test Remote", ""), "4");
}

TEST(RemoteConfigService, WithoutADelayItNeverBecomesReady) {
    TestWorld tw;
    RemoteConfigSettings settings;
    // No delay means that no fetch comes at all, as opposed to a delay of zero.
    settings.readyDelay.reset();
    settings.abTestId = "exp";
    settings.abTestVariantId = "b";
    auto& remote = tw->AddSystem<RemoteConfigService>(tw.world(), settings);
    tw.Advance(60);
    EXPECT_FALSE(remote.IsReady());
    // The test's ids are taken from the settings and can be read although the service is not
    // ready.
    EXPECT_EQ(remote.AbTestId(), "exp");
    EXPECT_EQ(remote.AbTestVariantId(), "b");
}

TEST(RemoteConfigSettings, AFileGivesEveryValueAsText) {
    TestWorld tw;
    const auto file = tw.dataDir() / "remote.json";
    std::ofstream(file) << R"({
        // comments are allowed
        "A/B_Test": true, "Other": "True", "InterEvery": 45, "Ratio": 0.25, "Name": "x y"
    })";
    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(RemoteConfigSettings::LoadFile(file, values, error)) << error;
    // The JSON boolean true becomes "true", while the string "True" keeps its capital; numbers
    // come out as they were written.
    const std::map<std::string, std::string> expected = {
        {"A/B_Test", "true"}, {"Other", "True"}, {"InterEvery", "45"}, {"Ratio", "0.25"}, {"Name", "x y"}};
    EXPECT_EQ(values, expected);
}

TEST(RemoteConfigSettings, BadFilesAreErrorsNamingThePathAndPosition) {
    TestWorld tw;
    struct Case {
        std::string text;
        std::string mentions;
    };
    std::string manyKeys = "{";
    for (int i = 0; i < 200000; ++i)
        manyKeys += "\"k" + std::to_string(i) + "\": 1,";
    // Turns the comma after the last member into the closing brace. The text is about 2.5 MB,
    // below the size limit, so it is the number of members that gets it refused.
    manyKeys.back() = '}';
    // Each text breaks one rule. "oops" stands behind two spaces on the second line, hence column
    // 3; 1e309 is beyond the largest double; the 100000 nested brackets must be refused at the
    // first level, with the place named, and not followed down; the string of 5 MiB exceeds the
    // size limit.
    const Case cases[] = {
        {"{\"A/B_Test\": \"True\",\n  oops}", "line 2, column 3"},
        {"[1, 2]", "must be a JSON object"},
        {"{\"InterEvery\": 1e309}", "number overflow parsing '1e309'"},
        {"{\"A/B_Test\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "A/B_Test[0]"},
        {manyKeys, "more than 10000 members"},
        {"{\"Name\": \"" + std::string(5 << 20, 'x') + "\"}", "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        const auto file = tw.dataDir() / "bad.json";
        // All cases share one file name, so the former text has to be cleared.
        std::ofstream(file, std::ios::trunc) << c.text;
        std::map<std::string, std::string> values;
        std::string error;
        // Only the start of the text is printed, as some cases are megabytes long.
        EXPECT_FALSE(RemoteConfigSettings::LoadFile(file, values, error)) << c.text.substr(0, 100);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::map<std::string, std::string> values;
    std::string error;
    EXPECT_FALSE(RemoteConfigSettings::LoadFile(tw.dataDir() / "nowhere.json", values, error));
    EXPECT_NE(error.find("nowhere.json"), std::string::npos) << error;
    // A device, a file past the limit and a directory are no configuration either.
    EXPECT_FALSE(RemoteConfigSettings::LoadFile("/dev/zero", values, error));
    // Reading /dev/zero never comes to an end, so the kind of file has to be settled before its
    // contents are read.
    EXPECT_NE(error.find("/dev/zero: is not a regular file"), std::string::npos) << error;
    const auto big = tw.dataDir() / "big.json";
    // With the braces this is 4 MiB and 3 bytes. Apart from its length it is a valid empty object,
    // so only the size can be the reason.
    std::ofstream(big) << "{" << std::string((4u << 20) + 1, ' ') << "}";
    EXPECT_FALSE(RemoteConfigSettings::LoadFile(big, values, error));
    EXPECT_NE(error.find(big.string() + ": larger than 4 MiB"), std::string::npos) << error;
    EXPECT_FALSE(RemoteConfigSettings::LoadFile(tw.dataDir(), values, error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
}

namespace {
// One launch on `data`: a fresh world whose data directory holds what the earlier launches left.
struct Launch {
    TestWorld world;
    // Owned by the world above and valid only as long as this launch lives.
    RemoteConfigService* service = nullptr;
    Launch(const std::filesystem::path& data, RemoteConfigSettings settings) {
        const auto cache = data / RemoteConfigService::kCacheFileName;
        // The first launch finds no cache, and copy_file would throw on the missing file. The copy
        // has to be made before the service is added, since a service reads its cache when it is
        // created.
        if (std::filesystem::exists(cache))
            std::filesystem::copy_file(cache, world.dataDir() / RemoteConfigService::kCacheFileName);
        service = &world->AddSystem<RemoteConfigService>(world.world(), std::move(settings));
    }
    // Leaves the cache where the next launch finds it.
    void Keep(const std::filesystem::path& data) {
        // Throws when the launch has written no cache, so it is called only after the fetch is
        // done. A later launch replaces the file of an earlier one, which copy_file refuses
        // without the overwrite option.
        std::filesystem::copy_file(world.dataDir() / RemoteConfigService::kCacheFileName,
                                   data / RemoteConfigService::kCacheFileName,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// Leaves the delay at its default, which the tests outlast with Advance(1.0).
RemoteConfigSettings Fetching(std::map<std::string, std::string> values, std::string id,
                              std::string variant) {
    RemoteConfigSettings settings;
    settings.values = std::move(values);
    settings.abTestId = std::move(id);
    settings.abTestVariantId = std::move(variant);
    return settings;
}
// Has no values and no ids and never fetches, so whatever such a launch offers can only come from
// the cache.
RemoteConfigSettings Offline() {
    RemoteConfigSettings settings;
    settings.readyDelay = std::nullopt;
    return settings;
}
} // namespace

TEST(RemoteConfigService, TheLastFetchIsKeptWithItsAbTestAndOfferedFromTheNextStartUntilItsOwnFetch) {
    TestWorld devices; // only its data directory, the device's storage between launches
    const auto data = devices.dataDir();
    {
        Launch first(data, Fetching({{"A/B_Test", "True"}}, "exp7", "B"));
        EXPECT_FALSE(first.service->IsReady()) << "nothing kept yet";
        first.world.Advance(1.0);
        ASSERT_TRUE(first.service->IsReady());
        // The temporary file that goes with the cache must not be left behind once the write is
        // finished.
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(first.service->CachePath())));
        first.Keep(data);
    }
    {
        Launch offline(data, Offline());
        EXPECT_TRUE(offline.service->IsReady()) << "the kept configuration is there from the start";
        EXPECT_EQ(offline.service->GetValue("A/B_Test", "?"), "True");
        EXPECT_EQ(offline.service->AbTestId(), "exp7") << "and the A/B test it came with";
        EXPECT_EQ(offline.service->AbTestVariantId(), "B");
    }
    {
        Launch next(data, Fetching({{"A/B_Test", "False"}, {"InterEvery", "45"}}, "exp8", "A"));
        int updates = 0;
        next.service->OnUpdated().Add([&] { ++updates; });
        // The launch has exp8 in its settings, but until its fetch the ids must fit the values on
        // offer, and those are the kept ones.
        EXPECT_EQ(next.service->AbTestId(), "exp7");
        // The key of the coming fetch must not show among the kept values.
        EXPECT_FALSE(next.service->HasKey("InterEvery"));
        next.world.Advance(1.0);
        // Loading the cache gives no notification that a listener added afterwards could hear; the
        // one counted is the fetch.
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(next.service->GetValue("A/B_Test", "?"), "False") << "the fresh fetch replaces it";
        EXPECT_EQ(next.service->AbTestId(), "exp8");
        EXPECT_EQ(next.service->AbTestVariantId(), "A");
        next.Keep(data);
    }
    // The second fetch has replaced the cache of the first, so both values and ids are now the
    // later ones.
    Launch offline(data, Offline());
    EXPECT_EQ(offline.service->GetValue("InterEvery", "?"), "45");
    EXPECT_EQ(offline.service->AbTestId(), "exp8");
    EXPECT_EQ(offline.service->AbTestVariantId(), "A");
}

TEST(RemoteConfigService, ACacheOfAnOlderVersionLoadsWithNoAbTest) {
    TestWorld tw;
    // The values stand directly in the top object. "format" holds a string here and not a number,
    // so it is read as an ordinary key and the file as the flat kind.
    std::ofstream(tw.dataDir() / RemoteConfigService::kCacheFileName)
        << R"({"A/B_Test": "True", "format": "x"})";
    // The exp9 of the settings must not be shown with values that did not come with it.
    auto& service = tw->AddSystem<RemoteConfigService>(tw.world(), Fetching({}, "exp9", "C"));
    EXPECT_TRUE(service.IsReady());
    EXPECT_EQ(service.GetValue("A/B_Test", "?"), "True");
    EXPECT_EQ(service.GetValue("format", "?"), "x") << "a key of the older file, not a format";
    EXPECT_EQ(service.AbTestId(), "") << "it kept none; the launch's own arrives with its fetch";
    EXPECT_EQ(service.AbTestVariantId(), "");
}

TEST(RemoteConfigService, ADamagedCacheIsIgnoredWithAWarningUntilTheNextFetchRewritesIt) {
    struct Case {
        std::string text;
        std::string mentions;
    };
    // The first three fail as JSON or as an object. The others carry a numeric format and so have
    // to follow its layout: values must be an object and the ids strings. Format 3 is refused
    // although its values look usable.
    const Case cases[] = {
        {"{\"A/B_Test\": 1e309}", "number overflow"},
        {"{\"A/B_Test\": \"True\"", "line 1"},
        {"[\"True\"]", "must be a JSON object"},
        {R"({"format": 2, "values": ["True"]})", "\"values\""},
        {R"({"format": 2, "values": {}, "abTestId": 7})", "\"abTestId\""},
        {R"({"format": 2, "values": {}, "abTestVariantId": null})", "\"abTestVariantId\""},
        {R"({"format": 3, "values": {"A/B_Test": "True"}})", "format 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestWorld tw;
        const auto cache = tw.dataDir() / RemoteConfigService::kCacheFileName;
        std::ofstream(cache) << c.text;
        std::vector<std::string> warnings;
        // Its address serves as the key under which the listener is removed again.
        const int owner = 0;
        Debug::OnMessage().Add(
            [&](const std::string& m, const std::string&, LogType t) {
                // Errors are collected as well, so the count of one below also rules out an error
                // next to the warning.
                if (t != LogType::Log) warnings.push_back(m);
            },
            &owner);
        auto& service =
            tw->AddSystem<RemoteConfigService>(tw.world(), Fetching({{"A/B_Test", "False"}}, "exp", "A"));
        // Removed right after the service is made: the warning has to come at creation, and the
        // listener must not outlive the locals it refers to.
        Debug::OnMessage().RemoveOwner(&owner);
        EXPECT_FALSE(service.IsReady()) << "the defaults stand until the fetch";
        EXPECT_EQ(service.GetValue("A/B_Test", "default"), "default");
        // With no usable cache the ids of the settings stand, unlike after a flat cache, which
        // loads and leaves them empty.
        EXPECT_EQ(service.AbTestId(), "exp");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind("Remote configuration cache ignored: " + cache.string(), 0), 0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.mentions), std::string::npos) << warnings[0];
        // A refused cache is not deleted or repaired on reading; the fetch that follows is what
        // replaces it.
        EXPECT_EQ(ReadText(cache), c.text) << "left as it was";
        tw.Advance(1.0);
        ASSERT_TRUE(service.IsReady());
        TestWorld next;
        std::filesystem::copy_file(cache, next.dataDir() / RemoteConfigService::kCacheFileName);
        // An offline service in a fresh world shows that the rewritten file can be loaded by
        // itself, with values and id intact.
        auto& kept = next->AddSystem<RemoteConfigService>(next.world(), Offline());
        EXPECT_EQ(kept.GetValue("A/B_Test", "?"), "False") << "the fetch wrote a sound cache over it";
        EXPECT_EQ(kept.AbTestId(), "exp");
    }
}
