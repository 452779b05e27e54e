/*
 * Checks how shake data becomes a Shake: its enum fields may be given by name or by number, and a
 * number outside the lists makes the whole asset unreadable. Read wraps a field list in a
 * document, has the store read it, then names the asset and runs OnLoaded while listening for
 * errors. The refusal cases call ReadAsset themselves, because Read expects an asset and would
 * fail the test without one.
 */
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
    // Only the address of this local matters: it is the key under which the listener is added and
    // removed. The listener refers to `errors` by reference, so it must not outlive this call.
    const int owner = 0;
    Engine::Debug::OnMessage().Add(
        [&](const std::string& m, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(m);
        },
        &owner);
    // Errors logged from here until the removal end up in `errors`; problems in reading the fields
    // are reported through `ctx` instead.
    asset->SetName("HitShake");
    asset->OnLoaded();
    Engine::Debug::OnMessage().RemoveOwner(&owner);
    return std::unique_ptr<Shake>(dynamic_cast<Shake*>(asset.release()));
}

} // namespace

TEST(ShakeAsset, KindsAreReadByNameOrNumberAndNumbersOutsideTheListsAreRefused) {
    std::vector<std::string> errors;
    // Covers both spellings in one asset: a name for `smooth`, and the number 1, which is Sin, for
    // `noise`.
    auto shake = Read(R"({"smooth": "EaseInOut", "noise": 1, "speed": 3})", errors);
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->smooth, Shake::SmoothTypes::EaseInOut);
    EXPECT_EQ(shake->noise, Shake::NoiseTypes::Sin);
    EXPECT_TRUE(errors.empty());

    // A number outside the list would shake as no kind at all: the file is bad data, named by field.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"smooth": 9})", "smooth: 9 is not a member of SmoothTypes"},
        {R"({"smooth": "Constant", "noise": -1})", "noise: -1 is not a member of NoiseTypes"},
    };
    for (const auto& [fields, message] : refused) {
        SCOPED_TRACE(fields);
        Engine::Json doc;
        std::string error;
        ASSERT_TRUE(Engine::ParseJsonText(
            std::string(R"({"type": "VorplexTools.CameraManager.Shake", "fields": )") + fields + "}", doc,
            error));
        Engine::ReadContext ctx;
        EXPECT_FALSE(Engine::ResourceStore::ReadAsset(doc, ctx));
        EXPECT_NE(ctx.FirstError().find(message), std::string::npos) << ctx.FirstError();
    }
}
