/*
 * Deals layouts at random from a pool of pointers and refills it when it runs dry. The pointers
 * lead into `forms`, which must not be resized while the pool holds any.
 */
#include "game/level/Formations.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/tutorial/TutorialManager.h"

void Formations::OnStart() {
    tempForms.clear();
}

const Formations::Form* Formations::GetForm(engine::Random& random) {
    if (tempForms.empty()) Init();
    // Still empty after a refill when there are no forms, or only the tutorial's outside the
    // tutorial.
    if (tempForms.empty()) {
        engine::Log::Error("No formation to deal: the content has none for this kind of level");
        return nullptr;
    }
    const int k = random.Range(0, static_cast<int>(tempForms.size()));
    const Form* form = tempForms[static_cast<std::size_t>(k)];
    // Taking the dealt form out is what prevents repeats.
    tempForms.erase(tempForms.begin() + k);
    return form;
}

void Formations::Init() {
    tempForms.clear();
    if (forms.empty()) return;
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->isTutorial) {
        tempForms.push_back(&forms[0]);
        return;
    }
    // Formation 0 belongs to the tutorial and is never dealt anywhere else.
    for (std::size_t i = 1; i < forms.size(); ++i) tempForms.push_back(&forms[i]);
}
