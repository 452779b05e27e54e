/*
 * Checks how transition data becomes a Transition with its duration, blend style and custom curve,
 * and how bad styles are refused. Read wraps the fields in a document and, if the store accepts
 * it, names and loads the asset. A refusal gives back null with the reason left in the caller's
 * context, so the same helper serves both good and bad data.
 */
#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/resources/ResourceStore.h"
#include "toolkit/camera/ToolkitCameraTypes.h"
#include "toolkit/camera/Transition.h"

#include <gtest/gtest.h>

using VorplexTools::CameraManager::Transition;

namespace {

std::unique_ptr<Transition> Read(const std::string& fields, Engine::ReadContext& ctx) {
    VorplexTools::RegisterToolkitCameraTypes(Engine::Registry::Get());
    Engine::Json doc;
    std::string error;
    EXPECT_TRUE(Engine::ParseJsonText(
        R"({"type": "VorplexTools.CameraManager.Transition", "fields": )" + fields + "}", doc, error))
        << error;
    std::unique_ptr<Engine::DataAsset> asset = Engine::ResourceStore::ReadAsset(doc, ctx);
    if (!asset) return nullptr;
    asset->SetName("SievingBlend");
    asset->OnLoaded();
    return std::unique_ptr<Transition>(dynamic_cast<Transition*>(asset.release()));
}

} // namespace

TEST(TransitionAsset, ReadsDurationStyleAndCurveFromData) {
    Engine::ReadContext ctx;
    auto t = Read(R"({"duration": 2, "style": "Custom",
                      "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 2}]}})",
                  ctx);
    ASSERT_TRUE(t) << ctx.FirstError();
    EXPECT_FLOAT_EQ(t->Duration(), 2);
    EXPECT_EQ(t->Style(), Engine::CameraBlendStyle::Custom);
    // The curve is a cubic between (0, 0) and (1, 1) with slope 0 at the start and 2 at the end,
    // which is t squared: 0.5 gives 0.25. Ignoring the tangent of 2 would give another value.
    EXPECT_FLOAT_EQ(t->Curve().Evaluate(0.5f), 0.25f);

    auto numbered = Read(R"({"style": 6})", ctx);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->Style(), Engine::CameraBlendStyle::Linear) << "styles may be stored as numbers";
    // Fields missing from the data keep their defaults, here half a second.
    EXPECT_FLOAT_EQ(numbered->Duration(), 0.5f);
}

TEST(TransitionAsset, BadStylesAreReportedByName) {
    Engine::ReadContext ctx;
    EXPECT_FALSE(Read(R"({"style": "Fast"})", ctx));
    EXPECT_NE(ctx.FirstError().find("\"Fast\" is not a member of CameraBlendStyle"), std::string::npos)
        << ctx.FirstError();

    // A fresh context is needed because FirstError would still return the message about "Fast".
    Engine::ReadContext other;
    EXPECT_FALSE(Read(R"({"style": 12})", other)) << "a number outside the styles is refused too";
    EXPECT_NE(other.FirstError().find("style: 12 is not a member of CameraBlendStyle"), std::string::npos)
        << other.FirstError();
}
