/*
 * Draws one frame of the scene with OpenGL ES 3 each time the engine reaches the Render phase.
 * Collect sorts the parts of the enabled models into per-mesh instance lists and fills the shadow
 * and label batches; DrawFrame then draws opaque parts, sky, shadows, see-through parts, world UI
 * and screen UI, in that order. DrawInstances and DrawQuads refill shared stream buffers for each
 * call. The passes depend on the GL state left by the ones before, so moving one means checking
 * depth, blend and cull settings. If set-up fails, ready stays false and DrawFrame does nothing.
 */
#include "engine/renderer/Renderer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelView.h"
#include "engine/render/Screen.h"
#include "engine/renderer/Meshes.h"
#include "engine/renderer/Shaders.h"
#include "engine/renderer/UiBatch.h"
#include "engine/ui/Canvas.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.25f};
// Sixteen floats of matrix and four of colour, read by the shader as five four-float attributes.
constexpr int kInstanceFloats = 20;
// A mesh's index is shape times 2, plus 1 for coarse: Sphere (1) is 2 in full and 3 in coarse.
constexpr int kMeshCount = kPrimitiveShapeCount * 2; // every shape in full and coarse detail
// Parts whose largest world size is below this use the coarse mesh.
constexpr float kCoarseBelow = 0.45f;

// One instance waiting for its batch: where its floats start and its depth along the view.
struct Pending
{
    float depth;
    std::uint32_t offset;
};

void AppendInstance(std::vector<float>& out, const Matrix4x4& m, Color c)
{
    // Column after column, the order in which the attribute pointers in DrawInstances cut it up;
    // the last column carries the translation.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            out.push_back(m.m[col][row]);
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
    out.push_back(c.a);
}

// What the animator's states look like (the art direction's motion): a 2 Hz bob of 0.05 units while moving or
// running, a 0.05 s recoil after an attack or a shot, a 0.08 s white flash after a hit.
constexpr float kBobHertz = 2.0f;
constexpr float kBobHeight = 0.05f;
constexpr double kRecoilSeconds = 0.05;
constexpr float kRecoilDistance = 0.08f;
constexpr double kFlashSeconds = 0.08;

// The last trigger counts seen on one animator, and when they last grew.
struct AnimationMarks
{
    int attacks = 0, hits = 0;
    // Far in the past, so that an animator with no trigger yet shows neither recoil nor flash.
    double attackAt = -1e9, hitAt = -1e9;
    std::int64_t seenFrame = 0;
};

// Towards a white bright enough to stay white on faces turned from the light.
Color Flashed(Color c, float amount)
{
    // An amount of 1 gives 1.7 in each colour channel and 0 leaves the colour as it is. Alpha is
    // untouched, so a flashing part stays in the pass it was sorted into.
    constexpr float kWhite = 1.7f;
    return {c.r + (kWhite - c.r) * amount, c.g + (kWhite - c.g) * amount, c.b + (kWhite - c.b) * amount, c.a};
}

} // namespace

struct Renderer::Impl
{
    Engine* engine = nullptr;
    // Set as the last step of Build; the GL objects below are usable only when it is true.
    bool ready = false;
    std::string error;
    GLuint world = 0, sky = 0, quad = 0;
    GLint worldViewProjection = -1, worldEye = -1, quadViewProjection = -1, quadAtlas = -1;
    std::array<GLuint, kMeshCount> meshVao{}, meshVbo{};
    std::array<GLsizei, kMeshCount> meshCount{};
    GLuint instanceVbo = 0, skyVao = 0, quadVao = 0, quadVbo = 0;
    // Indexed by the atlas number that glyphs gives out, so textures are only appended and never
    // reordered.
    std::vector<GLuint> atlasTextures;
    // Per mesh: the instances' floats as collected, and their order of drawing.
    std::array<std::vector<float>, kMeshCount> opaque, transparent;
    // Each entry's offset points into the float list of the same mesh, so the two must be filled
    // and cleared together.
    std::array<std::vector<Pending>, kMeshCount> opaqueOrder, transparentOrder;
    std::vector<float> instanceData;
    GlyphAtlases glyphs; // one texture each, shared by every batch
    UiBatch shadows{&glyphs}, worldUi{&glyphs}, screenUi{&glyphs};
    std::vector<ModelView*> views;
    std::unordered_map<std::uint64_t, AnimationMarks> marks; // by the animator's instance id
    // The viewport inside the drawable, in the drawable's pixels; dw and dh below are the whole
    // drawable, which may be larger.
    int vx = 0, vy = 0, vw = Screen::kDefaultWidth, vh = Screen::kDefaultHeight;
    int dw = Screen::kDefaultWidth, dh = Screen::kDefaultHeight;
    std::string screenshot;
    bool keepLastFrame = false;
    std::vector<std::uint8_t> lastFrame;
    int lastWidth = 0, lastHeight = 0;

