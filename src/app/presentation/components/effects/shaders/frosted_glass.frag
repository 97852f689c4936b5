#version 440
// Frosted glass in one pass: a soft blur of what lies behind the pane inside the rounded rectangle
// that fills the item, with a one-pixel soft edge. `lower` and `upper` are two consecutive levels
// of the grab behind the pane, each half the size of the one before, and `blend` how far between
// them the level lies whose texels are about half the blur radius, as a mipmapped texture is read
// between its levels; `texel` is one texel of that level in texture coordinates. A 3 x 3 binomial
// filter of that level spreads over the whole radius without the stepping of a few sparse taps.
// `size` is the item's size in pixels, `radius` its corner radius. `region` is the pane's
// rectangle within `source` (x, y, width, height as fractions): all of it for a grab of the pane
// alone, a part of it for a grab several panes share.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
    float blend;
    vec2 texel;
    vec4 region;
};

layout(binding = 1) uniform sampler2D lower;
layout(binding = 2) uniform sampler2D upper;

void main()
{
    vec2 uv = region.xy + qt_TexCoord0 * region.zw;
    vec4 sum = vec4(0.0);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            float weight = float((2 - abs(dx)) * (2 - abs(dy)));
            vec2 at = uv + vec2(dx, dy) * texel;
            sum += weight * mix(texture(lower, at), texture(upper, at), blend);
        }
    }
    vec2 halfSize = size * 0.5;
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(qt_TexCoord0 * size - halfSize) - (halfSize - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float inside = clamp(0.5 - distance, 0.0, 1.0);
    fragColor = sum / 16.0 * inside * qt_Opacity;
}
