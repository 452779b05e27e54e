/*
 * Binds a RemoteConfig to the static fields of one reflected struct and checks both directions:
 * the label and text taken when the config is built, and text written back through SetValue. The
 * fields are static, so both tests share them. The first test expects the initial values and so
 * relies on running before the second, which leaves changed ones behind.
 */
#include "toolkit/remote/RemoteConfig.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace VorplexTools::EasyRemoteConfigs;

namespace {
struct ParseSettings {
    inline static bool flag = false;
    inline static std::int32_t count = 7;
    inline static float ratio = 0.5f;
    inline static std::string name = "base";
    inline static Vector2 offset{};
};

// The registration chain runs on the first call only; later calls return the same TypeInfo.
const TypeInfo& ParseSettingsType() {
    static const TypeInfo& info = Registry::Get()
                                      .Record<ParseSettings>("ParseSettings", "Tests.Remote.ParseSettings")
                                      .StaticField("flag", &ParseSettings::flag)
                                      .StaticField("count", &ParseSettings::count)
                                      .StaticField("ratio", &ParseSettings::ratio)
                                      .StaticField("name", &ParseSettings::name)
                                      .StaticField("offset", &ParseSettings::offset)
                                      .Info();
    return info;
}

RemoteConfig Bind(const char* field) {
    // The FindField result is dereferenced unchecked, so `field` must be one of the five names
    // registered above.
    return RemoteConfig("key", "", *ParseSettingsType().FindField(field));
}
} // namespace

TEST(RemoteConfig, RegistrationLabelsTheTypeAndTakesTheCurrentValueAsText) {
    struct Case {
        const char* field;
        const char* type;
        const char* value;
    };
    for (const Case& c :
         {Case{"flag", "Bool", "False"}, Case{"count", "Int", "7"}, Case{"ratio", "Float", "0.5"},
          Case{"name", "String", "base"}, Case{"offset", "Vector2", "[0.0,0.0]"}}) {
        const RemoteConfig config = Bind(c.field);
        EXPECT_EQ(config.type, c.type) << c.field;
        EXPECT_EQ(config.value, c.value) << c.field;
    }
}

TEST(RemoteConfig, SetValueKeepsTheTextAndWritesOnlyWhatParses) {
    struct Case {
        const char* field;
        const char* text;
        bool parses;
    };
    // 2147483648 is one above the largest 32-bit int, and 1e60 is beyond the range of a float. For
    // a float, commas after a leading digit are accepted without grouping by three ("2,5"), but
    // not in front or after the decimal point.
    const Case cases[] = {
        {"flag", "True", true},   {"flag", "true", true},     {"flag", " FALSE ", true},
        {"flag", "1", false},     {"flag", "yes", false},     {"flag", "", false},
        {"count", "42", true},    {"count", " -3 ", true},    {"count", "+5", true},
        {"count", "4.0", false},  {"count", "1,000", false},  {"count", "2147483648", false},
        {"count", "+-1", false},  {"count", "abc", false},    {"ratio", "2.5", true},
        {"ratio", "-1e3", true},  {"ratio", "1,234.5", true}, {"ratio", " .5 ", true},
        {"ratio", "2,5", true},   {"ratio", "1.5,3", false},  {"ratio", ",5", false},
        {"ratio", "NaN", false},  {"ratio", "1e60", false},   {"ratio", "--1", false},
        {"ratio", "", false},     {"name", "anything", true}, {"name", "", true},
        {"offset", "1,2", false},
    };
    for (const Case& c : cases) {
        // Each case starts from the same values. `offset` needs no reset, as its one case is
        // refused.
        ParseSettings::flag = false;
        ParseSettings::count = 7;
        ParseSettings::ratio = 0.5f;
        ParseSettings::name = "base";
        RemoteConfig config = Bind(c.field);
        const std::string before = config.CurrentValueText();
        EXPECT_EQ(config.SetValue(c.text), c.parses) << c.field << " <- '" << c.text << "'";
        // The text is kept even when refused: "abc" for `count` stays in config.value while the
        // field remains 7.
        EXPECT_EQ(config.value, c.text);
        if (!c.parses) {
            EXPECT_EQ(config.CurrentValueText(), before) << c.field << " <- '" << c.text << "'";
        }
    }

    // The table checks only whether text is accepted; these check the value that reaches the
    // field.
    RemoteConfig ratio = Bind("ratio");
    ratio.SetValue("1,234.5");
    EXPECT_FLOAT_EQ(ParseSettings::ratio, 1234.5f);
    RemoteConfig flag = Bind("flag");
    flag.SetValue("tRuE");
    EXPECT_TRUE(ParseSettings::flag);
    RemoteConfig count = Bind("count");
    count.SetValue(" -3 ");
    EXPECT_EQ(ParseSettings::count, -3);
}
