// Textured quads through SDL_RenderGeometry, safe for SDL's software renderer. Its triangle
// filler multiplies a triangle's area (in half pixels) by a texture coordinate in 32 bits: a quad
// of about 500,000 pixels with a 512-texel picture (the big board's table in the board view)
// overflows, and the filler then reads outside the texture, drawing garbage or crashing
// wherever the memory before the picture happens to be unmapped. Such quads are cut into pieces
// along whole texels, so neighbouring pieces sample the picture as one. Used by SdlRenderer only.
// With the software renderer a turned picture is drawn by DrawQuadInto instead.
#pragma once

#include <SDL_blendmode.h>
#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws the quad v[0..3] as the triangles 0-1-2 and 0-2-3. With `software` and a texture, a quad
// too large for the software filler is drawn in pieces.
void RenderQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex v[4], bool software);

// The same quad, when it is a parallelogram with a streaming 32-bit texture, drawn by us straight
// into a 32-bit surface within `clip`: nearest texels as SDL's filler takes them, but only the
// pixels inside, each once, with no division per pixel (several times fewer instructions for a
// turning picture). False when it cannot, and nothing was drawn; the caller has the renderer
// flushed first, so the quad lands over what was drawn before it.
bool DrawQuadInto(SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, bool opaqueTexels, const SDL_Vertex v[4],
                  SDL_BlendMode blend);

}  // namespace engine