    void Build();
    static const Animator* FindAnimator(const ModelView& view);
    // Moves the model by the animator's state and says how white a hit leaves it.
    void Animate(const Animator& animator, Matrix4x4& model, float& flash);
    void Collect(const Camera* camera);
    void DrawInstances(std::array<std::vector<float>, kMeshCount>& batches,
                       std::array<std::vector<Pending>, kMeshCount>& order, bool backToFront);
    void DrawQuads(const UiBatch& batch, const Matrix4x4& viewProjection);
    void Capture(std::vector<std::uint8_t>& rgba, int& w, int& h) const;
};

void Renderer::Impl::Build()
{
    // GL returns null here when no context is current on this thread, and the calls below would
    // have nothing to work on.
    if (!glGetString(GL_VERSION)) {
        error = "no current GL context";
        return;
    }
    ShaderPrograms programs;
    if (!LinkShaderPrograms(programs, error)) return;
    world = programs.world;
    sky = programs.sky;
    quad = programs.quad;
    worldViewProjection = glGetUniformLocation(world, "uViewProjection");
    worldEye = glGetUniformLocation(world, "uEye");
    quadViewProjection = glGetUniformLocation(quad, "uViewProjection");
    quadAtlas = glGetUniformLocation(quad, "uAtlas");

    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(kMeshCount, meshVao.data());
    glGenBuffers(kMeshCount, meshVbo.data());
    for (int s = 0; s < kMeshCount; ++s) {
        // Undoes the index formula: 5 is shape 2 (Cylinder), detail 1 (Coarse).
        const std::vector<MeshVertex> mesh = BuildPrimitiveMesh(PrimitiveShape(s / 2), MeshDetail(s % 2));
        meshCount[std::size_t(s)] = GLsizei(mesh.size());
        glBindVertexArray(meshVao[std::size_t(s)]);
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo[std::size_t(s)]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.size() * sizeof(MeshVertex)), mesh.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Locations 2 to 5 take the matrix columns and 6 the colour. The divisor makes them
        // advance once per instance instead of once per vertex. Their pointers are set in
        // DrawInstances, since each mesh's instances start at a different place in every upload.
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    // Stays without attributes: the sky's three vertices read nothing from a buffer.
    glGenVertexArrays(1, &skyVao);
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, fill)));
    // Unbound so that later attribute calls cannot change the quad layout by accident.
    glBindVertexArray(0);
    ready = true;
}

// On the model's object or its parent (a model part of an animated body).
const Animator* Renderer::Impl::FindAnimator(const ModelView& view)
{
    const GameObject& object = view.GetGameObject();
    // An animator on the object itself decides alone: if it is disabled, the parent's is not
    // tried.
    if (const Animator* own = object.GetComponent<Animator>()) return own->Enabled() ? own : nullptr;
    const Transform* parent = object.GetTransform().Parent();
    // Looks one level up and no further.
    const Animator* above = parent ? parent->GetGameObject().GetComponent<Animator>() : nullptr;
    return above && above->Enabled() ? above : nullptr;
}

