/*
 * Finds asset files by name and reads picture sizes from their headers. `get` looks a file up once
 * and keeps the record; `pictureSize` keeps each size under that record's address. This works
 * because a map never moves its elements.
 */
#include "engine/assets.h"

#include <fstream>

#include "engine/fault.h"

namespace ossivar {
namespace {

// Bytes 0x89 and 0x50 give 0x8950. Reading past the end fails the stream, which callers test
// before using the value.
unsigned readBigEndian(std::istream& in, int bytes) {
  unsigned value = 0;
  while (bytes-- > 0) value = value << 8 | (in.get() & 0xff);
  return value;
}

}  // namespace

std::optional<Size> readPictureSize(const std::filesystem::path& file) {
  constexpr unsigned pngStart = 0x8950, jpegStart = 0xffd8;
  std::ifstream in(file, std::ios::binary);
  const unsigned start = readBigEndian(in, 2);
  if (start == pngStart) {
    // The PNG signature, chunk length and chunk type fill the first 16 bytes; width and height
    // follow.
    in.seekg(16);
    const unsigned width = readBigEndian(in, 4), height = readBigEndian(in, 4);
    if (in) return Size{width, height};
  }
  while (start == jpegStart && in) {
    const unsigned marker = readBigEndian(in, 2), length = readBigEndian(in, 2);
    if (marker < 0xffc0 || marker > 0xffc2) {
      // A segment's length counts its own two bytes: 16 leaves 14 to skip.
      in.ignore(length - 2);
      continue;
    }
    // The sample precision byte comes before the size, and JPEG stores height first.
    in.ignore(1);
    const unsigned height = readBigEndian(in, 2), width = readBigEndian(in, 2);
    if (in) return Size{width, height};
  }
  return std::nullopt;
}

const Asset& Assets::get(std::string_view name) {
  if (const auto found = known.find(name); found != known.end()) return found->second;

  Asset asset{std::string(name), folder / name, std::nullopt};
  std::error_code ignored;
  if (!is_regular_file(asset.file, ignored)) throw Fault("missing asset " + asset.name);
  auto twin = asset.file;
  twin.replace_filename(asset.file.stem().string() + "@2x" + asset.file.extension().string());
  if (is_regular_file(twin, ignored)) asset.doubleResolution = twin;
  return known.emplace(name, std::move(asset)).first->second;
}

Size Assets::pictureSize(std::string_view name) {
  const Asset& asset = get(name);
  if (const auto found = sizes.find(&asset); found != sizes.end()) return found->second;
  const std::optional<Size> size = readPictureSize(asset.file);
  if (!size) throw Fault("unreadable picture " + asset.name);
  return sizes[&asset] = *size;
}

}  // namespace ossivar
