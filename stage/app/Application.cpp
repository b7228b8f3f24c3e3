/*
 * Keeps the one current application and the context attributes the game asked for; a newer object
 * takes over the pointer, and only the object it names clears it.
 */
#include "stage/app/Application.h"

namespace stage {

namespace {
Application* current = nullptr;
Application::ContextAttrs contextAttrs;
} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::setGLContextAttrs(const ContextAttrs& attrs) {
    contextAttrs = attrs;
}

Application::ContextAttrs Application::getGLContextAttrs() {
    return contextAttrs;
}

} // namespace stage
