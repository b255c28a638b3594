// Every file a station names, listed once: the load, the checker and the boards take their
// paths from this list, so a file left out or named with the wrong folder would be missed
// everywhere at once.
#include "record/named_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/program_folder.h"
#include "record/station_fields.h"

namespace {

StationRecord namedRecord() {
  StationRecord r;
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    t.arrivalSound = t.preDepartureSound = t.approachSound = "s";
    t.bellSound = t.bellStopSound = "s";
    t.pictureName = "train" + std::to_string(k);
    t.rowPictureName = "type";
    t.hasOpenPicture = k == 3 ? 1 : k == 4 ? 2 : 0;
  }
  for (PeriodEntry& p : r.periods) p.periodPicture = p.periodSound = "p";
  for (OverlayEntry& o : r.overlays) o.overlayPicture = "o";
  r.frontPicture = "front";
  return r;
}

int countRole(const std::vector<NamedFile>& files, NamedFileRole role) {
  return static_cast<int>(std::count_if(files.begin(), files.end(),
                                        [&](const NamedFile& f) { return f.role == role; }));
}

}  // namespace

TEST(NamedFiles, ListsEverySoundAndPictureOnce) {
  const auto files = namedFiles(namedRecord());
  EXPECT_EQ(countRole(files, NamedFileRole::Sound), 164);
  EXPECT_EQ(countRole(files, NamedFileRole::FrontPicture), 1);
  EXPECT_EQ(countRole(files, NamedFileRole::PeriodPicture), 3);
  EXPECT_EQ(countRole(files, NamedFileRole::TrainPicture), 32);
  // Only the train whose hasOpenPicture is 1 has an open-door picture; 2 means nothing.
  EXPECT_EQ(countRole(files, NamedFileRole::OpenDoorPicture), 1);
  EXPECT_EQ(countRole(files, NamedFileRole::OverlayPicture), 6);
  EXPECT_EQ(countRole(files, NamedFileRole::RowPicture), 32);
  // The voices come first, in the order the load makes them.
  EXPECT_EQ(files[0].owner.role, VoiceRole::arrivalSound);
  EXPECT_EQ(files[32].owner.role, VoiceRole::approachSound);
  EXPECT_EQ(files[32].owner.train, 0);
}

// The folder a file is looked for in is the one the field table gives its value.
TEST(NamedFiles, FoldersAgreeWithTheFieldTable) {
  for (const NamedFile& f : namedFiles(namedRecord())) {
    if (f.valueNumber == 0) continue;  // the board sound is named by the program
    SCOPED_TRACE(f.describe());
    const NamedFolder folder = fileValue(f.valueNumber).field->folder;
    const std::string_view expected = folder == NamedFolder::Pictures
                                          ? ProgramFolder::kPictureFolder
                                      : folder == NamedFolder::Sounds ? ProgramFolder::kSoundFolder
                                                                      : "";
    EXPECT_NE(folder, NamedFolder::None);
    EXPECT_EQ(f.folder, expected);
  }
}

TEST(NamedFiles, PathsAsTheLoadResolvesThem) {
  struct Case {
    const char* what;
    NamedFileRole role;
    int item;
    const char* path;
    const char* describe;
  };
  const Case cases[] = {
      {"a train's closed doors", NamedFileRole::TrainPicture, 3, "駅素材/train3.bmp",
       "train 3 pictureName, value 111"},
      {"its open doors", NamedFileRole::OpenDoorPicture, 3, "駅素材/train3開.bmp",
       "train 3 pictureName, value 111, with \"開\""},
      {"the front picture", NamedFileRole::FrontPicture, -1, "front.bmp",
       "frontPicture, value 920"},
      {"an overlay", NamedFileRole::OverlayPicture, 5, "駅素材/o.bmp",
       "overlay 5 overlayPicture, value 954"},
  };
  const ProgramFolder folder("/tmp");
  const auto files = namedFiles(namedRecord());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto f = std::find_if(files.begin(), files.end(), [&](const NamedFile& x) {
      return x.role == c.role && x.item == c.item;
    });
    ASSERT_NE(f, files.end());
    EXPECT_EQ(namedFilePath(folder, *f), c.path);
    EXPECT_EQ(f->describe(), c.describe);
  }
  const auto board = std::find_if(files.begin(), files.end(),
                                  [](const NamedFile& x) { return x.valueNumber == 0; });
  ASSERT_NE(board, files.end());
  EXPECT_EQ(namedFilePath(folder, *board), "案内.wav");
}

// An empty name leaves a train, an overlay, a type cell or a sound unused; the front
// picture, the backgrounds and the board sound cannot be left out.
TEST(NamedFiles, AnEmptyNameLeavesOnlySomePlacesUnused) {
  StationRecord r = namedRecord();
  r.trains[5].pictureName.clear();
  r.trains[5].bellSound.clear();
  r.overlays[2].overlayPicture.clear();
  r.periods[1].periodPicture.clear();
  r.frontPicture.clear();
  int unused = 0;
  for (const NamedFile& f : namedFiles(r)) {
    if (!f.name.empty()) continue;
    SCOPED_TRACE(f.describe());
    const bool needed =
        f.role == NamedFileRole::FrontPicture || f.role == NamedFileRole::PeriodPicture;
    EXPECT_EQ(f.unused(), !needed);
    unused += f.unused();
  }
  EXPECT_EQ(unused, 3);
}
