/*
 * Drives the Mixer as the program does: voices are created over shared sample data, played once or
 * looping, stopped, rewound and removed. Render fills frames of two int16 samples with the
 * saturated sum of the playing voices, scaled by the master volume and by each sound kind's
 * volume. Most of these tests use sounds whose samples encode their own frame number, so a
 * rendered buffer shows which frames were heard. Events reach the listener in order and may be
 * handed over by deliverEvents from a thread other than the one that renders. A listener may call
 * back into the mixer while an event is being delivered.
 */
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/wave_loader.h"
#include "platform/wave_writer.h"
#include "support/temp_folder.h"

namespace {

// Frame i of the test sound is left 100 x (i + 1), right -100 x (i + 1): every frame tells
// where in the sound it came from.
std::shared_ptr<const SampleData> numbered(int frames, int scale = 100) {
  auto s = std::make_shared<SampleData>();
  for (int i = 0; i < frames; ++i) {
    s->samples.push_back(static_cast<std::int16_t>(scale * (i + 1)));
    s->samples.push_back(static_cast<std::int16_t>(-scale * (i + 1)));
  }
  return s;
}

const char* eventName(VoiceEvent e) {
  switch (e) {
    case VoiceEvent::Started: return "started";
    case VoiceEvent::Stopped: return "stopped";
    case VoiceEvent::Rewound: return "rewound";
    case VoiceEvent::Ended: return "ended";
  }
  return "?";
}

class EventLog final : public VoiceListener {
 public:
  void onVoiceEvent(VoiceId voice, VoiceEvent event) override {
    // Events are joined with single spaces as voice:event, the form the expected strings use.
    if (!text.empty()) text += ' ';
    text += std::to_string(voice) + ":" + eventName(event);
  }
  std::string text;
};

// Runs "play0 render2 stop rewind play1 ..." on one voice of a four-frame sound and says
// which sound frame each rendered frame was ("-" for silence).
struct Outcome {
  std::string frames;
  std::string events;
  bool playing;
  std::size_t position;
};

Outcome runSteps(const std::string& steps) {
  EventLog log;
  Mixer mixer(&log);
  const VoiceId v = mixer.createVoice(numbered(4));
  std::string frames;
  std::istringstream in(steps);
  for (std::string step; in >> step;) {
    if (step == "play0")
      mixer.play(v, kPlayOnce);
    else if (step == "play1")
      mixer.play(v, kPlayLooping);
    else if (step == "stop")
      mixer.stop(v);
    else if (step == "rewind")
      mixer.rewind(v);
    else if (step.rfind("render", 0) == 0) {
      const std::size_t n = std::stoul(step.substr(6));
      // The buffer starts at 12345 rather than zero, so a sample that render leaves unwritten
      // shows up as a wrong frame instead of passing as silence.
      std::vector<std::int16_t> out(n * 2, 12345);
      mixer.render(out.data(), n);
      for (std::size_t i = 0; i < n; ++i) {
        // In the test sound the right sample is always the negated left one, so this catches
        // swapped or misaligned channels; silence is 0 on both sides.
        EXPECT_EQ(out[2 * i], -out[2 * i + 1]);
        // Dividing by 100 and subtracting one turns a sample back into its frame index; for
        // example, 300 becomes frame 2.
        frames += out[2 * i] == 0 ? "-" : std::to_string(out[2 * i] / 100 - 1);
      }
    } else {
      ADD_FAILURE() << "unknown step " << step;
    }
  }
  // Events still queued, such as those raised inside render, reach the log here, before the log is
  // read.
  mixer.deliverEvents();
  return {frames, log.text, mixer.isPlaying(v), mixer.position(v)};
}

struct SequenceCase {
  const char* name;
  const char* steps;
  Outcome want;
};

// After a play-once voice ends, its position reads 0, so playing it again starts from the top and
// a rewind there reports nothing. Stop keeps the position instead. Play on a voice that is already
// playing only changes whether it loops, which is why play0 after play1 lets the voice end.
const std::vector<SequenceCase> kSequences = {
    {"once plays to its end and falls silent",
     "play0 render6",
     {"0123--", "0:started 0:ended", false, 0}},
    {"played again after its end it starts from the top",
     "play0 render5 play0 render2",
     {"0123-01", "0:started 0:ended 0:started", true, 2}},
    {"ends in the very frame the buffer ends",
     "play0 render4",
     {"0123", "0:started 0:ended", false, 0}},
    {"stop keeps the position",
     "play0 render2 stop render2 play0 render3",
     {"01--23-", "0:started 0:stopped 0:started 0:ended", false, 0}},
    {"rewind while stopped starts from the top",
     "play0 render2 stop rewind play0 render2",
     {"0101", "0:started 0:stopped 0:rewound 0:started", true, 2}},
    {"rewind while playing goes on from the top",
     "play0 render2 rewind render3",
     {"01012", "0:started 0:rewound", true, 3}},
    {"rewind at the start reports nothing",
     "rewind play0 rewind render1",
     {"0", "0:started", true, 1}},
    {"play while playing does not restart",
     "play0 render2 play0 render3",
     {"0123-", "0:started 0:ended", false, 0}},
    {"looping wraps round", "play1 render10", {"0123012301", "0:started", true, 2}},
    {"looping plays until stopped",
     "play1 render5 stop render2",
     {"01230--", "0:started 0:stopped", false, 1}},
    {"once on a looping voice lets it end",
     "play1 render2 play0 render4",
     {"0123--", "0:started 0:ended", false, 0}},
    {"looping on a voice played once keeps it going",
     "play0 render3 play1 render3",
     {"012301", "0:started", true, 2}},
    {"stop on a stopped voice reports nothing", "stop render2", {"--", "", false, 0}},
    {"nothing plays before play", "render3", {"---", "", false, 0}},
};

// Each field of the outcome is compared on its own, so a failure shows whether the audio, the
// events or the final state went wrong.
TEST(Mixer, VoicesFollowPlayStopRewindAndLooping) {
  for (const auto& c : kSequences) {
    SCOPED_TRACE(c.name);
    const Outcome got = runSteps(c.steps);
    EXPECT_EQ(got.frames, c.want.frames);
    EXPECT_EQ(got.events, c.want.events);
    EXPECT_EQ(got.playing, c.want.playing);
    EXPECT_EQ(got.position, c.want.position);
  }
}

TEST(Mixer, MixesVoicesSampleBySampleWithSaturation) {
  struct MixCase {
    const char* name;
    std::int16_t a, b, want;
  };
  // Each voice holds 1000 frames of one constant sample, so every output sample is a + b clamped
  // to the int16 range: 30000 + 30000 = 60000 becomes 32767, while 32000 + 767 lands exactly on
  // it.
  const std::vector<MixCase> cases = {
      {"sum", 1000, 234, 1234},
      {"opposite signs", 1000, -3000, -2000},
      {"saturates high", 30000, 30000, 32767},
      {"saturates low", -30000, -30000, -32768},
      {"exactly full scale", 32000, 767, 32767},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    auto a = std::make_shared<SampleData>(), b = std::make_shared<SampleData>();
    a->samples.assign(2000, c.a);
    b->samples.assign(2000, c.b);
    const VoiceId va = mixer.createVoice(a), vb = mixer.createVoice(b);
    mixer.play(va, kPlayOnce);
    mixer.play(vb, kPlayOnce);
    std::vector<std::int16_t> out(2000);
    mixer.render(out.data(), 1000);
    for (std::int16_t s : out) ASSERT_EQ(s, c.want);
  }
}

// Sounds of every shape mix to the sum of their samples, saturated, sample for sample: each
// sample lands in its own place whatever the length, the offset into the buffer or a
// voice's start.
TEST(Mixer, EverySampleOfEveryVoiceLandsInItsPlace) {
  struct Case {
    const char* name;
    std::size_t frames;  // rendered, and the length of each sound
    int scale;           // how loud the sounds run, so some sums saturate
  };
  // Lengths of 3 and 1001 frames leave a remainder when divided by eight, and scale 9 pushes the
  // sums past the int16 range.
  const std::vector<Case> cases = {
      {"a handful of frames", 3, 1},
      {"not a multiple of eight", 1001, 1},
      {"loud, saturating", 777, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    std::vector<std::shared_ptr<SampleData>> sounds;
    for (int v = 0; v < 3; ++v) {
      auto sound = std::make_shared<SampleData>();
      // Sample i of voice v is ((i × (37 + 11v)) mod 7001 − 3500) × scale, clamped to int16, so
      // the three voices differ from one another and change from sample to sample. At i = 0 with
      // scale 9, each voice gives −31500; these sum to −94500, which must come out as −32768.
      for (std::size_t i = 0; i < c.frames * kChannels; ++i)
        sound->samples.push_back(static_cast<std::int16_t>(std::clamp<long>(
            ((static_cast<long>(i) * (37 + 11 * v)) % 7001 - 3500) * c.scale, -32768, 32767)));
      mixer.play(mixer.createVoice(sound), kPlayOnce);
      sounds.push_back(sound);
    }
    std::vector<std::int16_t> out(c.frames * kChannels);
    mixer.render(out.data(), c.frames);
    for (std::size_t i = 0; i < out.size(); ++i) {
      long sum = 0;
      for (const auto& sound : sounds) sum += sound->samples[i];
      // Every voice starts at frame 0 of the buffer, so the expected sample is the plain sum of
      // the three sounds' samples at the same index, clamped.
      ASSERT_EQ(out[i], std::clamp(sum, -32768L, 32767L)) << "sample " << i;
    }
  }
}

// The listener's hand on the output: volume scales what is heard, mute silences it, and
// neither touches the voices, which play on to the same place either way.
TEST(Mixer, VolumeAndMuteActOnTheOutputOnly) {
  struct VolumeCase {
    const char* name;
    int volume;
    bool muted;
    std::int16_t a, b, want;  // two voices' samples and the output
  };
  // Volume is a percentage applied to the summed sample before saturation. So 1234 × 50 / 100 =
  // 617, and 30000 + 30000 at half gives 30000 rather than half of 32767. Values above 100 act as
  // 100, and values below 0 act as 0.
  const VolumeCase cases[] = {
      {"full volume", 100, false, 1000, 234, 1234},
      {"half volume", 50, false, 1000, 234, 617},
      {"a tenth", 10, false, -1000, -2000, -300},
      {"silent at zero", 0, false, 1000, 234, 0},
      {"muted at full volume", 100, true, 1000, 234, 0},
      {"turned down before saturating", 50, false, 30000, 30000, 30000},
      {"above full is full", 250, false, 1000, 234, 1234},
      {"below zero is silent", -5, false, 1000, 234, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    auto a = std::make_shared<SampleData>(), b = std::make_shared<SampleData>();
    a->samples.assign(2000, c.a);
    b->samples.assign(2000, c.b);
    const VoiceId va = mixer.createVoice(a), vb = mixer.createVoice(b);
    mixer.play(va, kPlayOnce);
    mixer.play(vb, kPlayOnce);
    mixer.setVolume(c.volume);
    mixer.setMuted(c.muted);
    std::vector<std::int16_t> out(600);
    mixer.render(out.data(), 300);
    for (std::int16_t s : out) ASSERT_EQ(s, c.want);
    // Positions still reach 300 at zero volume and under mute, so silencing the output never holds
    // the voices back.
    EXPECT_EQ(mixer.position(va), 300u);
    EXPECT_EQ(mixer.position(vb), 300u);
    EXPECT_TRUE(mixer.isPlaying(va));
  }
}

// Four voices, one of each kind (an announcement 1000, a bell 200, the board 30, the
// ambient sound 4), so the output says which kinds are heard and how loud.
TEST(Mixer, EachKindOfSoundHasItsOwnVolumeMuteAndQuiet) {
  struct KindCase {
    const char* name;
    std::function<void(Mixer&)> set;
    std::int16_t want;
  };
  // Each voice is scaled by the master volume times its kind's volume. With master and bell both
  // at 50, the output is 1000/2 + 200/4 + 30/2 + 4/2 = 567. Muting, quieting or zeroing a kind
  // removes only that kind's level from the 1234 total.
  const KindCase cases[] = {
      {"everything at full", [](Mixer&) {}, 1234},
      {"ambient at zero", [](Mixer& m) { m.setKindVolume(SoundKind::ambient, 0); }, 1230},
      {"announcements at half", [](Mixer& m) { m.setKindVolume(SoundKind::announcement, 50); },
       734},
      {"bells muted", [](Mixer& m) { m.setKindMuted(SoundKind::bell, true); }, 1034},
      {"the board quiet for the night", [](Mixer& m) { m.setKindQuiet(SoundKind::board, true); },
       1204},
      {"half the master over a half bell",
       [](Mixer& m) {
         m.setVolume(50);
         m.setKindVolume(SoundKind::bell, 50);
       },
       500 + 50 + 15 + 2},
      {"the master's mute silences every kind", [](Mixer& m) { m.setMuted(true); }, 0},
      {"a kind's volume is clamped",
       [](Mixer& m) {
         m.setKindVolume(SoundKind::announcement, 300);
         m.setKindVolume(SoundKind::bell, -4);
       },
       1034},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    const std::pair<SoundKind, std::int16_t> voices[] = {{SoundKind::announcement, 1000},
                                                         {SoundKind::bell, 200},
                                                         {SoundKind::board, 30},
                                                         {SoundKind::ambient, 4}};
    std::vector<VoiceId> ids;
    for (const auto& [kind, level] : voices) {
      auto s = std::make_shared<SampleData>();
      s->samples.assign(2000, level);
      ids.push_back(mixer.createVoice(s));
      mixer.setSoundKind(ids.back(), kind);
      mixer.play(ids.back(), kPlayLooping);
    }
    c.set(mixer);
    std::vector<std::int16_t> out(1200);
    mixer.render(out.data(), 600);
    for (std::int16_t s : out) ASSERT_EQ(s, c.want);
    // Silenced or not, every voice has played on to the same place.
    for (VoiceId v : ids) EXPECT_EQ(mixer.position(v), 600u);
  }
}

TEST(Mixer, QuietHoursAndTheListenersMuteDoNotUndoEachOther) {
  Mixer mixer;
  // Mute and quiet are separate flags on a kind, so clearing quiet leaves the listener's mute in
  // place and heardGain stays 0. Once both are cleared, heardGain is master volume times kind
  // volume, both full.
  mixer.setKindMuted(SoundKind::announcement, true);
  mixer.setKindQuiet(SoundKind::announcement, true);
  mixer.setKindQuiet(SoundKind::announcement, false);
  EXPECT_TRUE(mixer.kindMuted(SoundKind::announcement));
  EXPECT_EQ(mixer.heardGain(SoundKind::announcement), 0);
  mixer.setKindMuted(SoundKind::announcement, false);
  EXPECT_EQ(mixer.heardGain(SoundKind::announcement), Mixer::kFullVolume * Mixer::kFullVolume);
}

TEST(Mixer, UnmutingPicksTheSoundUpWhereItHasGot) {
  Mixer mixer;
  const VoiceId v = mixer.createVoice(numbered(8));
  mixer.play(v, kPlayOnce);
  std::vector<std::int16_t> out(6);
  mixer.setMuted(true);
  // Muted frames come out silent but still advance the voice, so after three muted frames,
  // unmuting resumes at frame 3, whose left sample is 400.
  mixer.render(out.data(), 3);
  EXPECT_EQ(out, std::vector<std::int16_t>(6, 0));
  mixer.setMuted(false);
  mixer.render(out.data(), 3);
  EXPECT_EQ(out, (std::vector<std::int16_t>{400, -400, 500, -500, 600, -600}));
  // At volume 50 the next frame, frame 6, gives 700 × 50 / 100 = 350 on the left, and frame 7's
  // right sample of −800 gives −400.
  mixer.setVolume(50);
  mixer.render(out.data(), 2);
  EXPECT_EQ(out[0], 350);
  EXPECT_EQ(out[3], -400);
  EXPECT_EQ(mixer.volume(), 50);
}

TEST(Mixer, VoicesOfOneSoundKeepTheirOwnPositions) {
  EventLog log;
  Mixer mixer(&log);
  const auto sound = numbered(1000, 1);
  const VoiceId first = mixer.createVoice(sound), second = mixer.createVoice(sound);
  // Two voices over the same sample data still get distinct ids and their own positions.
  EXPECT_NE(first, second);
  mixer.play(first, kPlayOnce);
  std::vector<std::int16_t> out(2 * 600);
  mixer.render(out.data(), 600);  // longer than one mixing chunk
  mixer.play(second, kPlayOnce);
  mixer.render(out.data(), 3);
  // First at frames 600.., second at 0..: left = (601 + i) + (1 + i).
  EXPECT_EQ(out[0], 602);
  EXPECT_EQ(out[2], 604);
  EXPECT_EQ(out[5], -606);
  EXPECT_EQ(mixer.position(first), 603u);
  EXPECT_EQ(mixer.position(second), 3u);
  mixer.stop(first);
  EXPECT_TRUE(mixer.isPlaying(second));
  // No deliverEvents call comes before this check, yet the started and stopped events are already
  // in the log. Ids are numbered from 0 in creation order.
  EXPECT_EQ(log.text, "0:started 1:started 0:stopped");
}

TEST(Mixer, ARemovedVoiceFallsSilentAndItsIdIsNotReused) {
  Mixer mixer;
  const VoiceId v = mixer.createVoice(numbered(100));
  mixer.play(v, kPlayLooping);
  mixer.removeVoice(v);
  EXPECT_FALSE(mixer.isPlaying(v));
  mixer.play(v, kPlayOnce);
  EXPECT_FALSE(mixer.isPlaying(v));
  // The buffer starts at 1, so only real zeros written by render pass.
  std::vector<std::int16_t> out(20, 1);
  mixer.render(out.data(), 10);
  for (std::int16_t s : out) EXPECT_EQ(s, 0);
  // A new voice gets a fresh id rather than the removed one's, so a stale id cannot reach the new
  // sound.
  EXPECT_NE(mixer.createVoice(numbered(1)), v);
  // kNoVoice can be queried like any id and reports a stopped voice at position 0.
  EXPECT_FALSE(mixer.isPlaying(kNoVoice));
  EXPECT_EQ(mixer.position(kNoVoice), 0u);
}

TEST(Mixer, AnEmptySoundPlayedOnceEndsAtOnceAndLoopingStaysSilent) {
  EventLog log;
  Mixer mixer(&log);
  const VoiceId once = mixer.createVoice(std::make_shared<SampleData>());
  // A null sample pointer is accepted in the same way as an empty sound.
  const VoiceId loop = mixer.createVoice(nullptr);
  mixer.play(once, kPlayOnce);
  mixer.play(loop, kPlayLooping);
  std::vector<std::int16_t> out(8, 1);
  mixer.render(out.data(), 4);
  mixer.deliverEvents();
  for (std::int16_t s : out) EXPECT_EQ(s, 0);
  EXPECT_EQ(log.text, "0:started 1:started 0:ended");
  // The empty play-once voice ends within the render, while the looping one has nothing to wrap
  // over and stays playing in silence.
  EXPECT_TRUE(mixer.isPlaying(loop));
}

// A listener that plays a voice again whenever it ends, as a caller might.
class Replayer final : public VoiceListener {
 public:
  Mixer* mixer = nullptr;
  EventLog log;
  void onVoiceEvent(VoiceId voice, VoiceEvent event) override {
    log.onVoiceEvent(voice, event);
    if (event == VoiceEvent::Ended) {
      // The voice has just ended, so its position is already 0 and the rewind adds no event, as
      // the expected log shows.
      mixer->play(voice, kPlayOnce);
      mixer->rewind(voice);
    }
  }
};

TEST(Mixer, AListenerMayCallBackAndEventsKeepTheirOrder) {
  Replayer listener;
  Mixer mixer(&listener);
  listener.mixer = &mixer;
  const VoiceId v = mixer.createVoice(numbered(2));
  mixer.play(v, kPlayOnce);
  std::vector<std::int16_t> out(4);
  mixer.render(out.data(), 2);
  // The listener plays the voice again from inside deliverEvents; that call must not block on the
  // mixer, and the new started event comes after the ended event that caused it.
  mixer.deliverEvents();
  EXPECT_EQ(listener.log.text, "0:started 0:ended 0:started");
  EXPECT_TRUE(mixer.isPlaying(v));
}

TEST(Mixer, RendersOnAnotherThreadWhileTheUiPlaysAndStops) {
  Mixer mixer;
  std::vector<VoiceId> voices;
  for (int i = 0; i < 8; ++i) voices.push_back(mixer.createVoice(numbered(50)));
  std::atomic<bool> done{false};
  // The audio thread renders 64-frame blocks without pause while this thread plays, stops and
  // rewinds the eight voices, in a pattern set by round % 3, % 5 and % 7.
  std::thread audio([&] {
    std::vector<std::int16_t> out(2 * 64);
    while (!done) mixer.render(out.data(), 64);
  });
  for (int round = 0; round < 2000; ++round) {
    const VoiceId v = voices[static_cast<std::size_t>(round) % voices.size()];
    mixer.play(v, round % 3 == 0 ? kPlayLooping : kPlayOnce);
    if (round % 5 == 0) mixer.stop(v);
    if (round % 7 == 0) mixer.rewind(v);
    // Whatever the interleaving, a position never passes the 50-frame length of the sound.
    EXPECT_LE(mixer.position(v), 50u);
    mixer.deliverEvents();
  }
  done = true;
  audio.join();
}

TEST(Mixer, WhatItRendersCanBeKeptAsAWaveFile) {
  TempFolder folder;
  Mixer mixer;
  const VoiceId v = mixer.createVoice(numbered(3));
  mixer.play(v, kPlayOnce);
  std::vector<std::int16_t> recording;
  // renderAppend adds the rendered frames to the end of the vector, so two calls of 2 frames give
  // 4 frames: the sound's three frames, then one frame of silence.
  mixer.renderAppend(recording, 2);
  mixer.renderAppend(recording, 2);
  const std::vector<std::int16_t> want = {100, -100, 200, -200, 300, -300, 0, 0};
  EXPECT_EQ(recording, want);
  writeWave(folder.path() / "out.wav", recording);
  // Writing the wave file and loading it again gives back the same samples.
  EXPECT_EQ(loadWave(folder.path() / "out.wav")->samples, want);
}

}  // namespace
