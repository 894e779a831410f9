#include "engine/render/Font.h"

#include <algorithm>

#include "engine/base/FileRead.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFaces = 8;
// The largest CJK collections are about a hundred megabytes; SDL reads fonts through an int size.
constexpr std::size_t kLargestFile = std::size_t{256} << 20;
constexpr const char* kPackageHint = "install the Debian package fonts-wqy-microhei";

template <class F>
void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (int i = 0;; ++i) {
        const std::size_t end = text.find('\n', start);
        f(i, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

std::unique_ptr<Font> Font::Open(const std::string& path, std::string& error) {
    std::string bytes, reason;
    switch (ReadWholeFile(path, kLargestFile, bytes, reason)) {
        case FileReadResult::Ok: break;
        case FileReadResult::Missing:
            error = "font not found: " + path + " (" + kPackageHint + ")";
            Log::Error(error);
            return nullptr;
        default:
            error = "cannot read font " + path + " (" + reason + ")";
            Log::Error(error);
            return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    font->bytes_.assign(bytes.begin(), bytes.end());
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        Log::Error(error);
        return nullptr;
    }
    font->ttfStarted_ = true;
    // Opening one size proves the file is a font at all.
    if (!font->Face(16)) {
        error = "cannot read font " + path + ": " + TTF_GetError() + " (" + kPackageHint + ")";
        Log::Error(error);
        return nullptr;
    }
    return font;
}

Font::~Font() {
    for (const SizedFace& f : faces_) TTF_CloseFont(f.face);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* Font::Face(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    ++uses_;
    for (SizedFace& f : faces_)
        if (f.pixelSize == pixelSize) {
            f.lastUse = uses_;
            return f.face;
        }
    if (faces_.size() >= kMaxFaces) {
        auto oldest = std::min_element(faces_.begin(), faces_.end(),
                                       [](const SizedFace& a, const SizedFace& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->face);
        faces_.erase(oldest);
    }
    // Each face reads the bytes held here; the RWops is freed with the face.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* face = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
    if (!face) return nullptr;
    faces_.push_back({pixelSize, face, uses_});
    return face;
}

const char* Font::Terminated(std::string_view line) {
    line_.assign(line);
    return line_.c_str();
}

Vector2 Font::Measure(std::string_view utf8, int pixelSize) {
    TTF_Font* face = Face(pixelSize);
    if (!face) return {};
    int widest = 0, lines = 0;
    ForEachLine(utf8, [&](int i, std::string_view line) {
        lines = i + 1;
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(face, Terminated(line), &w, &h) == 0) widest = std::max(widest, w);
    });
    const int height = TTF_FontLineSkip(face) * (lines - 1) + TTF_FontHeight(face);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

SDL_Surface* Font::Render(std::string_view utf8, int pixelSize, TextAlign align) {
    TTF_Font* face = Face(pixelSize);
    if (!face) return nullptr;
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    if (utf8.find('\n') == std::string_view::npos) {
        if (utf8.empty()) return nullptr;
        return TTF_RenderUTF8_Blended(face, Terminated(utf8), kWhite);
    }
    const Vector2 box = Measure(utf8, pixelSize);
    if (box.x < 1) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(box.x), static_cast<int>(box.y), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent white: blending white lines onto it keeps every pixel white, so lines
    // that touch (line skip below the line height) merge their coverage cleanly.
    SDL_FillRect(out, nullptr, 0x00FFFFFFu);
    const int skip = TTF_FontLineSkip(face);
    ForEachLine(utf8, [&](int i, std::string_view line) {
        if (line.empty()) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(face, Terminated(line), kWhite);
        if (!s) return;
        const int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (out->w - s->w) / 2 : out->w - s->w;
        SDL_Rect at{x, i * skip, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, out, &at);
        SDL_FreeSurface(s);
    });
    return out;
}

}  // namespace engine
