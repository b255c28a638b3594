#include "platform/mixer.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// A voice's samples added onto its kind's running sums, eight at a time where the
// processor can.
void addInto(std::int32_t* to, const std::int16_t* from, std::size_t n) {
  std::size_t i = 0;
#ifdef __SSE2__
  for (; i + 8 <= n; i += 8) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    auto* t = reinterpret_cast<__m128i*>(to + i);
    // Each sample twice in a 32-bit lane, shifted down: the sample, its sign carried.
    _mm_storeu_si128(
        t, _mm_add_epi32(_mm_loadu_si128(t), _mm_srai_epi32(_mm_unpacklo_epi16(s, s), 16)));
    _mm_storeu_si128(
        t + 1, _mm_add_epi32(_mm_loadu_si128(t + 1), _mm_srai_epi32(_mm_unpackhi_epi16(s, s), 16)));
  }
#endif
  for (; i < n; ++i) to[i] += from[i];
}

// The four kinds' sums at full loudness, added and saturated to 16 bits.
void addKinds(std::int16_t* out, const std::int32_t* a, const std::int32_t* b,
              const std::int32_t* c, const std::int32_t* d, std::size_t n) {
  std::size_t i = 0;
#ifdef __SSE2__
  const auto sum = [&](std::size_t at) {
    const auto load = [at](const std::int32_t* p) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    };
    return _mm_add_epi32(_mm_add_epi32(load(a), load(b)), _mm_add_epi32(load(c), load(d)));
  };
  for (; i + 8 <= n; i += 8)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(sum(i), sum(i + 4)));
#endif
  for (; i < n; ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(a[i] + b[i] + c[i] + d[i], -32768, 32767));
}

}  // namespace

Mixer::Voice* Mixer::find(VoiceId voice) {
  if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return nullptr;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  return v.removed ? nullptr : &v;
}

const Mixer::Voice* Mixer::find(VoiceId voice) const {
  return const_cast<Mixer*>(this)->find(voice);
}

VoiceId Mixer::createVoice(std::shared_ptr<const SampleData> sound) {
  if (!sound) sound = std::make_shared<const SampleData>();
  std::lock_guard lock(mutex_);
  voices_.push_back(Voice{std::move(sound)});
  // Each voice can end at most once between two deliveries, so renders never grow this.
  pending_.reserve(voices_.size() * 2 + 16);
  return static_cast<VoiceId>(voices_.size() - 1);
}

void Mixer::removeVoice(VoiceId voice) {
  std::shared_ptr<const SampleData> released;  // freed after the lock is let go
  {
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    if (!v) return;
    released = std::move(v->sound);
    *v = Voice{};
    v->removed = true;
  }
}

void Mixer::play(VoiceId voice, int flags) {
  {
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    if (!v) return;
    v->looping = (flags & kPlayLooping) != 0;
    if (!v->playing) {
      v->playing = true;
      pending_.emplace_back(voice, VoiceEvent::Started);
    }
  }
  deliverEvents();
}

void Mixer::stop(VoiceId voice) {
  {
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    if (!v) return;
    if (v->playing) {
      v->playing = false;
      pending_.emplace_back(voice, VoiceEvent::Stopped);
    }
  }
  deliverEvents();
}

void Mixer::rewind(VoiceId voice) {
  {
    std::lock_guard lock(mutex_);
    Voice* v = find(voice);
    if (!v) return;
    if (v->position != 0) {
      v->position = 0;
      pending_.emplace_back(voice, VoiceEvent::Rewound);
    }
  }
  deliverEvents();
}

bool Mixer::isPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(voice);
  return v && v->playing;
}

std::size_t Mixer::position(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(voice);
  return v ? v->position : 0;
}

void Mixer::deliverEvents() {
  // A listener that calls back into the mixer lands here again; the outer loop below
  // picks up what it adds, so events keep their order.
  if (inDelivery_) return;
  inDelivery_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inDelivery_};
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (pending_.empty()) return;
      delivering_.assign(pending_.begin(), pending_.end());
      pending_.clear();
    }
    for (const auto& [voice, event] : delivering_)
      if (listener_) listener_->onVoiceEvent(voice, event);
  }
}

