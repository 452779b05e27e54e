/*
 * Generates triangle lists for primitives, merges placed primitives into one mesh and deforms
 * meshes by blend shapes. The shape functions feed corners to a Builder, which works out normals
 * and winding; BuildPrimitive wraps the result, and BuildMesh transforms and joins the pieces,
 * then records one offset per vertex for each blend shape. Morphed later adds those offsets by
 * weight and derives the normals again. Throughout, vertices come in unshared groups of three, and
 * the offsets match them by index, so nothing may reorder or merge vertices after BuildMesh.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/reflection/Reflection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Low-poly, yet round enough to read as round at phone size; far away, fewer faces do.
struct Tessellation {
    int round, sphereRings, capRings, torus, torusTube;
};
// Cost grows with both directions: a full sphere has 14 segments of 6 quads and 2 pole triangles,
// 196 triangles in all, while a coarse one has 8 segments of 3 quads and 2 pole triangles, 64 in
// all.
constexpr Tessellation kFull{14, 8, 4, 16, 8};
constexpr Tessellation kCoarse{8, 5, 2, 10, 6};
constexpr float kTorusRing = 0.375f; // from the centre to the middle of the tube
constexpr float kTorusTube = 0.125f;

struct Builder {
    std::vector<MeshVertex> out;
    Color color;
    Tessellation t = kFull;

    // A triangle facing away from `inside` (a point inside the solid, next to the face).
    void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
        Vector3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length < 1e-9f) return; // degenerate (a pole's sliver)
        n /= length;
        // The normal should point from the inside point towards the face's centre. If it points
        // the other way, swapping two corners reverses the winding and negating the normal keeps
        // the two in agreement, so callers may list corners in either direction.
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
            n = -n;
        }
        out.push_back({a, n, color});
        out.push_back({b, n, color});
        out.push_back({c, n, color});
    }
    // The corners must go round the edge in order, because the quad is cut along the a-c diagonal.
    // Each half is checked for degeneracy and direction on its own.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside) {
        Tri(a, b, c, inside);
        Tri(a, c, d, inside);
    }
};

Vector3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void Box(Builder& b) {
    const float h = 0.5f;
    const Vector3 o(0, 0, 0);
    // Corners 0 to 3 go round the -z face, and 4 to 7 repeat that order at +z, so corner i + 4
    // lies straight across from corner i.
    const Vector3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                          {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    b.Quad(p[0], p[1], p[2], p[3], o); // -z
    b.Quad(p[5], p[4], p[7], p[6], o); // +z
    b.Quad(p[4], p[0], p[3], p[7], o); // -x
    b.Quad(p[1], p[5], p[6], p[2], o); // +x
    b.Quad(p[3], p[2], p[6], p[7], o); // +y
    b.Quad(p[4], p[5], p[1], p[0], o); // -y
}

// A convex body of revolution around the y axis from a profile of (radius, height) points, bottom
// to top; radius 0 closes it at that end.
void Revolve(Builder& b, const std::vector<Vector2>& profile) {
    // One point halfway up the axis can serve as the inside for every face only because the body
    // is convex; a profile with a hollow could get faces turned the wrong way.
    const Vector3 inside(0, (profile.front().y + profile.back().y) * 0.5f, 0);
    const int segments = b.t.round;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vector2 lo = profile[i], hi = profile[i + 1];
            const Vector3 p00 = OnCircle(lo.x, a0, lo.y), p01 = OnCircle(lo.x, a1, lo.y);
            const Vector3 p10 = OnCircle(hi.x, a0, hi.y), p11 = OnCircle(hi.x, a1, hi.y);
            // Where the lower ring has shrunk to a point, p00 and p01 coincide, so one triangle
            // fills the band; the next case does the same for a point at the top.
            if (lo.x <= 0)
                b.Tri(p00, p11, p10, inside);
            else if (hi.x <= 0)
                b.Tri(p00, p01, p10, inside);
            else
                b.Quad(p00, p01, p11, p10, inside);
        }
    }
}

std::vector<Vector2> SphereProfile(float radius, float centreY, float fromAngle, float toAngle, int rings) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(rings);
        const float r = std::cos(a) * radius;
        // In floats the cosine at a pole is not exactly zero, so tiny radii are snapped to 0 and
        // Revolve sees a closed end.
        profile.push_back({std::abs(r) < 1e-6f ? 0.0f : r, centreY + std::sin(a) * radius});
    }
    return profile;
}

void Sphere(Builder& b) {
    Revolve(b, SphereProfile(0.5f, 0, -kPi / 2, kPi / 2, b.t.sphereRings));
}

// The two half spheres are centred at y = -0.25 and 0.25 with radius 0.25, which gives a height of
// 1. No wall is added: the last point of the lower profile and the first of the upper both have
// radius 0.25, so Revolve joins them into the straight side.
void Capsule(Builder& b) {
    const float r = 0.25f;
    std::vector<Vector2> profile = SphereProfile(r, -0.25f, -kPi / 2, 0, b.t.capRings);
    const std::vector<Vector2> top = SphereProfile(r, 0.25f, 0, kPi / 2, b.t.capRings);
    profile.insert(profile.end(), top.begin(), top.end());
    Revolve(b, profile);
}

void Cylinder(Builder& b) {
    Revolve(b, {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}});
}

void Cone(Builder& b) {
    Revolve(b, {{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
}

void Plane(Builder& b) {
    const float h = 0.5f;
    // A flat sheet has no inside, so a point below it stands in for one and makes the face point
    // up. There is no underside.
    b.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, -1, 0});
}

void Torus(Builder& b) {
    const int ring = b.t.torus, tube = b.t.torusTube;
    auto point = [&](int s, int t) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(ring);
        const float c = 2 * kPi * static_cast<float>(t) / static_cast<float>(tube);
        const float r = kTorusRing + kTorusTube * std::cos(c);
        return Vector3(r * std::cos(a), kTorusTube * std::sin(c), r * std::sin(a));
    };
    for (int s = 0; s < ring; ++s) {
        const float mid = 2 * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(ring);
        // A torus is not convex, so its middle cannot serve as the inside point: faces round the
        // hole would turn inwards. Each segment uses the centre of its own stretch of tube, at its
        // middle angle.
        const Vector3 tubeCentre = OnCircle(kTorusRing, mid, 0);
        for (int t = 0; t < tube; ++t)
            b.Quad(point(s, t), point(s + 1, t), point(s + 1, t + 1), point(s, t + 1), tubeCentre);
    }
}

} // namespace

void Bind(TypeBuilder<PrimitiveShape>& b) {
    b.Value("Box", PrimitiveShape::Box)
        .Value("Sphere", PrimitiveShape::Sphere)
        .Value("Capsule", PrimitiveShape::Capsule)
        .Value("Cylinder", PrimitiveShape::Cylinder)
        .Value("Cone", PrimitiveShape::Cone)
        .Value("Plane", PrimitiveShape::Plane)
        .Value("Torus", PrimitiveShape::Torus);
}

void MeshPart::Bind(TypeBuilder<MeshPart>& b) {
    b.Field("shape", &MeshPart::shape)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("scale", &MeshPart::scale)
        .Field("color", &MeshPart::color);
}

// The weight is bound as a field, but BuildMesh does not read it; weights reach the vertices only
// through Morphed.
void BlendShape::Bind(TypeBuilder<BlendShape>& b) {
    b.Field("name", &BlendShape::name)
        .Field("offset", &BlendShape::offset)
        .Field("scale", &BlendShape::scale)
        .Field("fromHeight", &BlendShape::fromHeight)
        .Field("weight", &BlendShape::weight);
}

// A value outside the enum matches no case and gives an empty mesh with zero bounds.
MeshData BuildPrimitive(PrimitiveShape shape, Color color, MeshDetail detail) {
    Builder b;
    b.color = color;
    b.t = detail == MeshDetail::Coarse ? kCoarse : kFull;
    switch (shape) {
    case PrimitiveShape::Box:
        Box(b);
        break;
    case PrimitiveShape::Sphere:
        Sphere(b);
        break;
    case PrimitiveShape::Capsule:
        Capsule(b);
        break;
    case PrimitiveShape::Cylinder:
        Cylinder(b);
        break;
    case PrimitiveShape::Cone:
        Cone(b);
        break;
    case PrimitiveShape::Plane:
        Plane(b);
        break;
    case PrimitiveShape::Torus:
        Torus(b);
        break;
    }
    MeshData mesh;
    mesh.vertices = std::move(b.out);
    mesh.ComputeBounds();
    return mesh;
}

MeshData BuildMesh(PrimitiveShape single, const std::vector<MeshPart>& parts,
                   const std::vector<BlendShape>& blendShapes, MeshDetail detail) {
    MeshData mesh;
    if (parts.empty()) {
        mesh = BuildPrimitive(single, Color(1, 1, 1, 1), detail);
    } else {
        for (const MeshPart& part : parts) {
            MeshData piece = BuildPrimitive(part.shape, part.color, detail);
            // Read from right to left: the part is scaled along its own axes, then turned, then
            // moved. In another order the rotation would skew a stretched part, or the scale would
            // shift its position.
            const Matrix4 place = glm::translate(Matrix4(1.0f), part.position) *
                                  glm::mat4_cast(EulerToQuaternion(part.rotation)) *
                                  glm::scale(Matrix4(1.0f), part.scale);
            // The inverse transpose keeps normals perpendicular to their faces under uneven scale,
            // where the plain matrix would tilt them.
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(place)));
            // A mirroring scale turns the winding inside out; put it back.
            const bool mirrored = glm::determinant(glm::mat3(place)) < 0;
            for (std::size_t i = 0; i < piece.vertices.size(); i += 3) {
                MeshVertex tri[3] = {piece.vertices[i], piece.vertices[i + 1], piece.vertices[i + 2]};
                if (mirrored) std::swap(tri[1], tri[2]);
                for (MeshVertex& v : tri) {
                    v.position = Vector3(place * Vector4(v.position, 1.0f));
                    const Vector3 n = normals * v.normal;
                    // A normal that comes out with no length cannot be normalised, so the
                    // primitive's own is kept.
                    v.normal = glm::length(n) > 1e-9f ? glm::normalize(n) : v.normal;
                    mesh.vertices.push_back(v);
                }
            }
        }
        mesh.ComputeBounds();
    }
    for (const BlendShape& shape : blendShapes) {
        // Offsets are measured from the unmorphed mesh, so several shapes simply add up. With
        // scale (1, 2, 1), no offset and fromHeight 0, a vertex at y = 0.5 stores 0.5 * 2 - 0.5 =
        // 0.5 upwards; at weight 50 it sits at y = 0.75.
        std::vector<Vector3> offsets;
        offsets.reserve(mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices)
            offsets.push_back(v.position.y >= shape.fromHeight
                                  ? v.position * shape.scale + shape.offset - v.position
                                  : Vector3(0, 0, 0));
        mesh.shapeOffsets.push_back(std::move(offsets));
    }
    return mesh;
}

// Shapes beyond the end of `weights` count as weight 0. The result carries no shape offsets, so it
// cannot be morphed further; start again from the base mesh.
MeshData MeshData::Morphed(const std::vector<float>& weights) const {
    MeshData out;
    out.vertices = vertices;
    for (std::size_t s = 0; s < shapeOffsets.size() && s < weights.size(); ++s) {
        const float w = std::clamp(weights[s], 0.0f, 100.0f) / 100.0f;
        if (w <= 0) continue;
        for (std::size_t i = 0; i < out.vertices.size(); ++i)
            out.vertices[i].position += shapeOffsets[s][i] * w;
    }
    // Scaling and partial offsets tilt faces, so each normal is taken afresh from the moved
    // corners, relying on the outward winding.
    for (std::size_t i = 0; i + 2 < out.vertices.size(); i += 3) {
        MeshVertex* tri = &out.vertices[i];
        const Vector3 n = glm::cross(tri[1].position - tri[0].position, tri[2].position - tri[0].position);
        // A face squashed flat keeps the normal it had.
        if (glm::length(n) > 1e-12f)
            for (int k = 0; k < 3; ++k)
                tri[k].normal = glm::normalize(n);
    }
    out.ComputeBounds();
    return out;
}

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0, 0, 0);
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box when the
    // mesh lies away from it.
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

} // namespace Engine
