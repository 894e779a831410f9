/*
 * Keeps one SDL texture per distinct string, size and alignment, so text is rasterised once and
 * reused while it stays cached. Get stamps a hit with the current frame; on a miss it renders,
 * uploads and stores a new entry, then trims to the byte limit. Entries age only through EndFrame,
 * which moves the frame count on.
 */
#include "engine/render/TextCache.h"

#include <charconv>
#include <iterator>

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer, Font& font, TextCacheLimits limits)
    : renderer_(renderer), font_(font), limits_(limits) {}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

// "Hi" at size 24 with an align value of 0 gives "Hi", a NUL, "24" and "0"; the alignment takes
// exactly one character, so it cannot blur into the size.
void TextCache::MakeKey(std::string& key, std::string_view utf8, int pixelSize, TextAlign align) {
    // A NUL never occurs inside UTF-8 text, so it separates the parts unambiguously.
    key.assign(utf8);
    key.push_back('\0');
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), pixelSize).ptr;
    key.append(digits, end);
    key.push_back(static_cast<char>('0' + static_cast<int>(align)));
}

bool TextCache::Has(std::string_view utf8, int pixelSize, TextAlign align) const {
    std::string key;
    MakeKey(key, utf8, pixelSize, align);
    return entries_.contains(key);
}

const TextCache::Entry* TextCache::Get(std::string_view utf8, int pixelSize, TextAlign align) {
    // Reusing one key buffer keeps the per-frame lookups free of allocations.
    MakeKey(key_, utf8, pixelSize, align);
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second;
    }
    SDL_Surface* surface = font_.Render(utf8, pixelSize, align);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry e{texture, surface->w, surface->h, static_cast<std::size_t>(surface->w) * surface->h * 4, frame_};
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next Get for this text tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Linear filtering keeps rotated and scaled text smooth; unscaled text is drawn on
    // whole pixels, where it samples exactly.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    bytes_ += e.bytes;
    const auto it = entries_.emplace(key_, e).first;
    TrimTo(limits_.maxBytes, key_);
    return &it->second;
}

void TextCache::Erase(std::unordered_map<std::string, Entry>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
}

void TextCache::TrimTo(std::size_t budget, const std::string& keep) {
    // At most one entry matches keep, so with two or more left there is one to evict; a lone entry
    // stays even when over budget.
    while (bytes_ > budget && entries_.size() > 1) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first != keep && (oldest == entries_.end() || it->second.lastUsedFrame < oldest->second.lastUsedFrame))
                oldest = it;
        Erase(oldest);
    }
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        // With a limit of 120, an entry last used in frame 0 goes when frame_ reaches 121.
        if (frame_ - it->second.lastUsedFrame > static_cast<std::uint64_t>(limits_.maxIdleFrames)) Erase(it);
        it = next;
    }
}

}  // namespace engine
