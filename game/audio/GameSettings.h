#pragma once

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The settings popup of the level screen: the music, sound and haptics switches and the restart
// button. The switches live in the preference store; the events carry no value, so listeners read
// the stored switch. The popup's content is the first child of this component's object.
class GameSettings : public engine::Component {
public:
    static inline engine::Event<> MusicStatusChanged;
    static inline engine::Event<> SoundStatusChanged;
    static inline engine::Event<> HapticStatusChanged;

    // The popup's resting scale once it has grown in.
    static constexpr float kOpenScale = 0.86742f;

    bool isHomeButtonAvailable = false;
    engine::Ref<engine::SceneObject> mainPanel;
    engine::Ref<engine::Image> buttonBG;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> hapticButton;
    engine::Ref<engine::Button> reloadButton;
    engine::Ref<engine::Image> musicImage;
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> hapticImage;
    std::string musciEnabledSprite;
    std::string musciDisabledSprite;
    std::string soundEnabledSprite;
    std::string soundDisbledSprite;
    std::string hapticEnabledSprite;
    std::string hapticDisabledSprite;
    bool Isopen = false;
    // Placed and bound by the panel's builder: the music switch (its handler punches it, as the
    // others do) and the close button.
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> closeButton;
    // The restart asks first: RESTART opens this step in its place, whose buttons restart or back out.
    engine::Ref<engine::SceneObject> restartConfirm;
    engine::Ref<engine::Button> confirmRestartButton;
    engine::Ref<engine::Button> cancelRestartButton;
    // Authored by the builder; the library's default until then.
    engine::Ease showEase = engine::Ease::OutQuad;
    engine::Ease hideEase = engine::Ease::OutQuad;

    // The widgets above that a built panel must have, by field name, that are still empty.
    std::vector<std::string> MissingReferences() const;

    void Click();
    void Show();
    void Hide();
    void MusicButtonClicked();
    void SoundButtonClicked();
    void HapticButtonClicked();
    void ReloadButtonClicked();
    void ConfirmRestartClicked();
    void CancelRestartClicked();
    void SetButtons();
    // The restart's question is open, waiting for its answer.
    bool RestartAsked() const;

    // A restart now could not overlap a level start, a result or a hand-over between screens: a level
    // is in play, started to the end and not yet decided.
    static bool CanRestart();

protected:
    void Start() override;
    // The level may start or end under the open panel: the restart button follows it.
    void Update() override;

private:
    engine::SceneObject* Content();
    // A short squash of the pressed button.
    engine::Tween Punch(const engine::Ref<engine::Button>& pressed);
    // Punches the switch, stores its other value and shows it; true when it was off (is now on).
    bool Toggle(const engine::Ref<engine::Button>& pressed, const char* key,
                const engine::Ref<engine::Image>& icon, const std::string& onSprite,
                const std::string& offSprite);
    void ShowStoredSwitches();
    // Punches the button, then runs `then` when the punch has played.
    void AfterPunch(const engine::Ref<engine::Button>& pressed, void (GameSettings::*then)());
    void AskRestart();
    void ShowRestartQuestion(bool asked);
    void Restart();

    engine::Tween scaling;
};
