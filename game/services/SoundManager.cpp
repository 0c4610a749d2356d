/*
 * Plays one clip per game event: each play method picks a source and a clip and hands both to
 * PlayOn. BuildStandard creates the sources on child objects before it adds the component, Awake
 * then claims the slot that Instance reads and sets the volumes, and Start begins the music and
 * the laugh. Methods that share a source cut each other off, while sounds on different sources
 * overlap. QuietClicks scopes raise a counter on the live player, which PlayClick checks.
 */
#include "game/services/SoundManager.hpp"

#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Scene.hpp"

namespace {
// There is one slot for each engine context rather than one for the process, so matches that run
// in contexts of their own do not see each other's player.
struct SoundManagerStatics {
    engine::Ref<SoundManager> Instance;
};
} // namespace

SoundManager* SoundManager::Instance() {
    return engine::ContextLocal<SoundManagerStatics>().Instance.Get();
}

SoundManager* SoundManager::BuildStandard(engine::GameObject& root) {
    auto source = [&root](const char* name, bool loop) {
        engine::GameObject* go = root.scene().CreateGameObject(name, &root.transform());
        return engine::Ref<engine::AudioSource>(
            go->AddComponentWith<engine::AudioSource>([loop](engine::AudioSource& a) {
                a.playOnAwake = false;
                a.loop = loop;
            }));
    };
    auto music = source("musicSource", true);
    auto iten = source("itenSource", false);
    auto ui = source("UISource", false);
    auto ghost = source("ghostSource", false);
    auto person = source("personSource", false);
    auto vfx = source("vFXSource", false);
    return root.AddComponentWith<SoundManager>([&](SoundManager& m) {
        m.musicSource = music;
        m.itenSource = iten;
        m.UISource = ui;
        m.ghostSource = ghost;
        m.personSource = person;
        m.vFXSource = vfx;
        // Each clip is named after the field that holds it, so plays can be counted by that name.
        m.backgroundMusic = engine::AudioClip::Load("backgroundMusic");
        m.attackSound = engine::AudioClip::Load("attackSound");
        m.clickSound = engine::AudioClip::Load("clickSound");
        m.putObjectSound = engine::AudioClip::Load("putObjectSound");
        m.gunshotSound = engine::AudioClip::Load("gunshotSound");
        m.doorSound = engine::AudioClip::Load("doorSound");
        m.footStepSound = engine::AudioClip::Load("footStepSound");
        m.ghostNotiSound = engine::AudioClip::Load("ghostNotiSound");
        m.bedSound = engine::AudioClip::Load("bedSound");
        m.ghostLaughSound = engine::AudioClip::Load("ghostLaughSound");
        KYRSound explosion;
        explosion.name = "expostion";
        explosion.clip = engine::AudioClip::Load("expostion");
        m.sounds.push_back(explosion);
    });
}

void SoundManager::Awake() {
    KYRSoundManagement::Awake();
    if (!m_isLive) return;
    auto& slot = engine::ContextLocal<SoundManagerStatics>().Instance;
    // A player already marked destroyed no longer blocks the slot, so a new one can take over from
    // it. A second player beside a living one returns before the slot is written, which keeps the
    // first in place.
    if (SoundManager* live = slot.Get(); live && live != this && !live->IsDestroyed()) {
        engine::Destroy(&gameObject());
        return;
    }
    slot = this;
    // The volume goes only to the sources that exist under this object now; one added later keeps
    // its own.
    for (engine::AudioSource* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true))
        s->volume = volume;
}

void SoundManager::Start() {
    KYRSoundManagement::Start();
    if (!m_isLive) return;
    // The two use different sources, so the laugh sounds over the music; an attack or a ghost
    // notice cuts a laugh that is still running.
    PlayMusic();
    PlayGhostLaugh();
}

void SoundManager::PlayOn(const engine::Ref<engine::AudioSource>& source, const Clip& clip) {
    engine::AudioSource* s = source.Get();
    // Returning before the source is touched means that a missing clip leaves the sound already
    // playing there to go on.
    if (!s || !clip) return;
    s->clip = clip;
    s->Stop(); // one sound per source: the new one cuts the old
    s->Play();
}

void SoundManager::PlayMusic() {
    PlayOn(musicSource, backgroundMusic);
}
void SoundManager::PlayGhostLaugh() {
    PlayOn(ghostSource, ghostLaughSound);
}
void SoundManager::PlayClick() {
    if (m_quietClicks > 0) return;
    PlayOn(UISource, clickSound);
}

