/*
 * Drives the real station core, runner and mixer on a virtual clock from script lines, printing
 * each happening as one JSON line stamped with the station time. line() parses a command; each
 * user action goes through input(), which hands it to the runner and then prints what the core
 * posted via deliver(). afterCommand() then starts the runner's loop once a station has loaded.
 * Time moves only through `run`, which steps from runner deadline to deadline and renders sound up
 * to each, and through `step`, which moves the clock alone. Sound starts and stops arrive from the
 * mixer through onVoiceEvent, and an "exit" line is printed once when the program or script ends.
 */
#include "sim/simulator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <regex>
#include <set>

#include "platform/bmp_writer.h"

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// Each field is written with zero padding, so 7:05:03 and 40 ms become "07:05:03.040". Sixteen
// bytes hold the twelve characters and the terminator when each field stays within its width.
std::string timeText(const LocalTime& t) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", t.hour, t.minute, t.second,
                t.millisecond);
  return buffer;
}

const char* stateText(WindowState s) {
  switch (s) {
    case WindowState::Unloaded: return "unloaded";
    case WindowState::Hidden: return "hidden";
    case WindowState::Shown: return "shown";
  }
  // Reached only for a value outside the three listed states.
  return "";
}

// Frames are computed from absolute milliseconds and truncated, so no rounding error adds up. 1 ms
// gives 22 frames (22.05 truncated), while 1000 ms gives exactly 22050.
std::int64_t frameAt(std::int64_t ms) {
  return ms * kSampleRate / 1000;
}

using Entries = std::vector<const ElementEntry*>;

// The caller must pass only text elements; each entry is cast without a check. The same holds for
// pictures in paths().
nlohmann::ordered_json texts(const Entries& elements) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const ElementEntry* e : elements)
    a.push_back(static_cast<const TextElement*>(e->element)->text);
  return a;
}
nlohmann::ordered_json paths(const Entries& elements) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const ElementEntry* e : elements)
    a.push_back(static_cast<const PictureElement*>(e->element)->picturePath);
  return a;
}
nlohmann::ordered_json visibility(const Entries& elements) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const ElementEntry* e : elements) a.push_back(e->element->visible);
  return a;
}

// What an element says on screen: its caption, or the artwork a picture button shows.
std::string shownAs(const ElementDescriptor& e) {
  // An element with an empty caption, such as a picture button, is shown by its artwork.
  return *e.caption ? e.caption : e.artwork;
}

// A text box of an array as a script may write it: the array's name followed by its number
// in brackets, in square brackets or as one more digit, or alone for box 0; its name in the
// table, whether or not the array has that many boxes.
std::optional<std::string> textBoxNamed(const ElementTable& table, WindowId window,
                                        const std::string& written) {
  // The suffix is one digit in parentheses, one digit in brackets, one bare digit, or nothing.
  // Two-digit box numbers are not recognised.
  static const std::regex number(R"((?:\((\d)\)|\[(\d)\]|(\d))?)");
  for (const ElementEntry& e : table.entries()) {
    if (e.window != window || e.kind != ElementKind::TextBox || e.array.empty()) continue;
    // The first array whose name is a prefix of the written text and whose remainder matches wins.
    // For "Text11", array Text1 leaves "1", which gives "Text1(1)", so table order decides between
    // arrays whose names prefix one another.
    if (written.compare(0, e.array.size(), e.array) != 0) continue;
    const std::string rest = written.substr(e.array.size());
    std::smatch m;
    if (!std::regex_match(rest, m, number)) continue;
    const std::string digit = m[1].matched ? m[1].str() : m[2].matched ? m[2].str() : m[3].str();
    // Every accepted spelling is rewritten to the table's NAME(n) form; no suffix means box 0.
    return e.array + "(" + (digit.empty() ? std::string("0") : digit) + ")";
  }
  return std::nullopt;
}

}  // namespace