void Renderer::Impl::Animate(const Animator& animator, Matrix4x4& model, float& flash)
{
    const double now = Time::GameTime();
    // On first sight the entry is new and first is true, so the counts are taken as a starting
    // point without starting an effect.
    const auto [entry, first] = marks.try_emplace(animator.InstanceId());
    AnimationMarks& mark = entry->second;
    const int attacks = animator.TriggerCount("Attack") + animator.TriggerCount("Shoot");
    const int hits = animator.TriggerCount("TakeHit");
    // Triggers fired before the animator was first drawn show nothing.
    if (!first && attacks > mark.attacks) mark.attackAt = now;
    if (!first && hits > mark.hits) mark.hitAt = now;
    // Stored on each call, so one rise in a count starts its effect once. Several triggers between
    // two frames still give a single recoil or flash.
    mark.attacks = attacks;
    mark.hits = hits;
    mark.seenFrame = Time::FrameCount();
    Vector3 offset{};
    // The angle grows by 2 pi a second and the absolute value folds each turn into two humps,
    // hence two bobs a second: full height at 0.25 s, back on the ground at 0.5 s.
    if (animator.GetBool("IsMoving") || animator.GetBool("IsRunning"))
        offset.y += kBobHeight * std::abs(std::sin(float(now) * kBobHertz * 3.14159265f));
    if (now - mark.attackAt < kRecoilSeconds) {
        // The third column is the model's own z axis in world space, so its negative points
        // backwards. It carries the model's scale, which the division by length removes; a scale
        // near zero gives no direction and is skipped.
        const Vector3 back{-model.m[2][0], -model.m[2][1], -model.m[2][2]};
        const float length = back.Magnitude();
        if (length > 1e-6f) offset = offset + back * (kRecoilDistance / length);
    }
    // Added to the translation column, so the shift is in world units whatever the model's scale.
    model.m[3][0] += offset.x;
    model.m[3][1] += offset.y;
    model.m[3][2] += offset.z;
    const double sinceHit = now - mark.hitAt;
    // Starts at 1, is 0.575 halfway through at 0.04 s, and falls towards 0.15 before it cuts to 0,
    // so even the last flash frame is visible.
    flash = sinceHit < kFlashSeconds ? float(1.0 - sinceHit / kFlashSeconds) * 0.85f + 0.15f : 0.0f;
}

