/*
 * Renders lines of text with SDL_ttf and keeps them as textures. Get looks a line up by size,
 * style and text; on a miss it asks Font for the face, renders the line, makes room if the cache
 * is full and stores the result. lru_ holds the entries in order of use and lines_ maps keys to
 * iterators into it, so the two must change together.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"

namespace inkway {

TextCache::TextCache(SDL_Renderer* renderer, std::string regularPath, std::string boldPath)
    : renderer_(renderer), regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (!TTF_WasInit() && TTF_Init() != 0)
    Log::Error(std::string("text: font library failed: ") + TTF_GetError());
  if (regularPath_.empty()) Log::Error("text: no font found; texts are not drawn");
}

TextCache::~TextCache() {
  for (auto& e : lru_)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::Font(int size, FontStyle style) {
  if (regularPath_.empty()) return nullptr;
  const auto key = std::make_pair(size, static_cast<int>(style));
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = style == FontStyle::Bold ? boldPath_ : regularPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f && !warned_) {
    Log::Error("text: cannot open font " + path + ": " + TTF_GetError());
    warned_ = true;
  }
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so the same size and style does not try the file again.
  fonts_[key] = f;
  return f;
}

int TextCache::LineSkip(int size, FontStyle style) {
  TTF_Font* f = Font(size, style);
  return f ? TTF_FontLineSkip(f) : size;
}

TextCache::Line TextCache::Get(std::string_view utf8, int size, FontStyle style) {
  if (utf8.empty()) return {};
  // Size 24 in bold with the text Hi gives 24b:Hi. The colon ends the prefix, so text that starts
  // with digits cannot clash with another size.
  std::string key = std::to_string(size) + (style == FontStyle::Bold ? "b:" : "r:");
  key.append(utf8);
  if (auto it = lines_.find(key); it != lines_.end()) {
    // splice relinks the node without moving it, so the iterator held in lines_ stays valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->line;
  }
  TTF_Font* f = Font(size, style);
  if (!f) return {};
  const std::string text(utf8);
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  Line line;
  if (s) {
    line.texture = SDL_CreateTextureFromSurface(renderer_, s);
    line.width = s->w;
    line.height = s->h;
    SDL_FreeSurface(s);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  }
  // Evicting before the insert keeps the count within kMaxLines. The map entry goes before
  // pop_back because old.key lives in the list node.
  if (lru_.size() >= kMaxLines) {
    Entry& old = lru_.back();
    if (old.line.texture) SDL_DestroyTexture(old.line.texture);
    lines_.erase(old.key);
    lru_.pop_back();
  }
  lru_.push_front({key, line});
  lines_[key] = lru_.begin();
  return line;
}

Vec2 TextCache::Measure(std::string_view utf8, int size, FontStyle style) {
  TTF_Font* f = Font(size, style);
  if (!f) return {};
  float w = 0;
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t nl = utf8.find('\n', start);
    const std::string line(utf8.substr(start, nl == std::string_view::npos ? nl : nl - start));
    int lw = 0, lh = 0;
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &lw, &lh);
    w = std::max(w, static_cast<float>(lw));
    // Counts empty lines as well: empty text is one line high, and text ending in a newline gets
    // one more.
    ++lines;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return {w, static_cast<float>(lines * TTF_FontLineSkip(f))};
}

}  // namespace inkway
