// Skeleton JSON from arbitrary bytes: a null result or a skeleton that poses and plays safely.
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Log.h"
#include "stage/skeleton/AnimationState.h"
#include "stage/skeleton/Skeleton.h"
#include "stage/skeleton/SkeletonBounds.h"
#include "stage/skeleton/SkeletonData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        stage::setLogLevel(stage::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    {
        stage::RefPtr<stage::SkeletonData> skeletonData(stage::SkeletonData::createWithJson(
            reinterpret_cast<const char*>(data), size, nullptr, 1, "fuzz"));
        if (skeletonData) {
            // The skeleton and its state are locals of this scope, so they are destroyed before
            // skeletonData drops the data they were built from.
            stage::Skeleton skeleton(skeletonData.get());
            stage::AnimationState state(skeleton);
            for (const stage::AnimationData& a : skeletonData->animations()) {
                // Track 0 is reused, so each animation takes over from the one before it.
                state.setAnimation(0, a.name, true);
                // A zero step, a small one and a long one: 5.37 in all, which takes a looping
                // animation of length 2 round twice and 1.37 into its third pass.
                state.update(0);
                state.update(0.37f);
                state.update(5.0f);
            }
            stage::SkeletonBounds bounds;
            // Measures the skeleton as the last animation left it, or as constructed when there
            // are none.
            bounds.update(skeleton);
            (void)bounds.containsPoint({1, 1});
            (void)skeleton.getAttachmentBounds();
        }
    }
    // Empties the pool once the skeleton data's reference is gone.
    stage::AutoreleasePool::drain();
    return 0;
}
