// Loading a station into the main window and starting it: everything is decoded first,
// then the running station is replaced between two passes.
#include "engine/seconds_of_day.h"
#include "platform/load_error.h"
#include "station/station_load.h"
#include "station/tovarek2.h"

bool Tovarek2::Form_Load() {
  const bool firstLoad = !stationRunning();
  if (const auto error = loadStation(startup_.chosen())) {
    windows_.showError(ErrorKind::StationLoad, *error);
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
    staged = StageStation(startup_.programFolder(), name);
  } catch (const LoadError& e) {
    return std::string(e.what());
  } catch (const std::bad_alloc&) {
    return "cannot load the station " + name + ": not enough memory to read its files";
  } catch (const std::exception& e) {
    // Whatever goes wrong with another station must not stop the one that runs.
    return "cannot load the station " + name + ": " + e.what();
  }

  voices_.removeAll(sound_);
  loadSecond_ = secondsOfDay(now.hour, now.minute, now.second);
  loadMinute_ = secondsOfDay(now.hour, now.minute, 0);
  record_ = std::move(staged.record);
  for (const StagedVoice& v : staged.voices) voices_.add(v.owner, sound_.createVoice(v.sound));

  // The pictures: the front, the period background (period 0 whatever the time), the
  // trains with their doors closed, the overlays and the board rows' type cells.
  const auto bitmap = [&](const std::string& path) { return staged.bitmaps.at(path); };
  view_.setFront(staged.frontPath, bitmap(staged.frontPath));
  view_.setBackground(staged.periodPaths[0], bitmap(staged.periodPaths[0]));
  for (int p = 0; p < kPeriodCount; ++p)
    view_.setPeriodPicture(p, staged.periodPaths[p], bitmap(staged.periodPaths[p]));
  for (int k = 0; k < kTrainCount; ++k) {
    const TrainEntry& t = record_.trains[k];
    trains_.setBitmaps(k, bitmap(t.closedPicture),
                       t.openPicture.empty() ? nullptr : bitmap(t.openPicture));
    trains_.setClosedPicture(k);
    boards_.setRowBitmap(k, bitmap(staged.rowPaths[k]));
  }
  for (int o = 0; o < 6; ++o)
    view_.setOverlay(o, staged.overlayPaths[o], bitmap(staged.overlayPaths[o]));
  boards_.SetBoardPictures();
  view_.prepareSprites();
  view_.invalidate();

  boards_.WriteBoardTexts();
  trains_.PlaceTrains(loadSecond_);
  boards_.SetBoardsForTime(loadMinute_);
  title_ = record_.windowTitle;
  loadedStation_ = name;
  ++loads_;
  setMainWindowState(WindowState::Shown);
  return std::nullopt;
}