// Every enabled ModelView into the opaque or transparent batch of each part's shape, with its blob shadow, and its
// label into the world UI.
void Renderer::Impl::Collect(const Camera* camera)
{
    // Clearing keeps the vectors' memory, so a steady scene does not allocate these lists anew
    // each frame.
    for (int i = 0; i < kMeshCount; ++i) {
        opaque[std::size_t(i)].clear();
        transparent[std::size_t(i)].clear();
        opaqueOrder[std::size_t(i)].clear();
        transparentOrder[std::size_t(i)].clear();
    }
    const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3{};
    const Vector3 forward = camera ? camera->GetTransform().Forward() : Vector3::Forward();
    shadows.Clear();
    worldUi.Clear();
    views.clear();
    engine->GetScene().FindObjectsOfType<ModelView>().swap(views);
    // Animators gone (or hidden) for a second are forgotten.
    if (Time::FrameCount() % 60 == 0)
        std::erase_if(marks, [](const auto& entry) { return Time::FrameCount() - entry.second.seenFrame > 60; });
    // Labels are laid out along the camera's right and up axes, so they face the viewer from any
    // angle.
    const Vector3 right = camera ? camera->GetTransform().Right() : Vector3::Right();
    const Vector3 up = camera ? camera->GetTransform().Up() : Vector3::Up();
    for (const ModelView* view : views) {
        if (!view->Enabled()) continue;
        if (view->model.parts.empty()) {
            // A label alone (a number floating over something else) stands at its object's position.
            if (!view->model.label.empty() && camera)
                worldUi.AddLabel(view->model.label, view->GetTransform().Position(), right, up, 0.6f,
                                 view->model.labelColor);
            continue;
        }
        Matrix4x4 m = view->GetTransform().LocalToWorldMatrix();
        float flash = 0.0f;
        // Comes before the parts are placed, so parts, shadow and label all move with the animated
        // matrix.
        if (const Animator* animator = FindAnimator(*view)) Animate(*animator, m, flash);
        float minY = 1e9f, maxY = -1e9f, extent = 0.0f;
        for (const ModelPart& part : view->model.parts) {
            const Matrix4x4 pm = m * Matrix4x4::TRS(part.position, part.Rotation(), part.scale);
            // Becomes the squared length of the longest axis, compared below with the squared
            // limit to spare a square root: a scale of 0.4 gives 0.16, under 0.2025, and picks the
            // coarse mesh.
            float size = 0.0f;
            for (int c = 0; c < 3; ++c)
                size = std::max(size, pm.m[c][0] * pm.m[c][0] + pm.m[c][1] * pm.m[c][1] + pm.m[c][2] * pm.m[c][2]);
            const std::size_t mesh = std::size_t(part.shape) * 2 + (size < kCoarseBelow * kCoarseBelow ? 1 : 0);
            // The margin absorbs float error but not a real step of an 8-bit alpha: 254 of 255 is
            // 0.996 and counts as see-through.
            const bool seeThrough = part.color.a < 0.999f;
            std::vector<float>& floats = seeThrough ? transparent[mesh] : opaque[mesh];
            // The entry's offset is the list's size before AppendInstance grows it, so the push
            // must come first: the second instance of a mesh starts at 20.
            const Vector3 at{pm.m[3][0], pm.m[3][1], pm.m[3][2]};
            (seeThrough ? transparentOrder : opaqueOrder)[mesh].push_back(
                {Vector3::Dot(at - eye, forward), std::uint32_t(floats.size())});
            const Color c = part.color;
            AppendInstance(floats, pm, flash > 0.0f ? Flashed(c, flash) : c);
            // Cylinder and Capsule are 2 high at scale 1, so half their height is the whole scale;
            // the other shapes are 1 high.
            const float halfY = part.shape == PrimitiveShape::Cylinder || part.shape == PrimitiveShape::Capsule
                                    ? part.scale.y
                                    : part.scale.y * 0.5f;
            // Bounds are kept in the model's local space from part positions and scales; part
            // rotations do not enter.
            minY = std::min(minY, part.position.y - halfY);
            maxY = std::max(maxY, part.position.y + halfY);
            extent = std::max({extent, std::abs(part.position.x) + part.scale.x * 0.5f,
                               std::abs(part.position.z) + part.scale.z * 0.5f});
        }
        const Vector3 scale = view->GetTransform().LossyScale();
        const float worldExtent = extent * std::max(scale.x, scale.z);
        // Small things that stand or move on the ground get a shadow; the track, belts and boards do not.
        if (worldExtent < 1.6f && worldExtent > 0.2f && maxY - minY > 0.05f) {
            // Taken through the animated matrix from the lowest local point, then lifted by 0.02
            // so that the depth test does not make it flicker against the ground.
            Vector3 base = m.MultiplyPoint3x4({0, minY, 0});
            base.y += 0.02f;
            shadows.AddShadow(base, worldExtent * 1.1f, worldExtent * 0.8f, kShadow);
        }
        if (!view->model.label.empty() && camera) {
            // The half unit is added after the transform, so the gap above the model does not grow
            // with its scale.
            const Vector3 anchor = m.MultiplyPoint3x4({0, maxY, 0}) + Vector3{0, 0.5f, 0};
            worldUi.AddLabel(view->model.label, anchor, right, up, 0.6f, view->model.labelColor);
        }
    }
}

