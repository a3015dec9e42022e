/*
 * Captures the edited character over black and over white and works out one transparent picture
 * from the pair. A signal starts Save, which calls Take; Take calls Draw once per background and
 * Unblend on the two results. Save then hands the picture to the writer with two callbacks, one
 * that stores the PNG bytes in the album and one that handles the outcome. Everything but the
 * character is hidden only while a single capture runs.
 */
#include "pictures/CharacterPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "engine/app/Application.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Services.h"
#include "pictures/PictureFileName.h"
#include "pictures/PictureWriter.h"
#include "pictures/ScreenShotOrShare.h"

MIMBREL_REGISTER_COMPONENT(CharacterPicture)

namespace {

// The edited character's node while it is shown, or null.
engine::Node* CharacterNode() {
    // A missing scene, character or node gives null, and so does a node that is inactive itself or
    // under an inactive ancestor. FigureRect and Draw both take null to mean that there is nothing
    // to picture.
    MainScene* mainScene = MainScene::Instance();
    Character* character = mainScene ? mainScene->editingCharacter.Get() : nullptr;
    engine::Node* node = character ? character->GetNode() : nullptr;
    return node && node->ActiveInHierarchy() ? node : nullptr;
}

// The canvas `node` is drawn on: its nearest ancestor with a canvas.
const engine::Canvas* CanvasOf(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->Parent())
        if (const auto* canvas = n->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

// Hides, for its lifetime, whatever shares `node`'s canvas without being `node` or above it, so
// that only `node` is drawn; shows it again at the end.
class OthersHidden {
  public:
    OthersHidden(engine::Node* node, const engine::Node* canvasNode) {
        // Climbs from the node to the canvas and switches off the siblings found at each level.
        // The ancestors stay active, since switching one off would hide the node too. The climb
        // ends at the canvas node, so its own siblings are left alone.
        for (engine::Node* n = node; n && n != canvasNode; n = n->Parent()) {
            engine::Node* parent = n->Parent();
            if (!parent) break;
            for (size_t i = 0; i < parent->ChildCount(); ++i) {
                engine::Node* sibling = parent->Child(i);
                // Siblings that are already off are not recorded, otherwise the destructor would
                // show nodes that were hidden before.
                if (sibling == n || !sibling->ActiveSelf()) continue;
                sibling->SetActive(false);
                hidden.push_back(sibling);
            }
        }
    }
    ~OthersHidden() {
        for (engine::Node* n : hidden) n->SetActive(true);
    }
    // A copy would show the hidden nodes again when it ended, while the first object still needed
    // them hidden.
    OthersHidden(const OthersHidden&) = delete;
    OthersHidden& operator=(const OthersHidden&) = delete;

  private:
    std::vector<engine::Node*> hidden;
};

}  // namespace

CharacterPicture::CharacterPicture()
    : writer(std::make_unique<PictureWriter>(engine::Services::Get().dispatcher)) {}

// Defined here because the header only forward-declares PictureWriter, and unique_ptr needs the
// complete type to delete it.
CharacterPicture::~CharacterPicture() = default;

void CharacterPicture::Awake() {
    writer->SetSettled(engine::Application::Instance().Headless());
    askedSubscription =
        ShellEvents::CharacterPictureAsked.Subscribe([this](const Signal&) { Save(); });
}

void CharacterPicture::OnDestroy() {
    // Unsubscribing comes first, so that no new request can queue a picture during or after the
    // wait.
    askedSubscription.Dispose();
    writer->WaitIdle();
}

std::optional<engine::Rect> CharacterPicture::FigureRect() {
    engine::Node* node = CharacterNode();
    if (!node) return std::nullopt;
    engine::Vec2 corners[4];
    node->Rect().WorldCorners(corners);
    // Takes the smallest and largest coordinates, so the order of the corners does not matter and
    // a rotated figure gets its upright bounding box. Corners spanning x 10 to 50 and y 20 to 80
    // give a rectangle at (10, 20) of 40 by 60.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<engine::Texture> CharacterPicture::Draw(const engine::Color& background,
                                                        int scale) {
    engine::Node* node = CharacterNode();
    const engine::Canvas* canvas = node ? CanvasOf(node) : nullptr;
    const std::optional<engine::Rect> figure = FigureRect();
    if (!canvas || !figure) {
        engine::Log::Error("CharacterPicture: no character is being edited");
        return nullptr;
    }
    engine::Renderer::CaptureRequest request;
    // Rounds to the nearest pixel after scaling: a figure 100.4 wide at scale 2 gives 200.8, so
    // 201 pixels.
    request.width = int(std::lround(figure->width * float(scale)));
    request.height = int(std::lround(figure->height * float(scale)));
    request.source = figure;
    request.only = {canvas};
    request.clearColor = background;
    // The request selects a whole canvas, so the character's neighbours on it must be hidden
    // separately. This object has to stay alive until Capture has returned, and its destructor
    // then restores them on the way out.
    const OthersHidden othersHidden(node, canvas->GetNode());
    return engine::Renderer::Capture(request);
}

std::shared_ptr<engine::Texture> CharacterPicture::Unblend(const engine::Texture& overBlack,
                                                           const engine::Texture& overWhite) {
    const int w = overBlack.Width(), h = overBlack.Height();
    // Pixels are paired by index below, so drawings of different sizes cannot be matched.
    if (overWhite.Width() != w || overWhite.Height() != h) return nullptr;
    const std::vector<uint8_t>& black = overBlack.Pixels();
    const std::vector<uint8_t>& white = overWhite.Pixels();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        // Over white the background shows through by (1 - alpha) more than over black. A
        // multiplying part over nothing shows through by a different share in each channel;
        // the least share is taken, and the colour is what leaves exactly the drawing over
        // white, the background a picture is mostly seen on.
        int through = 255;
        // Half-transparent red is about (128, 0, 0) over black and (255, 127, 127) over white.
        // Each channel differs by 127, so alpha is 128. Equal pixels give alpha 255, and bare
        // background, 0 against 255, gives alpha 0. A negative difference counts as 0.
        for (int c = 0; c < 3; ++c)
            through = std::min(through, std::max(0, white[i + c] - black[i + c]));
        const int alpha = 255 - through;
        out[i + 3] = uint8_t(alpha);
        // Takes the white background's share off and divides by alpha, with alpha / 2 added to
        // round to nearest. In the red example, red is (128 * 255 + 64) / 128 = 255 and green is
        // 0. The share never exceeds the channel's value over white, so the subtraction cannot go
        // below zero. Alpha 0 is handled apart to avoid dividing by zero.
        for (int c = 0; c < 3; ++c)
            out[i + c] =
                alpha == 0
                    ? 0
                    : uint8_t(std::min(255, ((white[i + c] - through) * 255 + alpha / 2) / alpha));
    }
    return std::make_shared<engine::Texture>("CharacterPicture", w, h, std::move(out));
}

