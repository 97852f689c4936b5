#version 440
// A picture's quad. `corner` runs from (0, 0) to (1, 1) across the rounded rectangle; it is an
// attribute of its own because merged batches move the positions into another space.

layout(location = 0) in vec4 qt_VertexPosition;
layout(location = 1) in vec2 qt_VertexTexCoord;
layout(location = 2) in vec2 qt_VertexCorner;
layout(location = 0) out vec2 texCoord;
layout(location = 1) out vec2 corner;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
};

void main()
{
    texCoord = qt_VertexTexCoord;
    corner = qt_VertexCorner;
    gl_Position = qt_Matrix * qt_VertexPosition;
}