// Opaque instances front to back, so that the rasteriser's early depth test skips what is hidden; see-through ones
// back to front, so that they blend over what is behind them.
void Renderer::Impl::DrawInstances(std::array<std::vector<float>, kMeshCount>& batches,
                                   std::array<std::vector<Pending>, kMeshCount>& order, bool backToFront)
{
    // Gathers the sorted instances of all meshes into one array, uploads it once, then draws each
    // mesh from its own stretch of it.
    instanceData.clear();
    std::array<std::size_t, kMeshCount> offsets{};
    for (int s = 0; s < kMeshCount; ++s) {
        offsets[std::size_t(s)] = instanceData.size();
        std::vector<Pending>& pending = order[std::size_t(s)];
        // Sorts within one mesh only; the meshes themselves are drawn in index order.
        std::sort(pending.begin(), pending.end(), [backToFront](const Pending& a, const Pending& b) {
            return backToFront ? a.depth > b.depth : a.depth < b.depth;
        });
        const std::vector<float>& floats = batches[std::size_t(s)];
        for (const Pending& p : pending)
            instanceData.insert(instanceData.end(), floats.begin() + p.offset,
                                floats.begin() + p.offset + kInstanceFloats);
    }
    if (instanceData.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData.size() * sizeof(float)), instanceData.data(), GL_STREAM_DRAW);
    for (int s = 0; s < kMeshCount; ++s) {
        // Each pending entry stands for one run of 20 floats here, so this size also tells how
        // much was copied to the shared array.
        const std::size_t floats = batches[std::size_t(s)].size();
        if (floats == 0) continue;
        glBindVertexArray(meshVao[std::size_t(s)]);
        // GL ES 3.0 has no base-instance draw, so the attribute pointers are moved to the mesh's
        // first instance instead. With 3 instances before it the base is 60 floats, 240 bytes.
        const std::size_t base = offsets[std::size_t(s)] * sizeof(float);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        for (GLuint a = 0; a < 5; ++a)
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, meshCount[std::size_t(s)], GLsizei(floats / kInstanceFloats));
    }
    glBindVertexArray(0);
}

