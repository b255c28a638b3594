/*
 * Implements a sound output that plays nothing and a front end that records outbox messages. The
 * sound output keeps each voice's state in a vector indexed by VoiceId and logs every request in
 * order. takeCalls formats that log and empties it, so a test sees only the requests made since
 * its last take. RecordingWindows drains the outbox each time one of its lists is read and sorts
 * the messages into per-kind lists.
 */
#include "support/fixtures.h"

VoiceId RecordingSound::createVoice(std::shared_ptr<const SampleData> s) {
  voices.push_back({std::move(s)});
  // The id is the new voice's index: the first voice gets 0, the next 1. Removed voices keep their
  // slot, so ids never shift.
  return static_cast<VoiceId>(voices.size() - 1);
}
void RecordingSound::removeVoice(VoiceId v) {
  voices.at(v).removed = true;
  voices.at(v).playing = false;
  calls.push_back({v, "remove"});
}
void RecordingSound::play(VoiceId v, int flags) {
  calls.push_back({v, flags ? "play1" : "play0"});
  auto& voice = voices.at(v);
  // A play on a voice that is already playing is logged but keeps its looping flag: play(v, 1)
  // then play(v, 0) leaves it looping.
  if (!voice.playing) {
    voice.playing = true;
    voice.looping = flags != 0;
  }
}
void RecordingSound::stop(VoiceId v) {
  calls.push_back({v, "stop"});
  voices.at(v).playing = false;
}
void RecordingSound::rewind(VoiceId v) {
  calls.push_back({v, "rewind"});
  voices.at(v).position = 0;
}
bool RecordingSound::isPlaying(VoiceId v) const {
  return voices.at(v).playing;
}
std::size_t RecordingSound::position(VoiceId v) const {
  return voices.at(v).position;
}
std::vector<std::string> RecordingSound::takeCalls() {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(call(c.op.c_str(), c.voice));
  calls.clear();
  return out;
}
// This is not logged in calls, because it stands for the mixer and not for a request from the
// core.
void RecordingSound::finish(VoiceId v) {
  voices.at(v).playing = false;
  voices.at(v).position = 0;
}

RecordingWindows& RecordingWindows::collect() {
  // Before attach, every list stays as it was.
  if (!outbox_) return *this;
  // Messages of any other kind are drained and dropped.
  for (OutboxMessage& m : outbox_->drain()) {
    if (const auto* c = std::get_if<WindowChanged>(&m)) {
      changes_.push_back({c->window, c->state});
    } else if (const auto* f = std::get_if<WindowBroughtForward>(&m)) {
      forward_.push_back(f->window);
    } else if (const auto* e = std::get_if<ErrorShown>(&m)) {
      errors_.push_back(e->message);
      // errors_ and errorKinds_ grow together, so index i of each describes the same error.
      errorKinds_.push_back(e->kind);
    } else if (const auto* end = std::get_if<ProgramEnded>(&m)) {
      endStatus_.push_back(end->status);
    } else if (const auto* load = std::get_if<StationLoaded>(&m)) {
      loads_.push_back(load->station);
    }
  }
  return *this;
}
