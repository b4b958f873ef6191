// Sound files, heaps and handles: durations, mixer formats and stream buffer sizes, the flag column in both
// byte orders, streamed heads and file tails, play pins, and ids that name no sound.
#include "framework/sound/sound_file.h"

#include <gtest/gtest.h>

#include "sound_test_support.h"

namespace {

// One row of the table: a flag byte and a length in bytes go in, and the duration in milliseconds,
// the mixer format and the stream buffer size must come out. In flags the low two bits are the
// rate code, 0x04 marks 16-bit samples and 0x08 stereo.
struct FormatCase {
  std::uint8_t flags;
  std::int32_t length;
  std::int32_t duration;
  std::uint8_t format;
  std::int32_t streamBuffer;
};

class SoundFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SoundFormats, DurationFormatAndStreamBuffer) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(MMSoundFile::DurationFor(c.length, c.flags), c.duration);
  EXPECT_EQ(MMMixerFormatOf(c.flags), c.format);
  // The buffer size follows from the mixer format, not from the flag byte, so the row's expected
  // format is the input here.
  EXPECT_EQ(MMStreamBufferSize(c.format), c.streamBuffer);
}

// Stream buffers grow with the byte rate: each size here is 4096 plus 16384 per 11025 bytes a
// second. 22050 Hz 8-bit mono gives 4096 + 2 x 16384 = 36864; 44100 Hz 16-bit stereo, 16 times
// 11025, gives 266240. Durations drop the fraction: 3 bytes at 44100 bytes a second last 0.07 ms,
// which becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundFormats,
    ::testing::Values(FormatCase{0x01, 22050, 1000, 2, 36864},          // 22050 Hz 8-bit mono
                      FormatCase{0x00, 11025, 1000, 1, 20480},          // 11025 Hz
                      FormatCase{0x03, 11025, 1000, 1, 20480},          // rate code 3 reads as 11025 Hz
                      FormatCase{0x0D, 4 * 22050, 1000, 0x1A, 135168},  // 22050 Hz 16-bit stereo
                      FormatCase{0x0E, 4 * 44100, 1000, 0x1C, 266240},  // 44100 Hz 16-bit stereo
                      FormatCase{0x02, 441, 10, 4, 69632},              // 44100 Hz 8-bit mono
                      FormatCase{0x05, 3, 0, 0x0A, 69632},              // one and a half 16-bit samples
                      FormatCase{0x01, 0, 0, 2, 36864},                 // no bytes, no time
                      FormatCase{0x11, 22051, 1000, 2, 36864}));        // rounds toward zero

using SoundHeapTest = SoundTest;

TEST_F(SoundHeapTest, FlagColumnAndSamplesReadInBothByteOrders) {
  for (datakit::ByteOrder order : {datakit::ByteOrder::Little, datakit::ByteOrder::Big}) {
    datakit::SoundFileLayout layout;
    layout.order = order;
    layout.file_id = 0x4000;
    datakit::SoundSpec spare = datakit::ramp_sound(100);
    spare.spare_flag = true;
    layout.sounds = {datakit::ramp_sound(300, 7, 3), datakit::stereo16_sound(50), spare};
    MMSoundHeap* heap = OpenSounds(layout);
    ASSERT_NE(heap, nullptr);
    MMSoundFile& file = heap->File();
    EXPECT_EQ(file.GetRateCode(0), 1);
    EXPECT_EQ(file.Is16Bit(0), 0);
    EXPECT_EQ(file.GetRateCode(1), 2);
    EXPECT_EQ(file.Is16Bit(1), 1);
    EXPECT_EQ(file.IsStereo(1), 1);
    EXPECT_EQ(file.GetFlag5(2), 1);
    EXPECT_EQ(file.GetFlag5(0), 0);

    std::vector<std::uint8_t> bytes(300);
    // Nothing was preloaded, so the read itself has to bring the sound into memory.
    ASSERT_EQ(heap->ReadSamples(0, bytes.data(), 0, 300), 1);
    EXPECT_EQ(bytes, layout.sounds[0].samples8);

    // 16-bit samples come out in this machine's order whatever the file's.
    std::vector<std::int16_t> samples(100);
    // 50 stereo frames of two 16-bit samples are 100 samples, or 200 bytes; offsets and lengths
    // are given in bytes, not samples.
    ASSERT_EQ(heap->ReadSamples(1, reinterpret_cast<std::uint8_t*>(samples.data()), 0, 200), 1);
    EXPECT_EQ(samples, layout.sounds[1].samples16);
    // The next pass opens a file under the same id, 0x4000, so this pass's heap is closed first.
    // The file reference must not be used after this.
    MMSoundHeap::CloseAll();
  }
}

