#pragma once

#include "stage/base/Color.h"
#include "stage/render/Image.h"

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace stage {

class Texture;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string fontFile; // "" is the game font
    int pointSize = 24;
    Color4B color = Color4B::WHITE;
    int wrapWidth = 0; // pixels; 0 keeps each line whole
    TextAlign align = TextAlign::Left;
};

// UTF-8 text to pixels through SDL_ttf. Lines break at '\n' and, with a wrap width, between
// words or between CJK characters. The picture is as wide as the widest line (or the wrap
// width), one line height per line, straight alpha, lines aligned within that width.
class TextRenderer {
  public:
    static TextRenderer* getInstance();

    // False (and one log line) when the font is missing; empty text gives a one-line-high,
    // one-pixel-wide transparent picture.
    bool renderToImage(const std::string& utf8, const TextStyle& style, Image& out);
    // Autoreleased; null when the font is missing.
    Texture* renderToTexture(const std::string& utf8, const TextStyle& style);

    // The game font: the first font file under res/fonts/, else the system's WenQuanYi Micro
    // Hei; "" when neither exists.
    std::string defaultFontFile() const;
    int lineHeight(const TextStyle& style);
    void clearCache();

  private:
    TextRenderer() = default;
    TTF_Font* font(const TextStyle& style);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace stage
