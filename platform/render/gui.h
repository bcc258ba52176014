// The immediate-mode GUI: components queue labels in their onGui pass; the
// backend draws the queue over everything else and clears it every frame.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace platform {

class World;

class Gui : public Service {
  public:
    struct Label {
        // Pixels from the top-left of the screen, as immediate-mode GUIs go.
        float x, y, w, h;
        std::string text;
        float fontSize;
        Color color;
    };
    void label(float x, float y, float w, float h, std::string text, float fontSize = 24,
               Color color = {1, 1, 1, 1}) {
        labels_.push_back({x, y, w, h, std::move(text), fontSize, color});
    }
    const std::vector<Label>& labels() const { return labels_; }
    void clear() { labels_.clear(); }

  private:
    std::vector<Label> labels_;
};

Gui& guiOf(World& world);

}  // namespace platform
