#pragma once

namespace stage {
class Node;
namespace ui {

// Draws the pictures of the sprites and image views in the tree below `root` (root included)
// from one texture made for them, so that a strip of small pictures drawn one after another
// takes one draw call rather than one per picture. Each picture is copied with the texels
// around it (its texture's edge repeated), so filtering reads what it read from its own texture
// and the pixels on screen stay the same. Pictures that keep their own texture: render targets
// and pictures made at run time, rotated frames and frames off whole texels, pictures over
// PACKED_SIDE pixels a side, fully opaque ones (drawn without blending) and pixel-filtered ones.
// A picture loaded later into one of the sprites simply draws from its own texture again.
// Returns how many sprites draw from the packed texture (none when fewer than two pictures
// would share it).
constexpr int PACKED_SIDE = 256;
int packPictures(Node* root);

} // namespace ui
} // namespace stage
