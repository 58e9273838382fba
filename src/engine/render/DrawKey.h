#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace inkway {

// A running hash of everything a cached drawing was made from: when the key
// of this frame differs from the one it was made with, it is made again.
class DrawKey {
 public:
  void AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  DrawKey& Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&v, sizeof v);
    return *this;
  }
  template <class T>
  DrawKey& AddAll(std::span<const T> v) {
    Add(v.size());
    AddBytes(v.data(), v.size_bytes());
    return *this;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace inkway
