#version 440
// A picture cut to a rounded rectangle of `size` item pixels with corner `radius` and a
// one-pixel soft edge, drawn straight from its texture.

layout(location = 0) in vec2 texCoord;
layout(location = 1) in vec2 corner;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
};

layout(binding = 1) uniform sampler2D picture;

void main()
{
    vec2 halfSize = size * 0.5;
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(corner * size - halfSize) - (halfSize - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float inside = clamp(0.5 - distance, 0.0, 1.0);
    fragColor = texture(picture, texCoord) * inside * qt_Opacity;
}
