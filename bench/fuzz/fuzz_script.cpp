// The script reader: every input is a script or one ScriptError.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    inkway::script::LoadScript(inkway::fuzz::InputFile(data, size, "script.json").string());
  } catch (const inkway::script::ScriptError&) {
  }
  return 0;
}