std::string SimulatorUsage() {
  std::string out =
      "usage: tovarek2-sim [--data DIR] --start HH:MM:SS[.mmm] [--station NAME] [--wav FILE] "
      "< script\n"
      "       tovarek2-sim [--data DIR] --check NAME\n"
      "       tovarek2-sim [--data DIR] --new-station NAME\n"
      "       tovarek2-sim [--data DIR] --explain NAME\n"
      "       tovarek2-sim --install FILE [--force] | --uninstall NAME | --list\n"
      "       tovarek2-sim [--data DIR] --pack NAME OUT.zip [--utf8]\n"
      "       tovarek2-sim --help\n"
      "\n"
      "Runs a station without a display on a virtual clock: a script comes in on standard\n"
      "input, what happens goes out as JSON lines on standard output.\n"
      "\n"
      "  --data DIR      the program folder (駅ファイル/, 駅素材/, 駅サウンド/), alone; without\n"
      "                  it every folder is offered: ~/.local/share/Tovarek２, each pack in\n"
      "                  its packs/NAME/, then the demo ../share/Tovarek２ beside the program\n"
      "  --start TIME    the time of day the virtual clock starts at\n"
      "  --station NAME  chooses the station NAME (.CSV added if missing; FOLDER/NAME picks\n"
      "                  the program folder) and presses 乗車\n"
      "                  before the script runs\n"
      "  --wav FILE      writes all the sound the station played (22050 Hz stereo)\n"
      "  --check NAME    reads the station NAME (.CSV added if missing) and everything it\n"
      "                  names, lists every error and doubtful value; exit status 0 when it\n"
      "                  loads, 1 when it does not; then where each train stands at its stop\n"
      "  --new-station NAME  writes a new station NAME to start from into --data DIR or\n"
      "                  ~/.local/share/Tovarek２: the station file, NAME.txt explaining every\n"
      "                  value, pictures with their role and size written on them, sounds;\n"
      "                  it overwrites nothing\n"
      "  --explain NAME  prints each of the station file's 958 values with its number,\n"
      "                  line:column, name and meaning, by header, train, period and overlay\n"
      "  --install FILE  installs the station pack FILE (.zip, .lzh, .7z, .tar.*, or a folder)\n"
      "                  in ~/.local/share/Tovarek２/packs/NAME/, checking every station;\n"
      "                  a pack none of whose stations loads needs --force\n"
      "  --uninstall NAME  removes the installed pack NAME\n"
      "  --list          prints every program folder and its stations\n"
      "  --pack NAME OUT.zip  writes exactly the files station NAME uses, names in code\n"
      "                  page 932 without the UTF-8 flag; --utf8 writes UTF-8 names\n"
      "\n"
      "Script commands, one a line (blank lines and lines starting with # are skipped):\n"
      "  run SECONDS               lets virtual time pass: 12, 0.5, 3.125\n"
      "  step SECONDS              steps the computer's clock by SECONDS, -3600 or 0.5 too,\n"
      "                            with no pass between, as a resume from sleep, an NTP\n"
      "                            step or a change of daylight saving time does\n"
      "  select FILE               clicks FILE in the start-up window's file list\n"
      "  click WINDOW.ELEMENT      clicks an element that takes a click (listed below)\n"
      "  close WINDOW              presses the window's own close box\n"
      "  type WINDOW.BOX TEXT      types TEXT into a text box (listed below); Text1(1) may\n"
      "                            be written Text1[1] or Text11\n"
      "  dump                      writes one JSON line with the station's state\n"
      "  dump chooser              writes one JSON line with the start-up window's drive,\n"
      "                            folder and file lists and what each has chosen\n"
      "  drive NAME                picks the program folder NAME (or a folder by its path)\n"
      "                            in the start-up window's drive list\n"
      "  folder PATH               clicks PATH in the start-up window's folder list\n"
      "  snapshot FILE             writes the station view as a 24-bit .bmp\n";

  // For each of the three windows in a fixed order, lists the elements the predicate accepts with
  // their on-screen caption. A window gets a heading line only if at least one element qualified.
  const auto list = [&](const char* heading, auto&& accepts) {
    out += std::string("\n") + heading + "\n";
    for (const WindowId id : {WindowId::Miselu起動, WindowId::Tovarek2, WindowId::設定}) {
      std::string line;
      for (const ElementDescriptor& e : elementDescriptors()) {
        if (e.window != id || !accepts(e)) continue;
        const std::string caption = shownAs(e);
        line += "\n    " + std::string(ElementTable::window(id).name) + "." + e.name;
        if (!caption.empty()) line += "  " + caption;
      }
      if (!line.empty())
        out += "  " + std::string(ElementTable::window(id).name) + ":" + line + "\n";
    }
  };
  // Clickable means the element carries a command; type accepts every text box.
  list("Elements click accepts, by window:",
       [](const ElementDescriptor& e) { return e.command != Command::None; });
  list("Text boxes type accepts, by window:",
       [](const ElementDescriptor& e) { return e.kind == ElementKind::TextBox; });
  return out;
}