TEST_F(SoundHeapTest, SettersChangeOnlyTheirBits) {
  MMSoundHeap* heap = OpenSounds({datakit::constant_sound(10, 0x80)});
  ASSERT_NE(heap, nullptr);
  MMSoundFile& file = heap->File();
  EXPECT_EQ(file.SetStereo(0, 1), 1);
  EXPECT_EQ(file.SetStreamed(0, 1), 1);
  // The sound starts with rate code 1, so setting 2 has to clear the old bit as well: the flags
  // become 0x1A, not 0x1B.
  EXPECT_EQ(file.SetRateCode(0, 2), 1);
  EXPECT_EQ(file.GetFlags(0), 0x02 | 0x08 | 0x10);
  EXPECT_EQ(file.SetStereo(0, 0), 1);
  EXPECT_EQ(file.GetFlags(0), 0x02 | 0x10);
  // The file holds one sound, so index 5 is out of range and the setter reports 0.
  EXPECT_EQ(file.SetFlag5(5, 1), 0);  // no such sound
}

TEST_F(SoundHeapTest, AFileOfAnotherKindOrVersionDoesNotOpen) {
  datakit::SoundFileLayout layout;
  layout.sounds = {datakit::constant_sound(10, 0x80)};
  // Only the version differs from a file that opens; a wrong version and a missing file both give
  // a null heap.
  layout.damage.version = 2;
  WriteDisc("OLD.SND", datakit::write_sound_file(layout));
  EXPECT_EQ(MMSoundHeap::Open("D:\\", "OLD.SND", false), nullptr);
  EXPECT_EQ(MMSoundHeap::Open("D:\\", "MISSING.SND", false), nullptr);
}

TEST_F(SoundHeapTest, AStreamedSoundKeepsItsHeadInMemoryAndReadsItsTailFromTheFile) {
  datakit::SoundSpec longSound = datakit::ramp_sound(44100, 0, 7);  // 2 s
  longSound.streamed = true;
  datakit::SoundSpec shortStreamed = datakit::ramp_sound(1000);
  shortStreamed.streamed = true;
  MMSoundHeap* heap = OpenSounds({longSound, shortStreamed});
  ASSERT_NE(heap, nullptr);
  // 36864 is the stream buffer size for 22050 Hz 8-bit mono, so the resident head fills exactly
  // one buffer and the other 7236 bytes stay in the file.
  EXPECT_EQ(heap->GetResidentSize(0), 36864);
  EXPECT_EQ(heap->GetResidentSize(1), 1000);  // shorter than its buffer: wholly resident
  EXPECT_EQ(heap->GetDuration(0), 2000);

  // A read across the end of the head takes both parts.
  std::vector<std::uint8_t> bytes(1000);
  // The head ends at 36864, so this read takes 500 bytes from memory and 500 from the file.
  ASSERT_EQ(heap->ReadSamples(0, bytes.data(), 36364, 1000), 1);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ASSERT_EQ(bytes[i], longSound.samples8[36364 + i]) << "byte " << i;
  // Reading the tail must not enlarge the resident block.
  EXPECT_EQ(heap->ItemHeap().ItemSize(0), 36864u);

  // A range that leaves the sound reads nothing.
  EXPECT_EQ(heap->ReadSamples(0, bytes.data(), 44000, 101), 0);
  EXPECT_EQ(heap->ReadSamples(0, bytes.data(), -1, 10), 0);
}

