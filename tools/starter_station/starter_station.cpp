/*
 * Builds a complete station from the demo's record, pictures and sounds, and writes it under the
 * program folder. Each demo picture is copied, labelled with its role and size by writeLabel, and
 * queued as a Pending write. Each record field that names a picture or sound is rewritten to point
 * into the station's own subfolder. The station file and its notes are made from the rewritten
 * record and queued ahead of everything else. Only after every queued path has been checked for an
 * existing file is anything written, in queue order.
 */
#include "starter_station.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "demo_station.h"
#include "pictures.h"
#include "platform/program_folder.h"
#include "record/number_text.h"
#include "record/station_fields.h"
#include "record/station_file_writer.h"
#include "sounds.h"

namespace fs = std::filesystem;

namespace {

// The bytes are read as UTF-8 through std::u8string, so folder names such as 駅素材 keep their
// meaning whatever the platform's narrow encoding is.
fs::path u8path(std::string_view s) {
  return fs::path(std::u8string(s.begin(), s.end()));
}

// The label's type: as large as fits the width, small enough for a 20-pixel train.
QFont labelFont(const QString& text, int width, int height) {
  QFont f("Noto Sans CJK JP");
  // Starts at half the height, clamped to 7–14 pixels, and steps down one pixel at a time until
  // the text plus 6 pixels of padding fits the width. For example, height 24 starts at 12. If even
  // 7 pixels is too wide, the loop ends and 7 is used anyway.
  for (int px = std::min(14, std::max(7, height / 2)); px > 6; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance(text) + 6 <= width) break;
  }
  return f;
}

// White writing on a dark strip at the picture's left, halfway down or from row `top`: the
// strip and the writing are part of the picture, so on a masked picture the mask is made
// black under them.
void writeLabel(QImage& picture, int width, const QStringList& lines, bool masked, int top = -1) {
  const int height = picture.height();
  // The label is drawn on its own transparent layer and then copied in. This replaces picture
  // pixels instead of blending antialiased edges into the picture's colours.
  QImage layer(width, height, QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString longest = *std::max_element(lines.begin(), lines.end(),
                                              [](auto& a, auto& b) { return a.size() < b.size(); });
    // Each line gets an equal share of the picture's height when the font size is chosen, and the
    // longest line by character count sets both the size and the strip's width.
    const QFont font = labelFont(longest, width, height / std::max<int>(1, lines.size()));
    p.setFont(font);
    const QFontMetrics m(font);
    const int boxW = std::min(width, m.horizontalAdvance(longest) + 6);
    const int boxH = std::min(height, m.height() * static_cast<int>(lines.size()) + 2);
    // By default the strip is centred vertically. For example, a height of 24 and a boxH of 16
    // give a top of 4.
    if (top < 0) top = (height - boxH) / 2;
    p.fillRect(0, top, boxW, boxH, QColor(24, 24, 24));
    p.setPen(Qt::white);
    for (int i = 0; i < lines.size(); ++i)
      p.drawText(3, top + 1 + m.ascent() + i * m.height(), lines[i]);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb c = layer.pixel(x, y);
      // Pixels under half opaque are left alone, so the faint fringe of the antialiased text shows
      // the picture beneath it.
      if (qAlpha(c) < 128) continue;
      picture.setPixel(x, y, qRgb(qRed(c), qGreen(c), qBlue(c)));
      // On a masked picture the mask occupies the columns right of width, so the same x shifted by
      // width is the matching mask pixel. Black there marks the label as part of the picture.
      if (masked) picture.setPixel(width + x, y, qRgb(0, 0, 0));
    }
}

QString size(double w, double h) {
  // Both values are truncated to int, so 239.9 shows as 239.
  return QString("%1 x %2").arg(static_cast<int>(w)).arg(static_cast<int>(h));
}

// A value as the station file holds it, for the notes.
std::string shown(StationRecord& record, int n) {
  const ValueRef v = bindValue(record, n);
  // bindValue yields a variant of pointers into the record. A string is shown quoted and a double
  // goes through plainNumberText. Anything else is read as an int, and std::get throws
  // bad_variant_access if it holds some other type.
  if (const auto* s = std::get_if<std::string*>(&v)) return "\"" + **s + "\"";
  if (const auto* d = std::get_if<double*>(&v)) return plainNumberText(**d);
  return std::to_string(*std::get<int*>(v));
}

