/*
 * Compares two records of the same calls: the journal, which lists Play and Stop events with their
 * source, clip and frame, and the null backend, which tells what is sounding at the moment. A test
 * makes a source with MakeSource and Clip, lets time pass with Frames or Seconds, then asks both.
 * The backend knows a voice by the source's InstanceId. Count with just a name counts plays, while
 * the longer form takes a starting entry and the kind of event.
 */
#include <gtest/gtest.h>

#include "AudioTestFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace {

using engine::AudioEvent;

class AudioSourceTest : public test::AudioFixture {};

// Keeps the kind and order of the entries and drops the rest, so that a test can compare a whole
// sequence at once.
std::vector<AudioEvent> Events(const engine::AudioJournal& j) {
    std::vector<AudioEvent> out;
    for (const auto& e : j.Entries())
        out.push_back(e.event);
    return out;
}

TEST_F(AudioSourceTest, TwoPlaysInOneFrameJournalBothAndLeaveOneSoundFromTheStart) {
    auto* ui = MakeSource("Sound/UISource", Clip("clickSound", 0.2));
    ui->Play();
    ui->Play();
    EXPECT_EQ(journal().Count("clickSound"), 2u);
    // The Stop in the middle is the first sound being cut by the second Play. Count gives 2 above
    // because it leaves that Stop out.
    EXPECT_EQ(Events(journal()),
              (std::vector<AudioEvent>{AudioEvent::Play, AudioEvent::Stop, AudioEvent::Play}));
    EXPECT_EQ(backend->SoundingCount(), 1u);
    ASSERT_EQ(backend->Calls().size(), 3u);
    EXPECT_EQ(backend->Calls()[1].event, AudioEvent::Stop)
        << "the first sound is cut before the second starts";
    EXPECT_EQ(journal().Entries()[0].source, "Sound/UISource");
    EXPECT_EQ(journal().Entries()[0].frame, engine::Time::FrameCount());
}

TEST_F(AudioSourceTest, ANewClipOnTheSameSourceCutsTheOld) {
    auto* ghost = MakeSource("ghostSource", Clip("ghostLaughSound", 1.5));
    ghost->Play();
    // The laugh lasts 1.5 s and must still be sounding after these frames, since a clip that has
    // already ended gets no Stop entry when the next one plays.
    Frames(10);
    ghost->clip = Clip("attackSound", 0.4);
    ghost->Play();
    EXPECT_EQ(backend->SoundingClip(ghost->InstanceId()), "attackSound");
    ASSERT_EQ(journal().Entries().size(), 3u);
    // The Stop entry names the clip that was cut, although the source's clip field already holds
    // the new one when Play runs.
    EXPECT_EQ(journal().Entries()[1].clip, "ghostLaughSound");
    EXPECT_EQ(journal().Entries()[1].event, AudioEvent::Stop);
    EXPECT_EQ(journal().Count("attackSound"), 1u);
}

// One timing case: a clip of clipSeconds is played under timeScale, and `playing` is what the
// source and the backend must both say `after` seconds later.
struct LengthCase {
    const char* name;
    double clipSeconds;
    float timeScale;
    double after;
    bool playing;
};

class PlayingTime : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlayingTime, ANonLoopingClipStopsAfterItsLengthInUnscaledTime) {
    const LengthCase& c = GetParam();
    auto* s = MakeSource("s", Clip("c", c.clipSeconds));
    engine::Time::SetTimeScale(c.timeScale);
    Frames(1);
    s->Play();
    Seconds(c.after);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_EQ(backend->IsSounding(s->InstanceId()), c.playing) << "the null backend agrees";
}

