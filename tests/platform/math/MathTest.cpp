// The maths against values worked out by hand: each case picks inputs where a transposed matrix, a flipped
// handedness or a swapped multiplication order gives a different answer.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/math/Matrix.h"
#include "platform/math/Viewport.h"

namespace {

using namespace plat;

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;
constexpr float kTolerance = 1e-5f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix& actual, const Matrix& expected) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.m[r][c], expected.m[r][c], kTolerance) << r << "," << c;
    }
}

// Fills a matrix from nested braces, outer list first, so a literal reads like the matrix on
// paper. It takes at most four rows of four values, because the counters index m directly. An
// entry left out keeps its default.
Matrix Rows(std::initializer_list<std::initializer_list<float>> rows) {
    Matrix out;
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (float v : row) out.m[r][c++] = v;
        ++r;
    }
    return out;
}

TEST(VectorTest, DotCrossLength) {
    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12; the negative term shows that signs survive.
    EXPECT_FLOAT_EQ(Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Cross({1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}));
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). Swapped operands would negate every
    // component.
    EXPECT_EQ(Cross({1, 2, 3}, {4, 5, 6}), (Vec3{-3, 6, -3}));
    EXPECT_FLOAT_EQ(Length(Vec3{2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(LengthSquared(Vec3{2, 3, 6}), 49.0f);
}

TEST(VectorTest, NormalizeKeepsZeroAtZero) {
    ExpectNear(Normalize(Vec3{3, 0, 4}), {0.6f, 0.0f, 0.8f});
    // A zero vector has no direction, and dividing by its length would give NaN; the rule is that
    // it comes back as zero.
    EXPECT_EQ(Normalize(Vec3{}), (Vec3{}));
    const Vec2 flat = Normalize(Vec2{0, -5});
    EXPECT_FLOAT_EQ(flat.y, -1.0f);
    EXPECT_EQ(Normalize(Vec2{}), (Vec2{}));
}

TEST(VectorTest, PointsTakeTranslationAndNormalsDoNot) {
    // Points are row vectors, so the left matrix acts first: (1,1,1) scales to (2,3,4) and then
    // moves to (7,9,11). The normal stops at (2,3,4) because the translation row is not applied to
    // it.
    const Matrix m = MatrixScaling(2, 3, 4) * MatrixTranslation(5, 6, 7);
    ExpectNear(TransformCoord({1, 1, 1}, m), {7, 9, 11});
    ExpectNear(TransformNormal({1, 1, 1}, m), {2, 3, 4});
    const Vec4 h = Transform(Vec3{1, 1, 1}, m);
    EXPECT_FLOAT_EQ(h.w, 1.0f);
}

TEST(VectorTest, TransformCoordDividesByW) {
    // A default matrix is the identity, so only w differs here: (8,4,2) keeps its x, y and z, gets
    // w = 4 and is divided down to (2,1,0.5).
    Matrix m;
    m.m[3][3] = 4.0f;
    ExpectNear(TransformCoord({8, 4, 2}, m), {2, 1, 0.5f});
}

TEST(MatrixTest, MultiplyIsRowTimesColumn) {
    const Matrix a = Rows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    const Matrix b = Rows({{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {1, 2, 3, 1}});
    // b scales the first three columns by 2, 3 and 4, and its last row adds 1, 2 and 3 times a's
    // fourth column. The first row is therefore 1*2 + 4*1 = 6, 2*3 + 4*2 = 14, 3*4 + 4*3 = 24 and
    // 4. Small integers are exact in a float, so the comparison needs no tolerance.
    const Matrix expected = Rows({{6, 14, 24, 4}, {18, 34, 52, 8}, {30, 54, 80, 12}, {42, 74, 108, 16}});
    EXPECT_EQ(a * b, expected);
    EXPECT_EQ(MatrixIdentity() * a, a);
}

TEST(MatrixTest, LeftFactorAppliesFirst) {
    // Scale then move: (1,0,0) -> (2,0,0) -> (3,0,0). The other order would give (4,0,0).
    ExpectNear(TransformCoord({1, 0, 0}, MatrixScaling(2, 2, 2) * MatrixTranslation(1, 0, 0)), {3, 0, 0});
    ExpectNear(TransformCoord({1, 0, 0}, MatrixTranslation(1, 0, 0) * MatrixScaling(2, 2, 2)), {4, 0, 0});
}

TEST(MatrixTest, TransposeSwapsRowsAndColumns) {
    const Matrix a = Rows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    const Matrix t = MatrixTranspose(a);
    // Row 0, column 3 must hold what a has at row 3, column 0, which is 13.
    EXPECT_EQ(t.m[0][3], 13.0f);
    EXPECT_EQ(t.m[3][0], 4.0f);
    EXPECT_EQ(t.m[1][2], 10.0f);
    EXPECT_EQ(MatrixTranspose(t), a);
}

TEST(MatrixTest, InverseOfScaleAndMove) {
    const Matrix m = MatrixScaling(2, 4, 8) * MatrixTranslation(1, 2, 3);
    Matrix inverse;
    float determinant = 0.0f;
    ASSERT_TRUE(MatrixInverse(m, inverse, &determinant));
    // Only the scales count: 2*4*8 = 64. The translation does not change the determinant.
    EXPECT_FLOAT_EQ(determinant, 64.0f);
    // The inverse undoes the move in scaled units, so its last row is -1/2, -2/4 and -3/8.
    ExpectNear(inverse, Rows({{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.125f, 0}, {-0.5f, -0.5f, -0.375f, 1}}));
    ExpectNear(m * inverse, MatrixIdentity());
}

TEST(MatrixTest, InverseOfGeneralMatrix) {
    const Matrix m =
        MatrixRotationYawPitchRoll(0.3f, -0.7f, 1.1f) * MatrixScaling(1, 2, 3) * MatrixTranslation(-4, 5, 6);
    Matrix inverse;
    ASSERT_TRUE(MatrixInverse(m, inverse));
    // The product is taken with the inverse on the left here and on the right in the test above,
    // so both orders are covered.
    ExpectNear(inverse * m, MatrixIdentity());
}

TEST(MatrixTest, SingularInverseReportsFailureAndLeavesOutputAlone) {
    const Matrix sentinel = MatrixTranslation(9, 9, 9);
    // Three ways to have no inverse: an axis scaled to nothing, two equal rows, and all zeros.
    for (const Matrix& singular :
         {MatrixScaling(1, 0, 1), Rows({{1, 2, 3, 4}, {1, 2, 3, 4}, {0, 0, 1, 0}, {0, 0, 0, 1}}), Matrix{{{0}}}}) {
        Matrix out = sentinel;
        // Starts at 1 so that the zero expected below can only have been written by the call.
        float determinant = 1.0f;
        EXPECT_FALSE(MatrixInverse(singular, out, &determinant));
        EXPECT_EQ(determinant, 0.0f);
        EXPECT_EQ(out, sentinel);
    }
}

// One rotation to check: the point in must land on out. The name goes into the failure trace.
struct RotationCase {
    const char* name;
    Matrix rotation;
    Vec3 in, out;
};

TEST(MatrixTest, RotationsAreLeftHanded) {
    // The axes are x right, y up and z forward. The axes of length 2 and 3 must give the same turn
    // as unit ones, and a zero axis must give no turn instead of NaN.
    const RotationCase cases[] = {
        {"x: up turns to forward", MatrixRotationX(kQuarterTurn), {0, 1, 0}, {0, 0, 1}},
        {"y: forward turns to the right", MatrixRotationY(kQuarterTurn), {0, 0, 1}, {1, 0, 0}},
        {"y: right turns to back", MatrixRotationY(kQuarterTurn), {1, 0, 0}, {0, 0, -1}},
        {"z: right turns to up", MatrixRotationZ(kQuarterTurn), {1, 0, 0}, {0, 1, 0}},
        {"axis along z, unnormalised", MatrixRotationAxis({0, 0, 2}, kQuarterTurn), {1, 0, 0}, {0, 1, 0}},
        {"axis along x matches x", MatrixRotationAxis({3, 0, 0}, kQuarterTurn), {0, 1, 0}, {0, 0, 1}},
        {"axis (1,1,1) by a third turn cycles the axes",
         MatrixRotationAxis({1, 1, 1}, 2.0f * std::numbers::pi_v<float> / 3.0f),
         {1, 0, 0},
         {0, 1, 0}},
        {"zero axis leaves points alone", MatrixRotationAxis({0, 0, 0}, 1.0f), {1, 2, 3}, {1, 2, 3}},
        {"pitch turns forward down", MatrixRotationYawPitchRoll(0, kQuarterTurn, 0), {0, 0, 1}, {0, -1, 0}},
        // Roll first, then yaw: up -> left -> forward. Yaw first would give left.
        {"roll applies before yaw", MatrixRotationYawPitchRoll(kQuarterTurn, 0, kQuarterTurn), {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(TransformCoord(c.in, c.rotation), c.out);
    }
}

TEST(MatrixTest, LookAtPutsTheTargetAlongPositiveZ) {
    // The eye is 10 units from the target, so the target lands at depth 10 in view space and at
    // zero in x and y.
    const Matrix view = MatrixLookAtLH({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(TransformCoord({0, 0, 0}, view), {0, 0, 10});
    // Looking along -x with y up, +z lies to the right.
    ExpectNear(TransformCoord({0, 0, 5}, view), {5, 0, 10});
    ExpectNear(TransformCoord({0, 3, 0}, view), {0, 3, 10});
}

TEST(MatrixTest, PerspectiveMapsDepthToZeroOne) {
    // The field of view is vertical: at 90 degrees the y scale is cot(45) = 1, and the x scale is
    // that divided by the aspect ratio, 1/2.
    const Matrix projection = MatrixPerspectiveFovLH(kQuarterTurn, 2.0f, 1.0f, 101.0f);
    EXPECT_FLOAT_EQ(projection.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(projection.m[1][1], 1.0f);
    // This entry copies the view depth into w, and the zero in the corner keeps anything else out
    // of it, so the later division by w is a division by depth.
    EXPECT_FLOAT_EQ(projection.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(projection.m[3][3], 0.0f);
    // On the near plane, z = 1: x = 2*0.5/1 = 1 and y = 1*1/1 = 1, the corner of the view, at
    // depth 0.
    ExpectNear(TransformCoord({2, 1, 1}, projection), {1, 1, 0});
    ExpectNear(TransformCoord({0, 0, 101}, projection), {0, 0, 1});
}

TEST(MatrixTest, OrthographicBoxes) {
    // The width and height are full extents, so the edges lie at 50 and 25 on either side of the
    // centre; depth 1 maps to 0 and depth 101 to 1.
    const Matrix centred = MatrixOrthoLH(100, 50, 1, 101);
    ExpectNear(TransformCoord({50, 25, 101}, centred), {1, 1, 1});
    ExpectNear(TransformCoord({-50, -25, 1}, centred), {-1, -1, 0});
    // Bottom is 720 and top is 0, which turns y over: pixel (0,0) becomes the upper left corner
    // (-1,1).
    const Matrix screen = MatrixOrthoOffCenterLH(0, 1280, 720, 0, 0, 1);
    ExpectNear(TransformCoord({0, 0, 0}, screen), {-1, 1, 0});
    ExpectNear(TransformCoord({1280, 720, 1}, screen), {1, -1, 1});
}

TEST(ViewportTest, ProjectMapsClipSpaceToPixels) {
    // A box 2 wide, 2 high and 1 deep has scales of 1 and no offset, so the points below are
    // already clip coordinates and only the viewport mapping is tested.
    const Matrix clip = MatrixOrthoLH(2, 2, 0, 1);
    const Matrix identity;
    const Viewport full{0, 0, 1280, 720, 0, 1};
    ExpectNear(Project({0, 0, 0.5f}, full, clip, identity, identity), {640, 360, 0.5f});
    ExpectNear(Project({1, 1, 0}, full, clip, identity, identity), {1280, 0, 0});
    const Viewport inset{10, 20, 100, 50, 0.5f, 1.0f};
    // x = 10 + (0.5 + 1)/2*100 = 85. y runs downward in pixels: 20 + (1 + 0.5)/2*50 = 57.5. Depth
    // goes into the range 0.5 to 1: 0.5 + 0.5*0.5 = 0.75.
    ExpectNear(Project({0.5f, -0.5f, 0.5f}, inset, clip, identity, identity), {85, 57.5f, 0.75f});
    const auto back = Unproject({85, 57.5f, 0.75f}, inset, clip, identity, identity);
    ASSERT_TRUE(back);
    ExpectNear(*back, {0.5f, -0.5f, 0.5f});
}

TEST(ViewportTest, UnprojectUndoesProjectThroughACamera) {
    // Two thirds of a quarter turn is a 60 degree field of view.
    const Matrix projection = MatrixPerspectiveFovLH(kQuarterTurn * 2.0f / 3.0f, 1280.0f / 720.0f, 1, 1600);
    const Matrix view = MatrixLookAtLH({30, 20, -50}, {0, 0, 0}, {0, 1, 0});
    const Matrix world = MatrixTranslation(1, 2, 3);
    const Viewport viewport{0, 0, 1280, 720, 0, 1};
    const Vec3 point{4, -2, 7};
    const Vec3 pixel = Project(point, viewport, projection, view, world);
    const auto back = Unproject(pixel, viewport, projection, view, world);
    ASSERT_TRUE(back);
    // The tolerance is wider than elsewhere because the point passes through the combined matrix
    // and its inverse, and rounding errors grow on the way back.
    ExpectNear(*back, point, 1e-2f);
}

TEST(ViewportTest, UnprojectThroughSingularTransformGivesNothing) {
    // Scaling z by zero puts every depth on one plane, so the combined matrix has no inverse and
    // there is no single point to return.
    const Matrix flat = MatrixScaling(1, 1, 0);
    EXPECT_FALSE(Unproject({1, 1, 0.5f}, Viewport{0, 0, 10, 10, 0, 1}, flat, Matrix{}, Matrix{}));
}

}  // namespace