std::optional<std::int64_t> ParseSeconds(const std::string& text) {
  // There is no sign and no exponent: up to twelve whole digits, which times 1000 still fits in 64
  // bits, and up to three decimals.
  static const std::regex form(R"((\d{1,12})(?:\.(\d{1,3}))?)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return std::nullopt;
  std::int64_t ms = std::stoll(m[1]) * 1000;
  if (m[2].matched) {
    std::string digits = m[2];
    // Decimals are padded on the right to milliseconds: "3.5" gives "500" and so 3500 ms, while
    // "0.05" gives "050" and so 50 ms.
    digits.resize(3, '0');
    ms += std::stoi(digits);
  }
  return ms;
}

Simulator::Simulator(ProgramFolder folder, std::int64_t startMsOfDay, std::ostream& out)
    : Simulator(ProgramFolders(folder), startMsOfDay, out) {}

// The listener is set before the core exists, so voices started during start() already report.
// start() runs through the runner like any input, and deliver() prints a load or error it posted.
Simulator::Simulator(ProgramFolders folders, std::int64_t startMsOfDay, std::ostream& out)
    : clock_(startMsOfDay), out_(out) {
  mixer_.setListener(this);
  main_ = std::make_unique<Tovarek2>(clock_, mixer_, std::move(folders));
  runner_ = std::make_unique<Runner>(*main_, clock_);
  runner_->handle([this] { main_->start(); });
  deliver();
}

Simulator::~Simulator() {
  // The mixer is destroyed after this body runs, so it must no longer point at the simulator.
  mixer_.setListener(nullptr);
}

// Every line begins with "t", the station's time of day. "ev" is left out when ev is null, which
// is how dump lines appear.
nlohmann::ordered_json Simulator::event(const char* ev) const {
  nlohmann::ordered_json j;
  j["t"] = timeText(main_->stationTime());
  if (ev) j["ev"] = ev;
  return j;
}

void Simulator::print(const nlohmann::ordered_json& j) {
  // One line per event, with non-ASCII text kept as UTF-8. Invalid UTF-8 is replaced rather than
  // throwing, so a bad byte in a station name cannot stop the run.
  out_ << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void Simulator::printError(const std::string& message) {
  auto j = event("error");
  j["message"] = message;
  print(j);
}

void Simulator::onVoiceEvent(VoiceId voice, VoiceEvent e) {
  static const char* const ops[] = {"start", "stop", "rewind", "end"};
  auto j = event("sound");
  // The enum value indexes the array directly, so VoiceEvent must list start, stop, rewind and end
  // in this order.
  j["op"] = ops[static_cast<int>(e)];
  // A voice the station cannot name prints only its op. Train and period numbers appear only when
  // they are set.
  if (const VoiceOwner* owner = main_->voices().ownerOf(voice)) {
    j["voice"] = voiceRoleName(owner->role);
    if (owner->train >= 0) j["train"] = owner->train;
    if (owner->period >= 0) j["period"] = owner->period;
  }
  print(j);
}

void Simulator::advanceTo(std::int64_t t) {
  // The frames owed are the frames due at absolute time t minus those already rendered. Sound is
  // mixed even when it is not kept, so voices advance and run out on time.
  const std::int64_t frames = frameAt(t) - framesRendered_;
  if (frames > 0) {
    if (keepRendered_) {
      mixer_.renderAppend(rendered_, static_cast<std::size_t>(frames));
    } else {
      scratch_.resize(static_cast<std::size_t>(frames) * kChannels);
      mixer_.render(scratch_.data(), static_cast<std::size_t>(frames));
    }
    framesRendered_ += frames;
  }
  // The clock moves by the same amount as the sound, keeping the two in step.
  clock_.advanceMs(t - t_);
  t_ = t;
  mixer_.deliverEvents();  // voices that ran out print their end at this instant
}

// The runner's passes and ticks fall exactly on the virtual clock, each at its deadline.
void Simulator::runFor(std::int64_t ms) {
  // Each deadline at or before the target is met in turn: the clock moves to it, the runner does
  // what is due, and posted messages are printed. For `run 1` with deadlines 400 and 900 ms ahead,
  // time stops at 400, then at 900, then moves to 1000.
  const std::int64_t target = t_ + ms;
  while (!main_->ended()) {
    const auto next = runner_->nextDeadline();
    if (!next || *next > target) break;
    advanceTo(*next);
    runner_->runDue();
    deliver();
  }
  // Once the program has ended, time stays where it ended instead of moving on to the target.
  if (!main_->ended()) advanceTo(target);
}

void Simulator::deliver() {
  // Outbox messages other than errors and loads are drained without being printed.
  for (const OutboxMessage& m : main_->outbox().drain()) {
    if (const auto* error = std::get_if<ErrorShown>(&m)) {
      printError(error->message);
    } else if (const auto* load = std::get_if<StationLoaded>(&m)) {
      auto j = event("load");
      j["station"] = load->station;
      print(j);
    }
  }
}

void Simulator::afterCommand() {
  if (main_->ended()) return;
  // Called after every command, so the loop starts right after a command that loaded the first
  // station.
  runner_->startIfLoaded();
  deliver();
}

bool Simulator::fail(const std::string& message) {
  // A refused command prints an error but returns true, so the script goes on.
  printError(message);
  return true;
}

bool Simulator::finished() {
  // The exit line is printed here only for an ended program, and the caller then stops reading the
  // script.
  if (!main_->ended()) return false;
  print(event("exit"));
  return true;
}

InputRefusal Simulator::input(const std::function<InputOutcome()>& input) {
  InputOutcome outcome;
  // The action runs through the runner as a real event would, and deliver() then prints what it
  // posted. Only the refusal is handed back.
  runner_->handle([&] { outcome = input(); });
  deliver();
  return outcome.refusal;
}

bool Simulator::click(const std::string& target) {
  // The window is what comes before the first dot. The rest goes to the core unchanged as the
  // element name.
  const auto dot = target.find('.');
  if (dot == std::string::npos) return fail("no such element: " + target);
  const std::string window = target.substr(0, dot);
  const std::string element = target.substr(dot + 1);
  const auto id = ElementTable::windowNamed(window);
  if (!id) return fail("no such window: " + window);
  switch (input([&] { return main_->click(*id, element); })) {
    case InputRefusal::None: return true;
    case InputRefusal::WindowNotShown:
      return fail("the window " + window + " is not shown: " + target);
    case InputRefusal::SettingsOpen: return fail("the settings window is open: " + target);
    // Any other refusal is reported as an unknown element.
    default: return fail("no such element: " + target);
  }
}

bool Simulator::close(const std::string& window) {
  const auto id = ElementTable::windowNamed(window);
  if (!id) return fail("no such window: " + window);
  switch (input([&] { return main_->closeBox(*id); })) {
    case InputRefusal::None: return true;
    case InputRefusal::SettingsOpen: return fail("the settings window is open");
    default: return fail("the window " + window + " is not shown");
  }
}

bool Simulator::type(const std::string& target, const std::string& text) {
  const auto dot = target.find('.');
  // When there is no dot, the whole target is tried as a window name. A missing dot and an unknown
  // window give the same message.
  const auto window = ElementTable::windowNamed(target.substr(0, std::min(dot, target.size())));
  if (dot == std::string::npos || !window) return fail("no such text box: " + target);
  const auto box = textBoxNamed(main_->elements(), *window, target.substr(dot + 1));
  if (!box) return fail("no such text box: " + target);
  switch (input([&] { return main_->type(*window, *box, text); })) {
    case InputRefusal::None: return true;
    case InputRefusal::WindowNotShown:
      return fail("the window " + target.substr(0, dot) + " is not shown: " + target);
    default: return fail("no such text box: " + target);
  }
}

void Simulator::dump() {
  // find() is dereferenced without a check, so the labels and pictures named below must exist in
  // the main window's table.
  const Tovarek2& m = *main_;
  const ElementTable& table = m.elements();
  const auto array = [&](const char* name) { return table.array(WindowId::Tovarek2, name); };
  const auto element = [&](const char* name) {
    return table.find(WindowId::Tovarek2, name)->element;
  };
  const auto label = [&](const char* name) {
    return static_cast<const TextElement*>(element(name))->text;
  };
  auto j = event(nullptr);
  j["now"] = m.currentSecond();
  j["passes"] = m.passes();
  j["title"] = m.title();
  auto trains = nlohmann::ordered_json::array();
  for (int k = 0; k < kTrainCount; ++k) {
    nlohmann::ordered_json t;
    t["position"] = m.trains().motion(k).position;
    t["speed"] = m.trains().motion(k).speed;
    t["picture"] = m.trains().picture(k).picturePath;
    trains.push_back(t);
  }
  j["trains"] = trains;
  // Every array of texts of the main window, by its name.
  std::set<std::string> textArrays;
  for (const ElementEntry& e : table.entries())
    if (e.window == WindowId::Tovarek2 && e.kind == ElementKind::Text && !e.array.empty())
      textArrays.insert(e.array);
  for (const std::string& name : textArrays) j[name] = texts(array(name.c_str()));
  j["Picture5"] = paths(array("Picture5"));
  j["Picture7"] = paths(array("Picture7"));
  j["strips"] = {{"Picture8", visibility(array("Picture8"))},
                 {"Picture9", visibility(array("Picture9"))},
                 {"Picture10", visibility(array("Picture10"))},
                 {"Picture11", visibility(array("Picture11"))},
                 {"Picture12", visibility(array("Picture12"))}};
  j["background"] = static_cast<const PictureElement*>(element("Picture1(2)"))->picturePath;
  j["Picture38"] = element("Picture38")->visible;
  j["AcumeJiLabel"] = label("AcumeJiLabel");
  j["AcumeFunLabel"] = label("AcumeFunLabel");
  j["AcumeByoLabel"] = label("AcumeByoLabel");
  auto flaps = nlohmann::ordered_json::array();
  // There is one flap state per row of each board.
  for (int i = 0; i < kBoardCount * kBoardRows; ++i) {
    const RowFlapState& f = m.boards().flaps(i);
    nlohmann::ordered_json o;
    o["typeCursor"] = f.typeCursor;
    o["destinationCursor"] = f.destinationCursor;
    o["blinkPhase"] = f.blinkPhase;
    o["hourRoll"] = f.hourRoll;
    o["minuteRoll"] = f.minuteRoll;
    o["firstCellRoll"] = f.firstCellRoll;
    flaps.push_back(o);
  }
  j["flaps"] = flaps;
  j["windows"] = {{"Miselu起動", stateText(m.windowState(WindowId::Miselu起動))},
                  {"Tovarek2", stateText(m.windowState(WindowId::Tovarek2))},
                  {"設定", stateText(m.windowState(WindowId::設定))}};
  j["chosen"] = m.startupWindow().chosen();
  print(j);
}

// The chooser's three lists with their items, and where each stands.
void Simulator::dumpChooser() {
  const StartupWindow& w = main_->startupWindow();
  auto j = event("chooser");
  auto drives = nlohmann::ordered_json::array();
  for (const DriveItem& d : w.drives())
    drives.push_back({{"name", d.name}, {"root", d.root.string()}});
  j["drives"] = drives;
  // The drive name is left empty when there are no drives, so driveIndex() is never used on an
  // empty list.
  j["drive"] = w.drives().empty() ? std::string() : w.drives()[w.driveIndex()].name;
  auto folders = nlohmann::ordered_json::array();
  for (const FolderItem& f : w.folders())
    folders.push_back({{"name", f.label}, {"path", f.path.string()}, {"depth", f.depth}});
  j["folders"] = folders;
  j["folder"] = w.folder().string();
  j["files"] = w.files();
  j["chosen"] = w.chosen();
  if (!w.error().empty()) j["error"] = w.error();
  print(j);
}

// A drive by the name the list shows, or by its folder.
bool Simulator::chooseDrive(const std::string& name) {
  const ProgramFolders& folders = main_->programFolders();
  // A name the drive list does not know is taken as a folder path as written.
  const auto index = folders.named(name);
  const std::filesystem::path root =
      index ? folders.at(*index).root() : std::filesystem::path(name);
  if (input([&] { return main_->chooseDrive(root); }) != InputRefusal::None)
    return fail("the window Miselu起動 is not shown");
  return true;
}

void Simulator::snapshot(const std::string& file) {
  const std::vector<std::uint8_t> bytes = writeBmp24(main_->view().trackPicture());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The stream is checked after writing, so a file that could not be opened or written becomes an
  // error line and the script continues.
  if (!out) fail("cannot write the snapshot " + file);
}

bool Simulator::line(const std::string& raw) {
  std::string text = raw;
  // A trailing carriage return is dropped, so scripts with CRLF line ends parse the same.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  const auto first = text.find_first_not_of(" \t");
  // Blank and comment lines skip afterCommand() and never end the program.
  if (first == std::string::npos || text[first] == '#') return true;
  const auto space = text.find(' ');
  const std::string command = text.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
  // A malformed line ends the program with status 2. Queued messages are discarded so that "exit"
  // is the last line printed. line() returns false here without calling finished(), so "exit" is
  // printed once.
  auto malformed = [&] {
    printError("malformed script line: " + text);
    main_->endProgram(2);
    main_->outbox().drain();  // nothing more is said after the script's end
    print(event("exit"));
    return false;
  };
  if (command == "run") {
    const auto ms = ParseSeconds(rest);
    if (!ms) return malformed();
    runFor(*ms);
  } else if (command == "step") {
    // ParseSeconds accepts no sign, so a leading minus is handled here: "-3600" steps the clock
    // back 3600000 ms. A step renders no sound and leaves t_ alone.
    const bool back = rest.starts_with('-');
    const auto ms = ParseSeconds(back ? rest.substr(1) : rest);
    if (!ms) return malformed();
    clock_.stepMs(back ? -*ms : *ms);
  } else if (command == "select" && !rest.empty()) {
    if (input([&] { return main_->select(rest); }) != InputRefusal::None)
      fail("the window Miselu起動 is not shown");
  } else if (command == "click" && !rest.empty()) {
    click(rest);
  } else if (command == "close" && !rest.empty()) {
    close(rest);
  } else if (command == "type" && !rest.empty()) {
    // Only the first space separates the box from the text, so the typed text may itself contain
    // spaces.
    const auto gap = rest.find(' ');
    type(rest.substr(0, gap), gap == std::string::npos ? "" : rest.substr(gap + 1));
  } else if (command == "dump" && rest.empty()) {
    dump();
  } else if (command == "dump" && rest == "chooser") {
    dumpChooser();
  } else if (command == "drive" && !rest.empty()) {
    chooseDrive(rest);
  } else if (command == "folder" && !rest.empty()) {
    if (input([&] { return main_->chooseFolder(rest); }) != InputRefusal::None)
      fail("the window Miselu起動 is not shown");
  } else if (command == "snapshot" && !rest.empty()) {
    snapshot(rest);
  } else {
    return malformed();
  }
  // A command that ended the program, such as closing the last window, prints its exit line here
  // and makes line() return false.
  afterCommand();
  return !finished();
}

int Simulator::run(std::istream& script) {
  std::string text;
  while (std::getline(script, text)) {
    // An ending line has already printed its exit line, so none is printed again.
    if (!line(text)) return exitStatus();
  }
  // When the script runs out with the program still running, its exit line is printed here.
  print(event("exit"));
  return exitStatus();
}
