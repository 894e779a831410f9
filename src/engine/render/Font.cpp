#include "engine/render/Font.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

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

// What a face reads through: the font file by pread at the face's own position, so the faces
// share one descriptor. FreeType reads only the tables and glyphs it needs, where holding the
// whole file in memory would read and keep megabytes of glyphs the game never draws. A file
// cut short while open gives short reads, which FreeType reports as a broken glyph.
struct Slice {
    int fd;
    Sint64 size;
    Sint64 at;
};

Slice& SliceOf(SDL_RWops* rw) { return *static_cast<Slice*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL SliceSize(SDL_RWops* rw) { return SliceOf(rw).size; }

Sint64 SDLCALL SliceSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Slice& s = SliceOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at : s.size;
    if (offset > 0 ? base > INT64_MAX - offset : base + offset < 0) return SDL_SetError("seek out of the font file");
    s.at = base + offset;
    return s.at;
}

size_t SDLCALL SliceRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Slice& s = SliceOf(rw);
    if (size == 0 || count == 0 || s.at >= s.size) return 0;
    const std::size_t wanted = std::min(size * count, static_cast<std::size_t>(s.size - s.at));
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::pread(s.fd, static_cast<char*>(out) + got, wanted - got, static_cast<off_t>(s.at) + got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    s.at += static_cast<Sint64>(got);
    return got / size;
}

size_t SDLCALL SliceWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("the font file is read only");
    return 0;
}

int SDLCALL SliceClose(SDL_RWops* rw) {
    delete &SliceOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* FileSlice(int fd, std::size_t size) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = SliceSize;
    rw->seek = SliceSeek;
    rw->read = SliceRead;
    rw->write = SliceWrite;
    rw->close = SliceClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new Slice{fd, static_cast<Sint64>(size), 0};
    return rw;
}

}  // namespace

std::unique_ptr<Font> Font::Open(const std::string& path, std::string& error) {
    std::string reason;
    int fd = -1;
    std::size_t size = 0;
    switch (OpenRegularFile(path, kLargestFile, fd, size, reason)) {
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
    font->fd_ = fd;
    font->size_ = size;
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
    if (fd_ >= 0) ::close(fd_);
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
    // Each face reads the file through the descriptor held here; the RWops is freed with the face.
    SDL_RWops* rw = FileSlice(fd_, size_);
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
