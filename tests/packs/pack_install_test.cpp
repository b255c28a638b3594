/*
 * Installs station packs built from one sample station in every archive form and checks the
 * result. installPack unpacks into the data folder's packs/<name>, tries to load each station and
 * reports; uninstallPack removes a pack by name. SharedStation makes a fresh temporary source and
 * data folder per case, so no case sees another's files. A refusal is checked two ways: a
 * PackError whose message names the archive and the reason, and no packs folder left behind.
 * Export is checked by writing a pack and installing it again.
 */
#include "packs/pack_install.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "packs/pack_error.h"
#include "packs/pack_export.h"
#include "packs/pack_fixtures.h"
#include "packs/pack_unpack.h"
#include "platform/program_folder.h"
#include "station/station_load.h"
#include "support/fixtures.h"
#include "support/station_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so its bytes come back untranslated.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
  // Keys are forward-slash paths relative to folder in a sorted map, so two trees compare equal
  // when they hold the same files with the same bytes; empty folders do not count.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out[e.path().lexically_relative(folder).generic_string()] = bytesOf(e.path());
  return out;
}

// A station whose names hold ソ, 表 and 能 (0x5C is the second byte of each in code page
// 932), in a program folder of its own.
struct SharedStation {
  TempFolder temp;
  fs::path source = temp.path() / "source";
  fs::path user = temp.path() / "data" / "Tovarek２";

  explicit SharedStation(const std::string& title = "海辺駅") {
    StationRecord r = SampleRecord(title);
    // These values name files the station needs, so each file must survive packing and unpacking
    // for the installed station to load.
    r.trains[0].arrivalSound = "ソ表能";
    r.trains[1].pictureName = "表示";
    r.frontPicture = "能登";
    WriteStation(source, "海辺.CSV", r, {}, 5);
  }
  fs::path pack(const std::string& name) const { return user / "packs" / name; }
  // The installed station loads with every picture and sound, each file as it was made.
  void expectInstalledAsMade(const std::string& name) const {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_directory(pack(name)));
    EXPECT_NO_THROW(stageStation(ProgramFolder(pack(name)), "海辺.CSV"));
    // The installed tree must equal the source byte for byte, with nothing added, dropped or
    // renamed.
    EXPECT_EQ(contentsOf(pack(name)), contentsOf(source));
  }
  // Nothing of a refused pack is left in the data folder.
  void expectNothingLeft() const {
    EXPECT_FALSE(fs::exists(user / "packs")) << "a refused pack leaves nothing behind";
  }
};

struct ArchiveCase {
  const char* name;
  const char* file;
  // Makes the archive of `source` at `archive`; false when its tool is missing.
  bool (*make)(const fs::path& source, const fs::path& archive);
};

// Each make builds its archive and returns true, or returns false when jlha or 7z is not found by
// command -v.
const ArchiveCase kArchives[] = {
    {"a zip with code page 932 names and no UTF-8 flag", "海辺cp932.zip",
     [](const fs::path& s, const fs::path& a) {
       writeZipWithPython(a, pythonEntriesOf(s, "cp932"), false);
       return true;
     }},
    {"a zip with UTF-8 names and the flag", "海辺utf8.zip",
     [](const fs::path& s, const fs::path& a) {
       writeZipWithPython(a, pythonEntriesOf(s, "utf-8"), true);
       return true;
     }},
    {"a zip with its stations in a Tovarek２ folder", "海辺nested.zip",
     [](const fs::path& s, const fs::path& a) {
       // Entries sit one folder deep under Tovarek２/, yet the installed pack must still match the
       // source tree.
       writeZipWithPython(a, pythonEntriesOf(s, "cp932", "Tovarek２/"), false);
       return true;
     }},
    {"an lzh made by jlha, lh5", "海辺.lzh",
     [](const fs::path& s, const fs::path& a) {
       if (!run("command -v jlha >/dev/null")) return false;
       // jlha runs from inside source with relative names, so its entries carry no leading folder.
       return run("cd '" + s.string() + "' && LC_ALL=C.UTF-8 jlha ao5yq '" + a.string() +
                  "' 駅ファイル 駅素材 駅サウンド 案内.wav 能登.bmp >/dev/null 2>&1");
     }},
    {"a 7z", "海辺.7z",
     [](const fs::path& s, const fs::path& a) {
       if (!run("command -v 7z >/dev/null")) return false;
       return run("cd '" + s.string() + "' && 7z a -bd '" + a.string() + "' . >/dev/null");
     }},
    {"a tar.gz", "海辺.tar.gz",
     [](const fs::path& s, const fs::path& a) {
       return run("tar czf '" + a.string() + "' -C '" + s.string() + "' .");
     }},
    {"a plain folder", "海辺",
     [](const fs::path& s, const fs::path& a) {
       fs::copy(s, a, fs::copy_options::recursive);
       return true;
     }},
    {"a zip of loose files, sorted by kind", "海辺loose.zip",
     [](const fs::path& s, const fs::path& a) {
       // flat drops every folder, so the installer must sort the loose files back into 駅ファイル, 駅素材
       // and 駅サウンド for the tree to match.
       writeZipWithPython(a, pythonEntriesOf(s, "cp932", "", true), false);
       return true;
     }},
};

