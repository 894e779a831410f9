#pragma once
// Textures of rendered strings, white so one texture serves every colour (the vertex
// colour modulates it). Keyed by text, raster size and alignment; entries unused for
// maxIdleFrames are dropped at EndFrame, and the least recently used go first when the
// total passes maxBytes. Owns the textures; points at the renderer and font, which must
// outlive it.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Font.h"

namespace engine {

struct TextCacheLimits {
    int maxIdleFrames = 120;
    std::size_t maxBytes = 32u << 20;
};

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    TextCache(SDL_Renderer* renderer, Font& font, TextCacheLimits limits = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The string's texture, made on first use; null for text with nothing to draw. The
    // pointer is valid until the next Get or EndFrame.
    const Entry* Get(std::string_view utf8, int pixelSize, TextAlign align);
    // Advances the frame count and drops idle entries.
    void EndFrame();

    bool Has(std::string_view utf8, int pixelSize, TextAlign align) const;
    std::size_t Count() const { return entries_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    static void MakeKey(std::string& key, std::string_view utf8, int pixelSize, TextAlign align);
    void Erase(std::unordered_map<std::string, Entry>::iterator it);
    void TrimTo(std::size_t budget, const std::string& keep);

    SDL_Renderer* renderer_;
    Font& font_;
    TextCacheLimits limits_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::string key_;
};

}  // namespace engine
