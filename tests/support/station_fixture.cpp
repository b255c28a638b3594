/*
 * Builds stations for the tests. SampleRecord fills every train, period and overlay from rules on
 * their indices, and SmallStationRecord blanks everything but board 0. WriteStation serialises a
 * record and writes each picture and sound the record names under a program folder, so a load
 * finds them all. Pictures become 24-bit BMP files made from a Surface. Sprites hold the picture
 * and its mask side by side. Sounds are 440 Hz stereo 16-bit WAV files written with libsndfile.
 */
#include "support/station_fixture.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/bmp_writer.h"
#include "record/station_file_writer.h"

namespace {

// Keeps whole hours and minutes and leaves any fraction in seconds: 29470.5 s gives 29470.5 / 3600
// → 8 h, 670.5 / 60 → 11 min, and 10.5 s.
void setTime(TimeTriple& t, double secondOfDay) {
  t.hours = std::floor(secondOfDay / 3600);
  t.minutes = std::floor((secondOfDay - t.hours * 3600) / 60);
  t.seconds = secondOfDay - t.hours * 3600 - t.minutes * 60;
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // The parent directories are made first, because the stream opens no file in a missing
  // directory.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void writePicture(const std::filesystem::path& path, int width, int height, std::uint32_t rgb) {
  writeBytes(path, writeBmp24(Surface(width, height, rgb)));
}

// A picture of one colour at its left and a black mask beside it: every pixel drawn.
void writeSprite(const std::filesystem::path& path, int width, int height, std::uint32_t rgb) {
  Surface s(width, height, rgb);
  // With WriteStation's widths of 2 * spriteWidth the halves are equal: 80 pixels wide gives
  // picture columns 0-39 and mask columns 40-79.
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) s.row(y)[x] = 0;
  writeBytes(path, writeBmp24(s));
}

}  // namespace

StationRecord SampleRecord(const std::string& title) {
  StationRecord r;
  r.windowTitle = title;
  for (int b = 0; b < kBoardCount; ++b) r.boardTitle[b] = std::to_string(b + 1) + "番線";
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    const int b = boardOf(k), j = k % kTrainsPerBoard;
    // Board 1, j = 2: 28800 + 1200 + 120 = 30120 s, so it departs 08:22:00, arrives 08:21:20 and
    // enters 08:20:40.
    const double departure = 8 * 3600 + j * 600 + b * 120;
    setTime(t.departureTime, departure);
    setTime(t.arrivalTime, departure - 40);
    setTime(t.entryTime, departure - 80);
    t.rowText = "普通";
    // Row pictures cycle through three names and train pictures through four, so trains share
    // files; WriteStation then writes the same file again.
    t.rowPictureName = "type" + std::to_string(k % 3);
    t.destination = "終点" + std::to_string(k);
    t.arrivalSound = "arrive";
    t.preDepartureSound = "depart";
    t.approachSound = "approach";
    t.approachOffset = 10;
    t.bellSound = "bell";
    t.bellStopSound = "bellstop";
    t.pictureName = "train" + std::to_string(k % 4);
    // Only even k get a separate open-door picture, and only they open their doors.
    t.hasOpenPicture = k % 2 == 0 ? 1 : 0;
    t.doorsOpen = k % 2 == 0 ? 1 : 0;
    t.startOffset = 400;
    t.spriteTop = 300;
    t.spriteWidth = 40;
    t.spriteHeight = 20;
    t.topSpeed = 8;
  }
  const double starts[3] = {5 * 3600, 10 * 3600, 18 * 3600};
  const char* names[3] = {"morning", "day", "night"};
  for (int p = 0; p < 3; ++p) {
    setTime(r.periods[p].periodStart, starts[p]);
    r.periods[p].periodPicture = names[p];
    r.periods[p].periodSound = std::string("ambient_") + names[p];
  }
  r.frontPicture = "front";
  for (int o = 0; o < 6; ++o) {
    r.overlays[o].overlayPicture = "overlay" + std::to_string(o);
    r.overlays[o].overlayWidth = 10;
    r.overlays[o].overlayHeight = 10;
  }
  return r;
}

