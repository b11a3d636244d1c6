/*
 * Spins a scene object from the torque gathered for each fixed step, and plays a video clip on a
 * surface against a clock of its own. Update advances that clock while the surface is playing;
 * CurrentFrame opens the clip when a picture is first asked for and picks the one for the current
 * time. Play starts the soundtrack from the same time, so sound and picture begin together.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"
#include "engine/video/TheoraVideo.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace jf = json_fields;

const FieldTable& RigidBody::Fields() {
    static const FieldTable table{Field<RigidBody>{"angularVelocity", &RigidBody::angularVelocity},
                                  Field<RigidBody>{"angularDrag", &RigidBody::angularDrag},
                                  Field<RigidBody>{"inertia", &RigidBody::inertia}};
    return table;
}

// Velocity changes before the angles do, so a torque already turns the object in this step. From
// rest with torque 4, inertia 2, drag 0.5 and dt 0.5, the velocity becomes 1, drag leaves 0.75,
// and the angle moves by 0.375.
void RigidBody::FixedUpdate(float dt) {
    // Zero or negative inertia counts as 1, which avoids dividing by zero.
    const float inv = inertia > 0 ? 1 / inertia : 1;
    angularVelocity = angularVelocity + pendingTorque_ * (inv * dt);
    pendingTorque_ = {};
    // Without the floor at 0 a strong drag would reverse the spin: drag 30 with dt 0.05 gives
    // -0.5.
    const float keep = std::max(0.0f, 1 - angularDrag * dt);
    angularVelocity = angularVelocity * keep;
    SceneObject& o = Object();
    o.SetLocalEuler(o.LocalEuler() + angularVelocity * dt);
}

const FieldTable& VideoSurface::Fields() {
    static const FieldTable table{Field<VideoSurface>{"clip", &VideoSurface::clip},
                                  Field<VideoSurface>{"soundtrack", &VideoSurface::soundtrack},
                                  Field<VideoSurface>{"length", &VideoSurface::length},
                                  Field<VideoSurface>{"playOnShow", &VideoSurface::playOnShow}};
    return table;
}

VideoSurface::VideoSurface() = default;
// Copies the settings only; the opened video and the playback position stay with the original.
VideoSurface::VideoSurface(const VideoSurface& o)
    : ComponentOf<VideoSurface>(o), clip(o.clip), soundtrack(o.soundtrack), length(o.length), playOnShow(o.playOnShow) {}

void VideoSurface::Play() {
    // A surface that has reached its length stays there until Stop rewinds it; with length 0 it
    // never starts.
    if (playing_ || time_ >= length) return;
    playing_ = true;
    if (SceneTree* world = Object().Tree(); world && !soundtrack.empty())
        world->GetPlatform().GetAudio().PlayFrom(soundtrack, time_);
}

void VideoSurface::Pause() {
    // Remembered so that pausing a surface that is not playing leaves the other sounds alone.
    const bool was = playing_;
    playing_ = false;
    // The soundtrack plays among the other sounds; silencing them all is what a pause means here.
    if (SceneTree* world = Object().Tree(); was && world && !soundtrack.empty()) world->GetPlatform().GetAudio().StopAll();
}

void VideoSurface::Stop() {
    Pause();
    time_ = 0;
}
VideoSurface::~VideoSurface() = default;

const VideoFrame* VideoSurface::CurrentFrame() {
    // A failure is final for this surface, so a bad clip is not looked up again on every draw.
    if (failed_ || clip.empty()) return nullptr;
    if (!video_) {
        SceneTree* world = Object().Tree();
        const auto file = world ? world->GetResources().Resolve(clip, {".ogv"}) : std::nullopt;
#ifdef __EMSCRIPTEN__
        // The page fetches a video when it is first asked for (Resources tells it): until it is
        // here the surface shows nothing and its time stands still.
        if (!file) {
            waitingForFile_ = true;
            return nullptr;
        }
#endif
        if (!file) {
            failed_ = true;
            log::WarnOnce("video \"" + clip + "\" has no .ogv file");
            return nullptr;
        }
        video_ = std::make_unique<TheoraVideo>(*file);
        if (!video_->Ok()) {
            failed_ = true;
            log::WarnOnce(video_->Error());
            video_.reset();
            return nullptr;
        }
    }
    const VideoFrame& frame = video_->FrameAt(time_);
    return frame.number >= 0 ? &frame : nullptr;
}

void VideoSurface::OnEnable() {
    if (!playOnShow) return;
    // Rewinds first, because Play ignores a surface that is already playing or at its end.
    Stop();
    Play();
}

void VideoSurface::OnDisable() {
    if (playOnShow) Stop();
}

void VideoSurface::OnDestroy() {
    // The soundtrack is megabytes of samples that only this surface plays.
    if (SceneTree* world = Object().Tree(); world && !soundtrack.empty()) world->GetPlatform().GetAudio().Clips().Forget(soundtrack);
}

void VideoSurface::Update(float dt) {
    if (!playing_) return;
#ifdef __EMSCRIPTEN__
    if (waitingForFile_) {
        Object().Tree()->MarkDirty();  // drawn again, which looks for the file again
        // CurrentFrame opens the video during a draw; until it has, returning here keeps time_
        // from advancing.
        if (!video_) return;
        // Here at last: its soundtrack, silent until now, starts with it.
        waitingForFile_ = false;
        AudioOutput& audio = Object().Tree()->GetPlatform().GetAudio();
        if (!soundtrack.empty()) {
            audio.Clips().Forget(soundtrack);
            audio.PlayFrom(soundtrack, time_);
        }
    }
#endif
    time_ += dt;
    // The `length` field decides the end, and time_ is held there so the surface keeps asking for
    // the picture at that time.
    if (time_ >= length) { time_ = length; playing_ = false; }
    Object().Tree()->MarkDirty();  // a new picture to draw
}

}  // namespace engine
