#pragma once
#include <optional>
#include <string>
#include <vector>

#include "online/crosspromo/CrossPromotionState.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {
class Texture;
}  // namespace eng

namespace bm {

// Pictures of the maker's game list on the views' images.
class QuarnCrossPicture {
public:
    // Decoded pictures larger than this on either side are refused.
    static constexpr int MaxImageSide = 4096;

    // A routine of `host` that sets the picture at `address` on `image`: a download for a web
    // address (a failed one leaves the image as it was), else a picture of the packaged resources
    // (none when it is missing). `enable` also switches the image on once it shows the picture.
    static void Set(eng::Component& host, eng::Ref<eng::Image> image, const std::string& address, bool enable = false);
    // The texture at the address; nothing when it cannot be had or does not decode.
    static eng::Routine Download(std::string address, std::shared_ptr<eng::Texture>* into);
    static void Show(eng::Image& image, std::shared_ptr<eng::Texture> texture);

private:
    static eng::Routine SetRoutine(eng::Ref<eng::Image> image, std::string address, bool enable);
};

// One part of a game's entry, shown through an element (an image, a text, a button) that is the one
// on its own object unless another is given; it refreshes when made, and when its game or element is set.
template <class Element>
class QuarnCrossGamePart : public eng::Component {
public:
    std::optional<QuarnGame> game;
    void SetGame(const QuarnGame& value) {
        game = value;
        Refresh();
    }
    virtual void Refresh() = 0;

protected:
    void SetElement(Element* value) {
        element = value;
        Refresh();
    }
    void Awake() override {
        if (!element) element = gameObject()->GetComponent<Element>();
        Refresh();
    }
    eng::Ref<Element> element;
};

// A game's store icon.
class QuarnCrossGameIcon : public QuarnCrossGamePart<eng::Image> {
public:
    void SetImage(eng::Image* value) { SetElement(value); }
    void Refresh() override;
};

// A game's social banner.
class QuarnCrossGameBanner : public QuarnCrossGamePart<eng::Image> {
public:
    void SetImage(eng::Image* value) { SetElement(value); }
    void Refresh() override;
};

// A game's name.
class QuarnCrossGameName : public QuarnCrossGamePart<eng::Text> {
public:
    void SetText(eng::Text* value) { SetElement(value); }
    void Refresh() override;
};

// A game's install button: it opens the game's Android store link.
class QuarnCrossInstallButton : public QuarnCrossGamePart<eng::Button> {
public:
    void SetButton(eng::Button* value) { SetElement(value); }
    void Refresh() override;
    void InstallGame();

private:
    eng::Subscription installListener;   // the one listener this component adds
};

// One entry of the list: icon, name and install button, each optional.
class QuarnCrossGameObject : public eng::Component {
public:
    eng::Ref<QuarnCrossGameIcon> storeIcon;
    eng::Ref<QuarnCrossGameName> gameName;
    eng::Ref<QuarnCrossInstallButton> installButton;
    std::optional<QuarnGame> game;
    void SetGame(const QuarnGame& value);
};

// Entries filled from the list, entry i with game i.
class QuarnCrossList : public eng::Component {
public:
    std::vector<eng::Ref<QuarnCrossGameObject>> items;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Fill(const std::optional<QuarnGameList>& list);
    eng::Subscription listener;
};

// Hides an object when the back key is pressed.
class HideShowGO : public eng::Component {
public:
    eng::Ref<eng::GameObject> goToHideOnEscape;
    void ShowGO();
    void HideGo();
    static void ShowGameObject(eng::GameObject* object);
    static void HideGameObject(eng::GameObject* object);

protected:
    void Update() override;
};

}  // namespace bm