StationRecord SmallStationRecord() {
  StationRecord r = SampleRecord("小駅");
  // Every entry from kTrainsPerBoard on is reset to a default TrainEntry. The first
  // kTrainsPerBoard stay as SampleRecord made them.
  for (int k = kTrainsPerBoard; k < kTrainCount; ++k) r.trains[k] = TrainEntry{};
  // Board 0's title is kept.
  for (int b = 1; b < kBoardCount; ++b) r.boardTitle[b].clear();
  for (OverlayEntry& o : r.overlays) o = OverlayEntry{};
  return r;
}

void WriteTone(const std::filesystem::path& file, int milliseconds, int rate) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  // If libsndfile cannot open the file, no file is written and nothing is reported.
  if (!f) return;
  // The product is taken in long long so that rate * milliseconds cannot overflow int: 20 ms at
  // 22050 Hz gives 441 frames.
  const int frames = static_cast<int>(static_cast<long long>(rate) * milliseconds / 1000);
  std::vector<short> samples(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i)
    samples[2 * i] = samples[2 * i + 1] =
        static_cast<short>(8000 * std::sin(2 * 3.14159265358979 * 440 * i / rate));
  sf_writef_short(f, samples.data(), frames);
  sf_close(f);
}

void WriteStation(const std::filesystem::path& root, const std::string& name,
                  const StationRecord& r, const std::set<std::string>& skip, int soundMs) {
  const std::string bytes = writeStationBytes(r);
  std::filesystem::create_directories(root / "駅ファイル");
  std::ofstream(root / "駅ファイル" / name, std::ios::binary) << bytes;
  // The skip set is matched against the exact relative path, such as "駅素材/train0.bmp".
  auto picture = [&](const std::string& rel, int w, int h, std::uint32_t rgb) {
    if (!skip.count(rel)) writePicture(root / rel, w, h, rgb);
  };
  auto sprite = [&](const std::string& rel, int w, int h, std::uint32_t rgb) {
    if (!skip.count(rel)) writeSprite(root / rel, w, h, rgb);
  };
  auto sound = [&](const std::string& rel) {
    if (!skip.count(rel)) WriteTone(root / rel, soundMs);
  };
  for (const TrainEntry& t : r.trains) {
    // A sprite is twice spriteWidth wide so that the picture and its mask sit side by side;
    // SampleRecord's trains give 80 x 20.
    const int w = static_cast<int>(2 * t.spriteWidth), h = static_cast<int>(t.spriteHeight);
    sprite("駅素材/" + t.pictureName + ".bmp", w, h, 0x3060C0);
    // The open picture is written only when hasOpenPicture is exactly 1, under the train's picture
    // name with 開 appended.
    if (t.hasOpenPicture == 1) sprite("駅素材/" + t.pictureName + "開.bmp", w, h, 0x30C060);
    picture("駅素材/" + t.rowPictureName + ".bmp", 30, 12, 0xC03030);
    for (const std::string* s :
         {&t.arrivalSound, &t.preDepartureSound, &t.approachSound, &t.bellSound, &t.bellStopSound})
      sound("駅サウンド/" + *s + ".wav");
  }
  for (const PeriodEntry& p : r.periods) {
    picture("駅素材/" + p.periodPicture + ".bmp", 1600, 573, 0x80A0C0);
    sound("駅サウンド/" + p.periodSound + ".wav");
  }
  for (const OverlayEntry& o : r.overlays)
    sprite("駅素材/" + o.overlayPicture + ".bmp", 20, 10, 0x404040);
  // The front picture and 案内.wav go at the folder's root, not under 駅素材 or 駅サウンド.
  picture(r.frontPicture + ".bmp", 1600, 100, 0x707070);
  sound("案内.wav");
}
