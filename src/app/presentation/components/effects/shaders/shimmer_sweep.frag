#version 440
// The shimmer's band over the layered child, source-atop: where the child has pixels the
// gradient's rise above its base colour lightens them in proportion to their alpha; where it
// has none nothing is painted. The child's own shapes and alpha stay as drawn.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 origin; // the gradient's start, in texture coordinates
    vec2 axis;   // position along the gradient = dot(uv - origin, axis), 0..1 start to end
    vec3 stops;  // base, highlight, base
    vec4 baseColor;
    vec4 highlightColor;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 child = texture(source, qt_TexCoord0);
    // Beyond either end the gradient keeps its end colour (base).
    float t = clamp(dot(qt_TexCoord0 - origin, axis), 0.0, 1.0);
    float glow = 0.0;
    if (t > stops.x && t <= stops.y)
        glow = (t - stops.x) / max(stops.y - stops.x, 1e-6);
    else if (t > stops.y && t < stops.z)
        glow = (stops.z - t) / max(stops.z - stops.y, 1e-6);
    vec3 lift = (highlightColor.rgb - baseColor.rgb) * glow;
    // The layer is premultiplied, so is the result.
    fragColor = vec4(child.rgb + lift * child.a, child.a) * qt_Opacity;
}
