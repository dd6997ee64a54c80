// The camera math: which way the view looks, the field of view, and pixels and rays that agree.
#include "host/view/CameraRay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// Checks that projecting a world point to a pixel and casting a ray through a pixel are inverse
// views of one camera. Fixed cases pin the facing, the screen sides, the near plane and the
// vertical field of view. The round trips then project a point, cast a ray back through its pixel
// and measure how far the ray misses the point. Nearly all cases share this portrait size, whose
// centre is pixel (270, 480).
constexpr ScreenSize Portrait{540, 960};
constexpr float Fov = 60.0f;

CameraRay CameraAt(Vec3 position, Vec3 eulerDegrees, ScreenSize screen = Portrait) {
    return CameraRay(position, Quat::FromEuler(eulerDegrees), Fov, 0.1f, 100.0f, screen);
}

// Removes the part of the offset that runs along the ray and returns the length of what is left.
// This needs a unit direction, and it measures to the endless line, so a point behind the origin
// can also give 0.
float DistanceFromRay(const Ray& ray, Vec3 point) {
    Vec3 toPoint = point - ray.origin;
    Vec3 along = ray.direction * Vec3::Dot(toPoint, ray.direction);
    return (toPoint - along).Length();
}

TEST(CameraRayTest, TheCentreRayOfACameraTurnedToMinusZLooksDownMinusZFromTheCamera) {
    CameraRay view = CameraAt({0, 1, 5}, {0, 180, 0});
    Ray ray = view.Through({270, 480});
    EXPECT_NEAR(ray.direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.z, -1.0f, 1e-5f);
    // The ray starts on the near plane, not at the camera: 0.1 along -z from z = 5 is 4.9. Its
    // length is therefore far minus near, 99.9.
    EXPECT_NEAR(ray.origin.z, 5.0f - 0.1f, 1e-3f);
    EXPECT_NEAR(ray.length, 100.0f - 0.1f, 1e-2f);
}

struct SideCase {
    const char* name;
    Vec3 point;  // seen from a camera at the origin with no rotation
    bool rightOfCentre;
    bool aboveCentre;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of the struct's raw bytes.
void PrintTo(const SideCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraSideTest : public testing::TestWithParam<SideCase> {};

// The camera looks along its +z with +x to the right and +y up, as a scene editor shows it.
TEST_P(CameraSideTest, APointAppearsOnTheSideOfTheCameraItLiesOn) {
    const SideCase& c = GetParam();
    auto pixel = CameraAt({}, {}).Project(c.point);
    ASSERT_TRUE(pixel.has_value());
    EXPECT_EQ(pixel->x > Portrait.width / 2.0f, c.rightOfCentre);
    // Pixel y grows downward, so a point above the centre has the smaller y.
    EXPECT_EQ(pixel->y < Portrait.height / 2.0f, c.aboveCentre);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraSideTest,
                         testing::Values(SideCase{"RightAndUp", {1, 1, 5}, true, true},
                                         SideCase{"LeftAndUp", {-1, 1, 5}, false, true},
                                         SideCase{"RightAndDown", {1, -1, 5}, true, false},
                                         SideCase{"LeftAndDown", {-1, -1, 5}, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CameraRayTest, APointBehindTheCameraOrBeforeItsNearPlaneIsNotOnTheScreen) {
    CameraRay view = CameraAt({}, {});
    EXPECT_FALSE(view.Project({0, 0, -3}).has_value());
    // In front of the camera, but nearer than the 0.1 near plane; 0.2 on the next line is just
    // past it.
    EXPECT_FALSE(view.Project({0, 0, 0.05f}).has_value());
    EXPECT_TRUE(view.Project({0, 0, 0.2f}).has_value());
}

TEST(CameraRayTest, TheFieldOfViewIsVerticalAndTheWidthFollowsTheScreensAspect) {
    CameraRay view = CameraAt({}, {});
    // Half the visible height at distance 10: tan(30°) * 10 is about 5.77. The portrait aspect 540
    // / 960 makes the half width about 3.25.
    float halfHeight = std::tan(Fov / 2 * 3.14159265f / 180.0f) * 10.0f;
    float halfWidth = halfHeight * Portrait.width / Portrait.height;

    auto top = view.Project({0, halfHeight, 10});
    auto right = view.Project({halfWidth, 0, 10});
    ASSERT_TRUE(top && right);
    EXPECT_NEAR(top->y, 0.0f, 0.5f);
    EXPECT_NEAR(top->x, Portrait.width / 2.0f, 0.5f);
    EXPECT_NEAR(right->x, static_cast<float>(Portrait.width), 0.5f);
    EXPECT_TRUE(view.IsOnScreen(*top));
    // Project still returns a pixel for a point beside the screen, here x near 567 of 540, so
    // IsOnScreen has to reject it.
    EXPECT_FALSE(view.IsOnScreen(*view.Project({halfWidth * 1.1f, 0, 10})));
}

struct RoundTripCase {
    const char* name;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    ScreenSize screen;
    Vec3 point;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CameraRoundTripTest, TheRayThroughAPointsPixelPassesThroughThePoint) {
    const RoundTripCase& c = GetParam();
    CameraRay view = CameraAt(c.cameraPosition, c.cameraEuler, c.screen);
    auto pixel = view.Project(c.point);
    ASSERT_TRUE(pixel.has_value());
    Ray ray = view.Through(*pixel);
    EXPECT_NEAR(DistanceFromRay(ray, c.point), 0.0f, 1e-3f);
    // The distance alone would accept a ray pointing the opposite way; a positive dot product puts
    // the point ahead of the origin.
    EXPECT_GT(Vec3::Dot(c.point - ray.origin, ray.direction), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRoundTripTest,
    testing::Values(
        RoundTripCase{"StraightAhead", {}, {}, Portrait, {0, 0, 7}},
        RoundTripCase{"OffCentreOnALandscapeScreen", {}, {}, {1280, 720}, {2, -1, 6}},
        RoundTripCase{
            "TiltedDownOverATable", {0, 10.5f, -16.9f}, {30, 0, 0}, Portrait, {-3, -0.2f, -6}},
        RoundTripCase{"TurnedAndRolled", {3, 2, 1}, {10, 200, 15}, Portrait, {2, 1.5f, -4}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