void Mixer::mixChunk(std::size_t frames) {
  const std::size_t n = frames * kChannels;
  for (auto& sum : sums_) std::fill_n(sum.begin(), n, 0);
  for (std::size_t id = 0; id < voices_.size(); ++id) {
    Voice& v = voices_[id];
    if (!v.playing) continue;
    auto& sum = sums_[static_cast<std::size_t>(v.kind)];
    const std::vector<std::int16_t>& samples = v.sound->samples;
    const std::size_t length = v.sound->frames();
    std::size_t done = 0;
    while (done < frames && v.playing) {
      if (length == 0) {
        // Nothing to hear: a sound played once ends at once, a looping one plays silence.
        if (!v.looping) {
          v.playing = false;
          pending_.emplace_back(static_cast<VoiceId>(id), VoiceEvent::Ended);
        }
        break;
      }
      const std::size_t take = std::min(frames - done, length - v.position);
      const std::int16_t* from = samples.data() + v.position * kChannels;
      std::int32_t* to = sum.data() + done * kChannels;
      addInto(to, from, take * kChannels);
      done += take;
      v.position += take;
      if (v.position >= length) {
        v.position = 0;
        if (!v.looping) {
          // At its end a voice played once falls silent, ready to start again from the top.
          v.playing = false;
          pending_.emplace_back(static_cast<VoiceId>(id), VoiceEvent::Ended);
        }
      }
    }
  }
}

void Mixer::setVolume(int volume) {
  volume_.store(std::clamp(volume, 0, kFullVolume), std::memory_order_relaxed);
}

void Mixer::setSoundKind(VoiceId voice, SoundKind kind) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->kind = kind;
}

void Mixer::setKindVolume(SoundKind kind, int volume) {
  kindVolume_[static_cast<std::size_t>(kind)].store(std::clamp(volume, 0, kFullVolume),
                                                    std::memory_order_relaxed);
}

int Mixer::kindVolume(SoundKind kind) const {
  return kindVolume_[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
}

void Mixer::setKindMuted(SoundKind kind, bool muted) {
  kindMuted_[static_cast<std::size_t>(kind)].store(muted, std::memory_order_relaxed);
}

bool Mixer::kindMuted(SoundKind kind) const {
  return kindMuted_[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
}

void Mixer::setKindQuiet(SoundKind kind, bool quiet) {
  kindQuiet_[static_cast<std::size_t>(kind)].store(quiet, std::memory_order_relaxed);
}

bool Mixer::kindQuiet(SoundKind kind) const {
  return kindQuiet_[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
}

int Mixer::heardGain(SoundKind kind) const {
  if (muted() || kindMuted(kind) || kindQuiet(kind)) return 0;
  return volume() * kindVolume(kind);
}

void Mixer::render(std::int16_t* out, std::size_t frames) {
  // One loudness per kind for the whole buffer, so a turn of a knob never splits a buffer.
  static_assert(kSoundKinds == 4, "the sums below add the four kinds by hand");
  constexpr std::int64_t kFull = kFullVolume * kFullVolume;
  std::array<std::int64_t, kSoundKinds> gain{};
  bool allFull = true;
  for (SoundKind kind : kAllSoundKinds) {
    gain[static_cast<std::size_t>(kind)] = heardGain(kind);
    allFull = allFull && gain[static_cast<std::size_t>(kind)] == kFull;
  }
  std::lock_guard lock(mutex_);
  while (frames > 0) {
    const std::size_t chunk = std::min(frames, kChunkFrames);
    mixChunk(chunk);
    const std::size_t n = chunk * kChannels;
    if (allFull) {
      addKinds(out, sums_[0].data(), sums_[1].data(), sums_[2].data(), sums_[3].data(), n);
    } else {
      // The sum is turned down before it is saturated, so a quieter crowd of voices
      // clips less rather than clipping first and then going quiet.
      for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t sum = sums_[0][i] * gain[0] + sums_[1][i] * gain[1] +
                                 sums_[2][i] * gain[2] + sums_[3][i] * gain[3];
        out[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(sum / kFull, -32768, 32767));
      }
    }
    out += n;
    frames -= chunk;
  }
}

void Mixer::renderAppend(std::vector<std::int16_t>& recording, std::size_t frames) {
  const std::size_t start = recording.size();
  recording.resize(start + frames * kChannels);
  render(recording.data() + start, frames);
}
