/*
 * Checks the camera's matrices and screen conversions, the choice of the main camera, and the
 * noise function. The camera tests share a portrait screen and a camera that is both moved and
 * turned, so a conversion that ignored position or rotation would not pass. The noise test needs
 * no world: it samples a grid and looks at range, smoothness and special inputs.
 */
#include "tests/support/ExpectNear.h"
#include "tests/support/TestWorld.h"

#include "platform/camera/Camera.h"
#include "platform/camera/PerlinNoise.h"
#include "platform/runtime/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct CameraFixture : ::testing::Test {
    TestWorld w;
    Camera* camera = nullptr;
    void SetUp() override {
        // The expected screen centre, 270 and 585, is half of this size.
        w->GetScreen().SetSize(540, 1170);
        SceneObject* o = w.Create("Main Camera");
        o->GetTransform().SetPosition({1, 2, -10});
        o->GetTransform().SetEulerAngles({10, 20, 0});
        camera = o->AddComponent<Camera>();
    }
};

} // namespace

TEST_F(CameraFixture, ViewLooksDownMinusZAndOverrideLastsUntilReset) {
    const Transform& t = camera->GetTransform();
    const Vector3 ahead = t.Position() + t.Forward() * 5.0f;
    // A point five units ahead lands on the view's axis at z = -5: the view matrix looks down
    // negative z, although Forward is the object's own direction.
    const Vector4 view = camera->WorldToCameraMatrix() * Vector4(ahead, 1);
    ExpectNear(Vector3(view), {0, 0, -5}, 1e-3f);

    // Multiplied from the left, the translation acts in view space: it shifts the picture by 0.5
    // along the camera's x, whichever way the camera is turned.
    const Matrix4 shaken =
        glm::translate(Matrix4(1.0f), Vector3(0.5f, 0, 0)) * camera->DerivedWorldToCameraMatrix();
    camera->SetWorldToCameraMatrix(shaken);
    camera->GetTransform().SetPosition({100, 0, 0});
    EXPECT_EQ(camera->WorldToCameraMatrix(), shaken) << "moving the object does not touch an override";
    // After the reset the matrix follows the transform again, including the move made while the
    // override was in place.
    camera->ResetWorldToCameraMatrix();
    EXPECT_FALSE(camera->HasWorldToCameraOverride());
    EXPECT_EQ(camera->WorldToCameraMatrix(), camera->DerivedWorldToCameraMatrix());
}

TEST_F(CameraFixture, ScreenConversionsInvertEachOther) {
    const Transform& t = camera->GetTransform();
    // The z of a screen point is the depth in front of the camera in world units, not a value
    // between 0 and 1.
    const Vector3 centre = camera->WorldToScreenPoint(t.Position() + t.Forward() * 7.0f);
    ExpectNear(centre, {270, 585, 7}, 1e-3f);

    const Vector3 right = camera->WorldToScreenPoint(t.Position() + t.Forward() * 7.0f + t.Right());
    EXPECT_GT(right.x, 270) << "the camera's right is the screen's right";
    const Vector3 up = camera->WorldToScreenPoint(t.Position() + t.Forward() * 7.0f + t.Up());
    EXPECT_GT(up.y, 585) << "screen y grows upwards";

    const Vector3 screenPoints[] = {{0, 0, 1}, {540, 1170, 3}, {100, 900, 12.5f}, {270, 585, 0.5f}};
    // The points differ in depth as well as position, since z decides how far out the world point
    // lies. The looser tolerance allows for float rounding over two conversions.
    for (Vector3 s : screenPoints) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s, 2e-2f);
    }
}

TEST_F(CameraFixture, MainIsTheFirstLiveCameraTaggedMainCamera) {
    // The fixture's own camera is enabled but has no tag, so the tag alone makes the difference
    // here.
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
    SceneObject* other = w.Create("Other");
    other->SetTag("MainCamera");
    Camera* tagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), tagged);
    // The tag remains, but a disabled camera no longer counts, and the untagged one does not take
    // its place.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(PerlinNoise, StaysInRangeIsSmoothAndRepeatable) {
    // Start at the opposite ends of the range so that samples can only pull them apart.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            // Uneven steps make the samples fall at many places within the lattice cells, and x
            // runs from -13 to about 14, so negative input is covered too.
            const float x = i * 0.137f - 13.0f, y = j * 0.291f + 400.0f;
            const float n = PerlinNoise(x, y);
            // Asserts rather than expects: the first value out of range ends the test instead of
            // repeating the report for up to 40,000 samples.
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            EXPECT_NEAR(PerlinNoise(x + 1e-3f, y), n, 0.01f) << "a tiny step makes a tiny change";
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    EXPECT_LT(lowest, 0.25f) << "the noise uses most of its range";
    EXPECT_GT(highest, 0.75f);
    EXPECT_FLOAT_EQ(PerlinNoise(3, -7), 0.5f) << "lattice points sit in the middle";
    EXPECT_EQ(PerlinNoise(12.34f, 56.78f), PerlinNoise(12.34f, 56.78f));
    // NaN cannot be placed in the lattice; it gives exactly the middle value, so it does not
    // spread into whatever uses the noise.
    EXPECT_EQ(PerlinNoise(std::nanf(""), 1), 0.5f);
}