// The ends are tested 0.05 s to either side of a 0.5 s clip. The last two cases tell real time
// from game time: 1.1 s at scale 0.25 is only 0.275 s of game time, and at scale 0 game time
// stands still, so a clip timed that way would still be playing.
INSTANTIATE_TEST_SUITE_P(Cases, PlayingTime,
                         ::testing::Values(LengthCase{"before_the_end", 0.5, 1, 0.45, true},
                                           LengthCase{"after_the_end", 0.5, 1, 0.55, false},
                                           LengthCase{"paused_game_still_ends", 0.5, 0, 0.55, false},
                                           LengthCase{"slow_motion_does_not_stretch", 1.0, 0.25, 1.1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndOnlyASoundingStopIsJournaled) {
    auto* music = MakeSource("musicSource", Clip("backgroundMusic", 0.5));
    music->loop = true;
    music->Play();
    // Two seconds is four lengths of the 0.5 s clip, so only the loop can account for it still
    // playing.
    Seconds(2);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    // Nothing sounds any more, so this second Stop must add no entry.
    music->Stop();
    EXPECT_EQ(Events(journal()), (std::vector<AudioEvent>{AudioEvent::Play, AudioEvent::Stop}));
    EXPECT_EQ(journal().Count("backgroundMusic", 0, AudioEvent::Stop), 1u);

    // A clip that ended on its own is not stopped again, nor cut by the next play.
    auto* step = MakeSource("personSource", Clip("footStepSound", 0.1));
    step->Play();
    Seconds(0.2);
    step->Play();
    EXPECT_EQ(journal().Count("footStepSound", 0, AudioEvent::Stop), 0u);
    EXPECT_EQ(journal().Count("footStepSound"), 2u);
}

TEST_F(AudioSourceTest, CountByNameFromAMark) {
    auto* a = MakeSource("a", Clip("clickSound", 0.1));
    auto* b = MakeSource("b", Clip("doorSound", 0.3));
    a->Play();
    b->Play();
    // The mark is the number of entries so far, here 2. Counting from it skips both first plays
    // and sees just the two replays of the click.
    const size_t mark = journal().Entries().size();
    a->Play();
    a->Play();
    EXPECT_EQ(journal().Count("clickSound"), 3u);
    EXPECT_EQ(journal().Count("clickSound", mark), 2u);
    EXPECT_EQ(journal().Count("doorSound", mark), 0u);
    EXPECT_EQ(journal().Count("ClickSound"), 0u) << "names are exact";
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsASoundingSource) {
    auto* s = MakeSource("vFXSource", Clip("gunshotSound", 1));
    s->Play();
    // Disabling cuts the sound and journals a Stop. The clip is still set when the source is
    // enabled again, so this time playOnAwake has something to start.
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(journal().Count("gunshotSound", 0, AudioEvent::Stop), 1u);
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake plays again on each enable";
    s->gameObject().SetActive(false);
    // The count covers both stops: one from disabling the component, one from deactivating its
    // object.
    EXPECT_EQ(journal().Count("gunshotSound", 0, AudioEvent::Stop), 2u);
    EXPECT_FALSE(backend->IsSounding(s->InstanceId()));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnlyWithAClipSetBeforeItWakes) {
    auto* added = MakeSource("added"); // woke with no clip
    added->clip = Clip("bedSound", 1);
    EXPECT_FALSE(added->isPlaying());
    // The callback fills in the fields before the component wakes, so playOnAwake finds the clip.
    // The source above got its clip after waking and stays silent.
    auto* configured = Make("configured")->AddComponentWith<engine::AudioSource>([](engine::AudioSource& s) {
        s.clip = Clip("ghostLaughSound", 1);
    });
    EXPECT_TRUE(configured->isPlaying());
    auto* quiet = Make("quiet")->AddComponentWith<engine::AudioSource>([](engine::AudioSource& s) {
        s.clip = Clip("ghostNotiSound", 1);
        s.playOnAwake = false;
    });
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(journal().Count("ghostLaughSound"), 1u);
    EXPECT_EQ(journal().Count("ghostNotiSound"), 0u);
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceWarnsAndPlaysNothing) {
    auto* s = MakeSource("s", Clip("clickSound", 0.1));
    s->gameObject().SetActive(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(journal().Entries().size(), 0u);
    // This is the log's journal, filtered by level, and not the audio journal that the other
    // checks read.
    EXPECT_EQ(engine.context().Journal().Count("cannot play 'clickSound'", 0, engine::LogLevel::Warning), 1u);
    auto* none = MakeSource("none");
    none->Play();
    EXPECT_EQ(journal().Entries().size(), 0u) << "no clip, nothing to play";
}

TEST_F(AudioSourceTest, VolumeChangesReachTheBackendWhilePlaying) {
    auto* s = MakeSource("musicSource", Clip("backgroundMusic", 5));
    s->volume = 0.5f;
    s->Play();
    EXPECT_FLOAT_EQ(backend->Volume(s->InstanceId()), 0.5f);
    s->volume = 0.2f;
    Frames(1);
    EXPECT_FLOAT_EQ(backend->Volume(s->InstanceId()), 0.2f);
}

TEST_F(AudioSourceTest, SwitchingBackendsRestartsWhatIsPlayingWithoutNewJournalEntries) {
    auto* music = MakeSource("musicSource", Clip("backgroundMusic", 8));
    music->loop = true;
    music->Play();
    // This source has a clip but was never played. The sounding count of 1 on the new backend
    // shows that it was not started along with the music.
    auto* idle = MakeSource("idle", Clip("clickSound", 0.1));
    (void)idle;
    auto next = std::make_unique<engine::NullAudioBackend>();
    // The raw pointer is taken before the move, because SetBackend takes over ownership.
    engine::NullAudioBackend* fresh = next.get();
    // SetBackend hands back the backend it replaces. Holding it in `old` keeps the fixture's
    // `backend` pointer valid for the check below.
    auto old = engine::AudioSystem::SetBackend(std::move(next));
    EXPECT_EQ(old.get(), backend);
    EXPECT_TRUE(fresh->IsSounding(music->InstanceId()));
    EXPECT_EQ(fresh->SoundingCount(), 1u);
    EXPECT_FALSE(backend->IsSounding(music->InstanceId())) << "the old backend was told to stop";
    EXPECT_EQ(journal().Entries().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingASourceReleasesItsVoice) {
    auto* s = MakeSource("s", Clip("expostion", 1));
    // The id is copied while the source is alive. After Destroy and a frame, `s` must not be used,
    // but the backend can still be asked about the voice.
    const uint64_t voice = s->InstanceId();
    s->Play();
    engine::Destroy(&s->gameObject());
    Frames(1);
    EXPECT_FALSE(backend->IsSounding(voice));
    EXPECT_EQ(journal().Count("expostion", 0, AudioEvent::Stop), 1u);
}

} // namespace