// A 16-bit sound of an odd byte count ends in half a sample. Every byte read, in memory and from the
// file's tail, is the file's own: the pairs in this machine's order, the last byte as it stands.
TEST_F(SoundHeapTest, SixteenBitSoundsOfAnOddByteCountFillTheirLastByte) {
  for (datakit::ByteOrder order : {datakit::ByteOrder::Little, datakit::ByteOrder::Big}) {
    SCOPED_TRACE(order == datakit::ByteOrder::Little ? "little-endian file" : "big-endian file");
    // Builds a sound whose data stays a plain byte ramp while its flag byte says 16-bit. The flag
    // is set on a copy used only to compute that byte, after streamed is set so that it is carried
    // over too.
    auto odd16 = [](std::size_t count, bool streamed) {
      datakit::SoundSpec sound = datakit::ramp_sound(count, 3, 5);
      sound.samples8.back() = 0x5A;
      sound.streamed = streamed;
      datakit::SoundSpec flags = sound;
      flags.sixteen_bit = true;
      sound.flag_byte = datakit::sound_flag_byte(flags);
      return sound;
    };
    datakit::SoundFileLayout layout;
    layout.order = order;
    // The second sound is just longer than the 69632-byte buffer of its format, which leaves a
    // tail of 369 bytes with the odd byte at its end.
    layout.sounds = {odd16(301, false), odd16(70001, true)};
    MMSoundHeap* heap = OpenSounds(layout);
    ASSERT_NE(heap, nullptr);
    for (std::int16_t index = 0; index < 2; ++index) {
      const std::vector<std::uint8_t>& file = layout.sounds[static_cast<std::size_t>(index)].samples8;
      std::vector<std::uint8_t> expected = file;
      // The bound i + 1 < size leaves the unpaired byte alone: with 301 bytes the last swap is of
      // 298 and 299, and byte 300 stays.
      if (order == datakit::ByteOrder::Big)
        for (std::size_t i = 0; i + 1 < expected.size(); i += 2) std::swap(expected[i], expected[i + 1]);
      const auto length = static_cast<std::int32_t>(file.size());
      ASSERT_EQ(heap->GetLength(index), length);
      if (index == 0) {
        EXPECT_EQ(heap->GetResidentSize(index), length) << "wholly in memory";
      } else {
        EXPECT_LT(heap->GetResidentSize(index), length) << "its tail comes from the file";
      }
      // The fill differs from the final 0x5A, so a last byte that was never written would show.
      std::vector<std::uint8_t> bytes(file.size(), 0xEE);
      ASSERT_EQ(heap->ReadSamples(index, bytes.data(), 0, length), 1);
      EXPECT_EQ(bytes, expected) << "sound " << index;
      // For the streamed sound the locked block is only its head, so its last byte is compared at
      // the block's own size, not at the sound's length.
      const auto played = heap->LockForPlay(index);
      ASSERT_FALSE(played.empty());
      EXPECT_EQ(played.back(), expected[played.size() - 1]) << "the resident block's last byte";
      heap->UnlockForPlay(index);
    }
    MMSoundHeap::CloseAll();
  }
}

TEST_F(SoundHeapTest, ASoundThatCannotBeLoadedReadsAsAFailureNotFromNowhere) {
  MMSoundHeap* heap = OpenSounds({datakit::ramp_sound(4000)});
  ASSERT_NE(heap, nullptr);
  MMResourceHeap::SetByteBudget(1000);  // the sound does not fit
  std::vector<std::uint8_t> bytes(100, 0xAA);
  EXPECT_EQ(heap->ReadSamples(0, bytes.data(), 0, 100), 0);
  // A failed read leaves the caller's buffer untouched.
  EXPECT_EQ(bytes, Bytes(100, 0xAA));
  EXPECT_TRUE(heap->LockForPlay(0).empty());
  // A lock that returns an empty span takes no pin, so no unlock may follow it.
  EXPECT_EQ(heap->ItemHeap().PinCount(0), 0);
}

