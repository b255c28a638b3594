#pragma once
// The voices of the running station by role: five per train, one per day period and the
// board sound "案内", each named by the record field whose sound it plays, as the
// simulator reports them. Voice ids come from the SoundOutput that made them. UI thread.
#include <array>
#include <vector>

#include "platform/sound_output.h"
#include "record/station_record.h"

enum class VoiceRole {
  arrivalSound,
  preDepartureSound,
  approachSound,
  bellSound,
  bellStopSound,
  periodSound,
  boardSound,
};
inline constexpr int kTrainVoiceRoles = 5;  // arrivalSound to bellStopSound
inline constexpr int kPeriodCount = 3;

// The record field a role plays: "arrivalSound", ..., "boardSound".
const char* voiceRoleName(VoiceRole role);
// The kind of sound a role plays, for the listener's volumes: a train's three
// announcements, its bell and bell stop, the board clatter, the period's ambient sound.
SoundKind soundKindOf(VoiceRole role);

// Whose a voice is: a train's (train >= 0), a period's (period >= 0) or the board sound.
struct VoiceOwner {
  VoiceRole role = VoiceRole::boardSound;
  int train = -1;
  int period = -1;
};

class StationVoices {
 public:
  StationVoices();

  VoiceId train(int k, VoiceRole role) const;
  VoiceId period(int p) const { return periods_[p]; }
  VoiceId board() const { return board_; }
  // Null for a voice this station did not make.
  const VoiceOwner* ownerOf(VoiceId voice) const;

  // A voice made for `owner`; remembered in the order voices are made.
  void add(const VoiceOwner& owner, VoiceId voice);
  // The old station falls silent, voice by voice in the order it made them, and its
  // voices are given back.
  void removeAll(SoundOutput& sound);

 private:
  std::array<std::array<VoiceId, kTrainVoiceRoles>, kTrainCount> trains_;
  std::array<VoiceId, kPeriodCount> periods_;
  VoiceId board_ = kNoVoice;
  std::vector<std::pair<VoiceId, VoiceOwner>> made_;
};