// The record is taken by copy because shown needs a non-const record for bindValue.
std::string notes(StationRecord record, const std::string& name) {
  std::ostringstream out;
  out << "The station " << name << ".CSV, value by value. The station file holds one value a\n"
      << "line, so value N stands on line N. Pictures are in 駅素材/" << name
      << "/, sounds in 駅サウンド/" << name << "/;\n"
      << "each picture has its role and size written on it. docs/station-file.md explains\n"
      << "the pictures, their masks and where everything stands in the window.\n\n";
  // Values are numbered from 1, so value N in the notes matches line N of the station file.
  for (int n = 1; n <= kStationFileValues; ++n) {
    const FileValue v = fileValue(n);
    out << "line " << n << "  " << describeValue(n) << " = " << shown(record, n) << "\n    "
        << v.field->what << "\n";
  }
  return out.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  // Binary mode writes the bytes with no newline translation, so the station file's line ends come
  // out exactly as writeStationBytes made them.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // The stream is checked after writing, so a file that could not be opened and a write that
  // failed both throw.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// One file to be made later: where it goes, and a closure that writes it. Queuing these lets every
// path be checked before the first write.
struct Pending {
  fs::path path;
  std::function<void(const fs::path&)> write;
};

// Fonts need a GUI application; the simulator has none of its own.
std::unique_ptr<QGuiApplication> guiForFonts() {
  // When an application already exists, nothing is made, and the caller's unique_ptr stays empty.
  if (QCoreApplication::instance()) return nullptr;
  // Setting this before QGuiApplication is constructed lets fonts and painting work with no
  // display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The simulator says what it wrote; Qt's notes on its own set-up are not for the author.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(m));
  });
  // These are static because QGuiApplication keeps references to argc and argv, which must stay
  // valid for its whole life.
  static int argc = 1;
  static char arg0[] = "tovarek2-sim";
  static char* argv[] = {arg0, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

StarterStation writeStarterStation(const fs::path& programFolder, const std::string& name) {
  // Rejects an empty name, characters that Windows forbids in file names, and a leading dot or
  // space.
  if (name.empty() || name.find_first_of("/\\:*?\"<>|") != std::string::npos ||
      name.front() == '.' || name.front() == ' ')
    throw std::runtime_error("\"" + name +
                             "\" cannot be a station name: it must be a plain file name");
  // Held until return, so fonts work for every writeLabel call below.
  const auto gui = guiForFonts();
  const fs::path stations = programFolder / u8path(ProgramFolder::kStationFolder);
  const fs::path pictures = programFolder / u8path(ProgramFolder::kPictureFolder) / u8path(name);
  const fs::path sounds = programFolder / u8path(ProgramFolder::kSoundFolder) / u8path(name);
  // Names in the station file: the station's own subfolder, written as Windows writes it.
  const std::string in = name + "\\";

  StationRecord r = demo::makeStation();
  r.windowTitle = name;
  r.spareHeader = name;
  std::map<std::string, QImage> drawn;
  // The pictures are keyed by their demo names. Each lookup uses at, so a name that is missing
  // throws out_of_range.
  for (const auto& pic : demo::makePictures()) drawn[pic.name] = pic.image;

  std::vector<Pending> files;
  // The labelled image is captured by value, so each queued write keeps its own copy.
  auto picture = [&](const std::string& file, QImage image) {
    files.push_back({pictures / u8path(file + ".bmp"),
                     [image](const fs::path& p) { demo::writeBmp(p, image); }});
  };
  for (int k = 0; k < kTrainCount; ++k) {
    TrainEntry& t = r.trains[k];
    const int w = static_cast<int>(t.spriteWidth), h = static_cast<int>(t.spriteHeight);
    const std::string own = "train" + std::to_string(k);
    for (const bool open : {false, true}) {
      if (open && t.hasOpenPicture != 1) continue;
      // The doors-open picture exists only when hasOpenPicture is 1, and its demo name is the
      // closed one with 開 appended.
      QImage image = drawn.at(t.pictureName + (open ? "開" : ""));
      writeLabel(image, w,
                 {QString("train %1%2, %3, mask on the right")
                      .arg(k)
                      .arg(open ? " doors open" : "")
                      .arg(size(w, h))},
                 true);
      picture(own + (open ? "開" : ""), image);
    }
    // pictureName is rewritten only after its lookups, because drawn is keyed by the demo's names.
    t.pictureName = in + own;
    QImage badge = drawn.at(t.rowPictureName);
    writeLabel(badge, badge.width(),
               {QString("type %1").arg(k), size(badge.width(), badge.height())}, false);
    picture("type" + std::to_string(k), badge);
    t.rowPictureName = in + "type" + std::to_string(k);
  }
  for (int p = 0; p < 3; ++p) {
    QImage image = drawn.at(r.periods[p].periodPicture);
    writeLabel(image, 420,
               {QString("period %1 background, %2").arg(p).arg(size(image.width(), image.height())),
                "the window shows its top 909 x 222"},
               false, 2);
    picture("period" + std::to_string(p), image);
    r.periods[p].periodPicture = in + "period" + std::to_string(p);
  }
  {
    QImage image = drawn.at(r.frontPicture);
    writeLabel(image, 360,
               {QString("front picture, %1, drawn at frontLeft, frontTop")
                    .arg(size(image.width(), image.height()))},
               false, 1);
    picture("front", image);
    // Unlike the other pictures, the front picture's name also carries the picture folder ahead of
    // the subfolder.
    r.frontPicture = std::string(ProgramFolder::kPictureFolder) + "\\" + in + "front";
  }
  for (int o = 0; o < 6; ++o) {
    OverlayEntry& v = r.overlays[o];
    QImage image = drawn.at(v.overlayPicture);
    writeLabel(image, static_cast<int>(v.overlayWidth),
               {QString("overlay %1, %2, mask on the right")
                    .arg(o)
                    .arg(size(v.overlayWidth, v.overlayHeight))},
               true);
    picture("overlay" + std::to_string(o), image);
    v.overlayPicture = in + "overlay" + std::to_string(o);
  }

  for (const auto& s : demo::makeSounds()) {
    const auto frames = s.frames;
    if (s.name == ProgramFolder::kBoardSoundName) {
      const fs::path board = programFolder / u8path(s.name + ".wav");
      // Shared by every station of the folder: written only where there is none.
      if (!fs::exists(board))
        files.push_back({board, [frames](const fs::path& p) { demo::writeWave(p, frames); }});
      continue;
    }
    files.push_back({sounds / u8path(s.name + ".wav"),
                     [frames](const fs::path& p) { demo::writeWave(p, frames); }});
  }
  auto rename = [&](std::string& sound) {
    // An empty name means a slot with no sound and stays empty. Any other name gets the subfolder,
    // so 発車 becomes NAME\発車.
    if (!sound.empty()) sound = in + sound;
  };
  for (TrainEntry& t : r.trains)
    for (std::string* s :
         {&t.arrivalSound, &t.preDepartureSound, &t.approachSound, &t.bellSound, &t.bellStopSound})
      rename(*s);
  for (PeriodEntry& p : r.periods) rename(p.periodSound);

  StarterStation made;
  made.stationFile = stations / u8path(name + ".CSV");
  made.notesFile = stations / u8path(name + ".txt");
  // Both are made after every rename, so they hold the subfolder names. The closures capture them
  // by reference, which is only valid because all writing happens before this function returns.
  const std::string bytes = writeStationBytes(r);
  const std::string explained = notes(r, name);
  // Inserted at the front, so the station file and notes are written first and listed first in
  // written.
  files.insert(files.begin(),
               {{made.stationFile, [&bytes](const fs::path& p) { writeBytes(p, bytes); }},
                {made.notesFile, [&explained](const fs::path& p) { writeBytes(p, explained); }}});

  // Everything is looked at before anything is written.
  std::string inTheWay;
  // Every path is checked before any write. One existing file blocks them all and is named in the
  // error.
  for (const Pending& f : files)
    if (fs::exists(f.path)) inTheWay += "\n  " + f.path.string();
  if (!inTheWay.empty())
    throw std::runtime_error("a station " + name + " would overwrite files that exist:" + inTheWay +
                             "\nnothing was written");
  for (const Pending& f : files) {
    // Makes the program folder and any subfolder that is missing.
    fs::create_directories(f.path.parent_path());
    f.write(f.path);
    // A path is recorded only after its write has returned.
    made.written.push_back(f.path);
  }
  return made;
}
