#include "app/pilot_sight.h"

#include <cmath>
#include <string_view>

#include "game/match/tags.h"
#include "game/pickups/speed_booster.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/text_label.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace app {
namespace {
// Room made up front, above what the game's screens hold (some 30 bodies and
// 300 pickups in sight, a dozen buttons, paths of some 30 characters): a
// list that outgrows it once grows, and keeps its room from then on.
constexpr size_t kBodiesRoom = 64, kPickupsRoom = 1024, kWallsRoom = 64;
constexpr size_t kButtonsRoom = 64, kPathRoom = 128;

using platform::GameObject;
using platform::Vec2;

// What std::tolower gives in the "C" locale, which the program never
// leaves, without a call per character: the mass labels of every body in
// sight are read this way every frame.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void lowerInPlace(std::string& s) {
    for (char& c : s)
        c = lowerAscii(c);
}

// Whether `s` holds `lowerWord` in any case, without a lowered copy.
bool mentionsWord(std::string_view s, std::string_view lowerWord) {
    for (size_t i = 0; i + lowerWord.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < lowerWord.size() && lowerAscii(s[i + k]) == lowerWord[k])
            ++k;
        if (k == lowerWord.size()) return true;
    }
    return false;
}

// Root first, joined by '/'.
void appendPath(const GameObject& o, std::string& out) {
    if (o.parent()) {
        appendPath(*o.parent(), out);
        out += '/';
    }
    out += o.name;
}

bool wholeNumber(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9) return false;  // nine digits always fit
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Tags and names are compared for every collider in sight and every tile of
// the floor, every frame: as string_views, by length first, where comparing a
// std::string with a C string measures the constant and calls memcmp.
bool textIs(const std::string& text, std::string_view name) {
    return std::string_view(text) == name;
}

float worthOf(const std::string& tag) {
    if (textIs(tag, game::kTagFood) || textIs(tag, game::kTagFoodType2)) return 1;
    if (textIs(tag, game::kTagCoin)) return 2;
    if (game::boosterKind(tag) > 0) return 1.5f;
    return 0;
}

bool isInside(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

bool onScreen(Vec2 at, Vec2 screen) {
    return !(at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y);
}

// A press at `at` lands on `target` (or on something inside it).
bool pressReaches(platform::World& world, Vec2 at, const GameObject& target) {
    return onScreen(at, platform::screenOf(world).size()) &&
           isInside(platform::eventSystemOf(world).raycast(world, at), target);
}

}  // namespace

int readMassLabel(const GameObject& body) {
    int numeric = -1;
    for (GameObject* c : body.children()) {
        auto* label = c->getComponent<platform::TextLabel>();
        int v = 0;
        // The number first: it is the cheaper test, and a name label fails it.
        if (!label || !wholeNumber(label->text, v) || !c->activeInHierarchy()) continue;
        if (mentionsWord(c->name, "mass")) return v;
        if (numeric < 0) numeric = v;
    }
    return numeric;
}

ArenaSight::ArenaSight() {
    others.reserve(kBodiesRoom);
    pickups.reserve(kPickupsRoom);
    walls.reserve(kWallsRoom);
}

ButtonSight::ButtonSight() {
    slots.reserve(kButtonsRoom);
    candidates.reserve(kButtonsRoom);
    centres.reserve(kButtonsRoom);
    reached.reserve(kButtonsRoom);
    fields.reserve(kButtonsRoom);
}