TEST_F(SoundHeapTest, APinnedSoundSurvivesPurgesUntilUnpinned) {
  MMSoundHeap* heap = OpenSounds({datakit::ramp_sound(4000), datakit::ramp_sound(4000, 1)});
  ASSERT_NE(heap, nullptr);
  const std::span<const std::uint8_t> block = heap->LockForPlay(0);
  ASSERT_EQ(block.size(), 4000u);
  EXPECT_EQ(block[10], 10);
  EXPECT_NE(heap->ItemHeap().Flags(0) & MMResourceHeap::kPlaying, 0);
  // Loaded but not pinned: the sound that the purge below is expected to free.
  ASSERT_EQ(heap->Preload(1), 1);

  // Nothing uses either sound: the scene switch frees the one that is not playing.
  MMResourceUser::PurgeAllUnused();
  EXPECT_TRUE(heap->ItemHeap().IsLoaded(0));
  EXPECT_FALSE(heap->ItemHeap().IsLoaded(1));
  heap->PurgeResident();
  EXPECT_TRUE(heap->ItemHeap().IsLoaded(0));

  // Unlocking drops the pin and the playing flag but frees nothing; the block goes at the next
  // purge.
  heap->UnlockForPlay(0);
  EXPECT_EQ(heap->ItemHeap().Flags(0) & MMResourceHeap::kPlaying, 0);
  heap->PurgeResident();
  EXPECT_FALSE(heap->ItemHeap().IsLoaded(0));
  // A purged sound is read again when next needed.
  std::vector<std::uint8_t> bytes(4);
  ASSERT_EQ(heap->ReadSamples(0, bytes.data(), 100, 4), 1);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{100, 101, 102, 103}));
}

TEST_F(SoundHeapTest, HandlesNameSoundsByIdAndIdsThatNameNoSoundGiveEmptyHandles) {
  // Six sounds under file id 0x4000 take the ids 0x4000 to 0x4005, the file id plus the index.
  std::vector<datakit::SoundSpec> sounds(6, datakit::constant_sound(22050, 0x80));
  MMSoundHeap* heap = OpenSounds(sounds, 0x4000);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(MMSoundHeap::FromId(0x4002), heap);
  EXPECT_EQ(MMSoundHeap::IdOf(heap, 3), 0x4003);

  MMSoundHandle handle(0x4005);
  ASSERT_FALSE(handle.IsEmpty());
  EXPECT_EQ(handle.GetId(), 0x4005);
  EXPECT_EQ(handle.GetDuration(), 1000);
  EXPECT_EQ(handle.GetFormat(), 2);
  EXPECT_EQ(heap->GetUseTable()->UseCount(5), 1);
  {
    // Each handle counts one use: the copy raises the count to 2, and its destruction at the end
    // of the block brings it back to 1.
    MMSoundHandle copy = handle;
    EXPECT_EQ(heap->GetUseTable()->UseCount(5), 2);
  }
  EXPECT_EQ(heap->GetUseTable()->UseCount(5), 1);

  // 0x4006 and 0x7FFF lie past the last sound, 0x4005; no file was opened with id 0x0000 or 0xC000
  // to answer for the others.
  for (std::uint16_t id : {std::uint16_t{0xFFFF}, std::uint16_t{0x4006}, std::uint16_t{0x7FFF},
                           std::uint16_t{0x0001}, std::uint16_t{0xC000}}) {
    MMSoundHandle none(id);
    EXPECT_TRUE(none.IsEmpty()) << std::hex << id;
    EXPECT_EQ(none.GetId(), -1);
    EXPECT_EQ(none.GetDuration(), 0);
    // By id, too, nothing is counted past the table.
    MMSoundHeap::AddUseById(id);
    MMSoundHeap::ReleaseUseById(id);
    EXPECT_EQ(MMSoundHeap::PreloadById(id), 0);
  }
  MMSoundHeap::AddUseById(0x4001);
  EXPECT_EQ(heap->GetUseTable()->UseCount(1), 1);
  MMSoundHeap::ReleaseUseById(0x4001);
  EXPECT_EQ(heap->GetUseTable()->UseCount(1), 0);
  EXPECT_TRUE(MMSoundHandle().IsEmpty());
}

TEST_F(SoundHeapTest, CloseAllEmptiesEverySlot) {
  OpenSounds({datakit::constant_sound(10, 0x80)}, 0x0000);
  datakit::SoundFileLayout second;
  // A second file id puts this heap in another slot than the first, so CloseAll has two to empty.
  second.file_id = 0x8000;
  second.sounds = {datakit::constant_sound(10, 0x80)};
  OpenSounds(second, "SECOND.SND");
  EXPECT_NE(MMSoundHeap::FromId(0x8000), nullptr);
  MMSoundHeap::CloseAll();
  EXPECT_EQ(MMSoundHeap::FromId(0x0000), nullptr);
  EXPECT_EQ(MMSoundHeap::FromId(0x8000), nullptr);
  EXPECT_TRUE(MMSoundHandle(0x8000).IsEmpty());
}

}  // namespace
