#pragma once
// Everything the core tells a front end, as messages in one queue: a window shown or
// hidden, a window brought forward, an error to show, a station loaded, the program's
// end, a clock step, the sound device lost or back, a pack installed, a reload refused.
// The core only posts; the front end drains the queue after each call it makes into the
// core (an input, a pass, a tick) and acts on the messages in the order they were posted,
// so nothing a front end does runs inside a core handler. UI thread only.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/window_system.h"

// A window was created, shown, hidden or discarded.
struct WindowChanged {
  WindowId window;
  WindowState state;
};
// A window already on screen, perhaps behind another, is to be raised and made active.
struct WindowBroughtForward {
  WindowId window;
};
// A failure the user is to see; the message names the file, value and position.
struct ErrorShown {
  ErrorKind kind;
  std::string message;
};
// A station was loaded into the main window and runs.
struct StationLoaded {
  std::string station;  // its station file name, as chosen
};
// The process is to end with this exit status; nothing of the station is saved.
struct ProgramEnded {
  int status;
};
// The computer's time of day jumped (sleep, a new time zone, a set clock) and the station
// was set up for the new time. Milliseconds of the day.
struct ClockStepped {
  std::int64_t fromMsOfDay;
  std::int64_t toMsOfDay;
};
// The sound device went away; the station runs on silent.
struct SoundDeviceLost {
  std::string why;
};
// The sound device is back and plays again.
struct SoundDeviceBack {};
// A station pack was unpacked into its own program folder.
struct PackInstalled {
  std::string name;
  std::string summary;
};
// A station file changed on disk but was not loaded again: what the check found.
struct ReloadRefused {
  std::vector<std::string> findings;
};

using OutboxMessage =
    std::variant<WindowChanged, WindowBroughtForward, ErrorShown, StationLoaded, ProgramEnded,
                 ClockStepped, SoundDeviceLost, SoundDeviceBack, PackInstalled, ReloadRefused>;

class Outbox {
 public:
  // Built in place in the queue: one message of any kind above.
  template <class Message>
  void post(Message message) {
    messages_.emplace_back(std::in_place_type<Message>, std::move(message));
  }
  // Everything posted since the last drain, oldest first; the queue is left empty.
  std::vector<OutboxMessage> drain() {
    std::vector<OutboxMessage> out;
    out.swap(messages_);
    return out;
  }
  bool empty() const { return messages_.empty(); }
  const std::vector<OutboxMessage>& pending() const { return messages_; }

 private:
  std::vector<OutboxMessage> messages_;
};
