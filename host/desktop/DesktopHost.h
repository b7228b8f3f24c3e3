#pragma once

namespace stage {
struct Options;
}

// Registers every method of the host activity for the desktop: no advert ever shows; rewarded
// videos are a short labelled countdown card that then reports completion (unless the options
// turn the reward features off); pictures go to the user's pictures folder, e-mail through
// xdg-email or into an outbox, analytics into events.jsonl in the data folder. Call after the
// runner's set-up (the data folder and the clock are ready).
void installDesktopHost(const stage::Options& options);
