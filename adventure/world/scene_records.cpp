/*
 * Walks a scene's record file from head to head until the end record, storing names and clips. It
 * works on a copy of the scene and hands it over at the end, so an error leaves the caller's scene
 * as it was.
 */
#include "adventure/world/scene_records.h"

#include <optional>

#include "platform/files/byte_reader.h"

namespace vorrit {

namespace {

// Body length of each type this program knows; other types carry their length in the head.
std::optional<std::size_t> KnownBodyBytes(std::uint16_t type) {
  switch (type) {
    case kBackgroundRecord:
      return 60;
    case 10:
      return 58;
    case kClipRecordType:
      return kClipRecordBytes;
    case 30:
      return 4;
    case 31:
      return 8;
    case 32:
      return 4;
    case 33:
      return 8;
    case 40:
      return 4;
    case kMaskRecord:
      return 102;
    case kEndRecord:
      return 0;
    default:
      return std::nullopt;
  }
}

std::string Damaged(const std::string& why) {
  return "This script file is damaged: " + why + ".";
}

}  // namespace

SceneRecordsRead ReadSceneRecords(std::span<const std::uint8_t> file, SceneBuffer& scene) {
  SceneRecordsRead result;
  const plat::ByteReader in(file);
  SceneBuffer read = scene;
  std::size_t pos = kSceneRecordsStart;
  for (;;) {
    // Checked before the head is read; running out of heads means the end record never came.
    if (!in.has(pos, kRecordHeadBytes)) {
      result.error = Damaged("it has no end record");
      return result;
    }
    const std::uint16_t type = *in.u16(pos + 6);
    const std::int16_t head_length = *in.i16(pos + 16);
    const std::size_t body = pos + kRecordHeadBytes;
    // The end record stops the walk before its length is looked at.
    if (type == kEndRecord) break;

    std::size_t length = 0;
    if (auto known = KnownBodyBytes(type)) {
      // A known type's length wins over the one in its head.
      length = *known;
    } else if (head_length > 0) {
      length = static_cast<std::size_t>(head_length);
    } else {
      result.error = Damaged("a record of type " + std::to_string(type) + " has no length");
      return result;
    }
    // This check lets the reads below be dereferenced, and a skipped type must fit too.
    if (!in.has(body, length)) {
      result.error = Damaged("a record of type " + std::to_string(type) + " runs past the end");
      return result;
    }

    if (type == kBackgroundRecord) {
      read.background_name = *in.text_field(body, length);
    } else if (type == kMaskRecord) {
      read.mask_name = *in.text_field(body, length);
    } else if (type == kClipRecordType) {
      ClipRecord clip = ParseClipRecord(in.bytes(body, kClipRecordBytes)->first<kClipRecordBytes>());
      // A negative y becomes 1, not 0.
      if (clip.y < 0) clip.y = 1;
      // A later clip for the same zone replaces the earlier one, while a zone outside 96 to 255
      // only adds a warning.
      if (ClipRecord* place = read.RecordForZone(clip.slot)) {
        *place = clip;
      } else {
        result.warnings.push_back("This script file has a clip for zone " + std::to_string(clip.slot) +
                                  ", which is not an object or command zone; it was skipped.");
      }
    }
    pos = body + length;
  }
  scene = std::move(read);
  result.ok = true;
  return result;
}

}  // namespace vorrit