std::shared_ptr<engine::Texture> CharacterPicture::Take(int scale) {
    std::shared_ptr<engine::Texture> overBlack = Draw({0, 0, 0, 1}, scale);
    // The second drawing is skipped when the first fails, so a missing character is logged once
    // and not twice.
    std::shared_ptr<engine::Texture> overWhite = overBlack ? Draw({1, 1, 1, 1}, scale) : nullptr;
    if (!overWhite) return nullptr;
    return Unblend(*overBlack, *overWhite);
}

void CharacterPicture::Save() {
    std::shared_ptr<engine::Texture> picture = Take(ScreenShotOrShare::PictureScale());
    // Captures nothing, so the outcome callback can hold its own copy after Save has returned.
    // Without a message box the failure is not shown on screen.
    const auto fail = [] {
        if (MessageBoxYesNo* box = MessageBoxYesNo::Instance())
            box->Open(
                engine::Services::Get().localization.GetPhrase(ScreenShotOrShare::SaveFailedKey));
    };
    if (!picture) {
        fail();
        return;
    }
    // The name is fixed before the picture is queued, so it carries the time of the request
    // however long the writing takes. The storing callback keeps its own copy.
    const std::string fileName = PictureFileName::Now(PictureFileName::CharacterSuffix);
    writer->Write(
        std::move(picture), PngEncoder::Channels::Rgba,
        [fileName](const std::vector<uint8_t>& png,
                   std::string& error) -> std::optional<std::string> {
            auto saved = engine::Services::Get().desktop.SavePngToAlbum(png, fileName);
            if (!saved) {
                error = "the album cannot take it";
                return std::nullopt;
            }
            return saved->filename().string();
        },
        [fail](const PictureWriter::Outcome& outcome) {
            if (!outcome.Stored()) {
                engine::Log::ErrorF("CharacterPicture: the picture could not be saved: {}",
                                    outcome.error);
                fail();
                return;
            }
            engine::Log::InfoF("CharacterPicture: saved {} {}x{}", outcome.where, outcome.width,
                               outcome.height);
        });
}
