// Armature JSON from arbitrary bytes: a null result or an armature that poses and plays safely.
#include "stage/armature/ArmatureData.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static's initialiser runs on the first input only; later inputs skip it.
    static const bool quiet = [] {
        stage::setLogLevel(stage::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    {
        stage::RefPtr<stage::ArmatureData> armature(
            stage::ArmatureData::createWithJson(reinterpret_cast<const char*>(data), size, "fuzz"));
        if (armature) {
            std::vector<stage::ArmatureBonePose> pose;
            std::vector<stage::AffineTransform> world;
            // A null animation asks for a pose with nothing playing, which must work even when the
            // armature has no animations.
            armature->samplePose(nullptr, 0, pose);
            armature->boneTransforms(pose, world);
            for (const stage::ArmatureAnimationData& a : armature->animations()) {
                // Samples the start, between frames, inside, the exact end and past it: a duration
                // of 10 gives 0, 0.5, 3.7, 10 and 13.
                for (float frame :
                     {0.0f, 0.5f, a.duration * 0.37f, static_cast<float>(a.duration), a.duration + 3.0f}) {
                    armature->samplePose(&a, frame, pose);
                    armature->boneTransforms(pose, world);
                }
            }
        }
    }
    // Runs after the scope above has dropped its reference, so autoreleased objects don't pile up
    // from input to input.
    stage::AutoreleasePool::drain();
    return 0;
}
