/*
 * Builds the three GL programs from GLSL kept here as strings without a version line.
 * LinkShaderPrograms asks Link for world, sky and quad in that order, and Link puts the header for
 * the current context before both stages and compiles them through Compile. A zero id means
 * failure all the way up: the first one stops the chain, its message stays in error, and what was
 * already built is deleted. The quad shaders and UiBatch's vertices share the fill data, so they
 * must change together.
 */
#include "engine/renderer/Shaders.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <cstring>

namespace engine {

namespace {

// Light and colours of the world (see the art direction): sky top and horizon, fog from 35 to 90 units.
constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
out vec4 vColor;
out float vDistance;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vDistance = length(world.xyz - uEye);
    gl_Position = uViewProjection * world;
}
)";

// Fog starts at distance 35 and is complete at 90, so a point at 62.5 is half fog colour. Only rgb
// is fogged; alpha passes through, so a distant pane stays as see-through as a near one.
constexpr const char* kWorldFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in float vDistance;
out vec4 outColor;
const vec3 kLight = vec3(0.3482, 0.8704, -0.2611); // towards the light
const vec3 kAmbient = vec3(0.45) * vec3(0.93, 0.97, 1.0);
const vec3 kFog = vec3(0.8745, 0.9529, 1.0);
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, kLight), 0.0);
    vec3 lit = vColor.rgb * (kAmbient + vec3(0.62) * diffuse);
    // See-through surfaces (gate panes) keep most of their own colour, so that good and bad read at a glance.
    if (vColor.a < 0.999) lit = mix(lit, vColor.rgb, 0.6);
    float fog = clamp((vDistance - 35.0) / 55.0, 0.0, 1.0);
    outColor = vec4(mix(lit, kFog, fog), vColor.a);
}
)";

// One triangle without vertex attributes: the ids give (-1,-1), (3,-1) and (-1,3), which cover the
// whole clip square. z equals w, which puts the sky at the far end of the depth range.
constexpr const char* kSkyVertex = R"(
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The horizon colour has the same numbers as kFog in the world shader, so fully fogged models melt
// into the lowest part of the sky; change both together.
constexpr const char* kSkyFragment = R"(
precision mediump float;
in float vHeight;
out vec4 outColor;
void main() {
    vec3 top = vec3(0.4941, 0.7843, 0.9490);
    vec3 horizon = vec3(0.8745, 0.9529, 1.0);
    outColor = vec4(mix(horizon, top, smoothstep(0.35, 1.0, vHeight)), 1.0);
}
)";

constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFill;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFill = aFill;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vFill.x is a fill code, tested halfway between whole numbers so that small interpolation errors
// cannot pick another branch. The rounded rectangle uses a signed distance: for 100x40 with radius
// 10, the middle of the right edge gives d = 0 and half alpha, while the sharp corner gives d =
// 4.1 and is discarded.
constexpr const char* kQuadFragment = R"(
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;
out vec4 outColor;
void main() {
    float alpha = vColor.a;
    if (vFill.x > 2.5) {
        vec2 half_ = vFill.yz * 0.5;
        vec2 q = abs((vUv - 0.5) * vFill.yz) - (half_ - vec2(vFill.w));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vFill.w;
        alpha *= clamp(0.5 - d, 0.0, 1.0);
    } else if (vFill.x > 1.5) {
        float r = length(vUv * 2.0 - 1.0);
        alpha *= 1.0 - smoothstep(0.85, 1.0, r);
    } else if (vFill.x > 0.5) {
        alpha *= texture(uAtlas, vUv).r;
    }
    if (alpha <= 0.002) discard;
    outColor = vec4(vColor.rgb, alpha);
}
)";

// GLSL wants the version line before everything else, so the sources leave it out and Link
// prepends this.
std::string Header()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::strstr(version, "OpenGL ES");
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

GLuint Compile(GLenum type, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error)
{
    const std::string header = Header();
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
    // The fragment stage is skipped after a failed vertex stage, so error keeps the first message.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header + fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("program: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

bool LinkShaderPrograms(ShaderPrograms& programs, std::string& error)
{
    ShaderPrograms linked;
    linked.world = Link(kWorldVertex, kWorldFragment, error);
    linked.sky = linked.world ? Link(kSkyVertex, kSkyFragment, error) : 0;
    linked.quad = linked.sky ? Link(kQuadVertex, kQuadFragment, error) : 0;
    // Each link depends on the one before, so a zero quad covers a failure of any of the three.
    // The caller's programs stay untouched then.
    if (!linked.quad) {
        if (linked.world) glDeleteProgram(linked.world);
        if (linked.sky) glDeleteProgram(linked.sky);
        return false;
    }
    programs = linked;
    return true;
}

} // namespace engine
