#include <cstdio>

int main() {
  std::puts("inkway: nothing to run yet");
  return 0;
}
