/*
 * Decodes WAV files that the tests build byte by byte, one Ogg file and the sounds in the source
 * tree, and checks names, lengths and samples. The fixture gives each test an empty temp folder,
 * WriteWav fills it through Put, and the tests then call AudioClip::FromFile for a single file or
 * AudioLibrary::LoadDirectory for a folder. The two report trouble differently: FromFile throws
 * AudioLoadError, while LoadDirectory returns the number of clips loaded and leaves one message
 * per bad file in Errors().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioLoadError.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;

// Emits v least significant byte first, the order RIFF needs: 8000 is 0x1F40, so four bytes come
// out as 40 1F 00 00. More than four bytes would shift a 32-bit value by 32 or more, which is
// undefined.
void Put(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A PCM WAV of `frames` frames whose bytes are all `fill`.
void WriteWav(const fs::path& path, int rate, int channels, int bits, std::size_t frames,
              unsigned char fill = 0x40) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first eight bytes: 4 for WAVE, 24 for the format chunk and 8
  // for the data header make 36, then the samples.
  Put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, static_cast<std::uint32_t>(rate), 4);
  Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
  Put(out, static_cast<std::uint32_t>(bits), 2);
  out.write("data", 4);
  // This length sits at byte offset 40, after 12 bytes of RIFF header, 24 of format chunk and the
  // 4-byte data tag.
  Put(out, bytes, 4);
  for (std::uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(fill));
}

class AudioLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("inkway_audio_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since the folder name depends on the
    // test name alone.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(AudioLibraryTest, FindsClipsByTheirExactNameOnly) {
  WriteWav(folder / "khi thắng màn.wav", 8000, 1, 16, 80);
  WriteWav(folder / "Nổ xe (1).wav", 8000, 1, 16, 80);
  WriteWav(folder / "âm-thanh-khi-xe-bắt-đầu-chạy.wav", 8000, 1, 16, 80);
  AudioLibrary library;
  EXPECT_EQ(library.LoadDirectory(folder), 3u);
  EXPECT_TRUE(library.Errors().empty());
  ASSERT_NE(library.Find("khi thắng màn"), nullptr);
  EXPECT_EQ(library.Find("khi thắng màn")->Name(), "khi thắng màn");
  EXPECT_NE(library.Find("Nổ xe (1)"), nullptr);
  EXPECT_NE(library.Find("âm-thanh-khi-xe-bắt-đầu-chạy"), nullptr);

  const char* nearMisses[] = {
      "khi thang man",                          // accents dropped
      "khi tha\xcc\x86\xcc\x81ng ma\xcc\x80n",  // same letters, decomposed accents
      "Nổ xe(1)",                               // spacing
      "nổ xe (1)",                              // case
      "âm thanh khi xe bắt đầu chạy",           // spaces for hyphens
      "khi thắng màn.wav",                      // file name, not clip name
      ""};
  // Lookup compares bytes, with no trimming, case folding or Unicode normalisation, so each of
  // these must miss.
  for (const char* name : nearMisses) EXPECT_EQ(library.Find(name), nullptr) << name;
}

TEST_F(AudioLibraryTest, DecodesWavFormatsToSixteenBit) {
  struct Case {
    int rate, channels, bits;
    int expectedChannels;
  };
  const Case cases[] = {{8000, 1, 8, 1}, {22050, 1, 16, 1}, {44100, 2, 16, 2}, {48000, 4, 16, 2}};
  for (const auto& c : cases) {
    const auto file =
        folder / ("f" + std::to_string(c.bits) + "_" + std::to_string(c.channels) + ".wav");
    WriteWav(file, c.rate, c.channels, c.bits, static_cast<std::size_t>(c.rate / 10));
    const auto clip = AudioClip::FromFile(file);
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(clip->Name(), file.stem().string());
    EXPECT_EQ(clip->Frequency(), c.rate);
    EXPECT_EQ(clip->Channels(), c.expectedChannels);
    EXPECT_NEAR(clip->Length(), 0.1, 1e-3);
  }
  // Unsigned 8-bit 0x40 sits a quarter scale below the middle.
  const auto eight = AudioClip::FromFile(folder / "f8_1.wav");
  // (0x40 - 128) * 256 = -16384, with one 8-bit step of tolerance for the converter.
  EXPECT_NEAR(eight->Samples().front(), -16384, 256);
}

// Only the header, in a format that needs converting and in one that does not:
// an empty clip, never a copy from the null data pointer.
TEST_F(AudioLibraryTest, WavWithOnlyItsHeaderIsAnEmptyClip) {
  const struct { int channels, bits; } cases[] = {{1, 8}, {4, 16}, {1, 16}};
  for (const auto& c : cases) {
    const auto file =
        folder / ("empty" + std::to_string(c.bits) + "_" + std::to_string(c.channels) + ".wav");
    WriteWav(file, 22050, c.channels, c.bits, 0);
    const auto clip = AudioClip::FromFile(file);
    SCOPED_TRACE(file.filename().string());
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_EQ(clip->Length(), 0);
  }
}

// A header may claim more than the file holds; the decoder would allocate
// the claim before reading, so the file is refused first.
TEST_F(AudioLibraryTest, WavWhoseChunkClaimsMoreThanTheFileIsRefused) {
  WriteWav(folder / "liar.wav", 8000, 1, 16, 10);
  {
    // Opening for both reading and writing keeps the existing bytes, where out alone would
    // truncate them. The block closes the stream so the change is on disk before the decoder reads
    // it.
    std::fstream f(folder / "liar.wav", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(40);  // the data chunk's length
    // Little-endian 0xFFFFFFF0, almost 4 GiB, where only 20 sample bytes follow.
    const char huge[4] = {'\xF0', '\xFF', '\xFF', '\xFF'};
    f.write(huge, 4);
  }
  // Caught by hand because the message matters too: it has to name the file and give the oversized
  // claim as the cause.
  try {
    AudioClip::FromFile(folder / "liar.wav");
    ADD_FAILURE() << "accepted a chunk longer than its file";
  } catch (const AudioLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("liar.wav"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("claims"), std::string::npos) << e.what();
  }
}

TEST_F(AudioLibraryTest, BadFilesAreReportedByNameAndTheRestStillLoad) {
  WriteWav(folder / "good.wav", 8000, 1, 16, 80);
  // Shares the stem of good.wav, so its failure must not take the clip named good away.
  std::ofstream(folder / "good.ogg") << "OggS but nothing after it";
  std::ofstream(folder / "broken.wav") << "not a sound";
  std::ofstream(folder / "readme.txt") << "ignored";
  AudioLibrary library;
  EXPECT_EQ(library.LoadDirectory(folder), 1u);
  EXPECT_NE(library.Find("good"), nullptr);
  ASSERT_EQ(library.Errors().size(), 2u);
  bool namesBroken = false, namesOgg = false;
  for (const auto& e : library.Errors()) {
    namesBroken = namesBroken || e.find("broken.wav") != std::string::npos;
    namesOgg = namesOgg || e.find("good.ogg") != std::string::npos;
  }
  EXPECT_TRUE(namesBroken);
  EXPECT_TRUE(namesOgg);
  // A folder load passes over readme.txt without an error, but asking for it directly throws.
  EXPECT_THROW(AudioClip::FromFile(folder / "readme.txt"), AudioLoadError);
  EXPECT_THROW(AudioClip::FromFile(folder / "missing.wav"), AudioLoadError);

  AudioLibrary missing;
  // A folder that does not exist yields no clips and one error instead of an exception.
  EXPECT_EQ(missing.LoadDirectory(folder / "nowhere"), 0u);
  EXPECT_EQ(missing.Errors().size(), 1u);
}

// Half a second of 440 Hz, encoded with the Vorbis reference encoder for this test.
TEST(OggClipTest, DecodesWithOrWithoutAnOpenDevice) {
  const auto clip =
      AudioClip::FromFile(fs::path(INKWAY_SOURCE_DIR) / "tests/engine/audio_data/tone_440hz.ogg");
  EXPECT_EQ(clip->Name(), "tone_440hz");
  EXPECT_NEAR(clip->Length(), 0.5, 0.01);
  // Count rising zero crossings of the first channel over the middle of the tone.
  const auto& s = clip->Samples();
  const std::size_t ch = static_cast<std::size_t>(clip->Channels());
  const std::size_t from = clip->Frames() / 4, to = clip->Frames() * 3 / 4;
  int rising = 0;
  // Samples are interleaved, so i * ch is the first channel of frame i. A cycle rises through zero
  // once: about 110 crossings in 0.25 s give 440, and one miscounted crossing shifts the result by
  // just 4 Hz.
  for (std::size_t i = from + 1; i < to; ++i) rising += s[(i - 1) * ch] < 0 && s[i * ch] >= 0;
  const double seconds = static_cast<double>(to - from) / clip->Frequency();
  EXPECT_NEAR(rising / seconds, 440.0, 10.0);
}

TEST(ShippedSoundsTest, EverySoundTheGameAsksForIsThereAndAudible) {
  AudioLibrary library;
  library.LoadDirectory(fs::path(INKWAY_SOURCE_DIR) / "assets" / "sounds");
  // The message is evaluated only on failure, when front() has an element to return.
  EXPECT_TRUE(library.Errors().empty()) << library.Errors().front();
  struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Expected sounds[] = {
      {"khi thắng màn", 1.0, 4.0},
      {"âm thanh khi xe vượt qua vạch đích", 0.3, 3.0},
      {"âm-thanh-khi-xe-bắt-đầu-chạy", 0.5, 3.0},
      {"Nổ xe (1)", 0.5, 3.0},
      {"Tiếng chông rơi (1)", 0.5, 3.0},
      {"Tiếng xe đâm phải người", 0.3, 2.0},
      {"ấn-button-UI", 0.03, 0.5},
      {"m_splash", 4.0, 15.0},
      {"m_map_1", 20.0, 30.0},
  };
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.name);
    const auto clip = library.Find(s.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), s.minSeconds);
    EXPECT_LE(clip->Length(), s.maxSeconds);
    int peak = 0;
    for (auto v : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 16000);
  }
  // Equal counts also fail the test when the folder holds a clip that is not in the table.
  EXPECT_EQ(library.Size(), std::size(sounds));
}

}  // namespace
}  // namespace inkway
