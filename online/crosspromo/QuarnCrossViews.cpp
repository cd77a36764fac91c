/*
 * Shows games from the list as icons, names, banners and install buttons, and loads their
 * pictures. QuarnCrossList receives the list at enabling and through the success event, and hands
 * game i to entry i, which passes it on to its parts. Picture parts go through
 * QuarnCrossPicture::Set, which uses a packaged texture at once or starts a routine that
 * downloads, decodes and then shows it. A failed download leaves the image as it was.
 */
#include "online/crosspromo/QuarnCrossViews.h"

#include <algorithm>

#include "online/crosspromo/CrossPromoData.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureResources.h"
#include "platform/services/HttpJob.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

// The comparison is case-sensitive; an address in any other form is taken as a resource path.
bool IsWebAddress(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

}  // namespace

// --- Pictures ---------------------------------------------------------------------------------------

void QuarnCrossPicture::Set(eng::Component& host, eng::Ref<eng::Image> image, const std::string& address, bool enable) {
    if (!image || address.empty()) return;
    if (!IsWebAddress(address)) {
        // A packaged picture by its resource path.
        const bool exists = eng::TextureResources::Load(address) != nullptr;
        // Drops the picture an earlier download may have put here, so that the packaged one
        // replaces it.
        image->runtimeSprite = nullptr;
        image->sprite = exists ? address : std::string();
        if (enable) image->SetEnabled(true);
        return;
    }
    // An inactive host starts no download and nothing is queued, so Set has to be called again
    // once the host is active.
    if (!host.gameObject()->ActiveInHierarchy()) return;
    host.StartRoutine(SetRoutine(std::move(image), address, enable));
}

// The parameters are values, not references, since the routine resumes after the caller's own
// variables may be gone.
eng::Routine QuarnCrossPicture::SetRoutine(eng::Ref<eng::Image> image, std::string address, bool enable) {
    std::shared_ptr<eng::Texture> texture;
    co_await Download(address, &texture);
    // The image is tested again because it may have been destroyed during the download.
    if (!texture || !image) co_return;
    Show(*image, std::move(texture));
    if (enable) image->SetEnabled(true);
}

// Writes to into only after a successful download and decode, so the caller starts with an empty
// pointer and tests it afterwards. The pointer's target must live until this routine ends; a
// caller that awaits it from its own routine ensures that.
eng::Routine QuarnCrossPicture::Download(std::string address, std::shared_ptr<eng::Texture>* into) {
    std::shared_ptr<eng::HttpJob> job = eng::HttpJob::Get(address);
    job->Send();
    co_await job;
    if (job->Result() != eng::HttpResult::Success) co_return;
    auto texture = std::make_shared<eng::Texture>();
    if (!texture->LoadImage(job->Text(), MaxImageSide)) {
        eng::Log::Warning("The picture at " + address + " doesn't decode");
        co_return;
    }
    *into = std::move(texture);
}

void QuarnCrossPicture::Show(eng::Image& image, std::shared_ptr<eng::Texture> texture) {
    // The size is read before the texture is moved away in the next line. A 512 by 256 texture
    // gives the area 0, 0, 512, 256, with the pivot in the middle.
    const eng::Sprite::Area whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    image.runtimeSprite = eng::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}

// --- Entries -----------------------------------------------------------------------------------------

void QuarnCrossGameIcon::Refresh() {
    if (game) QuarnCrossPicture::Set(*this, element, game->storeIcon);
}

void QuarnCrossGameBanner::Refresh() {
    if (!game) return;
    eng::Log::Info("Refresh");
    eng::Log::Info(game->socialImage);
    QuarnCrossPicture::Set(*this, element, game->socialImage);
}

void QuarnCrossGameName::Refresh() {
    if (game && element) element->SetText(game->name);
}

void QuarnCrossInstallButton::Refresh() {
    if (!game || !element) return;
    // Its own listener is replaced; those the template bound stay.
    const eng::Ref<QuarnCrossInstallButton> self(this);
    // Assigning the new subscription ends the earlier one, so after three refreshes one click
    // still calls InstallGame once.
    installListener = element->onClick.Subscribe([self] {
        if (self) self->InstallGame();
    });
}
void QuarnCrossInstallButton::InstallGame() {
    if (!game) return;
    if (!CrossPromoRules::MayFollowLink(game->androidLink)) {
        eng::Log::Warning("The store link of " + game->name + " is not opened: only https and store links are");
        return;
    }
    eng::UrlOpener::OpenURL(game->androidLink);
}

void QuarnCrossGameObject::SetGame(const QuarnGame& value) {
    // Keeps its own copy, so the list may go away afterwards; parts that are not assigned are
    // skipped.
    game = value;
    if (storeIcon) storeIcon->SetGame(value);
    if (gameName) gameName->SetGame(value);
    if (installButton) installButton->SetGame(value);
}

// --- The list ---------------------------------------------------------------------------------------

void QuarnCrossList::Awake() {
    const eng::Ref<QuarnCrossList> self(this);
    listener = CrossPromotionState::SuccessGamesEvent().Subscribe([self](const std::optional<QuarnGameList>& list) {
        if (self) self->Fill(list);
    });
}

// Catches up with a list announced before this component existed, as long as the cache is fresh.
void QuarnCrossList::OnEnable() { Fill(CrossPromotionState::games()); }

void QuarnCrossList::OnDestroy() { listener.Reset(); }

void QuarnCrossList::Fill(const std::optional<QuarnGameList>& list) {
    if (!list) return;
    // With five entries and three games, entries 3 and 4 keep what they show. An empty slot uses
    // up its game: the games do not move up. This app's own game is not filtered out.
    const size_t count = std::min(items.size(), list->size());
    for (size_t i = 0; i < count; ++i)
        if (items[i]) items[i]->SetGame((*list)[i]);
}

// --- Back key ------------------------------------------------------------------------------------------

void HideShowGO::Update() {
    if (eng::Input::GetBackKeyDown() && goToHideOnEscape) goToHideOnEscape->SetActive(false);
}
void HideShowGO::ShowGO() {
    if (goToHideOnEscape) goToHideOnEscape->SetActive(true);
}
void HideShowGO::HideGo() {
    if (goToHideOnEscape) goToHideOnEscape->SetActive(false);
}
// Acts on the object passed in, not on goToHideOnEscape; null does nothing.
void HideShowGO::ShowGameObject(eng::GameObject* object) {
    if (object != nullptr) object->SetActive(true);
}
void HideShowGO::HideGameObject(eng::GameObject* object) {
    if (object != nullptr) object->SetActive(false);
}

}  // namespace bm
