#pragma once
// A main window on a virtual clock in an empty program folder, nothing loaded, for the
// station's own tests and for the front ends' tests above it. UI thread only.
#include <memory>

#include "platform/clock.h"
#include "station/tovarek2.h"
#include "station/tovarek2_testing.h"
#include "support/fixtures.h"

struct TestWindow {
  TempFolder folder;
  VirtualClock clock;
  RecordingSound sound;
  RecordingWindows windows;
  std::unique_ptr<Tovarek2> main;

  TestWindow() : main(std::make_unique<Tovarek2>(clock, sound, ProgramFolder(folder.path()))) {
    windows.attach(main->outbox());
  }

  // The station's record, to give it a timetable without a station file.
  StationRecord& record() { return Tovarek2Testing::record(*main); }
};
