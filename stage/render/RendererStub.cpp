// Temporary stand-in until the SDL renderer lands; delete when stage/render/Renderer.cpp exists.
#include "stage/render/Renderer.h"

namespace stage {
Renderer* Renderer::getInstance() {
    static Renderer r;
    return &r;
}
bool Renderer::open(const std::string&, int, int, bool) { return false; }
void Renderer::close() {}
bool Renderer::isOpen() const { return false; }
bool Renderer::isHeadless() const { return true; }
void Renderer::setDesignSize(float, float) {}
void Renderer::beginFrame(Color4B) {}
void Renderer::endFrame() {}
void Renderer::drawTriangles(Texture*, const Vertex*, int, const int*, int, BlendFunc) {}
void Renderer::pushClip(const Rect&) {}
void Renderer::popClip() {}
} // namespace stage
