/*
 * Checks how ProgramFolder turns names from station data into paths and finds files on disk.
 * relativePath joins a name to its folder and extension, reads backslashes as separators and
 * resolves dot segments by text. It throws LoadError naming the value and its source when the
 * result would leave the program folder or the name is absolute. resolve looks a relative path up
 * under the root, matching names with Unicode case folding, and returns the path as asked when
 * nothing matches.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/load_error.h"
#include "support/temp_folder.h"

namespace {

TEST(ProgramFolder, JoinsNamesToTheirFolderAndRefusesOnlyWhatEndsOutside) {
  struct NameCase {
    const char* name;
    const char* folder;
    const char* value;
    const char* extension;
    const char* want;  // nullptr: refused
  };
  // The extension is added before dots are resolved, so ".." with ".bmp" is the plain name
  // "...bmp", while ".." with no extension is the program folder itself, returned as ".".
  const std::vector<NameCase> cases = {
      {"a plain name", "駅素材", "電車", ".bmp", "駅素材/電車.bmp"},
      {"backslashes become slashes", "駅素材", "朝\\電車", ".bmp", "駅素材/朝/電車.bmp"},
      {"up into the program folder", "駅素材", "..\\駅名標", ".bmp", "駅名標.bmp"},
      {"up and down again", "駅サウンド", "..\\駅素材\\発車", ".wav", "駅素材/発車.wav"},
      {"down and up again", "駅素材", "朝\\..\\電車", ".bmp", "駅素材/電車.bmp"},
      {"dots and doubled slashes", "駅素材", ".\\朝\\\\.\\電車", ".bmp", "駅素材/朝/電車.bmp"},
      {"two dots before the extension are a plain name", "駅素材", "..", ".bmp", "駅素材/...bmp"},
      {"a station file with its own extension", "駅ファイル", "みなと.CSV", "",
       "駅ファイル/みなと.CSV"},
      {"the program folder itself", "駅素材", "..", "", "."},
      {"up out of the program folder", "駅素材", "..\\..\\passwd", ".bmp", nullptr},
      {"out from the program folder itself", "", "..\\x", ".wav", nullptr},
      {"out after going down", "駅素材", "朝\\..\\..\\..\\x", ".bmp", nullptr},
      {"out and back in", "駅素材", "..\\..\\Tovarek２\\駅名標", ".bmp", nullptr},
      {"an absolute path", "駅素材", "/etc/passwd", "", nullptr},
      {"a path from the root of the drive", "駅素材", "\\x", ".bmp", nullptr},
      {"a drive letter", "駅素材", "C:\\x", ".bmp", nullptr},
      {"a drive letter without a slash", "駅素材", "c:x", ".bmp", nullptr},
      {"a network share", "駅素材", "\\\\server\\share\\x", ".bmp", nullptr},
  };
  // The check works on the text alone, so going above the program folder and back into a folder of
  // the same name is refused even though it would land inside.
  const ProgramFolder folder("/packs/Tovarek２");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.want) {
      EXPECT_EQ(folder.relativePath(c.folder, c.value, c.extension, "train 7 pictureName"), c.want);
      continue;
    }
    try {
      folder.relativePath(c.folder, c.value, c.extension, "train 7 pictureName");
      ADD_FAILURE() << "let the name through";
    } catch (const LoadError& e) {
      // The last argument says where the name came from and appears in brackets after it in the
      // message.
      EXPECT_EQ(std::string(e.what()), "the name \"" + std::string(c.value) +
                                           "\" (train 7 pictureName) leads outside the program "
                                           "folder");
    }
  }
}

TEST(ProgramFolder, FindsFilesWithCaseFoldedAsWindowsFoldsIt) {
  TempFolder temp;
  const auto root = temp.path();
  const std::vector<std::string> files = {
      "駅素材/ｔｒａｉｎ.bmp", "駅素材/αβγ.bmp",    "駅サウンド/вокзал.wav", "駅素材/Exact.bmp",
      "駅素材/exact.bmp",      "駅素材/Straße.bmp", "Night/Sign.bmp",        "駅素材/train.bmp",
      "駅素材/\xff\xfe.bmp",   "駅素材/bell.bmp"};
  for (const auto& f : files) writeFile(root / f, "x");
  struct FindCase {
    const char* name;
    const char* asked;
    const char* found;  // relative to the program folder; nullptr: not found
  };
  // An exact match wins. Of several names that fold alike, the first in byte order is taken, so
  // EXACT finds Exact, since E sorts before e. Bytes that are not UTF-8 are compared as they are,
  // while the ASCII extension after them still folds.
  const std::vector<FindCase> cases = {
      {"full-width Latin", "駅素材/ＴＲＡＩＮ.BMP", "駅素材/ｔｒａｉｎ.bmp"},
      {"Greek", "駅素材/ΑΒΓ.bmp", "駅素材/αβγ.bmp"},
      {"Cyrillic", "駅サウンド/ВОКЗАЛ.WAV", "駅サウンド/вокзал.wav"},
      {"ASCII in a folder too", "NIGHT/SIGN.BMP", "Night/Sign.bmp"},
      {"an exact match comes first", "駅素材/Exact.bmp", "駅素材/Exact.bmp"},
      {"an exact match comes first, the other spelling", "駅素材/exact.bmp", "駅素材/exact.bmp"},
      {"of two that fold alike, the first in byte order", "駅素材/EXACT.bmp", "駅素材/Exact.bmp"},
      {"ß folds to itself, not to ss", "駅素材/STRASSE.bmp", nullptr},
      {"plain ASCII", "駅素材/TRAIN.bmp", "駅素材/train.bmp"},
      // Full width and half width are different letters, on Windows as here.
      {"full width is not half width", "駅素材/ＢＥＬＬ.bmp", nullptr},
      {"bytes that are not UTF-8 match themselves", "駅素材/\xff\xfe.BMP", "駅素材/\xff\xfe.bmp"},
  };
  const ProgramFolder folder(root);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = folder.resolve(c.asked);
    // A name with no match comes back joined to the root, unchanged.
    EXPECT_EQ(got, root / (c.found ? c.found : c.asked));
  }
}

}  // namespace