void Renderer::Impl::DrawQuads(const UiBatch& batch, const Matrix4x4& viewProjection)
{
    if (batch.Vertices().empty()) return;
    const auto& atlases = batch.Atlases();
    // Uploads only the atlases added since the last call. The batches share one set of atlases, so
    // whichever batch comes first does the work for all.
    while (atlasTextures.size() < atlases.size()) {
        const GlyphAtlas& atlas = *atlases[atlasTextures.size()];
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Rows are one byte per texel without gaps; the default alignment of 4 would misread the
        // levels that are 2 and 1 texels wide.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Mipmapped, so that far labels shrink without shimmering. The levels are averaged here: generating them
        // on the software rasteriser costs tens of milliseconds at start.
        std::vector<std::uint8_t> level = atlas.Pixels();
        int w = GlyphAtlas::kWidth, h = GlyphAtlas::kHeight;
        // From 1024 down to 1 makes eleven levels, 0 to 10; the chain must be complete for the
        // mipmap filter to sample the texture.
        for (GLint lod = 0;; ++lod) {
            glTexImage2D(GL_TEXTURE_2D, lod, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
            if (w == 1 && h == 1) break;
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            std::vector<std::uint8_t> next(std::size_t(nw) * std::size_t(nh));
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x) {
                    // When a side is already 1 texel, the second sample is clamped onto the first
                    // instead of reading past the edge.
                    const int x1 = std::min(w - 1, 2 * x + 1), y1 = std::min(h - 1, 2 * y + 1);
                    const int sum = level[std::size_t(2 * y) * std::size_t(w) + std::size_t(2 * x)] +
                                    level[std::size_t(2 * y) * std::size_t(w) + std::size_t(x1)] +
                                    level[std::size_t(y1) * std::size_t(w) + std::size_t(2 * x)] +
                                    level[std::size_t(y1) * std::size_t(w) + std::size_t(x1)];
                    // Adding 2 rounds to nearest: a sum of 2 gives 1 and a sum of 1 gives 0.
                    next[std::size_t(y) * std::size_t(nw) + std::size_t(x)] = std::uint8_t((sum + 2) / 4);
                }
            level.swap(next);
            w = nw;
            h = nh;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasTextures.push_back(texture);
    }
    glUseProgram(quad);
    glUniformMatrix4fv(quadViewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
    glUniform1i(quadAtlas, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.Vertices().size() * sizeof(UiVertex)), batch.Vertices().data(),
                 GL_STREAM_DRAW);
    // Clip rects are in Screen units while scissors are in drawable pixels: a viewport 1080 wide
    // over a Screen 540 wide gives a factor of 2.
    const float sx = float(vw) / float(Screen::Width()), sy = float(vh) / float(Screen::Height());
    for (const UiDraw& draw : batch.Draws()) {
        if (draw.count == 0) continue;
        // Draws without an atlas leave the last texture bound.
        if (draw.atlas >= 0) glBindTexture(GL_TEXTURE_2D, atlasTextures[std::size_t(draw.atlas)]);
        if (draw.clipped) {
            // Rounded outwards so that partly covered pixels are kept: 10.3 times 2 is 20.6, which
            // starts at 20.
            const int x0 = vx + int(std::floor(draw.clip.XMin() * sx)),
                      y0 = vy + int(std::floor(draw.clip.YMin() * sy));
            const int x1 = vx + int(std::ceil(draw.clip.XMax() * sx)), y1 = vy + int(std::ceil(draw.clip.YMax() * sy));
            // GL rejects a negative scissor size and would keep the previous rectangle, so an
            // empty clip becomes zero size and draws nothing.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glScissor(vx, vy, vw, vh);
        }
        glDrawArrays(GL_TRIANGLES, GLint(draw.first), GLsizei(draw.count));
    }
    // Puts the full viewport back, or the last clip would also cut the passes that follow.
    glScissor(vx, vy, vw, vh);
    glBindVertexArray(0);
}

void Renderer::Impl::Capture(std::vector<std::uint8_t>& rgba, int& w, int& h) const
{
    w = vw;
    h = vh;
    std::vector<std::uint8_t> raw(std::size_t(w) * std::size_t(h) * 4);
    // Rows are packed without padding, as the row size below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vx, vy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const std::size_t row = std::size_t(w) * 4;
    // GL returns the bottom row first and pictures start at the top, so row 0 comes from row h -
    // 1.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[std::size_t(y) * row], &raw[std::size_t(h - 1 - y) * row], row);
}

Renderer::Renderer(Engine& engine) : _impl(std::make_unique<Impl>())
{
    _impl->engine = &engine;
    _impl->Build();
    if (!_impl->ready) Log::Error("renderer: " + _impl->error);
    // Registered even when set-up failed; DrawFrame then returns at once, so the game can run
    // without a picture.
    engine.AddToPhase(*this, FramePhase::Render);
}

Renderer::~Renderer()
{
    Impl& s = *_impl;
    // When ready, the GL context must still be current here, since the deletes act on it.
    if (!s.ready) return;
    glDeleteProgram(s.world);
    glDeleteProgram(s.sky);
    glDeleteProgram(s.quad);
    glDeleteVertexArrays(kMeshCount, s.meshVao.data());
    glDeleteBuffers(kMeshCount, s.meshVbo.data());
    glDeleteBuffers(1, &s.instanceVbo);
    glDeleteVertexArrays(1, &s.skyVao);
    glDeleteVertexArrays(1, &s.quadVao);
    glDeleteBuffers(1, &s.quadVbo);
    if (!s.atlasTextures.empty()) glDeleteTextures(GLsizei(s.atlasTextures.size()), s.atlasTextures.data());
}

bool Renderer::Ready() const
{
    return _impl->ready;
}

const std::string& Renderer::Error() const
{
    return _impl->error;
}

void Renderer::SetViewport(int x, int y, int width, int height, int drawableWidth, int drawableHeight)
{
    // At least one pixel each way, so captures always have a picture to hold.
    _impl->vx = x, _impl->vy = y, _impl->vw = std::max(1, width), _impl->vh = std::max(1, height);
    _impl->dw = std::max(1, drawableWidth), _impl->dh = std::max(1, drawableHeight);
}

void Renderer::RequestScreenshot(std::string file)
{
    // Served at the end of the next frame drawn; a second request before that replaces the first.
    _impl->screenshot = std::move(file);
}

void Renderer::SetKeepLastFrame(bool keep)
{
    // While on, the pixels are read back after each frame, which makes the CPU wait for the
    // drawing to finish.
    _impl->keepLastFrame = keep;
}

bool Renderer::WriteLastFrame(const std::string& file, std::string& error) const
{
    // Before any frame was kept the size is 0 by 0, and WritePng reports that as an error.
    return WritePng(file, _impl->lastWidth, _impl->lastHeight, _impl->lastFrame, error);
}

void Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const
{
    _impl->Capture(rgba, width, height);
}

void Renderer::Finish() const
{
    if (_impl->ready) glFinish();
}

void Renderer::RunPhase(FramePhase phase)
{
    if (phase == FramePhase::Render) DrawFrame();
}

void Renderer::DrawFrame()
{
    Impl& s = *_impl;
    if (!s.ready) return;
    Canvas::ForceUpdateCanvases();
    // Scissoring limits clears too, so it is off here to blacken the whole drawable, including any
    // bars around the viewport.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.dw, s.dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(s.vx, s.vy, s.vw, s.vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.vx, s.vy, s.vw, s.vh);
    glDisable(GL_CULL_FACE);

    glDisable(GL_BLEND);
    // Falls back to the first enabled camera when none is tagged as main. With no camera at all
    // the sky and the screen UI are still drawn.
    const Camera* camera = Camera::Main();
    if (!camera) {
        const std::vector<Camera*> all = Camera::AllCameras();
        if (!all.empty()) camera = all.front();
    }
    s.Collect(camera);
    // The view is applied first, then the projection. Without a camera the value is not used.
    const Matrix4x4 viewProjection = camera ? camera->ProjectionMatrix() * camera->ViewMatrix() : Matrix4x4{};
    if (camera) {
        const Vector3 eye = camera->GetTransform().Position();
        // Opaque pass.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glUseProgram(s.world);
        glUniformMatrix4fv(s.worldViewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
        glUniform3f(s.worldEye, eye.x, eye.y, eye.z);
        // The meshes wind counter-clockwise seen from outside in the engine's left-handed space; the view's flip
        // to GL's right-handed convention makes their fronts clockwise on screen.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        s.DrawInstances(s.opaque, s.opaqueOrder, false);
        glDisable(GL_CULL_FACE);
    }
    // The sky where nothing opaque was drawn: at the far plane, depth-tested, after the opaque pass so that its
    // pixels are only shaded where it shows.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Tested but not written, so the sky leaves the depth buffer of the opaque pass as it is for
    // the passes after it.
    glDepthMask(GL_FALSE);
    glUseProgram(s.sky);
    glBindVertexArray(s.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (camera) {
        // Blob shadows, then the transparent pass: blended, depth-tested, not written.
        glUseProgram(s.world);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        s.DrawQuads(s.shadows, viewProjection);
        // DrawQuads switched to the quad program. The world program kept its matrix and eye from
        // the opaque pass, so they need not be set again.
        glUseProgram(s.world);
        s.DrawInstances(s.transparent, s.transparentOrder, true);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // UI ignores depth, so labels and world canvases show even where a model stands in front of
    // them.
    glDisable(GL_DEPTH_TEST);
    // Must be on again before the next frame, because glClear skips the depth buffer while depth
    // writes are off.
    glDepthMask(GL_TRUE);

    // World-space UI and screen UI, canvases by sorting order (stable: enable order among equals).
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    // Only visible root canvases are passed on to the batches.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](Canvas* c) { return !c->IsRootCanvas() || !c->IsVisible(); }),
                   canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (camera) {
        // The batch already holds the labels from Collect, so it is not cleared here and the
        // canvases come after the labels.
        for (Canvas* canvas : canvases)
            if (canvas->renderMode == RenderMode::WorldSpace) s.worldUi.AddCanvas(*canvas);
        s.DrawQuads(s.worldUi, viewProjection);
    }
    s.screenUi.Clear();
    for (Canvas* canvas : canvases)
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) s.screenUi.AddCanvas(*canvas);
    // One unit is one Screen pixel with y growing upwards, which matches GL's scissor origin, so
    // DrawQuads needs no flip for clips.
    const Matrix4x4 ortho =
        Matrix4x4::Orthographic(0, float(Screen::Width()), 0, float(Screen::Height()), -1000.0f, 1000.0f);
    s.DrawQuads(s.screenUi, ortho);

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Taken after the last draw, so the picture includes the UI.
    if (!s.screenshot.empty()) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        s.Capture(rgba, w, h);
        std::string error;
        if (!WritePng(s.screenshot, w, h, rgba, error)) Log::Error("renderer: " + error);
        // Cleared after a failed write as well, so one request makes one attempt instead of an
        // error on each frame.
        s.screenshot.clear();
    }
    if (s.keepLastFrame) s.Capture(s.lastFrame, s.lastWidth, s.lastHeight);
}

} // namespace engine