void lookAtArena(platform::World& world, ArenaSight& out) {
    // The body looked at last time, as a player keeps their eyes on it.
    const platform::Ref<GameObject> watched = out.seesMe ? out.me.object : platform::Ref<GameObject>{};
    out.seesMe = false;
    out.others.clear();
    out.pickups.clear();
    out.walls.clear();
    platform::Camera* camera = platform::Camera::main(world);
    if (!camera) return;
    Vec2 screen = platform::screenOf(world).size();
    Vec2 half = camera->halfExtents(screen);
    platform::Vec3 c3 = camera->gameObject().transform().position();
    Vec2 centre{c3.x, c3.y};
    out.viewHalfSize = half;

    // The camera follows the main body (the middle of the two halves after a
    // split), so it is the player's body nearest the middle of the screen;
    // but once found it is kept while in sight. A split's new half comes out
    // of it and both halves are then as near the middle, and a player keeps
    // watching the top that answers the stick.
    float nearestMine = 1e30f;
    size_t meIndex = 0;
    bool watchedSeen = false;
    // Every collider on screen, with where it stands: most are food dots
    // lying still, whose places the physics has at hand.
    for (const platform::CircleInBox& seen : platform::physicsOf(world).overlapBoxWithCentres(
             centre, half * 2.0f, platform::kAllLayers)) {
        platform::CircleCollider2D* circle = seen.collider;
        GameObject& o = circle->gameObject();
        const Vec2 at = seen.centre;
        const bool mine = textIs(o.tag, game::kTagPlayer);
        if (mine || textIs(o.tag, game::kTagEnemy)) {
            SeenBody b{at, circle->worldRadius(), readMassLabel(o), mine, &o};
            if (b.mine && !watchedSeen) {
                float d = (at - centre).lengthSquared();
                watchedSeen = watched.alive() && b.object == watched;
                if (d < nearestMine || watchedSeen) {
                    nearestMine = d;
                    meIndex = out.others.size();
                }
            }
            out.others.push_back(b);
        } else if (float w = worthOf(o.tag); w > 0) {
            out.pickups.push_back({at, w, &o});
        }
    }
    // The floor's dark bands show where the walls are.
    if (GameObject* floor = world.find("Floor")) {
        for (GameObject* band : floor->children()) {
            if (!textIs(band->name, "Outside") || !band->activeInHierarchy()) continue;
            platform::Vec3 p = band->transform().position();
            platform::Vec3 s = band->transform().lossyScale();
            Vec2 bandHalf{std::fabs(s.x) / 2, std::fabs(s.y) / 2};
            Vec2 lo{p.x - bandHalf.x, p.y - bandHalf.y}, hi{p.x + bandHalf.x, p.y + bandHalf.y};
            if (hi.x < centre.x - half.x || lo.x > centre.x + half.x ||
                hi.y < centre.y - half.y || lo.y > centre.y + half.y)
                continue;
            out.walls.push_back({lo, hi});
        }
    }
    if (nearestMine < 1e30f) {
        out.seesMe = true;
        out.me = out.others[meIndex];
        out.others.erase(out.others.begin() + static_cast<std::ptrdiff_t>(meIndex));
    }
}

void lookAtButtons(platform::World& world, ButtonSight& sight) {
    // Runs every frame: the entries and their strings are refilled in place,
    // so that once they have grown a frame allocates nothing. The centres are
    // raycast together, in one walk of the UI instead of one per button.
    sight.candidates.clear();
    sight.centres.clear();
    const Vec2 screen = platform::screenOf(world).size();
    world.forEachObjectOfType<platform::Button>([&](platform::Button& b) {
        if (!b.interactable()) return;
        auto* rect = b.gameObject().getComponent<platform::RectTransform>();
        if (!rect) return;
        platform::Rect r = rect->worldRect();
        if (r.width < 8 || r.height < 8) return;  // still popping in from nothing
        Vec2 at = r.center();
        if (!onScreen(at, screen)) return;
        sight.candidates.push_back(&b);
        sight.centres.push_back(at);
    });
    sight.reached.resize(sight.centres.size());
    platform::eventSystemOf(world).raycast(world, sight.centres, sight.reached);

    std::vector<SeenButton>& out = sight.slots;
    size_t seenCount = 0;
    for (size_t i = 0; i < sight.candidates.size(); ++i) {
        GameObject& button = sight.candidates[i]->gameObject();
        if (!isInside(sight.reached[i], button)) continue;
        if (seenCount == out.size()) out.emplace_back().path.reserve(kPathRoom);
        SeenButton& seen = out[seenCount++];
        seen.button = sight.candidates[i];
        seen.path.clear();
        appendPath(button, seen.path);
        lowerInPlace(seen.path);
        seen.at = sight.centres[i];
    }
    sight.seenCount = seenCount;
}

platform::InputField* visibleTextField(platform::World& world, ButtonSight& sight, Vec2& at) {
    world.findObjectsOfType(sight.fields);
    for (platform::InputField* f : sight.fields) {
        auto* rect = f->gameObject().getComponent<platform::RectTransform>();
        if (!rect) continue;
        platform::Rect r = rect->worldRect();
        if (r.width < 8 || r.height < 8) continue;
        if (!pressReaches(world, r.center(), f->gameObject())) continue;
        at = r.center();
        return f;
    }
    return nullptr;
}

}  // namespace app