// The scope remembers the player it counted on. If there is none now, the destructor changes
// nothing either, even when a player has appeared since, so increments and decrements stay paired.
// A count lets scopes nest: two take it from 0 to 2, and when the inner one ends it is 1 and
// clicks stay silent.
SoundManager::QuietClicks::QuietClicks() : m_sound(SoundManager::Instance()) {
    if (SoundManager* s = m_sound.Get()) ++s->m_quietClicks;
}

SoundManager::QuietClicks::~QuietClicks() {
    if (SoundManager* s = m_sound.Get()) --s->m_quietClicks;
}
void SoundManager::PlayAttack() {
    PlayOn(ghostSource, attackSound);
}
void SoundManager::PlayPutObject() {
    PlayOn(itenSource, putObjectSound);
}
void SoundManager::PlayGunshot() {
    PlayOn(vFXSource, gunshotSound);
}
void SoundManager::PlayDoor() {
    PlayOn(vFXSource, doorSound);
}
void SoundManager::PlayPlayerStep() {
    PlayOn(personSource, footStepSound);
}
void SoundManager::PlayGhostNotiSound() {
    PlayOn(ghostSource, ghostNotiSound);
}
void SoundManager::GoToBedSound() {
    PlayOn(itenSource, bedSound);
}

void SoundManager::StopAllSound() {
    // The sources are looked up anew instead of through the six fields, so those of the named
    // sounds under this object stop too. The music then stays off until PlayMusic is called again.
    for (engine::AudioSource* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true))
        s->Stop();
}

void SoundManager::Inspect(engine::Inspector& in) {
    KYRSoundManagement::Inspect(in);
    engine::Publish(in, "volume", volume);
    engine::Publish(in, "musicSource", musicSource);
    engine::Publish(in, "itenSource", itenSource);
    engine::Publish(in, "UISource", UISource);
    engine::Publish(in, "ghostSource", ghostSource);
    engine::Publish(in, "personSource", personSource);
    engine::Publish(in, "vFXSource", vFXSource);
    // The callbacks below copy this helper because it is a local that ends with Inspect. They read
    // the clip field when they run, so a replaced clip shows its new name and a missing one an
    // empty string.
    auto clipName = [](const Clip& c) { return c ? c->name() : std::string(); };
    engine::PublishComputed(in, "backgroundMusic", [=, this] { return clipName(backgroundMusic); });
    engine::PublishComputed(in, "attackSound", [=, this] { return clipName(attackSound); });
    engine::PublishComputed(in, "clickSound", [=, this] { return clipName(clickSound); });
    engine::PublishComputed(in, "putObjectSound", [=, this] { return clipName(putObjectSound); });
    engine::PublishComputed(in, "gunshotSound", [=, this] { return clipName(gunshotSound); });
    engine::PublishComputed(in, "doorSound", [=, this] { return clipName(doorSound); });
    engine::PublishComputed(in, "footStepSound", [=, this] { return clipName(footStepSound); });
    engine::PublishComputed(in, "ghostNotiSound", [=, this] { return clipName(ghostNotiSound); });
    engine::PublishComputed(in, "bedSound", [=, this] { return clipName(bedSound); });
    engine::PublishComputed(in, "ghostLaughSound", [=, this] { return clipName(ghostLaughSound); });
    engine::PublishAction(in, "PlayMusic", [this] { PlayMusic(); });
    engine::PublishAction(in, "PlayGhostLaugh", [this] { PlayGhostLaugh(); });
    engine::PublishAction(in, "PlayClick", [this] { PlayClick(); });
    engine::PublishAction(in, "PlayAttack", [this] { PlayAttack(); });
    engine::PublishAction(in, "PlayPutObject", [this] { PlayPutObject(); });
    engine::PublishAction(in, "PlayGunshot", [this] { PlayGunshot(); });
    engine::PublishAction(in, "PlayDoor", [this] { PlayDoor(); });
    engine::PublishAction(in, "PlayPlayerStep", [this] { PlayPlayerStep(); });
    engine::PublishAction(in, "PlayGhostNotiSound", [this] { PlayGhostNotiSound(); });
    engine::PublishAction(in, "GoToBedSound", [this] { GoToBedSound(); });
    engine::PublishAction(in, "StopAllSound", [this] { StopAllSound(); });
}
