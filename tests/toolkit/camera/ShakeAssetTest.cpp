#include "platform/base/Log.h"
#include "platform/reflection/Reflection.h"
#include "platform/resources/ResourceStore.h"
#include "toolkit/camera/Shake.h"
#include "toolkit/camera/ToolkitCameraTypes.h"

#include <gtest/gtest.h>

using VorplexTools::CameraManager::Shake;

namespace {

// Reads a shake asset named "HitShake" as the resource store would, collecting the errors it logs.
std::unique_ptr<Shake> Read(const std::string& fields, std::vector<std::string>& errors) {
    VorplexTools::RegisterToolkitCameraTypes(Engine::Registry::Get());
    Engine::Json doc;
    std::string error;
    EXPECT_TRUE(Engine::ParseJsonText(
        R"({"type": "VorplexTools.CameraManager.Shake", "fields": )" + fields + "}", doc, error))
        << error;
    Engine::ReadContext ctx;
    std::unique_ptr<Engine::DataAsset> asset = Engine::ResourceStore::ReadAsset(doc, ctx);
    EXPECT_TRUE(asset) << ctx.FirstError();
    if (!asset) return nullptr;
    const int owner = 0;
    Engine::Debug::OnMessage().Add(
        [&](const std::string& m, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(m);
        },
        &owner);
    asset->SetName("HitShake");
    asset->OnLoaded();
    Engine::Debug::OnMessage().RemoveOwner(&owner);
    return std::unique_ptr<Shake>(dynamic_cast<Shake*>(asset.release()));
}

} // namespace

TEST(ShakeAsset, KindsOutsideTheirListsAreReportedAndFallBackToTheDefaults) {
    struct Case {
        const char* fields;
        Shake::SmoothTypes smooth;
        Shake::NoiseTypes noise;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {R"({"smooth": "EaseInOut", "noise": 1, "speed": 3})",
         Shake::SmoothTypes::EaseInOut,
         Shake::NoiseTypes::Sin,
         {}},
        {R"({"smooth": 9})",
         Shake::SmoothTypes::EaseOut,
         Shake::NoiseTypes::Perlin,
         {"Camera shake \"HitShake\": smoothing 9 is not one of 0 to 3; using EaseOut"}},
        {R"({"smooth": "Constant", "noise": -1})",
         Shake::SmoothTypes::Constant,
         Shake::NoiseTypes::Perlin,
         {"Camera shake \"HitShake\": noise -1 is not one of 0 to 1; using Perlin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::vector<std::string> errors;
        auto shake = Read(c.fields, errors);
        ASSERT_TRUE(shake);
        EXPECT_EQ(shake->smooth, c.smooth);
        EXPECT_EQ(shake->noise, c.noise);
        EXPECT_EQ(errors, c.errors);
    }
}
