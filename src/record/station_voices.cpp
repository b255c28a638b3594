/*
 * Tracks the sound voices made for a station. Each voice is listed with its owner in made_ and is
 * also indexed by train and role, by period, or as the single board voice, so lookups need no
 * search. removeAll stops and removes every listed voice through SoundOutput and resets every
 * index to kNoVoice.
 */
#include "record/station_voices.h"

const char* voiceRoleName(VoiceRole role) {
  static const char* const names[] = {"arrivalSound", "preDepartureSound", "approachSound",
                                      "bellSound",    "bellStopSound",     "periodSound",
                                      "boardSound"};
  // Indexed by the role's enum value, so the names must stay in VoiceRole's order.
  return names[static_cast<int>(role)];
}

SoundKind soundKindOf(VoiceRole role) {
  switch (role) {
    case VoiceRole::arrivalSound:
    case VoiceRole::preDepartureSound:
    case VoiceRole::approachSound: return SoundKind::announcement;
    case VoiceRole::bellSound:
    case VoiceRole::bellStopSound: return SoundKind::bell;
    case VoiceRole::periodSound: return SoundKind::ambient;
    case VoiceRole::boardSound: break;
  }
  return SoundKind::board;
}

StationVoices::StationVoices() {
  for (auto& t : trains_) t.fill(kNoVoice);
  periods_.fill(kNoVoice);
}

VoiceId StationVoices::train(int k, VoiceRole role) const {
  const int r = static_cast<int>(role);
  // Period and board roles, and trains outside 0..kTrainCount-1, give kNoVoice instead of reaching
  // past the arrays.
  if (k < 0 || k >= kTrainCount || r >= kTrainVoiceRoles) return kNoVoice;
  return trains_[k][r];
}

const VoiceOwner* StationVoices::ownerOf(VoiceId voice) const {
  for (const auto& [id, owner] : made_)
    if (id == voice) return &owner;
  return nullptr;
}

void StationVoices::add(const VoiceOwner& owner, VoiceId voice) {
  made_.push_back({voice, owner});
  // A period owner wins over a train; an owner with neither is the board voice. A new voice
  // replaces an earlier one in the index, while made_ keeps both.
  if (owner.period >= 0) {
    periods_[owner.period] = voice;
  } else if (owner.train >= 0) {
    trains_[owner.train][static_cast<int>(owner.role)] = voice;
  } else {
    board_ = voice;
  }
}

void StationVoices::removeAll(SoundOutput& sound) {
  for (const auto& [id, owner] : made_)
    if (sound.isPlaying(id)) sound.stop(id);
  // Every voice is stopped before any is removed.
  for (const auto& [id, owner] : made_) sound.removeVoice(id);
  made_.clear();
  for (auto& t : trains_) t.fill(kNoVoice);
  periods_.fill(kNoVoice);
  board_ = kNoVoice;
}
