#pragma once
// The headless station: the real core, runner and mixer on a virtual clock, driven by a
// script of commands and reporting what happens as JSON lines. Virtual time is whole
// milliseconds; the runner's passes and clock ticks fall on it exactly, and sound is
// rendered at 22050 frames per second of virtual time. One thread.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/mixer.h"
#include "platform/outbox.h"
#include "platform/program_folder.h"
#include "platform/program_folders.h"
#include "station/runner.h"
#include "station/tovarek2.h"

class Simulator final : public VoiceListener {
 public:
  Simulator(ProgramFolder folder, std::int64_t startMsOfDay, std::ostream& out);
  // Every program folder offered, as the chooser's drive list names them.
  Simulator(ProgramFolders folders, std::int64_t startMsOfDay, std::ostream& out);
  ~Simulator() override;

  // Runs the script to its end or to the end of the program; returns the exit status:
  // 0 normally, 1 when a failed first load ended the program, 2 for a malformed line.
  int run(std::istream& script);
  // One script line; false when the program has ended (see exitStatus()).
  bool line(const std::string& text);
  int exitStatus() const { return main_->endStatus().value_or(0); }
  Tovarek2& station() { return *main_; }
  const Runner& runner() const { return *runner_; }

  // Everything the mixer rendered, 22050 Hz stereo.
  const std::vector<std::int16_t>& rendered() const { return rendered_; }
  void keepRendered(bool keep) { keepRendered_ = keep; }

  // VoiceListener
  void onVoiceEvent(VoiceId voice, VoiceEvent event) override;

 private:
  nlohmann::ordered_json event(const char* ev) const;
  void print(const nlohmann::ordered_json& j);
  void advanceTo(std::int64_t t);  // renders sound up to t and moves the clock there
  void runFor(std::int64_t ms);
  // Prints what the station posted: errors (the message alone, whatever failed) and loads.
  void deliver();
  void afterCommand();  // starts the loop after a first load
  // Runs a command's input through the runner; says why it was refused, if it was.
  InputRefusal input(const std::function<InputOutcome()>& input);
  bool click(const std::string& target);
  bool close(const std::string& window);
  bool type(const std::string& target, const std::string& text);
  void dump();
  void dumpChooser();
  bool chooseDrive(const std::string& name);
  void snapshot(const std::string& file);
  void printError(const std::string& message);
  bool fail(const std::string& message);  // a script line that cannot be carried out
  bool finished();

  VirtualClock clock_;
  Mixer mixer_;
  std::unique_ptr<Tovarek2> main_;
  std::unique_ptr<Runner> runner_;
  std::ostream& out_;
  std::int64_t t_ = 0;  // milliseconds since the start
  std::int64_t framesRendered_ = 0;
  bool keepRendered_ = false;
  std::vector<std::int16_t> rendered_;
  std::vector<std::int16_t> scratch_;
};

// The command line, the script commands and, from the element table, every element `click`
// and every text box `type` accepts, window by window: what --help prints.
std::string SimulatorUsage();

// "12", "0.5", "3.125" as milliseconds; nothing when malformed.
std::optional<std::int64_t> ParseSeconds(const std::string& text);
