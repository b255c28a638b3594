// Loading a station into the main window and starting it: everything is decoded first,
// then the running station is replaced between two passes.
#include "platform/load_error.h"
#include "station/station_load.h"
#include "station/tovarek2.h"

bool Tovarek2::Form_Load() {
  const bool firstLoad = !stationRunning();
  if (const auto error = loadStation(startup_.chosen())) {
    showError(ErrorKind::StationLoad, *error);
    // A station that never ran leaves nothing to go back to.
    if (firstLoad) endProgram(1);
    return false;
  }
  return true;
}

std::optional<std::string> Tovarek2::loadStation(const std::string& name) {
  // One reading of the clock for the whole load.
  const LocalTime now = stationTime();
  StagedStation staged;
  try {
    if (name.empty()) throw LoadError(StartupWindow::kNoStationChosen);
    staged = stageStation(startup_.programFolder(), name);
  } catch (const LoadError& e) {
    return std::string(e.what());
  } catch (const std::bad_alloc&) {
    return "cannot load the station " + name + ": not enough memory to read its files";
  } catch (const std::exception& e) {
    // Whatever goes wrong with another station must not stop the one that runs.
    return "cannot load the station " + name + ": " + e.what();
  }

  voices_.removeAll(sound_);
  record_ = std::move(staged.record);
  for (const StagedVoice& v : staged.voices) {
    const VoiceId voice = sound_.createVoice(v.sound);
    sound_.setSoundKind(voice, soundKindOf(v.owner.role));
    voices_.add(v.owner, voice);
  }

  // The pictures: the front, the period background (period 0 whatever the time), the
  // trains with their doors closed, the overlays and the board rows' type cells.
  // An unused place has no path and no bitmap.
  const auto bitmap = [&](const std::string& path) -> std::shared_ptr<const Surface> {
    return path.empty() ? nullptr : staged.bitmaps.at(path);
  };
  view_.setFront(staged.frontPath, bitmap(staged.frontPath));
  view_.setBackground(staged.periodPaths[0], bitmap(staged.periodPaths[0]));
  for (int p = 0; p < kPeriodCount; ++p)
    view_.setPeriodPicture(p, staged.periodPaths[p], bitmap(staged.periodPaths[p]));
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    trains_.setBitmaps(k, bitmap(t.closedPicture),
                       t.openPicture.empty() ? nullptr : bitmap(t.openPicture));
    trains_.setClosedPicture(k);
    boards_.setRowBitmap(k, staged.rowPaths[k], bitmap(staged.rowPaths[k]));
  }
  for (int o = 0; o < 6; ++o)
    view_.setOverlay(o, staged.overlayPaths[o], bitmap(staged.overlayPaths[o]));
  boards_.setBoardPictures();
  view_.prepareSprites();
  view_.invalidate();

  setUpForTime(now, SetUpFor::Load);
  title_ = record_.windowTitle;
  loadedStation_ = name;
  setMainWindowState(WindowState::Shown);
  outbox_.post(StationLoaded{name});
  return std::nullopt;
}
