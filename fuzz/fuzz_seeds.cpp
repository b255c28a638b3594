// Writes small seed corpora for the fuzz targets: valid inputs of each kind, so the
// fuzzer starts from files that get past the first checks.
#include <archive.h>
#include <archive_entry.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_writer.h"
#include "record/station_file_writer.h"

namespace {

void write(const std::filesystem::path& p, const void* data, std::size_t size) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

void wave(const std::filesystem::path& p, int rate, int channels, int format, int frames) {
  std::filesystem::create_directories(p.parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
  if (!f) return;
  std::vector<short> samples(std::size_t(frames) * channels, 1000);
  sf_writef_short(f, samples.data(), frames);
  sf_close(f);
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sound file's bytes, written through libsndfile into a scratch file.
std::string waveBytes(int rate, int channels, int format, int frames) {
  const auto scratch = std::filesystem::temp_directory_path() /
                       ("tovarek2-fuzz-seed-" + std::to_string(getpid()) + ".wav");
  wave(scratch, rate, channels, format, frames);
  std::string bytes = readAll(scratch);
  std::filesystem::remove(scratch);
  return bytes;
}

void le(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// A run-length bitmap of 8 bits a pixel whose rows end in a run that covers the padding,
// as ImageMagick writes them: 5 pixels a row, runs to 8.
std::string paddedRle8(int height) {
  std::string pixels;
  for (int y = 0; y < height; ++y) pixels += std::string("\x02\x01\x06\x02\x00\x00", 6);
  pixels += std::string("\x00\x01", 2);
  std::string b = "BM";
  const std::uint32_t offset = 14 + 40 + 4 * 4;
  le(b, offset + static_cast<std::uint32_t>(pixels.size()), 4);
  le(b, 0, 4);
  le(b, offset, 4);
  le(b, 40, 4);
  le(b, 5, 4);
  le(b, static_cast<std::uint32_t>(height), 4);
  le(b, 1, 2);
  le(b, 8, 2);
  le(b, 1, 4);  // run-length coded, 8 bits
  le(b, static_cast<std::uint32_t>(pixels.size()), 4);
  le(b, 2835, 4);
  le(b, 2835, 4);
  le(b, 4, 4);
  le(b, 0, 4);
  for (std::uint32_t c : {0x000000u, 0xFFFFFFu, 0x3060C0u, 0xC03060u}) le(b, c, 4);
  return b + pixels;
}

// A whole station in the container fuzz_station reads: each part a 16-bit length and its
// bytes. Every train names the three pictures and three sounds, so the load reaches them.
std::string stationSeed(bool cutSound) {
  StationRecord r;
  r.windowTitle = "みなと中央";
  r.frontPicture = "駅素材\\..\\駅素材\\p0";  // down, up and down again: still inside
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    t.pictureName = "p1";
    t.rowPictureName = k % 2 ? "P2" : "p2";
    t.arrivalSound = "s0";
    t.preDepartureSound = "s1";
    t.approachSound = "s2";
    t.bellSound = "S0";
    t.bellStopSound = "s1";
    t.spriteWidth = 2;
    t.entryTime = {10, 0, static_cast<double>(k)};
    t.arrivalTime = {10, 1, static_cast<double>(k)};
    t.departureTime = {10, 2, static_cast<double>(k)};
  }
  for (int p = 0; p < 3; ++p) {
    r.periods[p].periodPicture = "p0";
    r.periods[p].periodSound = "s2";
    r.periods[p].periodStart = {6.0 * p, 0, 0};
  }
  for (auto& o : r.overlays) o.overlayPicture = "p2";
  const auto picture = [](int w, int h) {
    const auto bytes = writeBmp24(Surface(w, h, 0x304050));
    return std::string(bytes.begin(), bytes.end());
  };
  std::string s2 = waveBytes(22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 60);
  if (cutSound) s2.resize(s2.size() - 50);
  const std::string parts[] = {
      writeStationBytes(r),
      waveBytes(11025, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 30),
      picture(4, 3),
      paddedRle8(2),
      picture(3, 2),
      waveBytes(22050, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 40),
      waveBytes(44100, 6, SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 40),
      s2,
  };
  std::string out;
  for (const std::string& part : parts) {
    le(out, static_cast<std::uint32_t>(part.size()), 2);
    out += part;
  }
  return out;
}

// An archive of two entries, written by libarchive into memory.
std::string packSeed(bool zip, const std::string& station, const std::vector<std::uint8_t>& bmp) {
  std::vector<char> buffer(1 << 20);
  std::size_t used = 0;
  archive* a = archive_write_new();
  if (zip)
    archive_write_set_format_zip(a);
  else
    archive_write_set_format_pax_restricted(a);
  archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
  const auto add = [&](const char* name, const void* data, std::size_t size) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name);
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(size));
    archive_write_header(a, e);
    archive_write_data(a, data, size);
    archive_entry_free(e);
  };
  add("station/a.CSV", station.data(), station.size());
  add("station/b.bmp", bmp.data(), bmp.size());
  archive_write_close(a);
  archive_write_free(a);
  return std::string(buffer.data(), used);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "corpus";
  StationRecord r;
  r.windowTitle = "駅";
  r.trains[0].pictureName = "電車";
  r.trains[3].topSpeed = -4.5;
  const std::string station = writeStationBytes(r);
  write(out / "station_file" / "plain.CSV", station.data(), station.size());
  const std::string shortFile = station.substr(0, station.size() / 2);
  write(out / "station_file" / "short.CSV", shortFile.data(), shortFile.size());

  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {17, 5}}) {
    const auto bytes = writeBmp24(Surface(w, h, 0x102030));
    write(out / "bmp" / ("plain" + std::to_string(w) + ".bmp"), bytes.data(), bytes.size());
  }
  wave(out / "wave" / "stereo.wav", 22050, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 50);
  wave(out / "wave" / "mono44.wav", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 80);
  wave(out / "wave" / "u8.wav", 11025, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 30);
  wave(out / "wave" / "float.wav", 48000, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 40);
  const std::uint8_t blit[64] = {20, 0, 0, 0, 20, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 3};
  write(out / "bitblt" / "seed", blit, sizeof blit);
  // A 40 x 20 view, a 30 x 10 sprite in a 60 x 10 bitmap at (5, 3), clipped to (2, 2) 30 x 15,
  // its pixels in runs: transparent picture, opaque body, white and black mask.
  std::vector<std::uint8_t> masked;
  for (std::int32_t v : {40, 20, 60, 10, 30, 10, 5, 3, 2, 2, 30, 15})
    for (int b = 0; b < 4; ++b) masked.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  for (int row = 0; row < 10; ++row)
    for (std::uint8_t run : {0x0C, 0x3F, 0x07, 0x0D, 0x3C, 0x04})  // kind: bits 0-1
      masked.push_back(run);
  write(out / "masked" / "seed", masked.data(), masked.size());
  for (const bool cut : {false, true}) {
    const std::string station = stationSeed(cut);
    write(out / "station" / (cut ? "cut.station" : "whole.station"), station.data(),
          station.size());
  }
  // Station packs: a zip and a tar of a station file and a picture.
  for (const bool zip : {true, false}) {
    const std::string bytes = packSeed(zip, station, writeBmp24(Surface(2, 2, 0x405060)));
    write(out / "pack" / (zip ? "seed.zip" : "seed.tar"), bytes.data(), bytes.size());
  }
  const std::string rle = paddedRle8(3);
  write(out / "bmp" / "padded-rle8.bmp", rle.data(), rle.size());
  return 0;
}
