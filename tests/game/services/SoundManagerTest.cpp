/*
 * Runs the sound player on a null audio backend and reads its work back in two ways: the audio
 * journal lists events in order, and the backend tells what a voice sounds at the moment. The
 * fixture installs the backend first, builds the player inside a scene batch so that a test can
 * alter its fields, then runs one frame. That frame already journals the music and the laugh, so
 * tests of later calls note the journal's size as a mark and look only at what follows it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioJournal.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/services/SoundManager.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::AudioEvent;

// The shipped sound player on the null backend, which tells which clip each voice sounds.
class Sound : public test::EngineFixture {
protected:
    // The audio system takes ownership, so the raw pointer is taken before the move and stays
    // usable only while this backend remains installed.
    Sound() {
        auto owned = std::make_unique<engine::NullAudioBackend>();
        backend = owned.get();
        engine::AudioSystem::SetBackend(std::move(owned));
    }
    // Runs tune between building the player and ending the batch, ahead of the first frame, so its
    // changes count as the player's starting values. A volume of 0.6 set there is what the sources
    // carry afterwards. An empty tune is skipped, since calling an empty std::function throws.
    SoundManager* Player(const std::function<void(SoundManager&)>& tune = {}) {
        engine.context().Scenes().BeginBatch();
        SoundManager* m = SoundManager::BuildStandard(*Make("SoundManager"));
        if (tune) tune(*m);
        engine.context().Scenes().EndBatch();
        Frames(1);
        return m;
    }
    static engine::AudioJournal& Journal() { return engine::AudioJournal::Current(); }
    // The clip the source's voice sounds now ("" when silent).
    std::string Sounding(const engine::Ref<engine::AudioSource>& s) const {
        return backend->SoundingClip(s->InstanceId());
    }
    // Needs at least one journal entry, because back() on an empty list is undefined. Callers
    // first assert that something was journalled.
    const engine::AudioJournalEntry& Last() const { return Journal().Entries().back(); }

    engine::NullAudioBackend* backend = nullptr;
};

TEST_F(Sound, ShippedClipsAreRealSoundsNamedAfterTheirFields) {
    SoundManager* m = Player();
    EXPECT_EQ(engine.context().Journal().Count("", 0, engine::LogLevel::Error), 0u) << "every clip loads";
    // The strings must match the loaded clips' names letter for letter, so "expostion" keeps its
    // spelling. That last clip comes from the first named row, not from a field of its own.
    const std::vector<std::pair<const char*, SoundManager::Clip>> clips = {
        {"backgroundMusic", m->backgroundMusic},
        {"attackSound", m->attackSound},
        {"clickSound", m->clickSound},
        {"putObjectSound", m->putObjectSound},
        {"gunshotSound", m->gunshotSound},
        {"doorSound", m->doorSound},
        {"footStepSound", m->footStepSound},
        {"ghostNotiSound", m->ghostNotiSound},
        {"bedSound", m->bedSound},
        {"ghostLaughSound", m->ghostLaughSound},
        {"expostion", m->sounds.at(0).clip},
    };
    for (const auto& [name, clip] : clips) {
        // Asserted, not just expected, because the lines below dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_FALSE(clip->silent()) << name;
        EXPECT_GT(clip->length(), 0.0) << name;
    }
}

// One row of the table below: the call to make and the clip and source the journal must then show.
// The name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
struct OperationCase {
    const char* name;
    std::function<void(SoundManager&)> play;
    const char* clip;
    const char* source;
};

class SoundOperations : public Sound, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(SoundOperations, PlayTheirClipOnTheirSource) {
    const OperationCase& c = GetParam();
    SoundManager* m = Player();
    // Without the mark, PlayMusic and PlayGhostLaugh would count two plays: one from the first
    // frame and one from the call under test.
    const size_t mark = Journal().Entries().size();
    c.play(*m);
    // Count takes plays unless told otherwise, so the Stop that a replay of the music causes does
    // not disturb the 1. The assertion also guarantees an entry for Last().
    ASSERT_EQ(Journal().Count(c.clip, mark), 1u);
    EXPECT_EQ(Last().clip, c.clip);
    EXPECT_EQ(Last().event, AudioEvent::Play);
    // The journal names a source by its object's path, here a child directly under the player's
    // object.
    EXPECT_EQ(Last().source, "SoundManager/" + std::string(c.source));
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, SoundOperations,
    ::testing::Values(
        OperationCase{"PlayMusic", [](SoundManager& m) { m.PlayMusic(); }, "backgroundMusic", "musicSource"},
        OperationCase{"PlayGhostLaugh", [](SoundManager& m) { m.PlayGhostLaugh(); }, "ghostLaughSound",
                      "ghostSource"},
        OperationCase{"PlayClick", [](SoundManager& m) { m.PlayClick(); }, "clickSound", "UISource"},
        OperationCase{"PlayAttack", [](SoundManager& m) { m.PlayAttack(); }, "attackSound", "ghostSource"},
        OperationCase{"PlayPutObject", [](SoundManager& m) { m.PlayPutObject(); }, "putObjectSound",
                      "itenSource"},
        OperationCase{"PlayGunshot", [](SoundManager& m) { m.PlayGunshot(); }, "gunshotSound", "vFXSource"},
        OperationCase{"PlayDoor", [](SoundManager& m) { m.PlayDoor(); }, "doorSound", "vFXSource"},
        OperationCase{"PlayPlayerStep", [](SoundManager& m) { m.PlayPlayerStep(); }, "footStepSound",
                      "personSource"},
        OperationCase{"PlayGhostNotiSound", [](SoundManager& m) { m.PlayGhostNotiSound(); }, "ghostNotiSound",
                      "ghostSource"},
        OperationCase{"GoToBedSound", [](SoundManager& m) { m.GoToBedSound(); }, "bedSound", "itenSource"}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST_F(Sound, FirstFrameStartsTheMusicAndTheLaugh) {
    SoundManager* m = Player();
    EXPECT_EQ(Journal().Count("backgroundMusic"), 1u);
    EXPECT_EQ(Journal().Count("ghostLaughSound"), 1u);
    EXPECT_TRUE(m->musicSource->loop);
    // Long enough for a short clip played once to have run out, so a voice still sounding points
    // to the loop.
    Seconds(5);
    EXPECT_EQ(Sounding(m->musicSource), "backgroundMusic") << "the music loops";
}

TEST_F(Sound, EachSourcePlaysOneSoundAndANewOneCutsTheOld) {
    SoundManager* m = Player();
    ASSERT_EQ(Sounding(m->ghostSource), "ghostLaughSound");

    // The attack cuts the laugh on the ghost's source; the music on its own source goes on.
    const size_t mark = Journal().Entries().size();
    m->PlayAttack();
    // Exactly two entries: the Stop of the laugh at index mark, then the Play of the attack at
    // mark + 1. A third would mean that another source was touched.
    ASSERT_EQ(Journal().Entries().size(), mark + 2);
    EXPECT_EQ(Journal().Entries()[mark].event, AudioEvent::Stop);
    EXPECT_EQ(Journal().Entries()[mark].clip, "ghostLaughSound");
    EXPECT_EQ(Sounding(m->ghostSource), "attackSound");
    EXPECT_EQ(Sounding(m->musicSource), "backgroundMusic");

    // Two clicks within one frame: the click sounds once, restarted by the second.
    m->PlayClick();
    m->PlayClick();
    EXPECT_EQ(Journal().Count("clickSound", mark), 2u);
    // The first click finds its source idle and stops nothing; the second stops the first and
    // plays again. That makes two plays and one stop.
    EXPECT_EQ(Journal().Count("clickSound", mark, AudioEvent::Stop), 1u);
    EXPECT_EQ(Sounding(m->UISource), "clickSound");
    EXPECT_EQ(backend->Calls().back().clip, "clickSound");

    // Door and gunshot share the effects source.
    m->PlayGunshot();
    m->PlayDoor();
    EXPECT_EQ(Sounding(m->vFXSource), "doorSound");

    // The looping music would never end by itself, so a count of zero shows that the call reaches
    // it as well as the one-shot sounds.
    m->StopAllSound();
    EXPECT_EQ(backend->SoundingCount(), 0u);
}

TEST_F(Sound, NamedSoundsPlayByTheirExactName) {
    SoundManager* m = Player();
    ASSERT_EQ(m->sounds.size(), 1u);
    ASSERT_TRUE(m->sounds[0].source);
    m->Play("expostion");
    EXPECT_EQ(Journal().Count("expostion"), 1u);
    EXPECT_EQ(Sounding(m->sounds[0].source), "expostion");
    // The first differs only in case and the second only in spelling. A name without a matching
    // row is ignored, so the count stays at 1.
    for (const char* other : {"Expostion", "explosion", ""})
        m->Play(other);
    EXPECT_EQ(Journal().Count("expostion"), 1u);
    EXPECT_EQ(Journal().Count("Expostion"), 0u);
}

TEST_F(Sound, LoopingNamedSoundsStartByThemselvesAndEverySourceTakesThePlayersVolume) {
    SoundManager* m = Player([](SoundManager& p) {
        p.volume = 0.6f;
        p.sounds[0].volume = 0.3f;
        // The row is given no source; the player supplies one, which is why sounds[1].source can
        // be read below.
        KYRSound rain;
        rain.name = "rain";
        rain.clip = p.ghostLaughSound;
        rain.volume = 0.9f;
        rain.loop = true;
        p.sounds.push_back(rain);
    });
    const auto sources = m->gameObject().GetComponentsInChildren<engine::AudioSource>(true);
    // Six plus the shipped row and the added one makes 8. The rows' own volumes, 0.3 and 0.9,
    // yield to the player's 0.6.
    EXPECT_EQ(sources.size(), 8u) << "six fixed sources and one per named sound";
    for (engine::AudioSource* s : sources) {
        EXPECT_FLOAT_EQ(s->volume, 0.6f) << s->gameObject().Path();
        EXPECT_FALSE(s->playOnAwake) << s->gameObject().Path();
    }
    EXPECT_TRUE(m->sounds[1].source->isPlaying()) << "a looping row starts on the first frame";
    EXPECT_FALSE(m->sounds[0].source->isPlaying()) << "the others wait to be played";
}

// Both scenes build a player, so the second load brings a rival for the one that was carried over.
TEST_F(Sound, FirstPlayerSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
    auto withPlayer = [](engine::Scene& s) {
        SoundManager::BuildStandard(*s.CreateGameObject("SoundManager"));
    };
    engine.context().Scenes().Register(1, "One", withPlayer);
    engine.context().Scenes().Register(2, "Two", withPlayer);
    engine.context().Scenes().LoadScene(1);
    Frames(2);
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Journal().Count("backgroundMusic"), 1u);

    engine.context().Scenes().LoadScene(2);
    Frames(2);
    EXPECT_EQ(SoundManager::Instance(), first);
    // The base class's accessor must lead to the same object as the derived one.
    EXPECT_EQ(KYRSoundManagement::instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u) << "the new scene's player is gone";
    // Counted over the whole journal without a mark, so a restart by either player would make it
    // 2.
    EXPECT_EQ(Journal().Count("backgroundMusic"), 1u) << "the music was not restarted";
    EXPECT_EQ(Sounding(first->musicSource), "backgroundMusic");
}

// The two calls lack different things: the click has a clip but no source, the gunshot a source
// but no clip. An unchanged journal size rules out a stray Stop as well as a Play.
TEST_F(Sound, MissingSourceOrClipPlaysNothing) {
    SoundManager* m = Player([](SoundManager& p) {
        p.UISource.Reset();
        p.gunshotSound.reset();
    });
    const size_t mark = Journal().Entries().size();
    m->PlayClick();
    m->PlayGunshot();
    EXPECT_EQ(Journal().Entries().size(), mark);
}

} // namespace
