// Textured quads through SDL_RenderGeometry, safe for SDL's software renderer. Its triangle
// filler multiplies a triangle's area (in half pixels) by a texture coordinate in 32 bits: a quad
// of about 500,000 pixels with a 512-texel picture (the big board's table in the board view)
// overflows, and the filler then reads outside the texture, drawing garbage or crashing
// wherever the memory before the picture happens to be unmapped. Such quads are cut into pieces
// along whole texels, so neighbouring pieces sample the picture as one. Used by SdlRenderer only.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws the quad v[0..3] as the triangles 0-1-2 and 0-2-3. With `software` and a texture, a quad
// too large for the software filler is drawn in pieces.
void RenderQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex v[4], bool software);

}  // namespace engine