TEST(PackInstall, EveryKindOfArchiveInstallsInOneStepAndLoads) {
  for (const auto& c : kArchives) {
    SCOPED_TRACE(c.name);
    SharedStation s;
    const fs::path archive = s.temp.path() / c.file;
    // A missing tool counts as a failure, not a skip, and the loop goes on to the next form.
    if (!c.make(s.source, archive)) {
      ADD_FAILURE() << "the tool to make " << c.file << " is missing: run scripts/install-deps";
      continue;
    }
    // With false, a pack is installed only when one of its stations loads; true forces it.
    const InstallReport report = installPack(archive, s.user, false);
    EXPECT_TRUE(report.installed) << report.text();
    ASSERT_EQ(report.stations.size(), 1u);
    EXPECT_TRUE(report.stations[0].loads);
    EXPECT_NE(report.text().find("海辺.CSV: the station loads"), std::string::npos);
    s.expectInstalledAsMade(report.pack);
  }
}

TEST(PackInstall, TwoPacksWithTheSameFileNamesEachKeepTheirOwn) {
  SharedStation first("一の駅");
  const fs::path second = first.temp.path() / "second";
  // Same file names as the first station but other bytes, also in 案内.wav, so each pack must keep
  // its own copy of every file.
  WriteStation(second, "海辺.CSV", SampleRecord("二の駅"), {}, 9);  // other sounds, same names
  writeFile(second / "案内.wav", bytesOf(first.source / "案内.wav") + "different");
  fs::rename(first.source, first.temp.path() / "一");
  fs::rename(second, first.temp.path() / "二");
  // Folders named 一 and 二 install as packs of those names.
  ASSERT_TRUE(installPack(first.temp.path() / "一", first.user, false).installed);
  ASSERT_TRUE(installPack(first.temp.path() / "二", first.user, false).installed);
  for (const char* name : {"一", "二"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(contentsOf(first.pack(name)), contentsOf(first.temp.path() / name));
  }
}

TEST(PackInstall, InstallingAgainReplacesAndUninstallRemoves) {
  SharedStation s;
  const fs::path folder = s.temp.path() / "海辺";
  fs::copy(s.source, folder, fs::copy_options::recursive);
  ASSERT_TRUE(installPack(folder, s.user, false).installed);
  // A file only the first install has; installing again must replace the pack folder rather than
  // copy over it, so the file vanishes.
  writeFile(s.pack("海辺") / "駅素材" / "stale.bmp", "left from the first install");
  const InstallReport again = installPack(folder, s.user, false);
  EXPECT_TRUE(again.replaced);
  EXPECT_FALSE(fs::exists(s.pack("海辺") / "駅素材" / "stale.bmp"));
  uninstallPack("海辺", s.user);
  EXPECT_FALSE(fs::exists(s.pack("海辺")));
  // A pack that is already gone throws, and so does a name that climbs out of packs with ...
  EXPECT_THROW(uninstallPack("海辺", s.user), PackError);
  EXPECT_THROW(uninstallPack("../海辺", s.user), PackError);
}

TEST(PackInstall, APackWhoseStationsAllFailInstallsOnlyWhenForced) {
  SharedStation s;
  // Without 案内.wav the only station cannot load, so the install is refused unless it is forced.
  fs::remove(s.source / "案内.wav");
  const fs::path folder = s.temp.path() / "壊れ";
  fs::copy(s.source, folder, fs::copy_options::recursive);
  const InstallReport refused = installPack(folder, s.user, false);
  EXPECT_FALSE(refused.installed);
  EXPECT_NE(refused.text().find("海辺.CSV: the station does not load"), std::string::npos);
  EXPECT_NE(refused.text().find("案内"), std::string::npos) << "the finding names the file";
  s.expectNothingLeft();
  EXPECT_TRUE(installPack(folder, s.user, true).installed);
}

TEST(PackInstall, HostileArchivesAreRefusedNamingTheArchive) {
  struct HostileCase {
    const char* name;
    const char* entries;  // a Python list of (name, data)
    const char* compression;
    const char* why;
  };
  const std::vector<HostileCase> cases = {
      {"zip-slip", "[(b'../../x', b'evil')]", "zipfile.ZIP_DEFLATED", "leads outside"},
      {"an absolute path", "[(b'/tmp/evil', b'evil')]", "zipfile.ZIP_DEFLATED", "leads outside"},
      {"a drive letter", "[(b'C:\\\\evil', b'evil')]", "zipfile.ZIP_DEFLATED", "leads outside"},
      {"a zip that unpacks to far more than its size", "[(b'bomb.wav', b'\\0' * (80 << 20))]",
       "zipfile.ZIP_BZIP2", "times its own size"},
      {"100,000 empty entries", "[(b'%d' % i, b'') for i in range(100000)]", "zipfile.ZIP_STORED",
       "more than 10000 entries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedStation s;
    const fs::path zip = s.temp.path() / "hostile.zip";
    writeZipWithPython(zip, c.entries, false, c.compression);
    try {
      // Forced, so a refusal here comes from the archive checks, not from a station that fails to
      // load.
      installPack(zip, s.user, true);
      ADD_FAILURE() << "installed";
    } catch (const PackError& e) {
      EXPECT_NE(std::string(e.what()).find(zip.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
    s.expectNothingLeft();
    // Nothing may appear at temp/x either, outside the data folder.
    EXPECT_FALSE(fs::exists(s.temp.path() / "x"));
  }
}

TEST(PackInstall, ALinkEntryIsRefused) {
  SharedStation s;
  const fs::path tar = s.temp.path() / "link.tar";
  fs::create_directories(s.temp.path() / "linked");
  // The tar holds a symbolic link to /etc/passwd, and the install must refuse that entry rather
  // than create it.
  fs::create_symlink("/etc/passwd", s.temp.path() / "linked" / "passwd");
  ASSERT_TRUE(
      run("tar cf '" + tar.string() + "' -C '" + (s.temp.path() / "linked").string() + "' ."));
  try {
    installPack(tar, s.user, true);
    ADD_FAILURE() << "installed";
  } catch (const PackError& e) {
    EXPECT_NE(std::string(e.what()).find(tar.string()), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("link"), std::string::npos) << e.what();
  }
  s.expectNothingLeft();
}

TEST(PackInstall, TheTotalSizeLimitStopsBeforeTheDiskFills) {
  SharedStation s;
  const fs::path zip = s.temp.path() / "big.zip";
  writeZipWithPython(zip, "[(b'a.wav', b'\\1' * (3 << 20))]", false, "zipfile.ZIP_STORED");
  UnpackLimits limits;
  // The entry is 3 << 20 = 3,145,728 bytes against a limit of 1 << 20 = 1,048,576; it is stored
  // without compression, so the total size limit is what stops it.
  limits.maxTotalBytes = 1 << 20;
  const fs::path into = s.temp.path() / "into";
  fs::create_directories(into);
  EXPECT_THROW(unpackPack(zip, into, limits), PackError);
}

TEST(PackExport, APackWrittenAndInstalledGivesTheSameStationBackByteForByte) {
  for (const PackNames names : {PackNames::Cp932, PackNames::Utf8}) {
    SCOPED_TRACE(names == PackNames::Cp932 ? "code page 932" : "UTF-8");
    SharedStation s;
    // A file no station value names; the pack must leave it out, which is why it is removed from
    // source before the trees are compared.
    writeFile(s.source / "駅素材" / "unused.bmp", "a picture no value names");
    const fs::path zip = s.temp.path() / "海辺.zip";
    writeStationPack(ProgramFolder(s.source), "海辺.CSV", zip, names);
    // Python's zipfile sees the flag as Windows tools do.
    EXPECT_TRUE(
        run("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
            "sys.exit(0 if all(bool(i.flag_bits & 0x800) == (sys.argv[2] == '1') "
            "for i in z.infolist()) else 1)\" '" +
            zip.string() + "' " + (names == PackNames::Utf8 ? "1" : "0")));
    ASSERT_TRUE(installPack(zip, s.user, false).installed);
    fs::remove(s.source / "駅素材" / "unused.bmp");
    s.expectInstalledAsMade("海辺");
  }
}

}  // namespace
