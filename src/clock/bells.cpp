#include "clock/bells.h"

#include <memory>

#include "engine/seconds_of_day.h"
#include "platform/element_layout.h"

namespace {

// A train's bell may ring from a minute before its departure up to the departure second,
// both ends included.
bool inBellWindow(double now, const TrainEntry& train) {
  const double t3 = secondsOfDay(train.departureTime);
  return now <= t3 && now >= t3 - 60;
}

// The bell panel's picture, 45 x 93 pixels: a brass bell above the two buttons.
std::shared_ptr<const Surface> bellPicture() {
  auto s = std::make_shared<Surface>(45, 93, rgbFromBgr(kDarkGrey));
  const std::uint32_t brass = 0xD4A017;  // 0x00RRGGBB
  for (int y = 4; y <= 24; ++y) {
    const int half = 4 + (y - 4) * 12 / 20;  // widens from the crown to the lip
    for (int x = 22 - half; x <= 22 + half; ++x) s->row(y)[x] = brass;
  }
  for (int y = 25; y <= 28; ++y)
    for (int x = 20; x <= 24; ++x) s->row(y)[x] = brass;  // the clapper
  return s;
}

}  // namespace

Bells::Bells(const StationRecord& record, const StationVoices& voices, const Clock& stationClock,
             SoundOutput& sound)
    : record_(record), voices_(voices), clock_(stationClock), sound_(sound) {
  // A panel between each board and the clock, each with its start and stop button.
  const auto bell = bellPicture();
  const int bellLeft[4] = {5280, 7560, 5280, 7560};
  const int bellTop[4] = {1080, 1080, 3720, 3720};
  for (int b = 0; b < 4; ++b) {
    PictureElement& panel = Picture2_[b];
    place(panel, bellLeft[b], bellTop[b], 735, 1455);
    panel.toolTip = "発車ベルです";
    // The panel is a little larger than its picture; the rest is in the picture's colour.
    panel.backColour = kDarkGrey;
    panel.setPicture("", bell);
    place(Command_[2 * b], 195, 480, 300, 300);
    place(Command_[2 * b + 1], 195, 900, 300, 300);
  }
}

// Every train of the board is looked at: trains sharing a bell window ring together.
void Bells::ringBells(int b) {
  const double now = clock_.localTime().secondOfDay();
  for (int k = b * kTrainsPerBoard; k < (b + 1) * kTrainsPerBoard; ++k) {
    const VoiceId bell = voices_.train(k, VoiceRole::bellSound);
    if (bell == kNoVoice || !inBellWindow(now, record_.trains[k])) continue;
    sound_.play(bell, kPlayOnce);
  }
}

// Silencing a bell puts it back to its start, so the next ring begins afresh, and sounds
// the stop signal; this happens even when the bell had already fallen silent.
void Bells::stopBells(int b) {
  const double now = clock_.localTime().secondOfDay();
  for (int k = b * kTrainsPerBoard; k < (b + 1) * kTrainsPerBoard; ++k) {
    if (!inBellWindow(now, record_.trains[k])) continue;
    const VoiceId bell = voices_.train(k, VoiceRole::bellSound);
    const VoiceId stopSignal = voices_.train(k, VoiceRole::bellStopSound);
    if (bell != kNoVoice) {
      sound_.stop(bell);
      sound_.rewind(bell);
    }
    if (stopSignal != kNoVoice) sound_.play(stopSignal, kPlayOnce);
  }
}
