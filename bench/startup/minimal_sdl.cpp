// The reference for the start-up benchmark: the least an SDL2 game does to
// show a window. It opens a window (1152 x 648, or the size given as
// "WxH") on SDL's software renderer
// (presenting through the window system's framebuffer, as the game's software
// path does), clears it each frame at 60 Hz and says when the first frame is
// on screen, until it is closed.
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
  int width = 1152, height = 648;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: gemlash_minimal_sdl [WxH]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* w =
      SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 2;
  }
  for (bool first = true, quit = false; !quit; first = false) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(r, 32, 40, 74, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    if (first) std::fprintf(stderr, "[debug] first frame presented\n");
    SDL_Delay(16);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
