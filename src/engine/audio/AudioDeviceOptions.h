#pragma once

namespace inkway {

struct AudioDeviceOptions {
  int frequency = 44100;
  int channels = 2;
  int chunkSize = 1024;  // frames per device buffer: about 23 ms at 44.1 kHz
  int mixChannels = 32;  // grows on demand when many sounds overlap
  bool silent = false;   // skip the device entirely (headless runs)
};

}  // namespace inkway
