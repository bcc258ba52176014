// The floor for start-up: a bare SDL program that does what any game of
// this kind must before its first frame (video, a window with an
// accelerated renderer, the text library with the game's three fonts, the
// sound device) and draws one line of text. It prints the same line the
// game prints at --log-level debug when its first frame is shown, so one
// script times both from the spawn to that line (bench/start_vs_bare.py).
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>

#include "content/text/fonts.h"

int main(int, char**) {
    const auto start = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_start: %s\n", SDL_GetError());
        return 1;
    }
    // No sound card is no failure here, as in the game.
    const bool sound = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    TTF_Init();
    const content::FontPaths paths = content::findFonts();
    TTF_Font* fonts[] = {TTF_OpenFont(paths.body.c_str(), 32),
                         TTF_OpenFont(paths.bodyBold.c_str(), 32),
                         TTF_OpenFont(paths.display.c_str(), 32)};

    SDL_SetRenderDrawColor(renderer, 24, 28, 72, 255);
    SDL_RenderClear(renderer);
    if (fonts[2]) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(fonts[2], "SPIN ARENA", {255, 214, 64, 255});
        SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
        if (texture) {
            const SDL_Rect at{100, 100, text->w, text->h};
            SDL_RenderCopy(renderer, texture, nullptr, &at);
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(text);
    }
    SDL_RenderPresent(renderer);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    std::fprintf(stderr, "[system] debug: first frame shown %.1f ms after start\n", ms);

    for (TTF_Font* f : fonts)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
    if (sound) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
