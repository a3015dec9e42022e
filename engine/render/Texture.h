#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: straight (not premultiplied) RGBA bytes with the top row first, kept on
// the CPU for hit tests and pixel kernels. The GPU copy is made lazily for the renderer that
// draws it, and remade when the pixels change.
class Texture {
  public:
    // A texture of `w` x `h` pixels from RGBA bytes (4 * w * h of them).
    Texture(std::string name, int w, int h, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes PNG (or any SDL_image format) bytes; null and one log line when they do not decode.
    static std::shared_ptr<Texture> FromEncoded(const std::string& name, const std::string& bytes);
    // Copies an SDL surface of any format; null when it cannot be converted.
    static std::shared_ptr<Texture> FromSurface(const std::string& name, SDL_Surface* surface);
    // Loads a picture file; null and one log line on failure.
    static std::shared_ptr<Texture> FromFile(const std::string& path);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The RGBA bytes, top row first.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Writable pixels; call MarkChanged afterwards so the GPU copy is refreshed.
    std::vector<uint8_t>& MutablePixels() { return pixels; }
    void MarkChanged() { ++revision; }
    // Counts pixel changes (0 for a fresh texture).
    uint64_t Revision() const { return revision; }
    // Alpha of pixel (x, y) counted from the top-left corner; 0 outside the picture.
    uint8_t AlphaAt(int x, int y) const;

    // The GPU copy for `renderer`, made or refreshed when needed; null without a renderer.
    SDL_Texture* GetSDLTexture(SDL_Renderer* renderer);

  private:
    void ReleaseSDLTexture();

    std::string name;
    int width;
    int height;
    std::vector<uint8_t> pixels;
    uint64_t revision = 0;
    SDL_Texture* sdlTexture = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    uint64_t sdlGeneration = 0;
    uint64_t uploadedRevision = 0;
    // The renderer and pixel revision for which making the GPU copy failed.
    SDL_Renderer* failedRenderer = nullptr;
    uint64_t failedRevision = 0;
};

}  // namespace engine
