#version 440
// A rank number in one pass: the text's coverage (`source`, grabbed with mipmaps and a margin
// around it) painted with a three-stop vertical gradient over the number's own height, above a
// soft shadow: the coverage read `shadowOffset` away through a 3 x 3 binomial filter of the
// mipmap level `lod`, whose texels `texel` apart spread it over the shadow's blur.
// `box` is the number's rectangle inside the grab (x, y, width, height as fractions).

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float lod;
    vec2 texel;
    vec2 shadowOffset;
    vec4 box;
    vec4 topColor;
    vec4 middleColor;
    vec4 bottomColor;
    vec4 shadowColor;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    float coverage = texture(source, qt_TexCoord0).a;
    float shadow = 0.0;
    vec2 behind = qt_TexCoord0 - shadowOffset;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            float weight = float((2 - abs(dx)) * (2 - abs(dy)));
            shadow += weight * textureLod(source, behind + vec2(dx, dy) * texel, lod).a;
        }
    }
    shadow = shadow / 16.0 * shadowColor.a;
    float t = clamp((qt_TexCoord0.y - box.y) / box.w, 0.0, 1.0);
    vec3 paint = t < 0.55 ? mix(topColor.rgb, middleColor.rgb, t / 0.55)
                          : mix(middleColor.rgb, bottomColor.rgb, (t - 0.55) / 0.45);
    vec4 number = vec4(paint, 1.0) * coverage;
    fragColor = (number + vec4(shadowColor.rgb, 1.0) * shadow * (1.0 - coverage)) * qt_Opacity;
}
