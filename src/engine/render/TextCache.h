#pragma once
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace inkway {

// Fonts by (face, pixel size) and rendered lines of text as textures, white,
// so one texture serves every colour. Least recently used lines go first
// once the cache is full; a counting label that changes every frame thus
// costs one render per new value and never grows the cache.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string regularPath, std::string boldPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line
    int width = 0, height = 0;
  };
  // One line of text (no '\n'); valid until the next call.
  Line Get(std::string_view utf8, int size, FontStyle style);
  int LineSkip(int size, FontStyle style);
  Vec2 Measure(std::string_view utf8, int size, FontStyle style);
  bool HasFont() const { return !regularPath_.empty(); }
  size_t cachedLines() const { return lines_.size(); }

  static constexpr size_t kMaxLines = 512;

 private:
  TTF_Font* Font(int size, FontStyle style);
  struct Entry {
    std::string key;
    Line line;
  };
  SDL_Renderer* renderer_;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> lines_;
  bool warned_ = false;
};

}  // namespace inkway
