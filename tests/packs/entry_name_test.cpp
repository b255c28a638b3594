/*
 * Checks how pack entry names become text and paths. decodeEntryName keeps a name that is already
 * UTF-8, decodes any other name from code page 932 as a whole, and gives nothing when neither
 * works. entryPath splits a name into folder parts, folds . and .., and refuses any name that
 * leaves the pack. unpackPack skips an entry whose name cannot be decoded and records why.
 */
#include "packs/entry_name.h"

#include <gtest/gtest.h>

#include <vector>

#include "packs/pack_fixtures.h"
#include "packs/pack_unpack.h"
#include "support/fixtures.h"

namespace {

TEST(EntryName, UTF8StaysElseCodePage932AsAWholeElseNothing) {
  struct NameCase {
    const char* name;
    std::string raw;
    const char* want;  // nullptr: cannot be decoded
  };
  const std::vector<NameCase> cases = {
      {"ASCII", "train1.bmp", "train1.bmp"},
      {"UTF-8", "駅サウンド/ソ表能.wav", "駅サウンド/ソ表能.wav"},
      {"code page 932, 0x5C the second byte of ソ, 表 and 能",
       "\x89\x77\x83\x54\x83\x45\x83\x93\x83\x68/\x83\x5C\x95\x5C\x94\x5C.wav",
       "駅サウンド/ソ表能.wav"},
      {"neither", "\x81\x20.wav", nullptr},
      {"a NUL inside", std::string("a\0b", 3), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = decodeEntryName(c.raw);
    if (!c.want) {
      EXPECT_FALSE(got);
    } else {
      ASSERT_TRUE(got);
      EXPECT_EQ(*got, c.want);
    }
  }
}

TEST(EntryName, PathsStayInsideThePack) {
  struct PathCase {
    const char* name;
    const char* entry;
    std::vector<std::string> want;
    bool refused;
  };
  // Backslashes count as separators, and .. may climb only to the pack's top: a/../b.wav keeps
  // b.wav, while a/../../x goes one level above and is refused, as are leading slashes and a drive
  // letter.
  const std::vector<PathCase> cases = {
      {"a plain path", "駅素材/a.bmp", {"駅素材", "a.bmp"}, false},
      {"backslashes from Windows", "駅素材\\a.bmp", {"駅素材", "a.bmp"}, false},
      {"down and up again", "a/../b.wav", {"b.wav"}, false},
      {"dots", "./a//b", {"a", "b"}, false},
      {"up and out", "../../x", {}, true},
      {"down, then out", "a/../../x", {}, true},
      {"absolute", "/etc/x", {}, true},
      {"absolute with a backslash", "\\x", {}, true},
      {"a drive letter", "C:x", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = entryPath(c.entry);
    // A refused path gives an empty result, and the parts are compared only when a result was
    // given.
    EXPECT_EQ(!got, c.refused);
    if (got) EXPECT_EQ(*got, c.want);
  }
}

TEST(EntryName, AnUndecodableNameIsSkippedByName) {
  const TempFolder temp;
  const auto zip = temp.path() / "names.zip";
  // The zip is written without the UTF-8 flag; its plain entry must still unpack even though the
  // other entry's name cannot be read.
  writeZipWithPython(zip, "[(b'\\x81\\x20.wav', b'x'), (b'ok.wav', b'y')]", false);
  std::filesystem::create_directories(temp.path() / "into");
  const UnpackResult r = unpackPack(zip, temp.path() / "into");
  EXPECT_EQ(r.files, 1u);
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_EQ(r.skipped[0], "\\x81 .wav: the name cannot be decoded");
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "into" / "ok.wav"));
}

}  // namespace
