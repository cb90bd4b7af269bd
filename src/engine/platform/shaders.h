// The renderer's shaders. All take the same vertex and give a premultiplied colour, which the vertex's tint multiplies.
// Nearly every pixel of a frame goes through `Picture` or `Untinted`, so those stay a single texture read.
#pragma once

#include <GLES2/gl2.h>

#include <array>

namespace ossivar {

enum class Shader {
  Solid,
  Picture,
  Untinted,      ///< `Picture` without the tint, which software renderers have a fast path for.
  RoundedBox,    ///< `uv`: pixels from the centre. `frame`: half width, half height, corner radius, half line width.
  Sunbeams,      ///< `uv`: -1 to 1.
  LensHalo,      ///< `uv`: -1 to 1. `detail.x`: the seed.
  FrostedGlass,  ///< `frame`: the part of the texture it may read. `detail`: how far it scatters, in the same units.
  Vignette,      ///< `frame`: the part of the texture that is shown.
  Desaturate,
  Brightness,  ///< A picture's brightness as opacity, for masks.
};

/// The attributes of a vertex, in the order of their locations.
inline constexpr std::array attributeNames{"aPosition", "aUv", "aTint", "aFrame", "aDetail"};

/// Compiles and links a program. Its uniform `view` holds the scale (xy) and offset (zw) from pixels to clip space.
GLuint buildProgram(Shader shader);

}  // namespace ossivar
